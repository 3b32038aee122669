// The racer's life cycle and animal switch: creation, reset, model set-up, start, stop, the forced
// landing at the finish, what the track asks of it (ITrackRacer), name and flag, the animated
// switch, the head marker and the racer's own looping terrain sound.
#include "racer/PlayerController.h"

#include "core/EffectManager.h"
#include "core/GameManager.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "racer/IAnimal.h"
#include "racer/IBotDriver.h"
#include "racer/IPlayerHelper.h"
#include "racer/IRaceContext.h"
#include "racer/ModelDataSO.h"
#include "racer/RacerConfig.h"
#include "track/TerrainInfo.h"

// Components missing from this object stay null, and later uses test for that. The call to
// ResetControl comes last because it needs the body, collider and audio source looked up here.
void PlayerController::Awake() {
    _botInput = GetComponent<IBotDriver>();
    _playerHelper = GetComponent<IPlayerHelper>();
    _body = GetComponent<engine::Rigidbody>();
    _collider = GetComponent<engine::CapsuleCollider>();
    _audioSource = GetComponent<engine::AudioSource>();
    _listModelObj.clear();
    _listModelRefs.clear();
    _listContact.clear();
    _direction = {0, 0, 1};
    _velocity = {0, 0, 0};
    _currentCurve = &_settings.ACCELERATION_CURVE;
    ResetControl();
}

void PlayerController::Start() {
    if (GameManager* gm = GameManager::Instance()) gm->OnAudioChange.Subscribe(this, [this] { CheckAudio(); });
}

void PlayerController::OnDestroy() {
    // IsValid is tested first so that Instance() is not called once the manager is gone. The
    // subscription made in Start is removed by the same key, this.
    if (GameManager::IsValid)
        if (GameManager* gm = GameManager::Instance()) gm->OnAudioChange.Unsubscribe(this);
    if (_settings._pointer) engine::Tweens::Kill(_settings._pointer.Get());
}

// Leaves the racer at its start, disabled and without models, so SetUpModelData has to run before
// StartRace has an animal to show. The collider stays off until SetCurrentModel turns it on.
void PlayerController::ResetControl() {
    _speed = 0;
    _velocity = {0, 0, 0};
    _direction = {0, 0, 0};
    if (_collider) _collider->SetEnabled(false);
    engine::Tweens::Kill(transform());   // a teleport move still running must not carry the racer off its start
    transform()->SetPosition(_settings._startPos);
    _isEnable = false;
    if (_body) _body->SetVelocity({0, 0, 0});
    _pendingObstacle.Reset();
    IsFinishedRace = false;
    _isGrounded = true;
    _listContact.clear();
    _isClimbBoost = false;
    IsClimbing = false;
    IsReady = false;
    StopMotionRoutines();
    // Also ends CheckStuckFinish, for which no handle is kept. Left running, it could stop the
    // racer early in its next race.
    StopAllRoutines();
    // Silences the source only because _isEnable was cleared above; the argument is not read.
    EnableAudioSource(false);
    ClearModel();
    _control = {};
    _switchCount = 0;
    if (IsPlayer()) SetBoost(false);
    if (_settings._windEffect) _settings._windEffect->Stop();
}

// Goes through the refs and not the raw pointers, since a model may already have been destroyed
// elsewhere. Both lists are emptied together because they share their slot order.
void PlayerController::ClearModel() {
    for (auto& ref : _listModelRefs) {
        if (!ref) continue;
        // Deactivated first so that a doomed model scans and tweens no more before it goes.
        ref->gameObject()->SetActive(false);
        engine::Destroy(ref->gameObject());
    }
    _listModelRefs.clear();
    _listModelObj.clear();
}

// Takes over the models and numbers the slots. Null entries and models without an IAnimal are
// dropped and later ones move down: if the second of three is rejected, the third becomes slot 1.
// The stats are gathered in the same loop, so stats[i] belongs to slot i.
void PlayerController::SetUpModelData(const std::vector<engine::Transform*>& listModel) {
    _currentModelIndex = -1;
    if (_settings._pointer) _settings._pointer->gameObject()->SetActive(true);
    ClearModel();
    std::vector<const ModelDataSO*> stats;
    engine::Transform* container = _settings._modelContainer ? _settings._modelContainer.Get() : transform();
    for (engine::Transform* model : listModel) {
        if (!model) continue;
        auto* animal = model->gameObject()->GetComponent<IAnimal>();
        if (!animal) {
            engine::Log::Error("{}: model \"{}\" has no animal component; skipped", gameObject()->Name(), model->gameObject()->Name());
            continue;
        }
        _listModelObj.push_back(model);
        _listModelRefs.emplace_back(model);
        model->SetParent(container, true);
        animal->InitModel(this);
        stats.push_back(animal->ModelStats());
    }
    // The helper or driver gets its stats before UpdateModelIndex raises OnModelIndexChanged for
    // slot 0.
    if (IsPlayer()) {
        if (_playerHelper) _playerHelper->InitBehavior(stats);
    } else if (_botInput) {
        _botInput->InitBehavior(stats);
    }
    UpdateModelIndex(0, true);
    IsReady = true;
}

void PlayerController::StartRace() {
    // Must come first: CheckEnviroment returns at once while this is false, EnableAudioSource
    // would stop the sound, and SetCurrentModel passes the flag on to the model.
    _isEnable = true;
    IsFinishedRace = false;
    if (!CurrentModel()) UpdateModelIndex(0, true);
    if (IAnimal* model = CurrentModel()) model->SetModelState(true);
    CheckEnviroment();
    EnableAudioSource(true);
}

void PlayerController::StopRace() {
    IsFinishedRace = true;
    IsReady = false;
    _isEnable = false;
    if (IAnimal* model = CurrentModel()) model->SetModelState(false);
    _speed = 0;
    _velocity = {0, 0, 0};
    if (_body) _body->SetVelocity({0, -1, 0});
    StopAllRoutines();
    // StopAllRoutines was not given these handles, so they are blanked by hand; otherwise
    // StopMotionRoutines would later act on routines that have already ended.
    _changeSpeed = _changeDirection = _climbSupportBoost = {};
    EnableAudioSource(false);
    if (_settings._pointer) _settings._pointer->gameObject()->SetActive(false);
    if (!IsPlayer() && _botInput) _botInput->ResetBehavior();
}

// For a racer still in the air: normal running is switched off and the body is sent down and
// forward. LeaveFinish normally ends the race for it; CheckStuckFinish does so after
// STUCK_FINISH_WAIT if that has not happened.
void PlayerController::ForcePlayerLand() {
    if (_isGrounded) return;   // runs on until the finish line stops it
    _isEnable = false;
    if (_body) _body->SetVelocity({0, -1, 1});
    StartRoutine(CheckStuckFinish());
}

// Answers for the current animal, so the result can change with a switch; without a model it is
// false.
bool PlayerController::BreaksObstacles() const {
    IAnimal* model = CurrentModel();
    return model && model->ModelStats()->TriggerObstacle();
}

void PlayerController::EnterFinish() {
    if (IRaceContext* race = IRaceContext::Find()) race->OnPlayerFinish(this);
}

void PlayerController::LeaveFinish() {
    if (!IsFinishedRace) StopRace();
}

engine::Routine PlayerController::CheckStuckFinish() {
    co_await engine::WaitForSeconds(STUCK_FINISH_WAIT);
    if (!IsFinishedRace) StopRace();
}

void PlayerController::SetPlayerInfo(const std::string& name, std::shared_ptr<const engine::Sprite> flag) {
    _playerNameValue = name;
    if (_settings._playerName) _settings._playerName->text = name;
    _playerFlagValue = std::move(flag);
}

// An index out of range is ignored, and so is an animated switch to the current slot. A snap to
// the current slot is carried out again, which set-up and StartRace rely on.
void PlayerController::UpdateModelIndex(int index, bool isSnap) {
    const int count = static_cast<int>(_listModelObj.size());
    if (index < 0 || index >= count || (index == _currentModelIndex && !isSnap)) return;
    if (isSnap) {
        for (int i = 0; i < count; ++i) _listModelObj[static_cast<size_t>(i)]->gameObject()->SetActive(i == index);
        _currentModelIndex = index;
        SetCurrentModel();
        OnModelIndexChanged.Invoke(index);
        return;
    }
    // The old model stays active beside the new one so that it can play its exit. Going from slot
    // 0 to 2 of three leaves 0 and 2 active and 1 off.
    for (int i = 0; i < count; ++i)
        _listModelObj[static_cast<size_t>(i)]->gameObject()->SetActive(i == index || i == _currentModelIndex);
    const int last = _currentModelIndex;
    // Set before TransformModel, because SetCurrentModel reads the new slot from here; the old one
    // is passed on in last.
    _currentModelIndex = index;
    ++_switchCount;
    TransformModel(last);
    OnModelIndexChanged.Invoke(index);
}

// Gives the racer the physics of the animal in _currentModelIndex, which must be a valid slot. The
// IAnimal lookup cannot come back empty, as SetUpModelData admits no model without one.
void PlayerController::SetCurrentModel() {
    // The lost completion would have turned the collider back on and refreshed the speed; the end
    // of this method does both instead, unless a new teleport starts.
    engine::Tweens::Kill(transform());   // cancels a teleport move without its completion
    engine::Transform* obj = _listModelObj[static_cast<size_t>(_currentModelIndex)];
    _currentModel = obj->gameObject()->GetComponent<IAnimal>();
    _currentModelOwner = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(_currentModel));
    const ModelDataSO* stats = _currentModel->ModelStats();
    if (_body) _body->SetMass(stats->Mass());
    if (_collider) {
        // Half the height as centre keeps the capsule's foot at the racer's origin for every
        // animal: height 2 gives centre 1, spanning 0 to 2.
        _collider->SetCenter({0, stats->ColliderHeight() * 0.5f, 0});
        _collider->SetRadius(stats->ColliderRadius());
        _collider->SetHeight(stats->ColliderHeight());
    }
    _currentModel->SetModelState(_isEnable);
    UpdatePointerPosition();
    if (IsClimbing && !_listContact.empty()) {
        if (TerrainInfo* wall = LastContact()) {
            // CheckEnviroment returns early while climbing, so the new animal's speed on the wall
            // has to be set here.
            UpdateGroundSpeedModifyer(wall, false);
            const glm::vec3 top = wall->TeleportPosition();
            const glm::vec3 position = transform()->Position();
            // Near the mark, or level with or above it, the climb ends by teleport. With the mark
            // at y 10, a racer at 10.2 goes at any distance, one at 9 only within the threshold.
            // The return keeps the collider off until the move completes.
            if (glm::distance(top, position) <= Configs::TELEPORT_THRESHOLD || top.y <= position.y) {
                if (_collider) _collider->SetEnabled(false);
                TeleportPlayer(top);
                return;
            }
        }
    }
    if (_collider) _collider->SetEnabled(true);
    CheckEnviroment();
}

// Physics and speed change to the new animal at once, while the visible change waits: the old
// model leaves first, then step brings in the new one. Without an old model, step runs
// immediately.
void PlayerController::TransformModel(int lastIndex) {
    IAnimal* old = nullptr;
    if (lastIndex >= 0 && lastIndex < static_cast<int>(_listModelObj.size()))
        old = _listModelObj[static_cast<size_t>(lastIndex)]->gameObject()->GetComponent<IAnimal>();
    if (old) old->SetModelState(false);
    SetCurrentModel();
    // The new model is already active, so zero scale hides it until step enables it.
    _currentModel->ObjTransform()->SetLocalScale({0, 0, 0});
    if (EffectManager* effects = EffectManager::Instance()) effects->ShowSmokeTransition(transform());
    engine::Ref<PlayerController> self(this);
    auto step = [self] {
        PlayerController* racer = self.Get();
        if (!racer) return;
        // Asked for again here because another switch or a reset may have come while the old model
        // was leaving.
        IAnimal* current = racer->CurrentModel();
        if (!current) return;
        if (racer->IsPlayer()) {
            const AudioData::Clip& clip = current->ModelStats()->GetAudioData().Transition;
            if (clip && current->IsEnableTransitionSFX())
                if (SFXManager* sfx = SFXManager::Instance()) sfx->PlayAudioData(clip, 1);
        }
        current->EnableModel(true, {});
        if (current->IsIgnoreCollisionBehavior()) racer->SetAudio(Configs::SPEED_TYPE::NONE, false);
    };
    if (old) old->EnableModel(false, step);
    else step();
}

void PlayerController::UpdatePointerPosition() {
    if (!_settings._pointer) return;
    // Stops an earlier move from competing with this one after quick switches. The marker settles
    // 0.15 above the collider's height, so at 2.15 for a height of 2.
    engine::Tweens::Kill(_settings._pointer.Get());
    if (IAnimal* model = CurrentModel())
        engine::Tweens::LocalMoveY(_settings._pointer.Get(), model->ModelStats()->ColliderHeight() + 0.15f, 0.35f)
            .SetEase(engine::Ease::OutSine);
}

// The animal's own clip wins, then the race's default. The race's answer is returned as it is, so
// RacerConfig is used only when there is no race.
AudioData::Clip PlayerController::GetAudio(Configs::SPEED_TYPE speedType) const {
    if (IAnimal* model = CurrentModel())
        if (auto clip = model->ModelStats()->GetAudioData().GetAudio(speedType)) return clip;
    if (IRaceContext* race = IRaceContext::Find()) return race->GetDefaultAudio(speedType);
    return RacerConfig::Get().terrainAudioData.GetAudio(speedType);
}

void PlayerController::SetAudio(Configs::SPEED_TYPE speedType, bool isDelay) {
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    AudioData::Clip clip = GetAudio(speedType);
    // A fade cut short by the Kill below may have left the volume anywhere between 0 and 1.
    source->volume = 1;
    engine::Tweens::Kill(source);   // a fade in progress and its pending clip change are dropped
    if (clip == source->Clip()) return;
    if (!UserData::IsSound()) {
        // The clip is set even with sound off, so that CheckAudio can play the right one when
        // sound is turned on.
        source->SetClip(clip);
        source->Stop();
        return;
    }
    if (!isDelay) {
        source->SetClip(clip);
        source->Play();
        return;
    }
    engine::Ref<engine::AudioSource> ref(source);
    auto getVolume = [ref] { return ref ? ref->volume : 0.0f; };
    auto setVolume = [ref](float v) { if (ref) ref->volume = v; };
    // Fades out over 0.5 s, swaps the clip at silence, then fades in over 0.25 s. Both tweens are
    // targeted at the source so that the Kill above finds whichever is running.
    engine::Tweens::To<float>(getVolume, setVolume, 0.0f, 0.5f)
        .SetTarget(source)
        .OnComplete([ref, clip, getVolume, setVolume] {
            if (!ref) return;
            engine::Tweens::To<float>(getVolume, setVolume, 1.0f, 0.25f).SetTarget(ref.Get());
            ref->SetClip(clip);
            ref->Play();
        });
}

void PlayerController::EnableAudioSource(bool /*isEnable*/) {
    // The racer's own state decides, not the flag passed in.
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    // A source already playing is left alone, so repeated calls do not restart the loop.
    if (!_isEnable) source->Stop();
    else if (UserData::IsSound() && !source->IsPlaying() && source->Clip()) source->Play();
}

void PlayerController::CheckAudio() { EnableAudioSource(true); }

// The one racer class, for the human player and the rivals. Motion (PlayerController.cpp): target
// speed from animal and terrain, speed and direction ramps, the airborne rule, boost and spirit
// factors, the physics step. Life cycle and the animal switch (PlayerControllerLife.cpp): reset,
// model set-up, start, stop, forced landing, the racer's terrain sound. Contacts, climbing and the
// teleport (PlayerControllerContacts.cpp). Its drivers (the human's taps, the rivals' driver, the
// race's boost) hand it its RacerControl in one call, Drive.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/AudioData.h"
#include "core/Configs.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/AnimationCurve.h"
#include "racer/RacerControl.h"
#include "track/ITrackRacer.h"

namespace engine {
class Rigidbody;
class CapsuleCollider;
class AudioSource;
class ParticleSystem;
class Text;
struct Sprite;
}
class IAnimal;
class IBotDriver;
class IPlayerHelper;
class TerrainInfo;
class ObstacleDebris;

class PlayerController : public engine::Component, public ITrackRacer {
public:
    static constexpr float BOOST_VALUE = 1.5f;         // velocity factor of the timed boost
    static constexpr float LAND_HEIGHT = 0.15f;        // m: below this height over ground a fall decelerates
    static constexpr float LAND_DELAY = 0.5f;          // s of real time before a decelerating ramp starts
    static constexpr float AIR_DIRECTION_TIME = 1.0f;  // s of the airborne direction ramp
    static constexpr float STEER_DIRECTION_TIME = 0.4f;
    static constexpr float CLIMB_HOP_FORCE = 2.5f;
    static constexpr float CLIMB_HOP_WAIT = 0.35f;     // s of game time on the wall's velocity
    static constexpr float TELEPORT_DURATION = 0.25f;
    static constexpr float WALL_TOP_NORMAL_DOT = 0.7f;   // cos of the widest tilt (about 45 degrees) of a top-face touch
    static constexpr float STUCK_FINISH_WAIT = 4.0f;   // s of game time

    // What the racer's template gives it, once, as it is added (AddComponent<PlayerController>(settings)),
    // the way a physics body takes its definition. Everything else the racer holds is its own
    // state while it races.
    struct Settings {
        engine::Ref<engine::Transform> _modelContainer;   // parent of the animal models; none: the racer itself
        glm::vec3 _startPos{0.0f};                        // its x is the racer's lane, kept by every teleport
        bool _isPlayer = false;                           // the human's racer (the rivals: false)
        engine::Ref<engine::Transform> _pointer;          // optional head marker
        engine::AnimationCurve ACCELERATION_CURVE;        // ramp shape over t in [0, 1]
        engine::AnimationCurve DECELERATION_CURVE;        // used just before touching down
        engine::Ref<engine::Text> _playerName;            // optional name label
        engine::Ref<engine::ParticleSystem> _windEffect;  // optional, shown while boosting
        engine::Ref<engine::Transform> _trailEffect;      // optional, shown while boosting
    };
    explicit PlayerController(Settings settings) : _settings(std::move(settings)) {}
    const Settings& GetSettings() const { return _settings; }

    // --- Motion ---
    float GetTotalGroundSpeed(const TerrainInfo* terrainInfo) const;
    float GetTotalAirSpeed() const;
    // Runs whenever the terrain under the racer may have changed; terrainInfo may be null (air).
    void UpdateGroundSpeedModifyer(const TerrainInfo* terrainInfo, bool isFall);
    void UpdateAirSpeedModifyer(const glm::vec3& direction);
    void ChangeSpeed(float duration, bool isSnap);
    void ChangeDirection(const glm::vec3& target, float duration, bool isSnap);
    // Distance to the collider straight below the racer, 0 when there is none.
    float CheckHeight() const;
    void CheckFallVector();
    void SetBoost(bool isBoost);
    void SetPetMultiplier(float value) { _petMultiplier = value; }
    void MoveBody();

    // --- Driving ---
    // The control the racer was last driven with, its wish cleared once carried out. A driver
    // changes its own part of it and hands the rest on as it was (RacerControl::WithSwitch,
    // WithBoost): the human's racer has two drivers, the taps and the race's boost.
    const RacerControl& Control() const { return _control; }
    // Takes the control (RacerControl.h) and carries out what it asks, whether or not the racer
    // runs: the wanted switch (animated; the wish is then cleared) and the boost on or off. Read
    // when handed over, not at the next physics step: a switch lands at the very moment it was
    // asked for (within a tap's frame, at a rival's reaction), on which the race's timing and the
    // rivals' random draws depend.
    void Drive(const RacerControl& control);
    // Raised with the new slot whenever the racer's animal changes (snapped or animated).
    engine::Event<int> OnModelIndexChanged;
    // Animated switches carried out since the last reset.
    int SwitchCount() const { return _switchCount; }

    // --- Life cycle and switch ---
    void ResetControl();
    // Freshly created model objects, one per level animal, in slot order.
    void SetUpModelData(const std::vector<engine::Transform*>& listModel);
    void ClearModel();
    void StartRace();
    void StopRace();
    void ForcePlayerLand();
    // --- What the track asks (ITrackRacer) ---
    bool BreaksObstacles() const override;
    void EnterFinish() override;   // reports the finish to the race (IRaceContext)
    void LeaveFinish() override;   // stops unless stopped already
    void SetPlayerInfo(const std::string& name, std::shared_ptr<const engine::Sprite> flag);
    void UpdateModelIndex(int index, bool isSnap);
    void SetCurrentModel();
    void TransformModel(int lastIndex);
    void UpdatePointerPosition();
    void SetAudio(Configs::SPEED_TYPE speedType, bool isDelay);
    AudioData::Clip GetAudio(Configs::SPEED_TYPE speedType) const;
    void EnableAudioSource(bool isEnable);
    void CheckAudio();

    // --- Contacts, climbing, teleport ---
    void AddContactTerrain(TerrainInfo* terrainInfo);
    void RemoveContactTerrain(TerrainInfo* terrainInfo);
    void UpdateGrounded(bool isUpdateSpeed);
    bool CheckWaterSlope() const;
    void CheckEnviroment();
    void ClimbSupportBoost();
    void TeleportPlayer(const glm::vec3& target);

    // --- State ---
    bool IsGrounded() const { return _isGrounded; }
    bool IsPlayer() const override { return _settings._isPlayer; }
    bool IsEnable() const { return _isEnable; }
    bool IsBoost() const { return _isBoost; }
    bool IsClimbBoost() const { return _isClimbBoost; }
    int CurrentModelIndex() const { return _currentModelIndex; }
    IAnimal* CurrentModel() const;
    std::string PlayerName() const { return _playerNameValue; }
    std::shared_ptr<const engine::Sprite> PlayerFlag() const { return _playerFlagValue; }
    float Speed() const { return _speed; }
    float TargetSpeed() const { return _targetSpeed; }
    glm::vec3 Velocity() const { return _velocity; }
    glm::vec3 Direction() const { return _direction; }
    glm::vec3 TargetDirection() const { return _targetDirection; }
    float PetMultiplier() const { return _petMultiplier; }
    const std::vector<engine::Ref<TerrainInfo>>& ListContact() const { return _listContact; }
    const std::vector<engine::Transform*>& ListModelObj() const { return _listModelObj; }
    ObstacleDebris* PendingObstacle() const;
    bool UsesDecelerationCurve() const { return _currentCurve == &_settings.DECELERATION_CURVE; }
    engine::Rigidbody* Body() const { return _body.Get(); }
    engine::CapsuleCollider* Collider() const { return _collider.Get(); }
    engine::AudioSource* Audio() const { return _audioSource.Get(); }

    bool IsClimbing = false;
    bool IsFinishedRace = false;
    bool IsReady = false;
    Configs::SPEED_TYPE CurrentSpeedModify = Configs::SPEED_TYPE::NONE;

    // --- Lifecycle ---
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    engine::Routine ApplyChangeSpeed(float duration, float delay);
    engine::Routine ApplyChangeDirection(glm::vec3 target, float duration);
    engine::Routine ApplyClimbSupportBoost(float force);
    engine::Routine CheckStuckFinish();
    void StopMotionRoutines();   // direction, speed and climb-hop routines
    // True when every touching point of `collision` with the climb wall `wall` lies on its top face.
    static bool IsOnWallTop(const engine::Collision& collision, const TerrainInfo& wall);
    void BreakObstacle(ObstacleDebris* debris);
    TerrainInfo* LastContact() const;

    Settings _settings;
    RacerControl _control;
    int _switchCount = 0;
    IBotDriver* _botInput = nullptr;          // the rival's driver on this object, if any
    IPlayerHelper* _playerHelper = nullptr;   // the player's assist on this object, if any
    glm::vec3 _targetTrailDirection{0.0f};
    std::vector<engine::Transform*> _listModelObj;   // index = animal slot; owned (destroyed by ClearModel)
    std::vector<engine::Ref<engine::Transform>> _listModelRefs;
    IAnimal* _currentModel = nullptr;
    engine::Ref<engine::Component> _currentModelOwner;   // reads as absent once the model is destroyed
    engine::Ref<engine::Rigidbody> _body;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::CapsuleCollider> _collider;
    float _speed = 0;                        // units/s
    float _targetSpeed = 0;
    std::vector<engine::Ref<TerrainInfo>> _listContact;   // in order of first touch; last = current terrain
    bool _isGrounded = true;
    glm::vec3 _velocity{0.0f};               // _direction x _speed, applied by the physics step
    glm::vec3 _direction{0, 0, 1};           // not normalised: its length scales the speed
    glm::vec3 _targetDirection{0.0f};
    int _currentModelIndex = -1;
    bool _isEnable = false;
    engine::Ref<ObstacleDebris> _pendingObstacle;
    engine::RoutineHandle _climbSupportBoost;
    engine::RoutineHandle _changeDirection;
    engine::RoutineHandle _changeSpeed;
    bool _isClimbBoost = false;
    bool _isBoost = false;
    const engine::AnimationCurve* _currentCurve = &_settings.ACCELERATION_CURVE;
    float _petMultiplier = 1;
    std::string _playerNameValue;
    std::shared_ptr<const engine::Sprite> _playerFlagValue;
};

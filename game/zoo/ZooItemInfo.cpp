/*
 * Keeps one enclosure's level and investment in the saved data and reacts to the walker's trigger
 * events. Awake decides whether the enclosure is open, and the mesh, sign, badge and triggers
 * follow that flag. Coins arrive through UpdateInvestment, which may call SetCurrentLevel, which
 * in turn calls back into ZooManager for the effects. Configure must come before Awake, since
 * Awake reads the settings.
 */
#include "zoo/ZooItemInfo.h"

#include "core/LocalizedText.h"
#include "core/SavedData.h"
#include "core/SavedKeys.h"
#include "core/Strings.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "ui/UIManager.h"
#include "zoo/ZooManager.h"

void ZooItemInfo::Configure(const Settings& settings) { _settings = settings; }

void ZooItemInfo::Awake() {
    // Evaluated only here, so a race level gained later does not open the enclosure until Awake
    // runs on a new instance. It must precede UpdateMesh, which reads the flag.
    _isEnable = UserData::CurrentLevel() >= _settings._unlockedLevel;
    UpdateMesh();
    if (_settings._lockSign) _settings._lockSign->SetActive(!_isEnable);
    if (!_isEnable) LocalizedText::Set(_settings._textLockSign.Get(), TextKeys::ZOO_LOCKED, _settings._unlockedLevel);
    if (_isEnable) {
        _isVisted = CheckVisited();
        if (_settings._iconNotify) _settings._iconNotify->SetActive(!_isVisted);
    }
}

int ZooItemInfo::CurrentLevel() const { return SavedData::GetInt(SavedKeys::ZOO_LEVEL.At(_settings.AnimalType)); }

// The level is saved first because ZooManager::ShowEffectUpgrade reads it back through
// CurrentLevel.
void ZooItemInfo::SetCurrentLevel(int level) {
    SavedData::SetInt(SavedKeys::ZOO_LEVEL.At(_settings.AnimalType), level);
    UpdateMesh();
    if (ZooManager* zoo = ZooManager::Instance()) zoo->ShowEffectUpgrade();
    if (_settings._animator) _settings._animator->SetTrigger("Upgraded");
}

int ZooItemInfo::Invested() const { return SavedData::GetInt(SavedKeys::INVESTED.At(_settings.AnimalType)); }

// With two thresholds the top level is 2. An empty list counts as the top at level 0, which keeps
// GetProgress from indexing it.
bool ZooItemInfo::IsMax() const { return CurrentLevel() >= static_cast<int>(_settings._investedThreshold.size()); }

std::string ZooItemInfo::GetLevel() const {
    return IsMax() ? Strings::Get(TextKeys::ZOO_MAX_LEVEL) : Strings::Format(TextKeys::ZOO_LEVEL, CurrentLevel() + 1);
}

float ZooItemInfo::GetProgress() const {
    if (IsMax()) return 1.0f;
    // A damaged store may hold a negative level; it reads as level 0 here so the index stays in range.
    const int level = std::max(CurrentLevel(), 0);
    // For example, 30 coins toward a threshold of 50 give 0.6. The casts avoid integer division,
    // which would give 0.
    return static_cast<float>(Invested()) / static_cast<float>(_settings._investedThreshold[static_cast<size_t>(level)]);
}

glm::vec3 ZooItemInfo::MeshPos() const { return _settings._mesh ? _settings._mesh->transform()->Position() : transform()->Position(); }

// Rises by one level at most per call. With thresholds {100, 200}, level 0 and 90 invested, adding
// 50 makes 140: the level becomes 1 and the investment 0, not 40. At the top level the sum is
// saved but no level follows.
void ZooItemInfo::UpdateInvestment(int value) {
    const int invested = Invested() + value;
    SavedData::SetInt(SavedKeys::INVESTED.At(_settings.AnimalType), invested);
    const int level = std::max(CurrentLevel(), 0);
    if (level < static_cast<int>(_settings._investedThreshold.size()) && invested >= _settings._investedThreshold[static_cast<size_t>(level)]) {
        // Cleared before the level-up, so whatever reads the progress during it does not set the
        // old sum against the new threshold.
        SavedData::SetInt(SavedKeys::INVESTED.At(_settings.AnimalType), 0);   // the excess over the threshold is dropped
        SetCurrentLevel(level + 1);
    }
}

void ZooItemInfo::UpdateMesh() {
    if (!_settings._mesh) return;
    if (!_isEnable) {
        _settings._mesh->gameObject()->SetActive(false);
        return;
    }
    // The clone gives this body a material of its own, so changes to it stay off the shared one.
    // If no material is found, the present one stays.
    if (auto material = Utils::GetAnimalMaterial(_settings.AnimalType)) _settings._mesh->material = material->Clone();
}

bool ZooItemInfo::CheckVisited() const { return UserData::CheckUniqueKey(SavedKeys::IS_VISITED.At(_settings.AnimalType)); }

void ZooItemInfo::OnTriggerEnter(engine::Collider*) {
    if (!_isEnable) {
        // Nothing lives here yet: say when it opens rather than leave the walker in an empty pen.
        if (UIManager* ui = UIManager::Instance()) ui->ShowToast(Strings::Format(TextKeys::ZOO_LOCKED, _settings._unlockedLevel));
        return;
    }
    if (ZooManager* zoo = ZooManager::Instance()) zoo->OnOpenItemInfo(this);
    // The saved flag is written only on the first visit; _isVisted spares later entries the write.
    if (!_isVisted) {
        UserData::SetUniqueKey(SavedKeys::IS_VISITED.At(_settings.AnimalType));
        _isVisted = true;
        if (_settings._iconNotify) _settings._iconNotify->SetActive(false);
    }
}

// A closed enclosure never announced an opening to the manager, so there is nothing to hide.
void ZooItemInfo::OnTriggerExit(engine::Collider*) {
    if (!_isEnable) return;
    if (ZooManager* zoo = ZooManager::Instance()) zoo->OnHideItemInfo(this);
}

/*
 * Fills the enclosure panel and animates its opening and closing. ShowItemInfo remembers the item,
 * which UpdateAnimalPreview then reads, whereas UpdateProgress works on the item it is given.
 * Hiding deactivates the object once the shrink ends, so ZooManager activates it again before each
 * ShowItemInfo.
 */
#include "zoo/ZooInfoPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/Configs.h"
#include "core/LocalizedText.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AnimalPreview.h"
#include "zoo/ZooItemInfo.h"

void ZooInfoPanel::Configure(const Settings& settings) { _settings = settings; }

void ZooInfoPanel::ShowItemInfo(ZooItemInfo* item) {
    // A closing tween still running would keep shrinking the panel and then deactivate it just
    // after it reopened.
    engine::Tweens::Kill(transform());
    transform()->SetLocalScale(glm::vec3(0));
    // Must precede UpdateAnimalPreview, which takes the animal from this field.
    _currentItem = item;
    engine::Tweens::Scale(transform(), _settings._targetScale, OPEN_TIME).SetEase(engine::Ease::OutBack);
    UpdateAnimalPreview();
    if (item) LocalizedText::Set(_settings._txtName.Get(), item->GetSettings().Name);
    UpdateProgress(item);
}

void ZooInfoPanel::HideItemInfo() {
    engine::Tweens::Kill(transform());
    // The callback runs later, so it holds a Ref it can test instead of a bare this.
    engine::Ref<ZooInfoPanel> self(this);
    engine::Tweens::Scale(transform(), 0.0f, CLOSE_TIME).OnComplete([self] {
        if (self) self->gameObject()->SetActive(false);
    });
}

void ZooInfoPanel::UpdateAnimalPreview() {
    ZooItemInfo* item = _currentItem.Get();
    if (!item || !_settings._imgPreview) return;
    // The saved level as it stands (a picture the game lacks leaves the image empty).
    _settings._imgPreview->sprite = AnimalPreview::Load(item->GetSettings().AnimalType);
    _settings._imgPreview->gameObject()->SetActive(_settings._imgPreview->sprite != nullptr);
    _settings._imgPreview->SetNativeSize();
}

void ZooInfoPanel::UpdateProgress(ZooItemInfo* item) {
    if (!item) return;
    // ZooItemInfo::GetLevel's text, kept in the player's language.
    if (item->IsMax()) LocalizedText::Set(_settings._txtLevel.Get(), TextKeys::ZOO_MAX_LEVEL);
    else LocalizedText::Set(_settings._txtLevel.Get(), TextKeys::ZOO_LEVEL, item->CurrentLevel() + 1);
    if (_settings._progress) _settings._progress->SetFillAmount(item->GetProgress());
    const int level = std::max(item->CurrentLevel(), 0);   // a damaged negative level reads as 0
    // The figure is twice the table's entry for the level; a level past the end of the table shows
    // 20.
    const float shown = level < static_cast<int>(Configs::UPGRADE_STATS.size())
                            ? 2.0f * Configs::UPGRADE_STATS[static_cast<size_t>(level)]
                            : 20.0f;
    LocalizedText::Set(_settings._txtStats.Get(), TextKeys::ZOO_STATS, shown);
    if (_settings._txtInfoNext) {
        // The next-level figure is the shown one plus a flat 10, so 20 would give 30. The text is
        // set at the top level too, but its object is then hidden.
        LocalizedText::Set(_settings._txtInfoNext.Get(), TextKeys::ZOO_NEXT, shown + 10.0f);
        _settings._txtInfoNext->gameObject()->SetActive(!item->IsMax());
    }
}

/*
 * Builds the list from the table given to Configure, which must therefore come before Awake.
 * InitData sizes the scroll content, then makes, places and fills a row per entry; a further call
 * would add the rows again.
 */
#include "ui/PetView.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "pets/PetDataSO.h"
#include "ui/ItemPetView.h"

void PetView::Configure(const Settings& settings) { _settings = settings; }

void PetView::Awake() { InitData(); }

void PetView::InitData() {
    engine::ScrollRect* scroll = _settings._scrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content || !_settings._data) {
        engine::Log::Error("PetView: the template gives no scroll content or no spirit-animal table; the list stays empty");
        return;
    }
    const std::vector<PetData> rows = _settings._data->Data();
    content->sizeDelta.y = ROW_HEIGHT * static_cast<float>(rows.size());
    // Rows hang from the top edge, the first half a row down: three rows give a height of 900 and
    // y values -150, -450 and -750.
    float y = -ROW_HEIGHT * 0.5f;
    for (const PetData& row : rows) {
        engine::GameObject* go = engine::Resources::Instantiate(_settings._tempItemPetView, content);
        ItemPetView* item = go ? go->GetComponent<ItemPetView>() : nullptr;
        // y moves only for a row that was made, so a skipped one leaves no gap between its
        // neighbours.
        if (!item) continue;
        auto* rect = static_cast<engine::RectTransform*>(go->transform());
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        rect->anchoredPosition = {0, y};
        y -= ROW_HEIGHT;
        go->SetName("ItemPet" + std::to_string(row.Index));   // the row's control name (docs/controls.md)
        item->SetData(row);
        _items.emplace_back(item);
    }
}

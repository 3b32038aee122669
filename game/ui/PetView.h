// The spirit-animal list: one ItemPetView row per spirit animal of the catalogue, in order, in a
// vertical scroll view. The rows are made once, when the popup is created from its template, and
// refresh their looks each time the popup is shown again.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/Popup.h"

namespace engine {
class ScrollRect;
}
class ItemPetView;
class PetDataSO;

class PetView : public Popup {
public:
    static constexpr float ROW_HEIGHT = 300;   // canvas units per row, gap included

    void InitData();
    const std::vector<engine::Ref<ItemPetView>>& Items() const { return _items; }

    // What the list's template builds for it, handed over once (Configure).
    struct Settings {
        engine::Ref<engine::ScrollRect> _scrollRect;
        std::string _tempItemPetView = "Prefabs/UI/ItemPetView";   // the row template
        std::shared_ptr<const PetDataSO> _data;
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void Awake() override;

private:
    Settings _settings;
    std::vector<engine::Ref<ItemPetView>> _items;
};

// Filling one ranking row.
#include "ui/PlayerRankInfo.h"

#include "core/LocalizedText.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void PlayerRankInfo::Configure(const Settings& settings) { _settings = settings; }

void PlayerRankInfo::SetPlayerInfo(const std::string& name, std::shared_ptr<engine::Sprite> flag) {
    // Noted before the std::move below empties the pointer, since the name's text and position
    // still depend on it.
    const bool hasFlag = flag != nullptr;
    if (engine::Image* image = _settings._flag.Get()) {
        image->gameObject()->SetActive(hasFlag);
        if (hasFlag) image->sprite = std::move(flag);
    }
    if (engine::Text* text = _settings._name.Get()) {
        // A racer's name is shown as given; the human's label goes by text key and `name` is
        // ignored.
        if (hasFlag) LocalizedText::SetPlain(text, name);
        else LocalizedText::Set(text, HUMAN_NAME);
        // x is set in both cases, 40 or 0, so a row filled again moves back.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(text->transform()))
            rect->anchoredPosition = {hasFlag ? NAME_OFFSET_WITH_FLAG : 0.0f, 0.0f};
    }
}

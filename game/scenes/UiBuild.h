// Builder helpers for screen templates: rectangles, images, texts and buttons with the anchors
// and sizes a designer would set. Sizes and positions are canvas units (1080 x 1920 portrait).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "core/TextKeys.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Image;
class Text;
class Button;
class CanvasGroup;
class Canvas;
}  // namespace engine
class Popup;

namespace UiBuild {

// How far a title's box stays in from each end of a ribbon (the candy button art used as a title
// bar): the art's clear margin and most of its corner radius, so a title that fits its box never
// runs onto the rounded ends.
constexpr float RIBBON_END = 44;

// A rect object under `parent`, anchored at `anchor` (0..1 in the parent) with the given size and
// position relative to that anchor.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, glm::vec2 size = {100, 100},
                            glm::vec2 position = {0, 0}, glm::vec2 anchor = {0.5f, 0.5f});
// A rect stretched over its parent.
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);
engine::Image* Image(const std::string& name, engine::Transform* parent, glm::vec4 color, glm::vec2 size = {100, 100},
                     glm::vec2 position = {0, 0}, glm::vec2 anchor = {0.5f, 0.5f}, std::shared_ptr<engine::Sprite> sprite = nullptr);
engine::Text* Text(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                   glm::vec4 color = {1, 1, 1, 1}, glm::vec2 size = {600, 100}, glm::vec2 position = {0, 0},
                   glm::vec2 anchor = {0.5f, 0.5f});
// The same, showing the text of `key` in the player's language (kept so by a LocalizedText).
engine::Text* Text(const std::string& name, engine::Transform* parent, const TextKey& key, int fontSize,
                   glm::vec4 color = {1, 1, 1, 1}, glm::vec2 size = {600, 100}, glm::vec2 position = {0, 0},
                   glm::vec2 anchor = {0.5f, 0.5f});
// A tappable button: an image with a Button whose click runs `onClick`; `handler` names the
// handler for docs and tests (e.g. "PlayerInput.OnClickStart").
engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& handler,
                       std::function<void()> onClick, glm::vec4 color, glm::vec2 size = {300, 140},
                       glm::vec2 position = {0, 0}, glm::vec2 anchor = {0.5f, 0.5f},
                       std::shared_ptr<engine::Sprite> sprite = nullptr);
// A drawn UI sprite by name (docs/art.md); nullptr, with a logged error, for an unknown name.
std::shared_ptr<engine::Sprite> Art(const std::string& name);
// A bold caption with a dark outline, the look of every button label and title over art.
engine::Text* Caption(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                      glm::vec2 size, glm::vec2 position = {0, 0}, glm::vec4 color = {1, 1, 1, 1},
                      glm::vec4 outlineColor = {0.17f, 0.13f, 0.27f, 1}, glm::vec2 anchor = {0.5f, 0.5f});
engine::Text* Caption(const std::string& name, engine::Transform* parent, const TextKey& key, int fontSize,
                      glm::vec2 size, glm::vec2 position = {0, 0}, glm::vec4 color = {1, 1, 1, 1},
                      glm::vec4 outlineColor = {0.17f, 0.13f, 0.27f, 1}, glm::vec2 anchor = {0.5f, 0.5f});
// A picture that ignores taps (icons, badges, decorations), drawn at `size`.
engine::Image* Icon(const std::string& name, engine::Transform* parent, const std::string& art, glm::vec2 size,
                    glm::vec2 position = {0, 0}, glm::vec2 anchor = {0.5f, 0.5f}, glm::vec4 color = {1, 1, 1, 1});
// The screen canvas (portrait 1080 x 1920) with its scaler.
engine::Canvas* ScreenCanvas(const std::string& name, int sortOrder = 0);

// The frame every popup shares: a full-screen backdrop (`_mask`), a window (`_panel` with a
// canvas group) of `panelSize`, handed to the Popup component `popup` on `root` (ConfigurePopup).
engine::RectTransform* PopupFrame(engine::GameObject* root, Popup* popup, glm::vec2 panelSize, bool isPause,
                                  glm::vec4 panelColor = {1, 1, 1, 1});

}  // namespace UiBuild

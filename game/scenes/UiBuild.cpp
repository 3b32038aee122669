/*
 * Builds UI objects in code, layer on layer: Rect creates and places an object, Image and Text add
 * their component to it, and Button, Caption and Icon extend those. The builders return what they
 * made, so a caller can set more fields or use its transform as the next parent. ScreenCanvas
 * makes a root for such a tree, while PopupFrame fills an existing popup root and hands the pieces
 * to the popup.
 */
#include "scenes/UiBuild.h"

#include <algorithm>

#include "art/UiArt.h"
#include "core/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Popup.h"
#include "ui/UIScaler.h"

namespace UiBuild {

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    auto* go = engine::GameObject::Create(name, parent, true);
    // The cast is unchecked: it relies on the `true` passed to Create, which gives the object a
    // RectTransform.
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    // With both anchors on one point, sizeDelta is the actual size and does not follow the
    // parent's. Anchor (0.5, 1) with position (0, -120) lies 120 units below the middle of the
    // parent's top edge.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
}

engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent) {
    auto* rt = Rect(name, parent);
    rt->Stretch();
    return rt;
}

engine::Image* Image(const std::string& name, engine::Transform* parent, glm::vec4 color, glm::vec2 size, glm::vec2 position,
                     glm::vec2 anchor, std::shared_ptr<engine::Sprite> sprite) {
    auto* rt = Rect(name, parent, size, position, anchor);
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->color = color;
    img->sprite = std::move(sprite);
    // Reads the member because the parameter was moved from above. Art with a border is sliced, so
    // its corners keep their shape when the box is stretched; without a sprite the type stays at
    // its default.
    if (img->sprite && img->sprite->border != glm::vec4(0)) img->type = engine::ImageType::Sliced;
    return img;
}

engine::Text* Text(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize, glm::vec4 color,
                   glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    auto* rt = Rect(name, parent, size, position, anchor);
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = true;
    return t;
}

engine::Text* Text(const std::string& name, engine::Transform* parent, const TextKey& key, int fontSize, glm::vec4 color,
                   glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    // The explicit std::string picks the plain-text overload; passing `key` here would make this
    // function call itself.
    engine::Text* t = Text(name, parent, std::string(), fontSize, color, size, position, anchor);
    LocalizedText::Set(t, key);
    return t;
}

engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& handler, std::function<void()> onClick,
                       glm::vec4 color, glm::vec2 size, glm::vec2 position, glm::vec2 anchor, std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* img = Image(name, parent, color, size, position, anchor, std::move(sprite));
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    b->handlerName = handler;
    b->targetGraphic = img;
    // An empty handler is not subscribed, since calling an empty std::function throws.
    if (onClick) b->OnClick.Subscribe(b, std::move(onClick));
    return b;
}

std::shared_ptr<engine::Sprite> Art(const std::string& name) { return UiArt::Get(name); }

engine::Text* Caption(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize, glm::vec2 size,
                      glm::vec2 position, glm::vec4 color, glm::vec4 outlineColor, glm::vec2 anchor) {
    engine::Text* t = Text(name, parent, text, fontSize, color, size, position, anchor);
    t->outline = true;
    t->outlineColor = outlineColor;
    // The outline grows with the text but stays at least 2 units wide: size 72 gives 5.04, while
    // size 20 would give 1.4 and is raised to 2.
    t->outlineWidth = std::max(2.0f, static_cast<float>(fontSize) * 0.07f);
    return t;
}

engine::Text* Caption(const std::string& name, engine::Transform* parent, const TextKey& key, int fontSize, glm::vec2 size,
                      glm::vec2 position, glm::vec4 color, glm::vec4 outlineColor, glm::vec2 anchor) {
    engine::Text* t = Caption(name, parent, std::string(), fontSize, size, position, color, outlineColor, anchor);
    LocalizedText::Set(t, key);
    return t;
}

engine::Image* Icon(const std::string& name, engine::Transform* parent, const std::string& art, glm::vec2 size, glm::vec2 position,
                    glm::vec2 anchor, glm::vec4 color) {
    engine::Image* img = Image(name, parent, color, size, position, anchor, Art(art));
    // Lets a tap on the picture reach what lies beneath, such as the button it decorates.
    img->raycastTarget = false;
    return img;
}

engine::Canvas* ScreenCanvas(const std::string& name, int sortOrder) {
    auto* go = engine::GameObject::Create(name, nullptr, true);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortOrder = sortOrder;
    canvas->referenceResolution = {1080, 1920};
    go->AddComponent<UIScaler>();
    return canvas;
}

engine::RectTransform* PopupFrame(engine::GameObject* root, Popup* popup, glm::vec2 panelSize, bool isPause, glm::vec4 panelColor) {
    // `root` must have been created as a UI object, because this cast is not checked either.
    auto* rootRect = static_cast<engine::RectTransform*>(root->transform());
    rootRect->Stretch();
    // Dark navy backdrop; the popup fades its alpha in to PopupSettings::_targetAlpha, the colour stays.
    engine::Image* mask = Image("Mask", root->transform(), {0.04f, 0.05f, 0.16f, 0});
    mask->rectTransform()->Stretch();   // catches taps behind the window
    // Created after the mask, so it is drawn over it. A panelColor with alpha 0 skips the art and
    // leaves an invisible box that just groups the content.
    engine::Image* panelImage = Image("Panel", root->transform(), panelColor, panelSize, {0, 0}, {0.5f, 0.5f},
                                      panelColor.a > 0 ? Art("panel") : nullptr);
    // The group gives the window and its content one shared alpha.
    auto* group = panelImage->gameObject()->AddComponent<engine::CanvasGroup>();
    popup->ConfigurePopup({._rectTransform = rootRect, ._mask = mask, ._panel = group, ._isPause = isPause});
    // Returns the panel, not the root, so the caller's content is placed relative to the window.
    return panelImage->rectTransform();
}

}  // namespace UiBuild

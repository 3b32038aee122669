// Templates of the overlay's own pieces: the toast, the settings popup frame and the connection popup.
#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/PopupTemplates.h"
#include "scenes/UiBuild.h"
#include "ui/ConnectionView.h"
#include "ui/Popup.h"
#include "ui/Toast.h"

namespace {

engine::GameObject* BuildToast(engine::Transform* parent) {
    auto* rt = UiBuild::Rect("Toast", parent, {760, 130});
    auto* toast = rt->gameObject()->AddComponent<Toast>();
    auto* group = rt->gameObject()->AddComponent<engine::CanvasGroup>();
    // The toast lies over the screen, so neither the group nor its background may catch taps meant
    // for what is beneath.
    group->blocksRaycasts = false;
    engine::Image* bg = UiBuild::Image("Bg", rt, {1, 1, 1, 1}, {760, 130}, {0, 0}, {0.5f, 0.5f}, UiBuild::Art("toast_bg"));
    bg->raycastTarget = false;
    engine::Text* text = UiBuild::Caption("Text", rt, "", 54, {720, 120});
    toast->_text = engine::Ref<engine::Text>(text);
    toast->_canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    return rt->gameObject();
}

engine::GameObject* BuildConnectionView(engine::Transform* parent) {
    auto* root = UiBuild::Rect("ConnectionView", parent);
    auto* view = root->gameObject()->AddComponent<ConnectionView>();
    auto* panel = UiBuild::PopupFrame(root->gameObject(), view, {860, 640}, false);
    // Positions count from the panel's centre. The 640-high panel has its top edge at 320, so the
    // 150-high bar spans 175 to 325 and just crosses it.
    engine::Image* bar = UiBuild::Image("TitleBar", panel, {1, 1, 1, 1}, {640, 150}, {0, 250}, {0.5f, 0.5f}, UiBuild::Art("button_red"));
    bar->raycastTarget = false;
    UiBuild::Caption("Title", panel, TextKeys::CONNECTION_TITLE, 72, {620, 120}, {0, 258});
    UiBuild::Text("Message", panel, TextKeys::CONNECTION_MESSAGE, 56, {0.27f, 0.2f, 0.4f, 1}, {800, 100}, {0, 50});
    // The handler tests this reference on each tap, so it does nothing once the reference is
    // empty.
    engine::Ref<ConnectionView> v(view);
    engine::Button* retry = UiBuild::Button("BtnRetry", panel, "ConnectionView.OnClickRetry", [v] { if (v) v->OnClickRetry(); },
                                            {1, 1, 1, 1}, {460, 170}, {0, -170}, {0.5f, 0.5f}, UiBuild::Art("button_green"));
    // The icon takes -185 to -95 on the 460-wide button; the label's centre is moved 40 to the
    // right to make room for it.
    UiBuild::Icon("Icon", retry->transform(), "icon_restart", {90, 90}, {-140, 12});
    UiBuild::Caption("Label", retry->transform(), TextKeys::CONNECTION_RETRY, 68, {300, 130}, {40, 10});
    return root->gameObject();
}

}  // namespace

namespace PopupTemplates {

// Only hands over the builder functions; nothing is created until a template is instantiated by
// its path, so this has to run before the first toast or connection popup is asked for.
void RegisterOverlay() {
    engine::Resources::RegisterTemplate("Prefabs/UI/Toast", BuildToast);
    engine::Resources::RegisterTemplate("Prefabs/Popups/ConnectionView", BuildConnectionView);
}

}  // namespace PopupTemplates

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
    group->blocksRaycasts = false;
    engine::Image* bg = UiBuild::Image("Bg", rt, {0.1f, 0.1f, 0.15f, 0.85f}, {760, 130});
    bg->raycastTarget = false;
    engine::Text* text = UiBuild::Text("Text", rt, "", 54, {1, 1, 1, 1}, {720, 120});
    toast->_text = engine::Ref<engine::Text>(text);
    toast->_canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    return rt->gameObject();
}

engine::GameObject* BuildConnectionView(engine::Transform* parent) {
    auto* root = UiBuild::Rect("ConnectionView", parent);
    auto* view = root->gameObject()->AddComponent<ConnectionView>();
    auto* panel = UiBuild::PopupFrame(root->gameObject(), view, {860, 640}, false);
    UiBuild::Text("Title", panel, "网络连接失败", 72, {0.25f, 0.25f, 0.3f, 1}, {800, 120}, {0, 180});
    UiBuild::Text("Message", panel, "请检查网络后重试", 52, {0.35f, 0.35f, 0.4f, 1}, {800, 100}, {0, 40});
    engine::Ref<ConnectionView> v(view);
    UiBuild::Button("BtnRetry", panel, "ConnectionView.OnClickRetry", [v] { if (v) v->OnClickRetry(); },
                    {0.3f, 0.75f, 0.35f, 1}, {420, 150}, {0, -180});
    return root->gameObject();
}

}  // namespace

namespace PopupTemplates {

void RegisterOverlay() {
    engine::Resources::RegisterTemplate("Prefabs/UI/Toast", BuildToast);
    engine::Resources::RegisterTemplate("Prefabs/Popups/ConnectionView", BuildConnectionView);
}

}  // namespace PopupTemplates

// Templates of the screens opened by the UI manager: settings (and, with the screens, start, end,
// rating, reward and spirit-animal popups).
#include "engine/assets/Resources.h"
#include "scenes/PopupTemplates.h"
#include "scenes/UiBuild.h"
#include "ui/Popup.h"

namespace {
engine::GameObject* BuildSettingView(engine::Transform* parent) {
    auto* root = UiBuild::Rect("SettingView", parent);
    auto* view = root->gameObject()->AddComponent<Popup>();
    auto* panel = UiBuild::PopupFrame(root->gameObject(), view, {860, 900}, true);
    UiBuild::Text("Title", panel, "设置", 80, {0.25f, 0.25f, 0.3f, 1}, {800, 120}, {0, 340});
    engine::Ref<Popup> v(view);
    UiBuild::Button("BtnClose", panel, "Popup.OnClickHide", [v] { if (v) v->OnClickHide(false); },
                    {0.9f, 0.35f, 0.3f, 1}, {130, 130}, {-40, -40}, {1, 1});
    return root->gameObject();
}
}  // namespace

namespace PopupTemplates {

void RegisterScreens() { engine::Resources::RegisterTemplate("Prefabs/Popups/SettingView", BuildSettingView); }

}  // namespace PopupTemplates

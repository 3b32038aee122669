// Templates of the overlay's own pieces: the toast, the settings popup frame, the connection popup
// and the popup of a level that could not be loaded.
#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/PopupTemplates.h"
#include "scenes/UiBuild.h"
#include "ui/ConnectionView.h"
#include "ui/LoadErrorView.h"
#include "ui/Popup.h"
#include "ui/Toast.h"

namespace {

// The root object carries both the Toast and its CanvasGroup, and Configure hands the component
// its text and that group. The caption starts empty, so a toast has nothing to say until a message
// is set.
engine::GameObject* BuildToast(engine::Transform* parent) {
    auto* rt = UiBuild::Rect("Toast", parent, {760, 130});
    auto* toast = rt->gameObject()->AddComponent<Toast>();
    auto* group = rt->gameObject()->AddComponent<engine::CanvasGroup>();
    // A toast lies over whatever screen is open. With its group not blocking raycasts, and the
    // background image opted out as well, buttons under the 760 by 130 box still take taps while
    // it shows.
    group->blocksRaycasts = false;
    engine::Image* bg = UiBuild::Image("Bg", rt, {1, 1, 1, 1}, {760, 130}, {0, 0}, {0.5f, 0.5f}, UiBuild::Art("toast_bg"));
    bg->raycastTarget = false;
    engine::Text* text = UiBuild::Caption("Text", rt, "", 54, {720, 120});
    toast->Configure({._text = text, ._canvasGroup = group});
    return rt->gameObject();
}

// The view component is added before the frame because PopupFrame takes it as an argument; the
// returned panel then becomes the parent of the visible pieces. The last argument is the pause
// flag, so this popup does not ask to pause the game.
engine::GameObject* BuildConnectionView(engine::Transform* parent) {
    auto* root = UiBuild::Rect("ConnectionView", parent);
    auto* view = root->gameObject()->AddComponent<ConnectionView>();
    auto* panel = UiBuild::PopupFrame(root->gameObject(), view, {860, 640}, false);
    engine::Image* bar = UiBuild::Image("TitleBar", panel, {1, 1, 1, 1}, {640, 150}, {0, 250}, {0.5f, 0.5f}, UiBuild::Art("button_red"));
    bar->raycastTarget = false;
    UiBuild::Caption("Title", panel, TextKeys::CONNECTION_TITLE, 72, {620, 120}, {0, 258});
    UiBuild::Text("Message", panel, TextKeys::CONNECTION_MESSAGE, 56, {0.27f, 0.2f, 0.4f, 1}, {800, 100}, {0, 50});
    // The click handler captures a handle instead of the raw pointer: if the view has been
    // destroyed by the time the button fires, the test fails and the tap does nothing.
    engine::Ref<ConnectionView> v(view);
    engine::Button* retry = UiBuild::Button("BtnRetry", panel, "ConnectionView.OnClickRetry", [v] { if (v) v->OnClickRetry(); },
                                            {1, 1, 1, 1}, {460, 170}, {0, -170}, {0.5f, 0.5f}, UiBuild::Art("button_green"));
    UiBuild::Icon("Icon", retry->transform(), "icon_restart", {90, 90}, {-140, 12});
    UiBuild::Caption("Label", retry->transform(), TextKeys::CONNECTION_RETRY, 68, {300, 130}, {40, 10});
    return root->gameObject();
}

engine::GameObject* BuildLoadErrorView(engine::Transform* parent) {
    auto* root = UiBuild::Rect("LoadErrorView", parent);
    auto* view = root->gameObject()->AddComponent<LoadErrorView>();
    auto* panel = UiBuild::PopupFrame(root->gameObject(), view, {940, 720}, false);
    LoadErrorView::Settings settings;
    // The title names the level: wide enough for "Level 1000 could not be loaded" on one line
    // between the ribbon's rounded ends.
    constexpr float ribbon = 860;
    engine::Image* bar = UiBuild::Image("TitleBar", panel, {1, 1, 1, 1}, {ribbon, 150}, {0, 290}, {0.5f, 0.5f}, UiBuild::Art("button_red"));
    bar->raycastTarget = false;
    settings._textTitle = engine::Ref<engine::Text>(
        UiBuild::Caption("Title", panel, TextKeys::LOAD_ERROR_TITLE, 54, {ribbon - 2 * UiBuild::RIBBON_END, 120}, {0, 298}));
    // File, field and message: plain, wrapped at the panel's width.
    engine::Text* detail = UiBuild::Text("Detail", panel, "", 40, {0.27f, 0.2f, 0.4f, 1}, {840, 300}, {0, 30});
    // The detail can run over several lines, so it starts at the top left corner of its 840 by 300
    // box and grows downwards.
    detail->alignment = engine::TextAlignment::UpperLeft;
    settings._textDetail = engine::Ref<engine::Text>(detail);
    engine::Ref<LoadErrorView> v(view);
    // The two buttons are 400 wide and centred at -215 and 215, so they cover -415 to -15 and 15
    // to 415: a gap of 30 between them and 55 to each edge of the 940 panel.
    engine::Button* retry = UiBuild::Button("BtnRetry", panel, "LoadErrorView.OnClickRetry", [v] { if (v) v->OnClickRetry(); },
                                            {1, 1, 1, 1}, {400, 160}, {-215, -240}, {0.5f, 0.5f}, UiBuild::Art("button_green"));
    UiBuild::Caption("Label", retry->transform(), TextKeys::LOAD_ERROR_RETRY, 56, {360, 120}, {0, 10});
    engine::Button* back = UiBuild::Button("BtnBack", panel, "LoadErrorView.OnClickBack", [v] { if (v) v->OnClickBack(); },
                                           {1, 1, 1, 1}, {400, 160}, {215, -240}, {0.5f, 0.5f}, UiBuild::Art("button_orange"));
    UiBuild::Caption("Label", back->transform(), TextKeys::LOAD_ERROR_BACK, 56, {360, 120}, {0, 10});
    settings._btnBack = engine::Ref<engine::GameObject>(back->gameObject());
    // Settings are gathered while the pieces are built and handed over once, so a new handle has
    // to be filled in above this call.
    view->Configure(settings);
    return root->gameObject();
}

}  // namespace

namespace PopupTemplates {

// Stores the builder functions under their paths and builds nothing itself. RegisterScreens adds
// to the same two path groups, so a new name must be unique across both functions.
void RegisterOverlay() {
    engine::Resources::RegisterTemplate("Prefabs/UI/Toast", BuildToast);
    engine::Resources::RegisterTemplate("Prefabs/Popups/ConnectionView", BuildConnectionView);
    engine::Resources::RegisterTemplate("Prefabs/Popups/LoadErrorView", BuildLoadErrorView);
}

}  // namespace PopupTemplates

// Templates of the screens opened by the UI manager: settings (with its three toggles), start,
// end, rating, gift reward and the spirit-animal popups. Control names are unique per screen and
// listed in docs/controls.md.
#include <fmt/format.h>

#include "art/UiArt.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiModelView.h"
#include "engine/ui/Text.h"
#include "pets/PetDataSO.h"
#include "ui/PlayerRankInfo.h"
#include "scenes/PopupTemplates.h"
#include "scenes/UiBuild.h"
#include "ui/BonusRotator.h"
#include "ui/EndView.h"
#include "ui/ItemPetView.h"
#include "ui/LanguageButton.h"
#include "ui/NewPetView.h"
#include "ui/PetView.h"
#include "ui/Popup.h"
#include "ui/RandomRoller.h"
#include "ui/RateView.h"
#include "ui/RewardView.h"
#include "ui/SettingButton.h"
#include "ui/StartView.h"
#include "ui/UnlockInfo.h"

namespace {

const glm::vec4 WHITE{1, 1, 1, 1};
const glm::vec4 INK{0.27f, 0.2f, 0.4f, 1};       // text on the cream panels
const glm::vec4 GOLD{1, 0.84f, 0.2f, 1};
const glm::vec4 GAIN_GREEN{0.2f, 0.62f, 0.25f, 1};   // a boost's "+n% speed", as in the zoo's panel
const glm::vec4 REEL{0.84f, 0.92f, 1, 1};        // tint of the reel windows

// A ribbon across the top of a cream panel with the screen's title on it, its box clear of the
// ribbon's rounded ends.
engine::Text* TitleBar(engine::RectTransform* panel, const TextKey& title, float width, float y, int fontSize = 76) {
    engine::Image* bar = UiBuild::Image("TitleBar", panel, WHITE, {width, 150}, {0, y}, {0.5f, 0.5f}, UiBuild::Art("button_orange"));
    bar->raycastTarget = false;
    return UiBuild::Caption("Title", panel, title, fontSize, {width - 2 * UiBuild::RIBBON_END, 120}, {0, y + 8});
}

// A candy button with its caption; `art` names the button sprite.
engine::Button* CandyButton(const std::string& name, engine::Transform* parent, const std::string& handler, std::function<void()> onClick,
                            const char* art, const TextKey& caption, glm::vec2 size, glm::vec2 position, int fontSize = 64) {
    engine::Button* b = UiBuild::Button(name, parent, handler, std::move(onClick), WHITE, size, position, {0.5f, 0.5f}, UiBuild::Art(art));
    // The face sits above the lip: lift the caption by a tenth of the height.
    UiBuild::Caption("Label", b->transform(), caption, fontSize, {size.x - 40, size.y * 0.8f}, {0, size.y * 0.06f});
    return b;
}

// Shared start of the popup builders: makes the root, adds the view component of type T and frames
// it. It returns the view and passes the content panel back through `panel`, which callers use as
// the parent for everything they add. T has to be a type that PopupFrame accepts as its popup.
template <class T>
T* PopupRoot(const char* name, engine::Transform* parent, engine::RectTransform*& panel, glm::vec2 size, bool isPause,
             glm::vec4 color = {1, 1, 1, 1}) {
    auto* root = UiBuild::Rect(name, parent);
    auto* view = root->gameObject()->AddComponent<T>();
    panel = UiBuild::PopupFrame(root->gameObject(), view, size, isPause, color);
    return view;
}

// Anchored to the panel's top right corner and moved 30 in and 30 down, so it keeps its place on a
// panel of any size. Call it after the other content if that content could reach the corner, since
// later siblings are drawn on top.
void CloseButton(engine::RectTransform* panel, const std::string& handler, std::function<void()> onClick) {
    engine::Button* b = UiBuild::Button("BtnClose", panel, handler, std::move(onClick), WHITE, {136, 143}, {-30, -30}, {1, 1},
                                        UiBuild::Art("button_round_red"));
    UiBuild::Icon("Icon", b->transform(), "icon_close", {84, 84}, {0, 6});
}

// Of the screens in this group, this is the one that asks to pause the game while it is open.
engine::GameObject* BuildSettingView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    auto* view = PopupRoot<Popup>("SettingView", parent, panel, {860, 1100}, true);
    TitleBar(panel, TextKeys::SETTINGS_TITLE, 560, 480);
    struct Row { const char* name; TextKey label; const char* icon; Configs::SETTING_BUTTON state; };
    // One entry makes a whole row. The name serves as the button's own name and as the stem of its
    // neighbours, and the icon word selects two sprites: "BtnMusic" with "music" gives
    // "BtnMusicRow", "BtnMusicLabel", "icon_music_off" and "icon_music_on".
    const Row rows[] = {{"BtnMusic", TextKeys::SETTINGS_MUSIC, "music", Configs::SETTING_BUTTON::MUSIC},
                        {"BtnSound", TextKeys::SETTINGS_SOUND, "sound", Configs::SETTING_BUTTON::SOUND},
                        {"BtnVibrate", TextKeys::SETTINGS_VIBRATE, "vibrate", Configs::SETTING_BUTTON::VIBRATE}};
    // Rows are 170 high and 200 apart, which leaves gaps of 30. The toggles land at 270, 70 and
    // -130, and the loop leaves y at -330 for the language row. That row ends at -415, inside the
    // panel's lower edge at -550, so one more row would not fit without a taller panel.
    float y = 270;
    for (const Row& r : rows) {
        engine::Image* row = UiBuild::Image(std::string(r.name) + "Row", panel, {0.99f, 0.93f, 0.8f, 1}, {700, 170}, {0, y}, {0.5f, 0.5f},
                                            UiBuild::Art("rounded_white"));
        row->raycastTarget = false;
        UiBuild::Text(std::string(r.name) + "Label", panel, r.label, 64, INK, {300, 100}, {-150, y});
        // The button is created with an empty callback because its handler lives on a component
        // that is added to the button's own object. The real handler is subscribed once that
        // component exists.
        engine::Button* b = UiBuild::Button(r.name, panel, "SettingButton.OnClickBtn", {}, WHITE, {150, 158}, {200, y + 4}, {0.5f, 0.5f},
                                            UiBuild::Art("button_round_green"));
        auto* toggle = b->gameObject()->AddComponent<SettingButton>();
        engine::Image* off = UiBuild::Icon("IconOff", b->transform(), fmt::format("icon_{}_off", r.icon), {96, 96}, {0, 7});
        engine::Image* on = UiBuild::Icon("IconOn", b->transform(), fmt::format("icon_{}_on", r.icon), {96, 96}, {0, 7});
        // The icon order is off, then on. Both lie on the same spot of the button, so the toggle
        // has to show one of them at a time.
        toggle->Configure({.state = r.state, ._listIcon = {engine::Ref<engine::GameObject>(off->gameObject()), engine::Ref<engine::GameObject>(on->gameObject())}});
        engine::Ref<SettingButton> t(toggle);
        b->OnClick.Subscribe(b, [t] { if (t) t->OnClickBtn(); });
        y -= 200;
    }
    // The language row: the button names the language in use, in itself, and steps to the next.
    engine::Image* row = UiBuild::Image("BtnLanguageRow", panel, {0.99f, 0.93f, 0.8f, 1}, {700, 170}, {0, y}, {0.5f, 0.5f},
                                        UiBuild::Art("rounded_white"));
    row->raycastTarget = false;
    UiBuild::Text("BtnLanguageLabel", panel, TextKeys::SETTINGS_LANGUAGE, 64, INK, {300, 100}, {-150, y});
    engine::Button* language = UiBuild::Button("BtnLanguage", panel, "LanguageButton.OnClickBtn", {}, WHITE, {280, 130}, {150, y + 4},
                                               {0.5f, 0.5f}, UiBuild::Art("button_blue"));
    UiBuild::Caption("Label", language->transform(), TextKeys::LANGUAGE_NAME, 56, {240, 100}, {0, 8});
    // Same order as for the toggles: the component needs the button's object first, and the click
    // is subscribed afterwards through a handle.
    engine::Ref<LanguageButton> lb(language->gameObject()->AddComponent<LanguageButton>());
    language->OnClick.Subscribe(language, [lb] { if (lb) lb->OnClickBtn(); });
    engine::Ref<Popup> v(view);
    CloseButton(panel, "Popup.OnClickHide", [v] { if (v) v->OnClickHide(false); });
    return view->gameObject();
}

// Builds three reels side by side and gives the view a list of their rollers, from left to right.
// The pictures in the slots are left without sprites here.
engine::GameObject* BuildStartView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    auto* view = PopupRoot<StartView>("StartView", parent, panel, {980, 660}, false);
    TitleBar(panel, TextKeys::START_TITLE, 620, 300);
    StartView::Settings settings;
    for (int i = 0; i < 3; ++i) {
        // A reel: a window masking three picture slots; slot 0 rests in the window, slot 1 above, slot 2 below.
        engine::Image* window = UiBuild::Image(fmt::format("Reel{}", i), panel, REEL, {270, 310},
                                               {static_cast<float>(i - 1) * 295.0f, -50}, {0.5f, 0.5f}, UiBuild::Art("rounded_white"));
        window->raycastTarget = false;
        // Clips the slots to the window. The window reaches 155 above and below its centre, while
        // a 240 high slot resting at 300 starts at 180, so the neighbours are fully hidden until
        // the reel moves.
        window->gameObject()->AddComponent<engine::RectMask>();
        auto* roller = window->gameObject()->AddComponent<RandomRoller>();
        // These rest positions place the slots below and are also passed to the roller, so the
        // layout and the roller's idea of it come from one list. A new spacing must stay large
        // enough to keep the outer slots outside the window.
        RandomRoller::Settings reel{._listDefaultPos = {0, 300, -300}, ._index = i};
        for (int k = 0; k < 3; ++k) {
            engine::Image* slot = UiBuild::Image(fmt::format("Slot{}", k), window->transform(), WHITE, {240, 240},
                                                 {0, reel._listDefaultPos[static_cast<size_t>(k)]});
            slot->raycastTarget = false;
            slot->preserveAspect = true;
            // Items are added in the order of the rest positions: item k belongs to position k.
            // The roller is configured after the loop, when all three are in the list.
            reel._listDefaultItem.emplace_back(slot->rectTransform());
        }
        roller->Configure(reel);
        settings._randomRoller.emplace_back(roller);
    }
    view->Configure(settings);
    return view->gameObject();
}

engine::GameObject* BuildEndView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    // The frame itself is fully transparent, because the dark backdrop is a separate image inside
    // it that can be faded on its own.
    auto* view = PopupRoot<EndView>("EndView", parent, panel, {1000, 1500}, false, {1, 1, 1, 0});
    EndView::Settings settings;
    auto* content = UiBuild::Image("ContentMask", panel, WHITE, {1000, 1500}, {0, 0}, {0.5f, 0.5f}, UiBuild::Art("panel_dark"));
    content->raycastTarget = false;
    // The backdrop is a sibling of the title, podium and offer, not their parent. Its group
    // therefore fades the backdrop alone, and being created first it is drawn behind them.
    settings._contentMask = engine::Ref<engine::CanvasGroup>(content->gameObject()->AddComponent<engine::CanvasGroup>());
    UiBuild::Caption("Title", panel, TextKeys::END_TITLE, 96, {900, 140}, {0, 650}, GOLD);
    UiBuild::Icon("CoinIcon", panel, "icon_coin", {120, 120}, {-170, 520});
    settings._textReward = engine::Ref<engine::Text>(UiBuild::Caption("TextReward", panel, "+0", 100, {300, 140}, {50, 520}, GOLD));

    auto* confetti = UiBuild::Rect("Confetti", panel, {10, 10}, {0, 700});
    auto* effect = confetti->gameObject()->AddComponent<engine::ParticleSystem>();
    // Without looping, the confetti runs once per start instead of raining for as long as the
    // screen is open.
    effect->settings.looping = false;
    settings._effect = engine::Ref<engine::ParticleSystem>(effect);

    // Podium rows, first place on top. Each row holds its medal, flag and name, placed from the
    // row's centre: the row itself moves the name (beside the flag, or centred for the human).
    auto* rank = UiBuild::Rect("RankGroup", panel, {900, 420}, {0, 250});
    for (int i = 0; i < 3; ++i) {
        // Rows sit at 140, 0 and -140 within the group. They are 124 high, so 16 remains between
        // them.
        const float y = 140 - 140.0f * static_cast<float>(i);
        auto* row = UiBuild::Rect(fmt::format("Row{}", i + 1), rank, {900, 124}, {0, y});
        // The highlighted bar belongs to first place, whoever finishes there; it does not follow
        // the player down the podium.
        engine::Image* bar = UiBuild::Image("Bar", row, WHITE, {880, 124}, {20, 0}, {0.5f, 0.5f},
                                            UiBuild::Art(i == 0 ? "rank_row_player" : "rank_row"));
        bar->raycastTarget = false;
        // Rows count from 0 but medals from 1, so row 0 shows "medal_1".
        UiBuild::Icon("Place", row, fmt::format("medal_{}", i + 1), {100, 125}, {-400, 6});
        engine::Image* flag = UiBuild::Image("Flag", row, WHITE, {108, 72}, {-270, 0});
        flag->raycastTarget = false;
        engine::Text* name = UiBuild::Caption("Name", row, "", 56, {560, 110}, {PlayerRankInfo::NAME_OFFSET_WITH_FLAG, 0});
        auto* info = row->gameObject()->AddComponent<PlayerRankInfo>();
        // Flag and name are blank at this point and reach the row component as handles, to be
        // filled once the result is known. The name starts at the offset for a racer with a flag.
        info->Configure({._name = name, ._flag = flag});
        settings._playerRankInfo[static_cast<size_t>(i)] = engine::Ref<PlayerRankInfo>(info);
    }
    settings._rankGroup = engine::Ref<engine::GameObject>(rank->gameObject());

    // Unlock progress: outline and picture revealed by "_FillAmount".
    auto* unlock = UiBuild::Rect("UnlockGroup", panel, {700, 600}, {0, -120});
    settings._unlockGroup = engine::Ref<engine::CanvasGroup>(unlock->gameObject()->AddComponent<engine::CanvasGroup>());
    engine::Image* rays = UiBuild::Icon("Rays", unlock, "rays", {620, 620}, {0, 60}, {0.5f, 0.5f}, {1, 0.95f, 0.6f, 0.8f});
    rays->preserveAspect = true;
    // Outline and picture share position, size and scale, and the picture comes second so that it
    // is revealed on top of the outline. At their native 256 px and a scale of 1.5 they measure
    // 384 px. Both must be changed together or the reveal no longer lines up.
    engine::Image* outline = UiBuild::Image("UnlockOutline", unlock, WHITE, {400, 400}, {0, 60});
    engine::Image* picture = UiBuild::Image("UnlockImage", unlock, WHITE, {400, 400}, {0, 60});
    outline->raycastTarget = picture->raycastTarget = false;
    // The portraits are 256 px; the view sets them to native size, so scale them up here.
    outline->transform()->SetLocalScale(glm::vec3(1.5f));
    picture->transform()->SetLocalScale(glm::vec3(1.5f));
    // A new material is made for each popup, and the same object goes to the settings and to the
    // picture. Setting "_FillAmount" through the settings therefore changes the picture directly,
    // without touching another popup. It starts at 0 to agree with the "0%" caption.
    settings._fillMaterial = std::make_shared<engine::Material>("UnlockReveal");   // the reveal shader reads _FillAmount
    settings._fillMaterial->name = "UnlockReveal";
    settings._fillMaterial->SetFloat("_FillAmount", 0);
    picture->material = settings._fillMaterial;
    settings._unlockImg = {engine::Ref<engine::Image>(outline), engine::Ref<engine::Image>(picture)};
    engine::Image* bar = UiBuild::Image("PercentBar", unlock, WHITE, {420, 90}, {0, -200}, {0.5f, 0.5f}, UiBuild::Art("progress_bar_bg"));
    bar->raycastTarget = false;
    settings._percentText = engine::Ref<engine::Text>(UiBuild::Caption("PercentText", unlock, "0%", 72, {400, 110}, {0, -200}));
    settings._unlockText = engine::Ref<engine::Text>(UiBuild::Caption("UnlockText", unlock, "", 70, {700, 110}, {0, 270}, GOLD));
    // If the table cannot be loaded, the unlock information keeps its default value and the screen
    // is still built. The table's loader is registered in RegisterScreens, which has to run before
    // this popup is first created.
    if (auto table = engine::Resources::Load<UnlockTable>(UnlockTable::PATH)) settings._unlockInfo = table->Resolve();

    // Bonus offer: the needle over the multiplier zones and the bonus button.
    auto* bonus = UiBuild::Rect("BonusGroup", panel, {900, 520}, {0, -260});
    settings._bonusGroup = engine::Ref<engine::CanvasGroup>(bonus->gameObject()->AddComponent<engine::CanvasGroup>());
    // The wheel's half-disc centre (its needle pivot) sits 142 px below the sprite's centre at
    // native size, the needle's pivot 98 px below its own; both meet at the rotator's origin.
    static const std::vector<int> zones(UiArt::WHEEL_MULTIPLIERS.begin(), UiArt::WHEEL_MULTIPLIERS.end());
    // The common origin for wheel and needle. The wheel's centre goes to -40 + 142 = 102, which
    // brings the centre of its half-disc back to -40, exactly where the needle turns. Move the
    // pair by changing this value; changing one offset alone pulls them apart.
    const glm::vec2 pivot{0, -40};
    engine::Image* wheel = UiBuild::Icon("Wheel", bonus, "wheel", {640, 352}, pivot + glm::vec2(0, 142));
    wheel->transform()->SetAsFirstSibling();
    auto* needleRoot = UiBuild::Rect("BonusRotator", bonus, {20, 20}, pivot);
    auto* animator = needleRoot->gameObject()->AddComponent<engine::Animator>();
    auto* rotator = needleRoot->gameObject()->AddComponent<BonusRotator>();
    // The sweep is set up on the animator with the rotator and the wheel's multipliers, so both
    // components have to exist by now. The multipliers come from the same constant as the wheel
    // art, which keeps the values in step with the wheel.
    BonusRotator::AuthorSweep(*animator, rotator, zones);
    // The needle picture is a child raised by 98 px. Turning the parent therefore swings the
    // needle around its foot instead of spinning it about its middle.
    UiBuild::Icon("Needle", needleRoot, "needle", {64, 260}, {0, 98});
    rotator->Configure({
        ._textValue = UiBuild::Caption("BonusValue", bonus, "x2", 64, {300, 90}, {0, 0}, GOLD),
        ._needle = needleRoot,
        ._sweepDegrees = 90,   // end to end over the wheel's half-disc: equal angles per zone, as drawn
    });
    settings._bonusRotator = engine::Ref<BonusRotator>(rotator);
    engine::Ref<EndView> v(view);
    engine::Button* btnBonus = CandyButton("BtnBonus", bonus, "EndView.OnClickBonus", [v] { if (v) v->OnClickBonus(); }, "button_green",
                                           TextKeys::END_CLAIM, {540, 180}, {0, -170}, 70);
    UiBuild::Icon("AdIcon", btnBonus->transform(), "icon_ad", {96, 96}, {-150, 12});
    // CandyButton returns the button and not its caption, so the label is looked up by name.
    // Renaming "Label" there would make this lookup come back empty. The shift to the right makes
    // room for the icon, which covers -198 to -102.
    static_cast<engine::RectTransform*>(btnBonus->transform()->Find("Label"))->anchoredPosition.x += 50;   // beside the ad icon

    // An almost invisible fill of 420 by 120 gives the plain text link a generous area to tap.
    engine::Button* noThanks = UiBuild::Button("BtnNoThanks", panel, "EndView.OnClickContinue", [v] { if (v) v->OnClickContinue(); },
                                               {1, 1, 1, 0.01f}, {420, 120}, {0, -680});
    UiBuild::Caption("Label", noThanks->transform(), TextKeys::END_NO_THANKS, 56, {420, 110}, {0, 0}, {0.85f, 0.88f, 1, 1});
    // The group sits on the button's object, so its fade covers the caption as well.
    settings._btnNoThanks = engine::Ref<engine::CanvasGroup>(noThanks->gameObject()->AddComponent<engine::CanvasGroup>());
    view->Configure(settings);
    return view->gameObject();
}

engine::GameObject* BuildRateView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    auto* view = PopupRoot<RateView>("RateView", parent, panel, {920, 640}, false);
    TitleBar(panel, TextKeys::RATE_TITLE, 460, 290);
    UiBuild::Text("Question", panel, TextKeys::RATE_QUESTION, 62, INK, {820, 110}, {0, 130});
    engine::Ref<RateView> v(view);
    RateView::Settings settings;
    // Star centres run from -320 to 320 in steps of 160. At 150 wide they leave gaps of 10 and
    // cover -395 to 395 of the 920 panel.
    for (int k = 0; k < 5; ++k) {
        // Each handler captures its own k by value, so the stars report 0 to 4 from left to right:
        // a tap on the third one calls OnClickStars(2).
        engine::Button* star = UiBuild::Button(fmt::format("BtnStar{}", k), panel, "RateView.OnClickStars",
                                               [v, k] { if (v) v->OnClickStars(k); }, WHITE, {150, 150},
                                               {static_cast<float>(k - 2) * 160.0f, -60}, {0.5f, 0.5f}, UiBuild::Art("icon_star_empty"));
        // The filled star lies over the empty one at the same size and starts hidden, so the popup
        // opens with no rating. The view receives these objects in star order and can fill a
        // rating by switching them on.
        engine::Image* filled = UiBuild::Icon("Filled", star->transform(), "icon_star", {150, 150});
        filled->gameObject()->SetActive(false);
        settings._stars[static_cast<size_t>(k)] = engine::Ref<engine::GameObject>(filled->gameObject());
    }
    CloseButton(panel, "RateView.OnClickClose", [v] { if (v) v->OnClickClose(); });
    view->Configure(settings);
    return view->gameObject();
}

engine::GameObject* BuildRewardView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    auto* view = PopupRoot<RewardView>("RewardView", parent, panel, {860, 700}, false);
    TitleBar(panel, TextKeys::REWARD_TITLE, 460, 330);
    // The rays are created first so that the gift, coin and amount are drawn over them.
    engine::Image* rays = UiBuild::Icon("Rays", panel, "rays", {520, 520}, {0, 90}, {0.5f, 0.5f}, {1, 0.85f, 0.4f, 0.7f});
    rays->preserveAspect = true;
    UiBuild::Icon("Gift", panel, "gift_box", {220, 220}, {0, 110});
    UiBuild::Icon("CoinIcon", panel, "icon_coin", {100, 100}, {-120, -60});
    // The amount is printed from the view's own constant, so a changed reward shows up here
    // without an edit. A value of 50 would read "+50".
    UiBuild::Caption("Amount", panel, fmt::format("+{}", RewardView::REWARD_VALUE), 90, {300, 140}, {60, -60}, GOLD);
    engine::Ref<RewardView> v(view);
    CandyButton("BtnClaim", panel, "RewardView.OnClickClaim", [v] { if (v) v->OnClickClaim(); }, "button_green", TextKeys::REWARD_CLAIM, {480, 170},
                {0, -230}, 70);
    CloseButton(panel, "RewardView.OnClickHide", [v] { if (v) v->OnClickHide(false); });
    return view->gameObject();
}

// The spirit-animal list: a masked, vertically scrolling viewport whose content receives one
// "Prefabs/UI/ItemPetView" row per spirit animal when the popup is created.
engine::GameObject* BuildPetView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    // Not pausing: the spirit timer counts game time, and the list shows it running.
    auto* view = PopupRoot<PetView>("PetView", parent, panel, {940, 1500}, false);
    TitleBar(panel, TextKeys::PETS_TITLE, 620, 680);
    engine::Image* viewport = UiBuild::Image("PetList", panel, {0.99f, 0.93f, 0.8f, 1}, {860, 1240}, {0, -40}, {0.5f, 0.5f},
                                             UiBuild::Art("rounded_white"));
    // Cuts off rows that scroll past the viewport's edges.
    viewport->gameObject()->AddComponent<engine::RectMask>();
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* content = UiBuild::Rect("Content", viewport->transform(), {0, 0}, {0, -10}, {0.5f, 1.0f});
    // The content is pinned to the top edge and stretched over the full width, with its pivot at
    // the top centre. With stretched anchors a size of 0 means "as wide as the viewport", here
    // 860, while the height stays 0 until rows are accounted for. Extra height then extends
    // downwards and the first row keeps its place at the top.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    scroll->content = engine::Ref<engine::RectTransform>(content);
    view->Configure({._scrollRect = scroll, ._data = PetDataSO::Get()});
    engine::Ref<PetView> v(view);
    CloseButton(panel, "Popup.OnClickHide", [v] { if (v) v->OnClickHide(false); });
    return view->gameObject();
}

// One row of the list: the whole card takes the tap (ItemPetView.OnClickItem); the badges and
// buttons on it are looks, switched by the row's state.
engine::GameObject* BuildItemPetView(engine::Transform* parent) {
    const glm::vec2 size{820, 280};
    auto* row = UiBuild::Image("ItemPetView", parent, WHITE, size, {0, 0}, {0.5f, 0.5f}, UiBuild::Art("card_pet"));
    auto* item = row->gameObject()->AddComponent<ItemPetView>();
    // The card image is the row's root and becomes a button by adding the component directly. For
    // that reason the handler name and the graphic to tint are set by hand here, where other
    // screens pass them to UiBuild::Button.
    auto* button = row->gameObject()->AddComponent<engine::Button>();
    button->handlerName = "ItemPetView.OnClickItem";
    button->targetGraphic = row;
    engine::Ref<ItemPetView> it(item);
    button->OnClick.Subscribe(button, [it] { if (it) it->OnClickItem(); });
    ItemPetView::Settings settings;

    engine::Image* picture = UiBuild::Image("Preview", row->transform(), WHITE, {240, 240}, {-270, 0});
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    settings._imgPreview = engine::Ref<engine::Image>(picture);
    // Three lines beside the picture: the name, what a use gives, and the look's own line
    // (unlock level, remaining time or a use button).
    settings._txtName = engine::Ref<engine::Text>(UiBuild::Text("Name", row->transform(), "", 64, INK, {460, 90}, {90, 78}));
    settings._textGain = engine::Ref<engine::Text>(UiBuild::Text("TextGain", row->transform(), "", 42, GAIN_GREEN, {460, 56}, {90, 14}));
    settings._textUnlock = engine::Ref<engine::Text>(UiBuild::Text("TextUnlock", row->transform(), "", 44, {0.5f, 0.45f, 0.55f, 1}, {460, 70},
                                                                {90, -72}));
    // Unlock text, remaining time and the use badges share the bottom line of the card, around
    // -72. They overlap if shown together, so the row's state has to pick among them.
    settings._textTime = engine::Ref<engine::Text>(UiBuild::Caption("TextTime", row->transform(), "00:00", 64, {300, 90}, {0, -72}, GOLD));

    // Centred on the picture at half its width, so a locked animal can still be seen behind the
    // lock.
    engine::Image* lock = UiBuild::Icon("IcLock", row->transform(), "icon_lock", {120, 120}, {-270, 0});
    settings._icLock = engine::Ref<engine::GameObject>(lock->gameObject());
    // An empty holder the size of the card groups the frame and the tick, so one switch shows or
    // hides both. The frame is 24 larger in each direction, 844 by 304, and stands out 12 on every
    // side.
    auto* selected = UiBuild::Rect("IcSelected", row->transform(), size);
    UiBuild::Icon("Frame", selected, "frame_select", size + glm::vec2(24, 24))->fillCenter = false;   // the row shows through
    UiBuild::Icon("Check", selected, "icon_check", {110, 110}, {320, -62});
    settings._icSelected = engine::Ref<engine::GameObject>(selected->gameObject());

    // Drawn like a button but without a Button component. Raycasts are off so that a tap on it
    // lands on the card, whose handler serves the whole row. The free and the ad badge occupy the
    // same place, so at most one should be visible.
    engine::Image* free = UiBuild::Image("BtnUseFree", row->transform(), WHITE, {240, 110}, {270, -75}, {0.5f, 0.5f}, UiBuild::Art("button_green"));
    free->raycastTarget = false;
    UiBuild::Caption("Label", free->transform(), TextKeys::PETS_FREE, 52, {200, 90}, {0, 6});
    settings._btnUseFree = engine::Ref<engine::GameObject>(free->gameObject());
    engine::Image* ad = UiBuild::Image("BtnUseAd", row->transform(), WHITE, {240, 110}, {270, -75}, {0.5f, 0.5f}, UiBuild::Art("button_orange"));
    ad->raycastTarget = false;
    UiBuild::Icon("Icon", ad->transform(), "icon_ad", {64, 64}, {-62, 6});
    UiBuild::Caption("Label", ad->transform(), TextKeys::PETS_USE, 52, {130, 90}, {32, 6});
    settings._btnUseAd = engine::Ref<engine::GameObject>(ad->gameObject());
    // The builder leaves the lock, selection, badges and texts switched on. A row looks right only
    // after the item has applied a state to it.
    item->Configure(settings);
    return row->gameObject();
}

// The new-spirit popup: the spirit animal's look turns in a 3D view over the rays, confetti
// bursts from the top, and the two buttons take it now or leave it.
engine::GameObject* BuildNewPetView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    auto* view = PopupRoot<NewPetView>("NewPetView", parent, panel, {900, 1100}, false);
    NewPetView::Settings settings;
    TitleBar(panel, TextKeys::NEW_PET_TITLE, 720, 540, 70);   // clear of the close button, the longest English title
    engine::Image* rays = UiBuild::Icon("Rays", panel, "rays", {600, 600}, {0, 170}, {0.5f, 0.5f}, {1, 0.85f, 0.4f, 0.7f});
    rays->preserveAspect = true;
    // The handle called _preview refers to the rays behind the animal; the turning model is
    // reached through _modelView and _modelParent.
    settings._preview = engine::Ref<engine::Image>(rays);
    auto* turntable = UiBuild::Rect("Turntable", panel, {560, 560}, {0, 170});
    auto* modelView = turntable->gameObject()->AddComponent<engine::UiModelView>();
    // The looks are about 0.35 units across and face +z: the camera stands in front, a little high.
    modelView->cameraPosition = {0, 0.12f, 0.95f};
    modelView->lookAt = {0, 0.0f, 0};
    // It turns and its parts move all the time: 30 pictures a second still read as smooth (steps
    // of 2.4 degrees) and halve what the popup costs to draw.
    modelView->maxRedrawsPerSecond = 30;
    // An empty anchor under the turntable serves both as the view's target and as the parent for
    // the look. The two handles must name the same object, or a look could be attached where the
    // view is not aimed.
    engine::GameObject* anchor = engine::GameObject::Create("ModelParent", turntable);
    modelView->target = engine::Ref<engine::Transform>(anchor->transform());
    settings._modelView = engine::Ref<engine::UiModelView>(modelView);
    settings._modelParent = engine::Ref<engine::Transform>(anchor->transform());
    // Collects one look path per catalogue row, in row order, and loads no model yet. The path is
    // found by the row's Index, while the position in this list is the row's place in the table.
    // Without a catalogue the list stays empty and the popup is still built.
    if (auto table = PetDataSO::Get())
        for (const PetDataSO::Row& r : table->Rows()) settings._model.push_back(table->LookPath(r.Index));
    auto* confetti = UiBuild::Rect("Confetti", panel, {10, 10}, {0, 600});
    auto* effect = confetti->gameObject()->AddComponent<engine::ParticleSystem>();
    effect->settings.looping = false;
    settings._confeti = engine::Ref<engine::ParticleSystem>(effect);
    settings._textName = engine::Ref<engine::Text>(UiBuild::Caption("PetName", panel, "", 80, {760, 120}, {0, -180}, GOLD));
    view->Configure(settings);
    engine::Ref<NewPetView> v(view);
    CandyButton("BtnUseNow", panel, "NewPetView.OnClickUseNow", [v] { if (v) v->OnClickUseNow(); }, "button_green", TextKeys::NEW_PET_USE, {480, 170},
                {0, -370}, 70);
    CloseButton(panel, "NewPetView.OnClose", [v] { if (v) v->OnClose(); });
    return view->gameObject();
}

}  // namespace

namespace PopupTemplates {

// Registers the loader of the unlock table along with the screens, because BuildEndView loads that
// table. The builders run later, when a path is requested, so this function must be called before
// the first of these screens is opened. The two spirit-animal popups also read the catalogue,
// whose loader comes with PetTemplates.
void RegisterScreens() {
    UnlockTable::RegisterLoader();
    engine::Resources::RegisterTemplate("Prefabs/Popups/SettingView", BuildSettingView);
    engine::Resources::RegisterTemplate("Prefabs/Popups/StartView", BuildStartView);
    engine::Resources::RegisterTemplate("Prefabs/Popups/EndView", BuildEndView);
    engine::Resources::RegisterTemplate("Prefabs/Popups/RateView", BuildRateView);
    engine::Resources::RegisterTemplate("Prefabs/Popups/RewardView", BuildRewardView);
    engine::Resources::RegisterTemplate("Prefabs/Popups/PetView", BuildPetView);
    engine::Resources::RegisterTemplate("Prefabs/Popups/NewPetView", BuildNewPetView);
    engine::Resources::RegisterTemplate("Prefabs/UI/ItemPetView", BuildItemPetView);
}

}  // namespace PopupTemplates

// Templates of the screens opened by the UI manager: settings (with its three toggles), start,
// end, rating, gift reward and the spirit-animal popups. Control names are unique per screen and
// listed in docs/controls.md.
#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "scenes/PopupTemplates.h"
#include "scenes/UiBuild.h"
#include "ui/BonusRotator.h"
#include "ui/EndView.h"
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

const glm::vec4 INK{0.25f, 0.25f, 0.3f, 1};
const glm::vec4 GREEN{0.3f, 0.75f, 0.35f, 1};
const glm::vec4 RED{0.9f, 0.35f, 0.3f, 1};
const glm::vec4 GOLD{1, 0.8f, 0.2f, 1};

template <class T>
T* PopupRoot(const char* name, engine::Transform* parent, engine::RectTransform*& panel, glm::vec2 size, bool isPause,
             glm::vec4 color = {1, 1, 1, 1}) {
    auto* root = UiBuild::Rect(name, parent);
    auto* view = root->gameObject()->AddComponent<T>();
    panel = UiBuild::PopupFrame(root->gameObject(), view, size, isPause, color);
    return view;
}

void CloseButton(engine::RectTransform* panel, const std::string& handler, std::function<void()> onClick) {
    UiBuild::Button("BtnClose", panel, handler, std::move(onClick), RED, {130, 130}, {-40, -40}, {1, 1});
}

engine::GameObject* BuildSettingView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    auto* view = PopupRoot<Popup>("SettingView", parent, panel, {860, 900}, true);
    UiBuild::Text("Title", panel, "设置", 80, INK, {800, 120}, {0, 340});
    struct Row { const char* name; const char* label; Configs::SETTING_BUTTON state; };
    const Row rows[] = {{"BtnMusic", "音乐", Configs::SETTING_BUTTON::MUSIC},
                        {"BtnSound", "音效", Configs::SETTING_BUTTON::SOUND},
                        {"BtnVibrate", "震动", Configs::SETTING_BUTTON::VIBRATE}};
    float y = 150;
    for (const Row& r : rows) {
        UiBuild::Text(std::string(r.name) + "Label", panel, r.label, 60, INK, {300, 100}, {-180, y});
        engine::Button* b = UiBuild::Button(r.name, panel, "SettingButton.OnClickBtn", {}, {0.85f, 0.85f, 0.9f, 1}, {260, 120}, {180, y});
        auto* toggle = b->gameObject()->AddComponent<SettingButton>();
        toggle->state = r.state;
        engine::Image* off = UiBuild::Image("IconOff", b->transform(), {0.6f, 0.6f, 0.6f, 1}, {110, 100}, {-60, 0});
        engine::Image* on = UiBuild::Image("IconOn", b->transform(), GREEN, {110, 100}, {60, 0});
        off->raycastTarget = on->raycastTarget = false;
        toggle->_listIcon = {engine::Ref<engine::GameObject>(off->gameObject()), engine::Ref<engine::GameObject>(on->gameObject())};
        engine::Ref<SettingButton> t(toggle);
        b->OnClick.Subscribe(b, [t] { if (t) t->OnClickBtn(); });
        y -= 170;
    }
    engine::Ref<Popup> v(view);
    CloseButton(panel, "Popup.OnClickHide", [v] { if (v) v->OnClickHide(false); });
    return view->gameObject();
}

engine::GameObject* BuildStartView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    auto* view = PopupRoot<StartView>("StartView", parent, panel, {960, 620}, false, {1, 1, 1, 0.95f});
    UiBuild::Text("Title", panel, "准备比赛", 72, INK, {800, 110}, {0, 230});
    for (int i = 0; i < 3; ++i) {
        // A reel: a window masking three picture slots; slot 0 rests in the window, slot 1 above, slot 2 below.
        engine::Image* window = UiBuild::Image(fmt::format("Reel{}", i), panel, {0.92f, 0.95f, 1, 1}, {260, 300},
                                               {static_cast<float>(i - 1) * 290.0f, -40});
        window->raycastTarget = false;
        window->gameObject()->AddComponent<engine::RectMask>();
        auto* roller = window->gameObject()->AddComponent<RandomRoller>();
        roller->_index = i;
        roller->_listDefaultPos = {0, 300, -300};
        for (int k = 0; k < 3; ++k) {
            engine::Image* slot = UiBuild::Image(fmt::format("Slot{}", k), window->transform(), {1, 1, 1, 1}, {220, 220},
                                                 {0, roller->_listDefaultPos[static_cast<size_t>(k)]});
            slot->raycastTarget = false;
            slot->preserveAspect = true;
            roller->_listDefaultItem.emplace_back(slot->rectTransform());
        }
        view->_randomRoller.emplace_back(roller);
    }
    return view->gameObject();
}

engine::GameObject* BuildEndView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    auto* view = PopupRoot<EndView>("EndView", parent, panel, {1000, 1500}, false, {1, 1, 1, 0});
    auto* content = UiBuild::Image("ContentMask", panel, {0, 0, 0, 1}, {1000, 1500});
    content->raycastTarget = false;
    view->_contentMask = engine::Ref<engine::CanvasGroup>(content->gameObject()->AddComponent<engine::CanvasGroup>());
    UiBuild::Text("Title", panel, "比赛结束", 90, GOLD, {900, 140}, {0, 660});
    view->_textReward = engine::Ref<engine::Text>(UiBuild::Text("TextReward", panel, "+0", 100, GOLD, {600, 140}, {0, 520}));

    auto* confetti = UiBuild::Rect("Confetti", panel, {10, 10}, {0, 700});
    auto* effect = confetti->gameObject()->AddComponent<engine::ParticleSystem>();
    effect->settings.looping = false;
    view->_effect = engine::Ref<engine::ParticleSystem>(effect);

    // Podium rows, first place on top.
    auto* rank = UiBuild::Rect("RankGroup", panel, {900, 420}, {0, 250});
    for (int i = 0; i < 3; ++i) {
        const float y = 140 - 140.0f * static_cast<float>(i);
        UiBuild::Text(fmt::format("Place{}", i + 1), rank, fmt::format("{}", i + 1), 70, GOLD, {100, 120}, {-380, y});
        engine::Image* flag = UiBuild::Image(fmt::format("Flag{}", i + 1), rank, {1, 1, 1, 1}, {120, 80}, {-260, y});
        flag->raycastTarget = false;
        engine::Text* name = UiBuild::Text(fmt::format("Name{}", i + 1), rank, "", 60, {1, 1, 1, 1}, {560, 110}, {100, y});
        view->_playerRankInfo[static_cast<size_t>(i)] = {engine::Ref<engine::Text>(name), engine::Ref<engine::Image>(flag)};
    }
    view->_rankGroup = engine::Ref<engine::GameObject>(rank->gameObject());

    // Unlock progress: outline and picture revealed by "_FillAmount".
    auto* unlock = UiBuild::Rect("UnlockGroup", panel, {700, 600}, {0, -120});
    view->_unlockGroup = engine::Ref<engine::CanvasGroup>(unlock->gameObject()->AddComponent<engine::CanvasGroup>());
    engine::Image* outline = UiBuild::Image("UnlockOutline", unlock, {0.2f, 0.2f, 0.25f, 1}, {400, 400}, {0, 60});
    engine::Image* picture = UiBuild::Image("UnlockImage", unlock, {1, 1, 1, 1}, {400, 400}, {0, 60});
    outline->raycastTarget = picture->raycastTarget = false;
    view->_fillMaterial = std::make_shared<engine::Material>("S_UIFill");
    view->_fillMaterial->name = "UnlockReveal";
    view->_fillMaterial->SetFloat("_FillAmount", 0);
    picture->material = view->_fillMaterial;
    view->_unlockImg = {engine::Ref<engine::Image>(outline), engine::Ref<engine::Image>(picture)};
    view->_percentText = engine::Ref<engine::Text>(UiBuild::Text("PercentText", unlock, "0%", 80, {1, 1, 1, 1}, {400, 110}, {0, -200}));
    view->_unlockText = engine::Ref<engine::Text>(UiBuild::Text("UnlockText", unlock, "", 70, GOLD, {700, 110}, {0, 260}));
    if (auto table = engine::Resources::Load<UnlockTable>(UnlockTable::PATH)) view->_unlockInfo = table->Resolve();

    // Bonus offer: the needle over the multiplier zones and the bonus button.
    auto* bonus = UiBuild::Rect("BonusGroup", panel, {900, 520}, {0, -260});
    view->_bonusGroup = engine::Ref<engine::CanvasGroup>(bonus->gameObject()->AddComponent<engine::CanvasGroup>());
    static const std::vector<int> zones{2, 3, 4, 5, 4, 3, 2};
    for (size_t k = 0; k < zones.size(); ++k) {
        const float x = (static_cast<float>(k) - 3.0f) * 118.0f;
        engine::Image* zone = UiBuild::Image(fmt::format("Zone{}", k), bonus, k == 3 ? GOLD : glm::vec4{0.4f, 0.7f, 1, 1}, {112, 90}, {x, 170});
        zone->raycastTarget = false;
        UiBuild::Text("Label", zone->transform(), fmt::format("x{}", zones[k]), 44, INK, {112, 90});
    }
    auto* needleRoot = UiBuild::Rect("BonusRotator", bonus, {20, 20}, {0, -20});
    auto* animator = needleRoot->gameObject()->AddComponent<engine::Animator>();
    auto* rotator = needleRoot->gameObject()->AddComponent<BonusRotator>();
    BonusRotator::AuthorSweep(*animator, rotator, zones);
    engine::Image* needle = UiBuild::Image("Needle", needleRoot, {0.9f, 0.2f, 0.2f, 1}, {16, 220}, {0, 110});
    needle->raycastTarget = false;
    rotator->_needle = engine::Ref<engine::Transform>(needleRoot);
    rotator->_textValue = engine::Ref<engine::Text>(UiBuild::Text("BonusValue", bonus, "x2", 60, GOLD, {300, 90}, {0, 60}));
    view->_bonusRotator = engine::Ref<BonusRotator>(rotator);
    engine::Ref<EndView> v(view);
    UiBuild::Button("BtnBonus", bonus, "EndView.OnClickBonus", [v] { if (v) v->OnClickBonus(); }, GREEN, {520, 160}, {0, -160});

    engine::Button* noThanks = UiBuild::Button("BtnNoThanks", panel, "EndView.OnClickContinue", [v] { if (v) v->OnClickContinue(); },
                                               {1, 1, 1, 0.2f}, {420, 110}, {0, -680});
    UiBuild::Text("Label", noThanks->transform(), "不用了", 54, {1, 1, 1, 1}, {420, 110});
    view->_btnNoThanks = engine::Ref<engine::CanvasGroup>(noThanks->gameObject()->AddComponent<engine::CanvasGroup>());
    return view->gameObject();
}

engine::GameObject* BuildRateView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    auto* view = PopupRoot<RateView>("RateView", parent, panel, {900, 640}, false);
    UiBuild::Text("Title", panel, "喜欢这个游戏吗?", 66, INK, {820, 110}, {0, 200});
    engine::Ref<RateView> v(view);
    for (int k = 0; k < 5; ++k) {
        engine::Button* star = UiBuild::Button(fmt::format("BtnStar{}", k), panel, "RateView.OnClickStars",
                                               [v, k] { if (v) v->OnClickStars(k); }, {0.8f, 0.8f, 0.8f, 1}, {140, 140},
                                               {static_cast<float>(k - 2) * 160.0f, 0});
        engine::Image* filled = UiBuild::Image("Filled", star->transform(), GOLD, {120, 120});
        filled->raycastTarget = false;
        filled->gameObject()->SetActive(false);
        view->_stars[static_cast<size_t>(k)] = engine::Ref<engine::GameObject>(filled->gameObject());
    }
    CloseButton(panel, "RateView.OnClickClose", [v] { if (v) v->OnClickClose(); });
    return view->gameObject();
}

engine::GameObject* BuildRewardView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    auto* view = PopupRoot<RewardView>("RewardView", parent, panel, {860, 700}, false);
    UiBuild::Text("Title", panel, "礼物", 80, INK, {800, 120}, {0, 240});
    UiBuild::Text("Amount", panel, fmt::format("+{}", RewardView::REWARD_VALUE), 90, GOLD, {600, 140}, {0, 60});
    engine::Ref<RewardView> v(view);
    UiBuild::Button("BtnClaim", panel, "RewardView.OnClickClaim", [v] { if (v) v->OnClickClaim(); }, GREEN, {460, 150}, {0, -200});
    CloseButton(panel, "RewardView.OnClickHide", [v] { if (v) v->OnClickHide(false); });
    return view->gameObject();
}

engine::GameObject* BuildPetView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    auto* view = PopupRoot<PetView>("PetView", parent, panel, {900, 1200}, true);
    UiBuild::Text("Title", panel, "守护灵", 80, INK, {800, 120}, {0, 520});
    engine::Ref<PetView> v(view);
    CloseButton(panel, "Popup.OnClickHide", [v] { if (v) v->OnClickHide(false); });
    return view->gameObject();
}

engine::GameObject* BuildNewPetView(engine::Transform* parent) {
    engine::RectTransform* panel = nullptr;
    auto* view = PopupRoot<NewPetView>("NewPetView", parent, panel, {900, 1000}, false);
    UiBuild::Text("Title", panel, "新的守护灵!", 80, INK, {800, 120}, {0, 400});
    view->_textName = engine::Ref<engine::Text>(UiBuild::Text("PetName", panel, "", 70, GOLD, {700, 110}, {0, 100}));
    engine::Ref<NewPetView> v(view);
    UiBuild::Button("BtnUseNow", panel, "NewPetView.OnClickUseNow", [v] { if (v) v->OnClickUseNow(); }, GREEN, {460, 150}, {0, -300});
    CloseButton(panel, "NewPetView.OnClose", [v] { if (v) v->OnClose(); });
    return view->gameObject();
}

}  // namespace

namespace PopupTemplates {

void RegisterScreens() {
    UnlockTable::RegisterLoader();
    engine::Resources::RegisterTemplate("Prefabs/Popups/SettingView", BuildSettingView);
    engine::Resources::RegisterTemplate("Prefabs/Popups/StartView", BuildStartView);
    engine::Resources::RegisterTemplate("Prefabs/Popups/EndView", BuildEndView);
    engine::Resources::RegisterTemplate("Prefabs/Popups/RateView", BuildRateView);
    engine::Resources::RegisterTemplate("Prefabs/Popups/RewardView", BuildRewardView);
    engine::Resources::RegisterTemplate("Prefabs/Popups/PetView", BuildPetView);
    engine::Resources::RegisterTemplate("Prefabs/Popups/NewPetView", BuildNewPetView);
}

}  // namespace PopupTemplates

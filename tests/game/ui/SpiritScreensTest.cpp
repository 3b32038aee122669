// The spirit-animal list and the new-spirit popup in the booted main scene: the rows' looks by
// level and use, free and ad grants through the real taps, replacing a spirit animal, the end at
// 00:00 with the list open, use-now with its turntable, and the popup once per spirit animal
// before a race (config 1) and after the end screen (config 2).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "../GameTestScene.h"
#include "../services/ControlledAdMediation.h"
#include "core/Strings.h"
#include "core/UserData.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControls.h"
#include "engine/ui/UiModelView.h"
#include "pets/PetDataSO.h"
#include "pets/PetTimeController.h"
#include "race/RaceManager.h"
#include "racer/PlayerController.h"
#include "services/QM_Data.h"
#include "ui/EndView.h"
#include "ui/ItemPetView.h"
#include "ui/NewPetView.h"
#include "ui/PetView.h"
#include "ui/SplashScreen.h"
#include "ui/UIManager.h"

using QuillmoorSDK::AnalyticsChannel;

namespace {

// The looks a row can have in full. They are compared as strings through Name, because LookOf may
// also return a "mixed" description that matches no value here and then prints every flag in the
// failure message.
enum class Look { Locked, Free, Ad, InUse };

const char* Name(Look l) {
    switch (l) {
        case Look::Locked: return "Locked";
        case Look::Free: return "Free";
        case Look::Ad: return "Ad";
        case Look::InUse: return "InUse";
    }
    return "?";
}

// What a row shows, read from its badges and buttons; "mixed" looks fail the comparison.
std::string LookOf(const ItemPetView& row) {
    // A missing part counts as off. The test reads the object's own flag, not its state in the
    // hierarchy, so hiding the whole list does not change what a row reports.
    auto on = [](const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); };
    const ItemPetView::Settings& parts = row.GetSettings();
    const bool lock = on(parts._icLock), selected = on(parts._icSelected), free = on(parts._btnUseFree), ad = on(parts._btnUseAd);
    const bool time = parts._textTime && parts._textTime->gameObject()->activeSelf();
    // Each look pins all five flags, not just its own badge. A selected badge without the running
    // time, for instance, matches none of the four cases and falls through to the mixed text.
    if (lock && !selected && !free && !ad && !time) return Name(Look::Locked);
    if (!lock && selected && time && !free && !ad) return Name(Look::InUse);
    if (!lock && !selected && !time && free && !ad) return Name(Look::Free);
    if (!lock && !selected && !time && !free && ad) return Name(Look::Ad);
    return fmt::format("mixed lock={} selected={} free={} ad={} time={}", lock, selected, free, ad, time);
}

// The count runs on through a test, so a later tap that should send nothing is checked by
// expecting the same number again.
int Sent(const std::string& name) { return AdsTestGame::Count(AnalyticsChannel::Analytics, name); }

// Boots the main scene for each test and counts the game manager's resets. Tests act through
// OpenList and Tap, then read the rows, the stored user data and the counted events.
struct SpiritScreens : ::testing::Test {
    // Must stay declared before the engine reference: members are initialised in declaration
    // order, and the reference binds to a part of this object.
    AdsTestGame t;
    engine::Engine& engine = t.game.engine;
    UIManager* ui = nullptr;
    int resets = 0;
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body but still run TearDown, which is why
        // TearDown asks whether the game manager exists before using it.
        ASSERT_TRUE(t.booted);
        ASSERT_TRUE(t.game.BootToMainAndLiftSplash({.runSeconds = 3}));   // the start screen has rolled and gone
        ui = UIManager::Instance();
        GameManager::Instance()->OnReset.Subscribe(this, [this] { ++resets; });
    }
    void TearDown() override {
        // The subscribed callback captures this fixture, so it has to go before the fixture is
        // destroyed.
        if (GameManager::Exists()) GameManager::Instance()->OnReset.Unsubscribe(this);
    }
    PetView* OpenList() {
        ui->ShowPetView();
        engine.RunFor(0.5);   // the pop-in
        return ui->PetView.Get();
    }
    // Spirit animals are numbered from 1 and the rows are stored from 0, so Item(3) reads element
    // 2. The index must be from 1 to 8.
    ItemPetView* Item(int index) { return ui->PetView->Items()[static_cast<size_t>(index - 1)].Get(); }
    bool Tap(const std::string& name) {
        // The result is kept from before the frames, and the click itself lands in the second one.
        // Callers can therefore check the effect straight after Tap, with two frames already gone
        // by.
        const bool ok = static_cast<bool>(engine::UiControls::Tap(name));
        engine.Frame();   // pointer down
        engine.Frame();   // pointer up: the click
        return ok;
    }
    // Reloads the main scene so the race manager reads the remote values again.
    void ReloadMain() {
        // Dropped before the load and made again at the end, so resets raised while the scene
        // reloads are not counted. The ASSERT macros return from the function, which is why it has
        // to stay void.
        GameManager::Instance()->OnReset.Unsubscribe(this);
        GameManager::Instance()->LoadScene(Configs::SCENE_INDEX::MAIN);
        // Waits for the load to begin first. Otherwise the wait for a race manager with a level
        // could be met by the scene that is about to go.
        ASSERT_TRUE(engine.RunUntil([] { return GameManager::Instance()->IsLoadingScene(); }, 2));
        ASSERT_TRUE(t.game.BootToMain());
        ASSERT_TRUE(engine.RunUntil([] { return RaceManager::Instance() && RaceManager::Instance()->CurrentLevel(); }, 10));
        ui = UIManager::Instance();
        GameManager::Instance()->OnReset.Subscribe(this, [this] { ++resets; });
    }
    // Being visible is not enough: the popup must also accept clicks, or the tap that follows in
    // the tests could come too early. A null popup counts as closed.
    bool PopupOpen(Popup* p) { return p && p->gameObject()->activeInHierarchy() && p->IsAllowClick; }
};

}  // namespace

TEST_F(SpiritScreens, RowLooksFollowTheRaceLevelAndEarlierUse) {
    struct Row { int level; std::vector<int> used; std::vector<Look> looks; };
    // An open row is free until it has been used and costs an ad afterwards. At level 9 rows 1 to
    // 3 are open, and row 2, already used, is the one that shows the ad button.
    const Row rows[] = {
        {1, {}, std::vector<Look>(8, Look::Locked)},
        {9, {2}, {Look::Free, Look::Ad, Look::Free, Look::Locked, Look::Locked, Look::Locked, Look::Locked, Look::Locked}},
        {60, {1, 8}, {Look::Ad, Look::Free, Look::Free, Look::Free, Look::Free, Look::Free, Look::Free, Look::Ad}},
    };
    PetView* list = OpenList();
    // Fatal, because the loops below read rows 1 to 8 by index.
    ASSERT_EQ(list->Items().size(), 8u);
    for (const Row& r : rows) {
        UserData::SetCurrentLevel(r.level);
        // Clears what the case before has marked. Without this, row 2 would still count as used
        // from the level 9 case and show Ad at level 60, where Free is expected.
        for (int k = 1; k <= 8; ++k) engine::PlayerPrefs::SetInt(fmt::format("PetUsed_{}", k), 0);
        for (int k : r.used) UserData::SetUniqueKey(fmt::format("PetUsed_{}", k));
        list->OnClickHide(false);
        engine.RunFor(0.5);
        OpenList();   // rows refresh when shown again
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(LookOf(*Item(k)), Name(r.looks[static_cast<size_t>(k - 1)])) << "level " << r.level << ", row " << k;
    }
    // Read while the level is still 60, so row 5 is open: its unlock text is filled in even though
    // the lock badge is off.
    EXPECT_EQ(Item(5)->GetSettings()._textUnlock->text, "通过关卡 22 解锁");
    EXPECT_EQ(Item(2)->GetSettings()._txtName->text, "光蝶");
}

TEST_F(SpiritScreens, EveryRowSaysWhatAUseGivesAndTheRaceGivesJustThat) {
    // The grant's length is the remote value, whatever it is; the gain is the race's factor.
    struct Row { const char* language; int seconds; const char* text; };
    // Minutes are not padded and do not roll over into hours, while seconds take two digits: 90
    // gives 1:30, 45 gives 0:45 and 3600 gives 60:00. The last case matters for the checks after
    // the loop, which rely on its 45 s still being stored.
    const Row rows[] = {{"zh", 300, "+5% 速度 · 5:00"}, {"en", 90, "+5% speed · 1:30"}, {"en", 3600, "+5% speed · 60:00"},
                        {"zh", 45, "+5% 速度 · 0:45"}};
    UserData::SetCurrentLevel(5);   // rows 1-2 open, the rest locked: every look says it
    PetView* list = OpenList();
    for (const Row& r : rows) {
        SCOPED_TRACE(fmt::format("{} {} s", r.language, r.seconds));
        engine::PlayerPrefs::SetInt("pet_time_config", r.seconds);
        Strings::SetLanguage(r.language);
        list->OnClickHide(false);
        engine.RunFor(0.5);
        OpenList();
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(Item(k)->GetSettings()._textGain->text, r.text) << "row " << k;
    }
    Strings::SetLanguage(Strings::DEFAULT_LANGUAGE);
    EXPECT_EQ(Item(1)->GetSettings()._textGain->text, "+5% 速度 · 0:45") << "a language change redraws the line";

    // Taking row 2 gives the race what the line promised: 45 s and +5 % on the player's racer.
    ASSERT_TRUE(Tap("ItemPet2"));
    EXPECT_EQ(PetTimeController::Instance()->PetTime(), 44) << "the first tick comes at once";
    // The factor 1.05 is the promised +5% as a multiplier, read from the racer at index 0.
    EXPECT_FLOAT_EQ(RaceManager::Instance()->GetSettings()._playerController[0]->PetMultiplier(), 1.05f);
    EXPECT_EQ(Item(2)->GetSettings()._textGain->text, "+5% 速度 · 0:45") << "in use, the line still says what a use gives";
}

TEST_F(SpiritScreens, AFreeFirstUseGrantsTheFullTimeOnceAndALockedRowOnlyExplains) {
    UserData::SetCurrentLevel(5);
    OpenList();
    ASSERT_TRUE(Tap("ItemPet2"));
    EXPECT_EQ(UserData::CurrentPet(), 2);
    EXPECT_EQ(Sent("Free_spirit_2"), 1);
    EXPECT_TRUE(UserData::CheckUniqueKey("PetUsed_2"));
    EXPECT_EQ(LookOf(*Item(2)), "InUse");
    // The grant is 300 s and its first tick falls within the tap's own frames, so 299 s are left
    // and the row shows 04:59.
    EXPECT_EQ(Item(2)->GetSettings()._textTime->text, "04:59");
    EXPECT_EQ(ItemPetView::CurrentItem(), Item(2));
    EXPECT_TRUE(Item(2)->IsListening());
    engine.RunFor(1.0);
    EXPECT_EQ(Item(2)->GetSettings()._textTime->text, "04:58") << "the row follows the ticks";

    engine.RunFor(0.7);   // past the toast gate
    ASSERT_TRUE(Tap("ItemPet2"));   // in use: nothing at all
    EXPECT_EQ(Sent("Free_spirit_2"), 1);
    EXPECT_EQ(Sent("Reward_spirit_2"), 0);
    EXPECT_EQ(t.ads->rewardedShows, 0);
    // An open gate means the tap on the row in use showed no toast. It also has to be open here
    // for the locked row's toast below to be noticed.
    EXPECT_FALSE(ui->AllowToast() == false);

    ASSERT_TRUE(Tap("ItemPet3"));   // locked at level 5
    EXPECT_EQ(UserData::CurrentPet(), 2);
    EXPECT_FALSE(ui->AllowToast()) << "the requirement is shown as a toast";

    ui->PetView->OnClickHide(false);
    engine.RunFor(0.5);
    EXPECT_FALSE(Item(2)->IsListening()) << "a hidden row does not listen";
}

TEST_F(SpiritScreens, ChoosingAnotherReplacesTheActiveOneWithTheFullDuration) {
    UserData::SetCurrentLevel(9);
    OpenList();
    ASSERT_TRUE(Tap("ItemPet2"));
    // The first tick at the tap leaves 299, and ten more in 10.2 s leave 289. The extra 0.2 s
    // keeps the reading away from the moment of a tick.
    engine.RunFor(10.2);
    EXPECT_EQ(PetTimeController::Instance()->PetTime(), 289);
    ASSERT_TRUE(Tap("ItemPet3"));
    EXPECT_EQ(UserData::CurrentPet(), 3);
    // The new grant starts again from 300 and has had one tick. The 289 s left of the old one are
    // dropped, not added.
    EXPECT_EQ(PetTimeController::Instance()->PetTime(), 299);
    // Row 2 goes to Ad, not back to Free, because its free use was spent by the first tap.
    EXPECT_EQ(LookOf(*Item(2)), "Ad");
    EXPECT_FALSE(Item(2)->IsListening());
    EXPECT_EQ(LookOf(*Item(3)), "InUse");
    EXPECT_EQ(Item(3)->GetSettings()._textTime->text, "04:59");
    EXPECT_EQ(RaceManager::Instance()->GetSettings()._petSlot->Children().back()->gameObject()->Name(), "Pet_3");
}

TEST_F(SpiritScreens, AtZeroWithTheListOpenTheRowLeavesItsUseAtOnceAndTheToastFollows) {
    engine::PlayerPrefs::SetInt("pet_time_config", 3);
    UserData::SetCurrentLevel(5);
    OpenList();
    ASSERT_TRUE(Tap("ItemPet1"));
    EXPECT_EQ(Item(1)->GetSettings()._textTime->text, "00:02");
    // With a 3 s grant the tap leaves 2, and the ticks after one and two seconds bring it to 0.
    // Stopping at 2.5 s lands after the zero but before the toast, so the two steps can be checked
    // apart.
    engine.RunFor(2.5);
    EXPECT_EQ(Item(1)->GetSettings()._textTime->text, "00:00");
    EXPECT_EQ(UserData::CurrentPet(), 0) << "cleared as the clock shows 00:00";
    EXPECT_EQ(LookOf(*Item(1)), "Ad");
    EXPECT_EQ(ItemPetView::CurrentItem(), nullptr);
    EXPECT_TRUE(ui->AllowToast()) << "no toast yet";
    engine.RunFor(1.0);
    EXPECT_FALSE(ui->AllowToast()) << "the timer's time-out toast";

    // A remote duration of 0: the grant leaves none active.
    engine::PlayerPrefs::SetInt("pet_time_config", 0);
    engine.RunFor(1);
    ASSERT_TRUE(Tap("ItemPet2"));
    EXPECT_EQ(UserData::CurrentPet(), 0);
    // Row 2 had not been used before, so this tap was its free one. It is spent even though the
    // grant lasted no time.
    EXPECT_EQ(LookOf(*Item(2)), "Ad");
}

TEST_F(SpiritScreens, ALaterUseCostsARewardedAdAndAFailedAdChangesNothing) {
    struct Row { const char* what; bool available; bool rewarded; int pet; int events; };
    // The order matters: the rewarded case leaves spirit animal 2 in use and its event counted, so
    // the two cases that must change nothing have to run before it.
    const Row rows[] = {{"no ad available", false, false, 0, 0},
                        {"closed before the reward", true, false, 0, 0},
                        {"watched to the reward", true, true, 2, 1}};
    UserData::SetCurrentLevel(5);
    UserData::SetUniqueKey("PetUsed_2");
    OpenList();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        t.ads->rewardedAvailable = r.available;
        const int shows = t.ads->rewardedShows;
        engine.RunFor(0.7);
        ASSERT_TRUE(Tap("ItemPet2"));
        EXPECT_EQ(t.ads->rewardedShows, shows + (r.available ? 1 : 0));
        if (r.available) {
            // The reward is reported before the close, and the second case sends the close alone.
            // That shows the grant hangs on the reward and not on the ad having been shown.
            if (r.rewarded) t.ads->Reward(&QuillmoorSDK::RewardedListener::onRewarded, std::string("Reward"), 1);
            t.ads->Reward(&QuillmoorSDK::RewardedListener::onClosed);
        }
        engine.Frame();
        EXPECT_EQ(UserData::CurrentPet(), r.pet);
        EXPECT_EQ(Sent("Reward_spirit_2"), r.events);
        EXPECT_EQ(Sent("Free_spirit_2"), 0);
        EXPECT_EQ(LookOf(*Item(2)), r.pet ? "InUse" : "Ad");
    }
}

TEST_F(SpiritScreens, UseNowTakesItTurnsTheModelAndMarksItUsedForTheList) {
    // A stand-in look when the companion art is not in this build: the turntable needs a model.
    if (!engine::Resources::HasTemplate("Prefabs/PetLooks/Owl"))
        engine::Resources::RegisterTemplate("Prefabs/PetLooks/Owl", [](engine::Transform* parent) {
            auto* go = engine::GameObject::Create("Owl", parent);
            go->AddComponent<engine::MeshFilter>()->SetMesh(engine::MeshBuilder::Box({0.3f, 0.3f, 0.3f}));
            return go;
        });
    // Element 2 should be spirit animal 3, and the next line stops the test if the data's order
    // changes, since the name, keys and events below are all written for number 3.
    const PetData owl = PetDataSO::Get()->Data()[2];
    ASSERT_EQ(owl.Index, 3);
    UserData::SetCurrentLevel(9);
    ui->ShowNewPetView(owl, false);
    NewPetView* view = ui->NewPetView.Get();
    EXPECT_EQ(view->GetSettings()._textName->text, "月光猫头鹰");
    ASSERT_TRUE(view->CurrentModel());
    EXPECT_TRUE(view->GetSettings()._confeti->IsPlaying());
    ASSERT_TRUE(engine.RunUntil([&] { return view->IsTurning(); }, 1)) << "the turn starts once the popup has popped in";
    engine.RunFor(2.5);
    // Half a turn in 2.5 s is 72 degrees a second. The absolute value is taken because an angle
    // near the half turn may read as either +180 or -180.
    EXPECT_NEAR(std::abs(view->CurrentModel()->transform()->LocalEulerAngles().y), 180, 3) << "half a turn in 2.5 s";
    ASSERT_TRUE(Tap("BtnUseNow"));
    EXPECT_EQ(UserData::CurrentPet(), 3);
    EXPECT_TRUE(UserData::CheckUniqueKey("PetUsed_3"));
    EXPECT_EQ(Sent("Use_spirit_now_3"), 1);
    EXPECT_EQ(PetTimeController::Instance()->PetTime(), 299);
    // The cached time holds the full grant, while the running time above has already lost its
    // first second.
    EXPECT_EQ(UserData::CachePetTime(), 300);
    EXPECT_EQ(resets, 0) << "before a race, closing starts nothing";
    engine.RunFor(0.5);
    EXPECT_FALSE(view->gameObject()->activeSelf());

    // Ends the use so that row 3 cannot show InUse. What remains visible is the used mark the
    // popup left behind.
    UserData::SetCurrentPet(0);
    OpenList();
    EXPECT_EQ(LookOf(*Item(3)), "Ad") << "a spirit animal taken from the popup costs an ad in the list";
}

namespace {
// The fixed 1/60 s step, and on request one long frame: what building a popup costs a phone.
class HitchClock : public engine::Clock {
public:
    double Now() override { return _now; }
    // A requested hitch lengthens one frame only: after Hitch(2.5) the next frame takes about
    // 2.517 s, and the ones after it are back to 1/60 s.
    void BeginFrame() override {
        _now += 1.0 / 60.0 + _hitch;
        _hitch = 0;
    }
    void Hitch(double seconds) { _hitch = seconds; }

private:
    double _now = 0, _hitch = 0;
};
}  // namespace

TEST(SpiritTurntable, TheNewSpiritFacesThePlayerWhenThePopupHasOpenedEvenAfterALongFrame) {
    auto owned = std::make_unique<HitchClock>();
    // The plain pointer is taken before ownership moves into the game scene, and may be used only
    // while that scene lives.
    HitchClock* clock = owned.get();
    GameTestScene game(true, std::move(owned));
    ASSERT_TRUE(game.BootToMain());
    UIManager* ui = UIManager::Instance();
    for (const double hitch : {0.0, 2.5}) {   // 2.5 s is half a turn: the back, had it counted
        SCOPED_TRACE(hitch);
        for (const PetData& pet : PetDataSO::Get()->Data()) {
            SCOPED_TRACE(pet.Index);
            ui->ShowNewPetView(pet, false);
            NewPetView* view = ui->NewPetView.Get();
            ASSERT_TRUE(view->CurrentModel());
            // Set after the popup is shown, so the long frame is the first one the new popup lives
            // through.
            clock->Hitch(hitch);
            game.engine.Frame();
            ASSERT_TRUE(game.engine.RunUntil([&] { return view->IsTurning(); }, 1));
            // The turntable's camera stands on +z of the model, which shows its face on +z.
            const glm::vec3 face = view->CurrentModel()->transform()->LocalRotation() * glm::vec3(0, 0, 1);
            // Points from the spot the camera looks at back to the camera. Only x and z are
            // compared below, so the camera's height does not count.
            const glm::vec3 toCamera = glm::normalize(view->GetSettings()._modelView->cameraPosition - view->GetSettings()._modelView->lookAt);
            EXPECT_GT(glm::dot(glm::normalize(glm::vec2(face.x, face.z)), glm::normalize(glm::vec2(toCamera.x, toCamera.z))),
                      std::cos(glm::radians(3.0f)))
                << "facing the camera as the popup opens";
            // At 72 degrees a second a frame turns the model 1.2 degrees, so the 3 degree limit
            // above leaves room for about two frames. From there 1.25 s adds 90 degrees.
            game.engine.RunFor(1.25);
            EXPECT_NEAR(std::abs(view->CurrentModel()->transform()->LocalEulerAngles().y), 90, 3) << "then a quarter turn in 1.25 s";
            // The same view serves the next spirit animal, so it is closed and given time to go
            // first.
            view->OnClose();
            game.engine.RunFor(0.5);
        }
    }
}

TEST_F(SpiritScreens, BeforeARaceEachSpiritAnimalIsAnnouncedOnceAtItsLevel) {
    engine::PlayerPrefs::SetInt("new_pet_config", 1);
    UserData::SetUniqueKey(Configs::IS_SHOW_TUT_ZOO_1);   // the start screen at every load, no zoo tutorial
    UserData::SetUniqueKey(Configs::IS_RATED);
    ReloadMain();
    for (const PetData& pet : PetDataSO::Get()->Data()) {
        SCOPED_TRACE(pet.Name);
        // Both passes use the same level. The first sets the IsShowNewPet_ key for this spirit
        // animal, and the second finds it set and must stay quiet.
        for (int pass = 0; pass < 2; ++pass) {
            UserData::SetCurrentLevel(pet.LevelRequired);
            RaceManager::Instance()->LoadLevel();
            // The check runs as the start screen ends.
            ASSERT_TRUE(engine.RunUntil([&] { return RaceManager::Instance()->CurrentLevel() && !ui->SplashScreenRef()->IsShowing(); }, 10));
            engine.RunFor(3);
            NewPetView* view = ui->NewPetView.Get();
            if (pass == 0) {
                ASSERT_TRUE(PopupOpen(view)) << "config " << QuillmoorSDK::QM_Data::GetIntData("new_pet_config") << " level " << UserData::CurrentLevel() << " view " << (view != nullptr);
                EXPECT_EQ(view->Data().Index, pet.Index);
                EXPECT_FALSE(view->IsEnableInter());
                EXPECT_TRUE(UserData::CheckUniqueKey(fmt::format("IsShowNewPet_{}", pet.Index)));
                // Compared with a count taken just before the tap, so only a reset raised by
                // closing the popup would show.
                const int before = resets;
                ASSERT_TRUE(Tap("BtnClose"));
                EXPECT_EQ(resets, before);
                engine.RunFor(0.5);
            } else {
                // The view may not exist or may be left over from the first pass, so either no
                // view or an inactive one is accepted.
                EXPECT_FALSE(view && view->gameObject()->activeSelf()) << "announced once only";
            }
        }
    }
    EXPECT_FALSE(RaceManager::Instance()->CheckNewPet(2)) << "config 1 never offers after a race";
}

TEST_F(SpiritScreens, AfterTheEndScreenEachSpiritAnimalIsAnnouncedOnceAndTakesOverTheWayOn) {
    // The fixture has already booted with this value, so unlike the test for config 1 this one
    // needs no reload.
    ASSERT_EQ(QuillmoorSDK::QM_Data::GetIntData("new_pet_config"), 2);
    UserData::SetUniqueKey(Configs::IS_SHOW_TUT_ZOO_1);
    UserData::SetUniqueKey(Configs::IS_RATED);
    for (const PetData& pet : PetDataSO::Get()->Data()) {
        SCOPED_TRACE(pet.Name);
        for (int pass = 0; pass < 2; ++pass) {
            UserData::SetCurrentLevel(pet.LevelRequired);   // as the finish leaves it
            ui->ShowEndView(1);
            EndView* end = ui->EndView.Get();
            // The button has to be both interactable and findable on screen before it can be
            // tapped, which takes the end screen a while.
            ASSERT_TRUE(engine.RunUntil([&] { return end->GetSettings()._btnNoThanks->interactable && engine::UiControls::Find("BtnNoThanks"); }, 15));
            engine.RunFor(0.2);
            // Taken after the end screen has settled, so the differences below come from the taps
            // on it and on the popup.
            const int before = resets, inters = t.ads->interShows;
            ASSERT_TRUE(Tap("BtnNoThanks"));
            engine.RunFor(1.0);
            NewPetView* view = ui->NewPetView.Get();
            if (pass == 0) {
                ASSERT_TRUE(PopupOpen(view));
                EXPECT_EQ(view->Data().Index, pet.Index);
                EXPECT_TRUE(view->IsEnableInter());
                EXPECT_EQ(resets, before) << "the end screen leaves the reset to the popup";
                EXPECT_EQ(t.ads->interShows, inters) << "and its interstitial";
                ASSERT_TRUE(Tap("BtnClose"));
                // The reset the end screen held back comes from closing the popup, and exactly
                // once. In the second pass, with no popup, the same single reset follows the end
                // screen's own button.
                EXPECT_EQ(resets, before + 1);
            } else {
                EXPECT_FALSE(view && view->gameObject()->activeSelf()) << "announced once only";
                EXPECT_EQ(resets, before + 1) << "the end screen resets by itself";
            }
            // Either way the reset leads to a new start screen. The next pass must wait until it
            // has gone, or it would open the end screen on top of it.
            ASSERT_TRUE(engine.RunUntil([&] { return RaceManager::Instance()->CurrentLevel() && !ui->SplashScreenRef()->IsShowing(); }, 10));
            engine.RunFor(3);
        }
    }
}

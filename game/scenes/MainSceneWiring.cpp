// The main scene's wiring: where the race and its racers, which tell and never call up, are
// joined to the controls and the screens above them, and the screens to the controls. Every
// subscription holds its subscriber by handle, so a part destroyed first is simply skipped.
#include "controls/PlayerInput.h"
#include "pets/PetData.h"
#include "race/RaceManager.h"
#include "racer/PlayerController.h"
#include "racer/PlayerHelper.h"
#include "scenes/MainSceneParts.h"
#include "scenes/RaceControlsHost.h"
#include "ui/EndView.h"
#include "ui/ProgressBar.h"
#include "ui/UIManager.h"

namespace MainSceneParts {

void WireRace(RaceManager* race, PlayerInput* input, UIManager* ui, ProgressBar* progress) {
    if (!race) return;
    const engine::Ref<PlayerInput> in(input);
    const engine::Ref<UIManager> screens(ui);
    const engine::Ref<ProgressBar> bar(progress);

    // The controls' requests go to this race; the animal buttons are filled from its list once
    // the list is built (the event's list is the one the controls then read from it).
    if (input) input->SetRace(RaceControlsHost::Of(race));
    race->OnLevelLoad.Subscribe(race, [in, bar](int level) {
        if (in) in->SetupStartGame();
        if (bar) bar->SetLevelData(level);
    });
    race->OnAnimalsReady.Subscribe(race, [in](const std::vector<Configs::ANIMAL_TYPE>&) {
        if (in) in->SetListAnimal();
    });
    race->OnShowStart.Subscribe(race, [screens](const std::vector<Configs::ANIMAL_TYPE>& animals) {
        if (screens) screens->ShowStartView(animals);
    });
    race->OnShowZooTutorial.Subscribe(race, [in] {
        if (in) in->ShowTutorialZoo();
    });
    race->OnRatePrompt.Subscribe(race, [screens] {
        if (screens) screens->ShowRateView();
    });
    race->OnLevelLoadFailed.Subscribe(race, [screens](const LevelLoadFailure& failure) {
        if (screens) screens->ShowLoadErrorView(failure);
    });
    if (ui)
        race->OnNewPet.Subscribe(race, [screens](const PetData& data, bool afterRace) {
            if (screens) screens->ShowNewPetView(data, afterRace);
        });
    race->OnProgress.Subscribe(race, [bar](int racer, float progress) {
        if (bar) bar->UpdatePlayerProgress(racer, progress);
    });
    race->OnPlayerFinished.Subscribe(race, [screens](const RaceResult& result) {
        if (!screens) return;
        screens->ShowEndView(result.place);
        if (::EndView* end = screens->EndView.Get())
            for (const RaceResult::Medal& medal : result.medals)
                // The end screen's rows take a mutable sprite; flags are never edited after drawing.
                end->SetupPlayerMedal(medal.row, medal.name, std::const_pointer_cast<engine::Sprite>(medal.flag));
    });

    // The human's racer: the buttons follow its animal, and after every switch the assist looks
    // again; the assist's hint is the controls' pointing hand.
    PlayerController* human = race->GetSettings()._playerController[0].Get();
    if (!human) return;
    if (input) input->SetController(human);
    PlayerHelper* helper = human->GetComponent<PlayerHelper>();
    const engine::Ref<PlayerHelper> assist(helper);
    human->OnModelIndexChanged.Subscribe(human, [in, assist](int slot) {
        if (in) in->UpdateSelectedButton(slot);
        if (assist) assist->CheckEnviroment();
    });
    if (!helper) return;
    helper->OnShowTutorialHand.Subscribe(helper, [in](int slot) {
        if (in) in->ShowTutorialHand(slot);
    });
    helper->OnHideTutorialHand.Subscribe(helper, [in] {
        if (in) in->HideTutorialHand();
    });
}

void WireScreens(UIManager* ui, PlayerInput* input) {
    if (!ui) return;
    const engine::Ref<PlayerInput> in(input);
    ui->OnStartViewFinished.Subscribe(ui, [in] {
        if (in) in->UpdateGamePlayUI();
    });
}

}  // namespace MainSceneParts

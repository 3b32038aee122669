// The load scene: the game manager and the launch-time services (consent, ad mediation,
// app-open ads), the spirit timer, the "paused" cover, the overlay with its splash cover, and the starter that calls StartGame.
#include <memory>

#include "core/Configs.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "engine/core/Engine.h"
#include "pets/PetTimeController.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneUi.h"
#include "services/AppOpenAdManager.h"
#include "services/GameServices.h"
#include "services/MediationManager.h"
#include "services/UMPManager.h"
#include "ui/SplashScreen.h"
#include "ui/UIManager.h"

namespace {
// What in the load scene starts the game: a component that calls StartGame before its first frame.
class LoadSceneStarter : public engine::Component {
protected:
    void Start() override {
        if (GameManager* gm = GameManager::Instance()) gm->StartGame();
    }
};
}  // namespace

namespace SceneBuilders {

void BuildLoadScene(engine::Scene&) {
    const GameSettings& settings = GameSettings::Current();
    auto* managers = engine::GameObject::Create("GameManager");
    auto* ump = managers->AddComponent<UMPManager>();
    ump->Configure({._isDebug = settings.consentDebug});
    auto* aoa = managers->AddComponent<AppOpenAdManager>();
    aoa->Configure({.AndroidUnitID = settings.appOpenUnitId});
    auto* mediationObject = engine::GameObject::Create("MediationManager");
    mediationObject->AddComponent<QuillmoorSDK::Interstitials>();
    mediationObject->AddComponent<QuillmoorSDK::Rewarded>();
    mediationObject->AddComponent<QuillmoorSDK::Banner>();
    auto* mediation = mediationObject->AddComponent<QuillmoorSDK::MediationManager>();
    mediation->Configure({.APP_KEY = settings.mediationAppKey});
    auto* gm = managers->AddComponent<GameManager>();
    gm->SetServices(std::make_unique<GameServices>(mediation, aoa));
    // The spirit timer rides on the game manager's object: it survives every scene change with it.
    managers->AddComponent<PetTimeController>()->Configure({._gameManager = gm});
    SceneUi::BuildFocusPause();
    UIManager* ui = SceneUi::Build();
    gm->Configure({._splashScreen = ui->SplashScreenRef()});
    engine::GameObject::Create("LoadSceneStarter")->AddComponent<LoadSceneStarter>();
}

}  // namespace SceneBuilders

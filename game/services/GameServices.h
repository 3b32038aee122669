// The service layer as the game manager sees it (core/IGameServices.h): the consent manager,
// the load scene's ad mediation and app-open ads, and the remote values.
#pragma once
#include "core/IGameServices.h"
#include "engine/core/Object.h"

class AppOpenAdManager;
namespace QuillmoorSDK {
class MediationManager;
}

class GameServices : public IGameServices {
public:
    // Either may be null: that service is then not started.
    GameServices(QuillmoorSDK::MediationManager* mediation, AppOpenAdManager* appOpenAds);

    bool AskConsent(Callback done, Callback pause, Callback resume) override;
    void StartAds() override;
    void ResetInterstitialTimer() override;
    void ListenRemoteValues(const void* owner, Callback onValues) override;
    void StopListening(const void* owner) override;
    bool RequireConnection() const override;

private:
    engine::Ref<QuillmoorSDK::MediationManager> _mediation;
    engine::Ref<AppOpenAdManager> _appOpenAds;
};

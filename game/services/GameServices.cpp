/*
 * Forwards the game manager's calls to the consent manager, the ad managers and the remote-config
 * event; a missing service is skipped silently, except by AskConsent, which reports it.
 */
#include "services/GameServices.h"

#include "services/AppOpenAdManager.h"
#include "services/FirebaseManager.h"
#include "services/MediationManager.h"
#include "services/QM_Data.h"
#include "services/UMPManager.h"

using namespace QuillmoorSDK;

GameServices::GameServices(MediationManager* mediation, AppOpenAdManager* appOpenAds)
    : _mediation(mediation), _appOpenAds(appOpenAds) {}

bool GameServices::AskConsent(Callback done, Callback pause, Callback resume) {
    UMPManager* ump = UMPManager::Instance();
    // On false the callbacks were not taken and none will run, so the caller has to carry on by
    // itself.
    if (!ump) return false;
    ump->InitUMP(std::move(done), std::move(pause), std::move(resume));
    return true;
}

void GameServices::StartAds() {
    if (_mediation) _mediation->InitializeMediation();
    if (_appOpenAds) _appOpenAds->InItAOA();
}

void GameServices::ResetInterstitialTimer() {
    if (_mediation) _mediation->ResetInterTimer();
}

void GameServices::ListenRemoteValues(const void* owner, Callback onValues) {
    if (FirebaseManager* fm = FirebaseManager::Instance()) fm->OnCheckRemoteConfig.Subscribe(owner, std::move(onValues));
}

void GameServices::StopListening(const void* owner) {
    // Exists() is tested first so that unsubscribing does not go through Instance() when there is
    // no manager.
    if (FirebaseManager::Exists()) FirebaseManager::Instance()->OnCheckRemoteConfig.Unsubscribe(owner);
}

bool GameServices::RequireConnection() const { return QM_Data::GetBoolData("require_connection"); }

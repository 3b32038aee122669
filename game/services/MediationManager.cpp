// MediationManager's life cycle, mediation set-up, the showing state and the return-to-app
// interstitial. Requests and impression reports are in MediationManagerAds.cpp.
#include "services/MediationManager.h"

#include "core/Configs.h"
#include "core/SavedKeys.h"
#include "core/UserData.h"
#include "services/FirebaseManager.h"
#include "services/QM_Config.h"
#include "services/QM_Data.h"
#include "services/QM_Utils.h"
#include "services/platform/Services.h"

namespace QuillmoorSDK {

void MediationManager::Configure(const Settings& settings) { _settings = settings; }

void MediationManager::Awake() {
    engine::GameObject* go = gameObject();
    // The load scene puts the three formats beside the manager; a manager made on demand by
    // Instance() gets its own, so no request ever lands on a missing format.
    auto find = [go]<class T>(T*) {
        T* c = go->GetComponent<T>();
        return engine::Ref<T>(c ? c : go->AddComponent<T>());
    };
    _interAd = find(static_cast<Interstitials*>(nullptr));
    _rewardAd = find(static_cast<Rewarded*>(nullptr));
    _bannerAd = find(static_cast<Banner*>(nullptr));
    IsShowingAds = false;   // a new run of the layer: nothing is on screen yet
    engine::DontDestroyOnLoad(go);
}

void MediationManager::Start() {
    IsSkipResumeAds = true;   // no return-to-app interstitial before the first real return
    FirebaseManager::OnFirebaseInitSuccess.Subscribe(this, [this] { SendQueuedImpressions(); });
    IAdMediationService& ads = Services::AdMediation();
    engine::Ref<MediationManager> self(this);
    ads.AddImpressionListener([self](const ImpressionData& data) {
        if (self) self->ImpressionDataReadyEvent(data);
    });
    ads.AddInitCompletedListener([] { QM_Utils::Log("Init Mediation Completed"); });
    InitializeMediation();
}

void MediationManager::OnDestroy() {
    FirebaseManager::OnFirebaseInitSuccess.Unsubscribe(this);
    QM_Singleton<MediationManager>::OnDestroy();
}

void MediationManager::InitializeMediation() {
    QM_Utils::Log("Initialize Mediation");
    IAdMediationService& ads = Services::AdMediation();
    ads.ValidateIntegration();
    ads.SetConsent(true);
    ads.SetMetaData("do_not_sell", "false");
    ads.SetMetaData("is_child_directed", "false");
    QM_Utils::Log("Mediation version " + ads.Version());
    ads.Initialize(_settings.APP_KEY);
    ads.SetNetworkStateTracking(true);
    if (_interAd) _interAd->InitializeInterstitialAds();
    if (_rewardAd) _rewardAd->InitializeRewardedAds();
    if (_bannerAd) _bannerAd->InitializeBannerAds();
}

void MediationManager::ResetInterTimer() {
    if (_interAd) _interAd->ResetTimer();
}

void MediationManager::ShowBanner(bool isEnable) {
    IsShowBanner = isEnable;
    if (_bannerAd) _bannerAd->ShowBanner(isEnable);
}

void MediationManager::ToggleIsShowingAds(bool isShowing) {
    if (IsShowingAds == isShowing) return;
    IsShowingAds = isShowing;
    onAdsStateChange.Invoke(isShowing);
}

void MediationManager::OnApplicationFocus(bool hasFocus) {
    Services::AdMediation().OnApplicationPause(!hasFocus);
    if (!hasFocus || IsShowingAds) return;
    // One check per return: a newer return replaces a check still waiting.
    if (_checkResume) StopRoutine(_checkResume);
    _checkResume = StartRoutine(CheckResumeAds());
}

engine::Routine MediationManager::CheckResumeAds() {
    co_await engine::WaitForSeconds(RESUME_CHECK_DELAY);
    _checkResume = {};
    if (!IsSkipResumeAds && QM_Data::GetBoolData(QM_Config::FIREBASE_RESUME_ADS) &&
        UserData::CheckUniqueKey(SavedKeys::IS_PLAYED))
        ShowInterstitials(true, nullptr);
    IsSkipResumeAds = false;
}

}  // namespace QuillmoorSDK

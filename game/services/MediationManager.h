// The game's single entry to ads: initialises the mediation service, paces interstitials, shows
// rewarded videos and the banner, tracks whether a full-screen ad is on screen.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "services/QM_Singleton.h"

namespace QuillmoorSDK {

class MediationManager : public QM_Singleton<MediationManager> {
public:
    static const char* TypeName() { return "MediationManager"; }

    static inline engine::Event<bool> onAdsStateChange;
    static inline bool IsShowingAds = false;
    static inline bool IsSkipResumeAds = false;
    bool IsShowBanner = false;
    std::string APP_KEY;

    void InitializeMediation();
    // callback(true) after the ad closes, (false) when not ready or it failed to show; no callback
    // when paced out or not set up.
    void ShowInterstitials(bool isResume, std::function<void(bool)> callback);
    // callback(true) when the reward is granted; (false) when no ad, a failed show, or a close
    // before the reward (a true may still follow).
    void ShowRewarded(std::function<void(bool)> callback);
    void ResetInterTimer() { _timeInter = 0; }
    void ShowBanner(bool isEnable);
    void ToggleIsShowingAds(bool isShowing);
    bool IsInitialized() const { return _initCount > 0; }
    float InterTimer() const { return _timeInter; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override { if (_initCount > 0) _timeInter += engine::Time::DeltaTime(); }

private:
    int _initCount = 0;
    float _timeInter = 0;   // seconds since the last interstitial closed, set-up or reset
};

}  // namespace QuillmoorSDK

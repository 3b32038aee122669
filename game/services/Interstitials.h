// The interstitial format: set-up on the mediation service, the pacing clock ("ads_interval"
// seconds between two interstitials), retried loads with doubling delays, the opened-count and
// its numbered attribution events, and the answer to each request.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace QuillmoorSDK {

class Interstitials : public engine::Component {
public:
    static constexpr int MAX_NUMBERED_EVENTS = 20;   // "af_inters_displayed_{n}_times" up to n = 20
    static constexpr int MAX_RETRY_EXPONENT = 6;     // retry delays 2, 4, ... 64 s

    void InitializeInterstitialAds();
    void LoadInterstitial();
    // No callback when not set up or paced out (isResume ignores the pacing clock).
    void ShowInterstitial(bool isResume, std::function<void(bool)> callBack);
    void ResetTimer() { _timeInter = 0; }

    bool IsInit() const { return _isInit; }
    float TimeInter() const { return _timeInter; }
    int RetryAttempt() const { return _retryAttempt; }
    static double RetryDelay(int retryAttempt);   // seconds: 2^min(6, retryAttempt)

    void InterstitialOnAdReadyEvent();
    void InterstitialOnAdLoadFailed(const std::string& error);
    void InterstitialOnAdOpenedEvent();
    void InterstitialOnAdShowFailedEvent(const std::string& error);
    void InterstitialOnAdClosedEvent();
    void InterstitialOnAdClickedEvent();
    void InterstitialOnAdShowSucceededEvent();

protected:
    void Update() override;

private:
    void InvokeCallBack(bool result);   // answers the kept callback once, then forgets it
    engine::Routine RetryLoad(double seconds);

    int _retryAttempt = 0;
    float _timeInter = 0;                   // s of game time since the last close, set-up or reset
    std::function<void(bool)> _callBack;    // the request waiting for its answer
    bool _isInit = false;
    bool _handlersRegistered = false;       // set-up runs twice per launch; listen once
    engine::RoutineHandle _retry;
};

}  // namespace QuillmoorSDK

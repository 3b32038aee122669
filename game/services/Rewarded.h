// The rewarded-video format: set-up on the mediation service, the request with its "No Ads
// Available!" toast, and the answers: a false answer keeps the callback (a close reported before
// the reward is answered false, then true when the reward arrives); a true answer forgets it.
#pragma once
#include <functional>
#include <string>

#include "core/TextKeys.h"
#include "engine/core/Component.h"

namespace QuillmoorSDK {

class Rewarded : public engine::Component {
public:
    static constexpr TextKey NO_ADS_TOAST = TextKeys::TOAST_NO_ADS;   // "No Ads Available!"

    void InitializeRewardedAds();
    // No callback when not set up.
    void ShowRewarded(std::function<void(bool)> callBack);
    bool IsInit() const { return _isInit; }

    void RewardedVideoOnAdAvailable();
    void RewardedVideoOnAdUnavailable();
    void RewardedVideoOnAdOpenedEvent();
    void RewardedVideoOnAdRewardedEvent(const std::string& rewardName, int amount);
    void RewardedVideoOnAdClosedEvent();
    void RewardedVideoOnAdShowFailedEvent(const std::string& error);
    void RewardedVideoOnAdClickedEvent();

private:
    void InvokeCallBack(bool result);

    std::function<void(bool)> _callBack;   // the request waiting for its answer
    bool _isInit = false;
    bool _handlersRegistered = false;      // set-up runs twice per launch; listen once
};

}  // namespace QuillmoorSDK

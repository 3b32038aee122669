// What the game manager starts and asks of the service layer, which stands above core/: the
// consent flow and the ad services started after it, the interstitial's timer, and the remote
// values. The load scene hands the game manager one (GameManager::SetServices; services/
// GameServices is it). A game manager without one (a test's) starts no ads and hears no remote
// values.
#pragma once
#include <functional>

class IGameServices {
public:
    using Callback = std::function<void()>;

    virtual ~IGameServices() = default;
    // Runs the consent flow: `done` once it is over, `pause` and `resume` around a consent form
    // on screen. False, and nothing runs, when the run has no consent manager.
    virtual bool AskConsent(Callback done, Callback pause, Callback resume) = 0;
    // Starts the ad mediation and the app-open ads (once the consent flow is over).
    virtual void StartAds() = 0;
    // The interstitial waits its whole interval again (the main scene opens).
    virtual void ResetInterstitialTimer() = 0;
    // `onValues` runs whenever remote values are available (stored ones first, fresh ones
    // later), until StopListening with the same owner.
    virtual void ListenRemoteValues(const void* owner, Callback onValues) = 0;
    virtual void StopListening(const void* owner) = 0;
    // The remote value "require_connection": the connection popup may show.
    virtual bool RequireConnection() const = 0;
};

// Settings of one run of the game: where data lives and how the outside services are reached.
// Filled from the settings file and command-line flags by the app; the defaults work offline.
#pragma once
#include <string>

struct GameSettings {
    std::string dataDir;                 // PlayerPrefs, logs, outboxes, caches
    std::string remoteConfigUrl;         // HTTP source of remote values ({"key": value, ...}); empty: none
    std::string remoteConfigFile;        // local file source, used when no URL is set
    std::string analyticsUploadUrl;      // batches of recorded events are posted here when set
    std::string analyticsUploadFormat = "batch";   // "batch" ({"events": [...]}) or "jsonEachRow" (the analytics store's rows)
    std::string storeUrl = "market://details?id=com.wildlane.race";   // the rating popup's store page
    std::string mediationAppKey = "wildlane-local-mediation";          // ad mediation application key
    std::string appOpenUnitId;           // empty: the ads service's test unit is requested
    bool consentDebug = false;           // request consent with debug geography and test device
    // The simulated ad network.
    bool adsAppOpenFill = false;         // an app-open ad loads (off: the launch wait ends at once)
    bool adsInterstitialFill = true;
    bool adsRewardedFill = true;
    bool adsRewardedGrant = true;        // a shown rewarded video grants its reward
    double adsLatencySeconds = 0.5;      // time to load an ad / show and close one
    std::string fontPath;                // empty: the WenQuanYi font found on the system
    bool devTools = false;               // developer controls on screen (the level jump); also --dev

    static GameSettings& Current();
    // Applies the settings of a JSON object (the settings file's text) over `s`; throws
    // std::runtime_error naming `source` and the key for bad text, a wrong type, an unknown key,
    // a text over 4096 bytes, an unknown upload format or a latency outside 0..60 s (values quoted at most 80 characters).
    static void ReadJson(const std::string& text, const std::string& source, GameSettings& s);
};

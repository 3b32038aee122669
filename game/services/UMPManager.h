// Runs the user-consent flow before any ad is requested, pausing the game while a consent form
// may be on screen, then hands control back to the game manager.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"

class UMPManager : public Singleton<UMPManager> {
public:
    using Callback = std::function<void()>;

    void InitUMP(Callback callback, Callback pauseFunc, Callback resumeFunc);
    // This device's test-device id: upper-case hex MD5 of the OS device identifier.
    static std::string GetTestDeviceId();

    struct Utility {
        // MD5 of the text's UTF-8 bytes as 32 lower-case hex digits.
        static std::string Md5Sum(const std::string& text);
    };

    // The consent flow's scene settings, handed over once (Configure).
    struct Settings {
        bool _isDebug = false;                    // asks as from the EEA, with this device as a test device
        std::vector<std::string> _testDeviceIds;  // only logged
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void Awake() override;

private:
    void OnConsentInfoUpdated(bool hasError);
    Settings _settings;
    Callback _callback, _pauseFunc, _resumeFunc;
};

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

    bool _isDebug = false;                    // scene setting
    std::vector<std::string> _testDeviceIds;  // scene setting; only logged

protected:
    void Awake() override;

private:
    void OnConsentInfoUpdated(bool hasError);
    Callback _callback, _pauseFunc, _resumeFunc;
};

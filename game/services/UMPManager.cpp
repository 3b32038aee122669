/*
 * Runs the consent flow as a chain of asynchronous steps. InitUMP keeps the three callbacks and
 * requests a consent update; OnConsentInfoUpdated then either finishes at once on an error or
 * pauses the game, lets the service show a form if required, and resumes. The callbacks are
 * members because the later steps run after InitUMP has returned, so a second InitUMP replaces
 * them for a flow still under way.
 */
#include "services/UMPManager.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/Md5.h"
#include "services/platform/Services.h"

using namespace QuillmoorSDK;

void UMPManager::Configure(const Settings& settings) { _settings = settings; }

void UMPManager::Awake() {
    Singleton<UMPManager>::Awake();
    engine::DontDestroyOnLoad(gameObject());
}

std::string UMPManager::Utility::Md5Sum(const std::string& text) {
    std::string out;
    // The zero padding keeps the result at 32 digits: byte 10 gives "0a", not "a".
    for (uint8_t byte : Md5(text)) out += fmt::format("{:02x}", byte);   // each byte two digits
    return out;
}

std::string UMPManager::GetTestDeviceId() {
    std::string id = Utility::Md5Sum(engine::Engine::Get().GetPlatform().DeviceId());
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return id;
}

void UMPManager::InitUMP(Callback callback, Callback pauseFunc, Callback resumeFunc) {
    _callback = std::move(callback);
    _pauseFunc = std::move(pauseFunc);
    _resumeFunc = std::move(resumeFunc);

    const std::string deviceId = GetTestDeviceId();
    engine::Log::Info("List devices id MD5: {}", deviceId);
    engine::Log::Info("Android studio id : {}", fmt::join(_settings._testDeviceIds, ", "));

    ConsentRequest request;
    request.tagUnderAgeOfConsent = false;
    if (_settings._isDebug) {
        request.debugGeographyEea = true;
        request.testDeviceHashedIds = {deviceId};
    }
    engine::Log::Info("UMP consent step 1: updating consent information");
    // The Ref tests false once the manager is destroyed, so a late answer is dropped instead of
    // touching a dead object.
    engine::Ref<UMPManager> self(this);
    Services::Consent().Update(request, [self](ConsentError error) {
        if (!self) return;
        if (error) engine::Log::Warning("UMP consent update error: {}", *error);
        self->OnConsentInfoUpdated(error.has_value());
    });
}

void UMPManager::OnConsentInfoUpdated(bool hasError) {
    if (hasError) {
        engine::Log::Info("UMP consent step 2: update failed, continuing");
        // A failed update still lets the launch continue; the game was not paused yet, so there is
        // nothing to resume.
        if (_callback) _callback();
        return;
    }
    // Pausing comes before it is known whether a form is required, since the service decides that
    // inside the next call.
    if (_pauseFunc) _pauseFunc();
    engine::Ref<UMPManager> self(this);
    Services::Consent().LoadAndShowFormIfRequired([self](ConsentError formError) {
        if (!self) return;
        // Resuming comes before the outcome is examined, so the game is unpaused after a form
        // error and after a refusal too.
        if (self->_resumeFunc) self->_resumeFunc();
        if (formError) {
            engine::Log::Info("UMP consent step 3: form error {}, continuing", *formError);
            if (self->_callback) self->_callback();
            return;
        }
        if (Services::Consent().CanRequestAds()) {
            engine::Log::Info("UMP consent step 4: ads may be requested");
            if (self->_callback) self->_callback();
        }
        // Ads may not be requested: the flow ends here; the game manager's own wait limit
        // carries the launch on.
    });
}

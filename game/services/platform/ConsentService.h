// The user-consent service: update the consent information, show the consent form when one is
// required, and say whether ads may be requested. Answers come on the main thread.
// The local implementation needs no form and allows ads, answering on the next frame.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QuillmoorSDK {

struct ConsentRequest {
    bool tagUnderAgeOfConsent = false;
    bool debugGeographyEea = false;               // debug settings: region forced to the EEA
    std::vector<std::string> testDeviceHashedIds;
};

using ConsentError = std::optional<std::string>;   // empty: no error

class IConsentService {
public:
    virtual ~IConsentService() = default;
    virtual void Update(const ConsentRequest& request, std::function<void(ConsentError)> done) = 0;
    virtual void LoadAndShowFormIfRequired(std::function<void(ConsentError)> done) = 0;
    virtual bool CanRequestAds() const = 0;
};

struct LocalConsentOptions {
    ConsentError updateError;        // what the update answers
    ConsentError formError;          // what the form step answers
    bool canRequestAds = true;
};

std::shared_ptr<IConsentService> MakeLocalConsentService(LocalConsentOptions options = {});

}  // namespace QuillmoorSDK

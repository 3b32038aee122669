/*
 * Answers consent requests with results fixed in the options, which lets either step be made to
 * fail. Both answers are posted to the main thread, so the callback does not run inside the call
 * that asked. Each task carries its own copy of the callback and result and does not need the
 * service to stay alive.
 */
#include "engine/core/MainThread.h"
#include "services/platform/ConsentService.h"

namespace QuillmoorSDK {

namespace {
class LocalConsentService : public IConsentService {
public:
    explicit LocalConsentService(LocalConsentOptions o) : _o(std::move(o)) {}
    void Update(const ConsentRequest&, std::function<void(ConsentError)> done) override {
        engine::MainThread::Post([done, e = _o.updateError] { done(e); });
    }
    void LoadAndShowFormIfRequired(std::function<void(ConsentError)> done) override {
        engine::MainThread::Post([done, e = _o.formError] { done(e); });
    }
    bool CanRequestAds() const override { return _o.canRequestAds; }

private:
    LocalConsentOptions _o;
};
}  // namespace

std::shared_ptr<IConsentService> MakeLocalConsentService(LocalConsentOptions options) {
    return std::make_shared<LocalConsentService>(std::move(options));
}

}  // namespace QuillmoorSDK

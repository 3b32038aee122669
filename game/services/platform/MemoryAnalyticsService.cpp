// Records events in memory (tests and runs without a data directory).
#include "engine/core/Engine.h"
#include "services/platform/AnalyticsService.h"

namespace QuillmoorSDK {

namespace {
class MemoryAnalyticsService : public IAnalyticsService {
public:
    void Send(AnalyticsChannel channel, const std::string& name, const EventParams& params) override {
        _sent.push_back({channel, name, params, engine::Engine::Exists() ? engine::Time::RealtimeSinceStartup() : 0});
    }
    void AdRevenue(const std::string& network, int networkKind, double revenue, const std::string& currency,
                   const EventParams& extra) override {
        EventParams p{{"network", network}, {"network_kind", static_cast<long long>(networkKind)}, {"revenue", revenue}, {"currency", currency}};
        p.insert(p.end(), extra.begin(), extra.end());
        Send(AnalyticsChannel::Attribution, "ad_revenue", p);
    }
    std::vector<RecordedEvent> Sent() const override { return _sent; }

private:
    std::vector<RecordedEvent> _sent;
};
}  // namespace

std::shared_ptr<IAnalyticsService> MakeMemoryAnalyticsService() { return std::make_shared<MemoryAnalyticsService>(); }

}  // namespace QuillmoorSDK

// Records events in memory (tests and runs without a data directory), and the helpers every
// recorder shares: channel names and the shape of an ad-revenue report.
#include <chrono>

#include "engine/core/Engine.h"
#include "services/platform/AnalyticsService.h"

namespace QuillmoorSDK {

// Turns a channel into the text that stands for it in stored rows and uploads, and back again, and
// keeps a list of events for the life of one service. The reverse lookup asks ChannelName about
// each channel in turn, so the spelling lives in one place. An ad-revenue report becomes an
// ordinary event: its parameters are assembled first, then passed through Send.
const char* ChannelName(AnalyticsChannel channel) {
    switch (channel) {
        case AnalyticsChannel::Analytics: return "analytics";
        case AnalyticsChannel::Attribution: return "attribution";
        case AnalyticsChannel::GameAnalytics: return "game_analytics";
    }
    return "analytics";
}

// Matches the exact spelling and leaves out untouched on failure. A new channel must join this
// list as well as the switch above.
bool ChannelFromName(const std::string& name, AnalyticsChannel& out) {
    for (auto c : {AnalyticsChannel::Analytics, AnalyticsChannel::Attribution, AnalyticsChannel::GameAnalytics}) {
        if (name == ChannelName(c)) {
            out = c;
            return true;
        }
    }
    return false;
}

EventParams AdRevenueParams(const std::string& network, int networkKind, double revenue, const std::string& currency,
                            const EventParams& extra) {
    EventParams p{{"network", network}, {"network_kind", static_cast<long long>(networkKind)}, {"revenue", revenue}, {"currency", currency}};
    // Extras follow the four fixed entries; a repeated key is kept twice here.
    p.insert(p.end(), extra.begin(), extra.end());
    return p;
}

namespace {
class MemoryAnalyticsService : public IAnalyticsService {
public:
    void Send(AnalyticsChannel channel, const std::string& name, const EventParams& params) override {
        const double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        // Without a running engine the run time is 0, while the wall time is real either way.
        _sent.push_back({channel, name, params, engine::Engine::Exists() ? engine::Time::RealtimeSinceStartup() : 0, wall});
    }
    void AdRevenue(const std::string& network, int networkKind, double revenue, const std::string& currency,
                   const EventParams& extra) override {
        Send(AnalyticsChannel::Attribution, "ad_revenue", AdRevenueParams(network, networkKind, revenue, currency, extra));
    }
    std::vector<RecordedEvent> Sent() const override { return _sent; }

private:
    std::vector<RecordedEvent> _sent;
};
}  // namespace

std::shared_ptr<IAnalyticsService> MakeMemoryAnalyticsService() { return std::make_shared<MemoryAnalyticsService>(); }

}  // namespace QuillmoorSDK

// The analytics, attribution and game-analytics services as one recording interface: every
// event is sent with its channel, name and ordered parameters.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace QuillmoorSDK {

enum class AnalyticsChannel { Analytics, Attribution, GameAnalytics };

using ParamValue = std::variant<long long, double, std::string>;
using EventParams = std::vector<std::pair<std::string, ParamValue>>;

struct RecordedEvent {
    AnalyticsChannel channel;
    std::string name;
    EventParams params;
    double time = 0;       // seconds since start of the run (real time)
    double wallTime = 0;   // seconds since the Unix epoch when it was sent (0: not known)
};

// Channel names as written in the outbox and by `wildlane events`.
const char* ChannelName(AnalyticsChannel channel);          // "analytics", "attribution", "game_analytics"
bool ChannelFromName(const std::string& name, AnalyticsChannel& out);

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void Send(AnalyticsChannel channel, const std::string& name, const EventParams& params) = 0;
    // Attribution ad-revenue report.
    virtual void AdRevenue(const std::string& network, int networkKind, double revenue, const std::string& currency,
                           const EventParams& extra) = 0;
    // Everything sent so far in this run, in sending order.
    virtual std::vector<RecordedEvent> Sent() const = 0;
};

std::shared_ptr<IAnalyticsService> MakeMemoryAnalyticsService();

// The attribution ad-revenue report as one recorded "ad_revenue" event: network, network_kind,
// revenue, currency, then the extra entries.
EventParams AdRevenueParams(const std::string& network, int networkKind, double revenue, const std::string& currency,
                            const EventParams& extra);

}  // namespace QuillmoorSDK

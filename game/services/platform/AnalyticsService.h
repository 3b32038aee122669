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
    double time = 0;   // seconds since start of the run (real time)
};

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

}  // namespace QuillmoorSDK

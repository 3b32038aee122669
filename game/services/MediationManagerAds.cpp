// MediationManager's ad requests (handed to the formats) and its impression reports: the
// "ad_impression" analytics event, queued until the analytics service is ready, and the
// attribution revenue report.
#include <fmt/format.h>

#include "services/FirebaseManager.h"
#include "services/MediationManager.h"
#include "services/QM_Utils.h"
#include "services/platform/Services.h"

namespace QuillmoorSDK {

// A request made while _interAd is null is dropped, callback included, so the caller gets no
// answer at all.
void MediationManager::ShowInterstitials(bool isResume, std::function<void(bool)> callback) {
    if (_interAd) _interAd->ShowInterstitial(isResume, std::move(callback));
}

void MediationManager::ShowRewarded(std::function<void(bool)> callback) {
    if (_rewardAd) _rewardAd->ShowRewarded(std::move(callback));
}

void MediationManager::ImpressionDataReadyEvent(const ImpressionData& data) {
    if (!data.revenue) {
        // Without a revenue value there is nothing true to report; a zero would understate it.
        QM_Utils::Log("Impression without revenue from " + data.adNetwork + " (" + data.adUnit + "): not reported", LogKind::Warning);
        return;
    }
    // Reading the optional is valid only after the check above. The one value feeds both reports,
    // so the analytics event and the attribution report carry the same amount.
    const double revenue = *data.revenue;
    const EventParams params{{"ad_platform", Services::AdMediation().PlatformName()},
                             {"ad_source", data.adNetwork},
                             {"ad_unit_name", data.instanceName},
                             {"ad_format", data.adUnit},
                             {"currency", std::string("USD")},
                             {"value", revenue}};
    LogAdImpression(params);
    // Unlike the analytics event, this report is not queued: it goes out at once even when the
    // analytics service is not ready. Its "ad_unit" is the instance id, while the event's
    // "ad_unit_name" is the instance name.
    LogAdRevenue(data.adNetwork, MEDIATION_NETWORK_KIND, revenue, "USD", {{"ad_unit", data.instanceId}});
}

// Events logged before the service is ready wait in arrival order until SendQueuedImpressions,
// which Start subscribes to the init-success event.
void MediationManager::LogAdImpression(const EventParams& params) {
    if (FirebaseManager::IsReady) Services::Analytics().Send(AnalyticsChannel::Analytics, "ad_impression", params);
    else _listTempImpressionData.push_back(params);
}

void MediationManager::SendQueuedImpressions() {
    // The list is emptied before the first send, so a second init-success event finds nothing and
    // no impression is sent twice.
    auto queued = std::move(_listTempImpressionData);
    _listTempImpressionData.clear();
    for (auto& params : queued) Services::Analytics().Send(AnalyticsChannel::Analytics, "ad_impression", params);
}

void MediationManager::LogAdRevenue(const std::string& network, int networkKind, double revenue, const std::string& currency,
                                    const EventParams& extra) {
    Services::Analytics().AdRevenue(network, networkKind, revenue, currency, extra);
    // This text serves the log line only. One pair of ad_unit and 42 becomes "{ad_unit: 42}", and
    // an empty list becomes "{}".
    std::string dictionary = "{";
    for (size_t i = 0; i < extra.size(); ++i) {
        if (i) dictionary += ", ";
        dictionary += extra[i].first + ": ";
        // The value is a variant, so visit formats whichever type it holds. A new alternative must
        // be formattable by fmt or this stops compiling.
        std::visit([&](const auto& v) { dictionary += fmt::format("{}", v); }, extra[i].second);
    }
    dictionary += "}";
    QM_Utils::Log(fmt::format("==> Log ads revenue: NetworkName: {0} - NetworkType: {1} - Revenue: {2} - Currency: {3} - Dictionary: {4}",
                              network, networkKind, revenue, currency, dictionary));
}

}  // namespace QuillmoorSDK

// `wildlane events [--data-dir DIR] [--json]`: the analytics, attribution and game-analytics
// events recorded in the data directory's outbox, in sending order.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "boot/GameBoot.h"
#include "services/platform/OutboxAnalyticsService.h"

using QuillmoorSDK::OutboxAnalyticsService;

namespace {
// Formats in UTC, so the output doesn't depend on the machine's time zone. The cast drops the
// fraction: 86400.9 gives "1970-01-02 00:00:00".
std::string WallText(double seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", std::gmtime(&t));
    return buf;
}
}  // namespace

// Answers 1 only for a missing directory; an outbox not yet created counts as an empty one and
// answers 0. Errors go to stderr, so stdout holds only the listing.
int RunEvents(const std::string& dataDir, bool json) {
    const std::string dir = dataDir.empty() ? DefaultDataDir() : dataDir;
    const std::string path = dir + "/events.sqlite3";
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "wildlane events: no data directory %s\n", dir.c_str());
        return 1;
    }
    if (!std::filesystem::exists(path)) {
        if (json) std::puts("[]");
        else std::fprintf(stderr, "no events recorded yet (%s does not exist)\n", path.c_str());
        return 0;
    }
    const auto rows = OutboxAnalyticsService::ReadAll(path);   // throws with the path on a bad file
    if (json) {
        // Starts as an explicit array, so an outbox without rows prints [] and not null.
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        // Only the event is converted, so whether a row was sent shows in the text listing alone.
        for (auto& row : rows) out.push_back(OutboxAnalyticsService::ToJson(row.event));
        std::puts(out.dump(2).c_str());
        return 0;
    }
    for (auto& row : rows) {
        const auto j = OutboxAnalyticsService::ToJson(row.event);
        // The temporary strings behind these c_str() calls live until the printf statement ends.
        std::printf("%s  %-14s %s %s%s\n", WallText(row.event.wallTime).c_str(), j["service"].get<std::string>().c_str(),
                    row.event.name.c_str(), row.event.params.empty() ? "" : j["params"].dump().c_str(), row.sent ? "  (uploaded)" : "");
    }
    return 0;
}

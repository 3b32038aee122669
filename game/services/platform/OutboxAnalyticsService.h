// The analytics recorder used when the game has a data directory: every event of the three
// services (channel, name, ordered parameters, time) is written at once to a SQLite outbox, so
// nothing recorded is lost when the app ends. When an upload URL is set, a worker thread posts
// the unsent rows in batches as JSON and marks them sent once the server answers 2xx; a failed
// round leaves them unsent for the next round (or the next launch), with one warning until an
// upload goes through again. Rows go out a few seconds after they are recorded
// (`sendDelaySeconds`, so one race's events share a post), at once when a batch is full, on every
// round and at once on the next launch; closing tries a last round. The outbox stays bounded:
// sent rows beyond the newest `keepSent` are deleted, and unsent rows beyond `maxUnsent` (a player
// offline for months) lose their oldest tenth at once, with one log line counting them. Closing
// waits at most `shutdownWaitSeconds` for its last round, then cuts the post off; that batch stays
// unsent for the next launch.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/platform/AnalyticsService.h"

struct sqlite3;
namespace httplib {
class Client;
}

namespace QuillmoorSDK {

// How a batch is posted. `Batch`: one JSON object {"events": [...]} (Content-Type
// application/json), for collectors that read that. `JsonEachRow`: one JSON object a line
// (Content-Type application/x-ndjson) with the event's unique id, install, session, time, name,
// parameters (as one JSON text), level, app version and platform: the row of the analytics
// store's events table (tools/analytics/schema.sql), posted to its ingest proxy.
enum class UploadFormat { Batch, JsonEachRow };
// "batch" / "jsonEachRow"; false for anything else.
bool UploadFormatFromName(const std::string& name, UploadFormat& out);

struct OutboxOptions {
    std::string path;                   // the SQLite file, normally <dataDir>/events.sqlite3
    std::string uploadUrl;              // http(s)://host[:port]/path; empty: record only
    int batchSize = 50;                 // events per POST
    double uploadIntervalSeconds = 10;  // real seconds between upload rounds (also after a failure)
    long long keepSent = 2000;          // sent rows kept for `wildlane events`
    long long maxUnsent = 50000;        // unsent rows kept at most
    double shutdownWaitSeconds = 1;     // how long closing waits for its last upload round
    UploadFormat format = UploadFormat::Batch;
    double sendDelaySeconds = 2;        // real seconds from a recorded event to its upload round
    // What every event row carries in the JsonEachRow format.
    std::string installId;              // empty: AnalyticsIdentity::InstallId() when the outbox opens
    std::string appVersion;
    std::function<int()> level;         // the player's saved level when an event is recorded; none: 0
};

// One stored event and whether the upload server has taken it.
struct OutboxRow {
    long long id = 0;   // sending order
    RecordedEvent event;
    bool sent = false;
    std::string uid;      // the event's unique id (32 hex digits)
    std::string session;  // the run that recorded it
    int level = 0;
};

class OutboxAnalyticsService : public IAnalyticsService {
public:
    // Opens (creating if needed) the outbox; throws std::runtime_error naming the file on failure.
    explicit OutboxAnalyticsService(OutboxOptions options);
    ~OutboxAnalyticsService() override;
    OutboxAnalyticsService(const OutboxAnalyticsService&) = delete;
    OutboxAnalyticsService& operator=(const OutboxAnalyticsService&) = delete;

    void Send(AnalyticsChannel channel, const std::string& name, const EventParams& params) override;
    void AdRevenue(const std::string& network, int networkKind, double revenue, const std::string& currency,
                   const EventParams& extra) override;
    std::vector<RecordedEvent> Sent() const override { return _sentThisRun; }

    // Wakes the uploader for a round now (no effect without an upload URL).
    void RequestUpload();
    // Rows the upload server has not taken yet.
    long long PendingCount() const;
    const std::string& Path() const { return _options.path; }

    // Every stored row in sending order; throws std::runtime_error naming the file.
    static std::vector<OutboxRow> ReadAll(const std::string& path);
    // {"service": ..., "name": ..., "params": {...}, "time": wall seconds}
    static nlohmann::ordered_json ToJson(const RecordedEvent& event);

private:
    void UploadLoop();
    bool UploadRound(sqlite3* db);   // one batch; true when a full batch went through (more may wait)
    // Waits for the next round: the interval, a request, a due delay after new events, or closing.
    void WaitForRound();
    // The oldest unsent rows, at most a batch, as the upload's body; false when none (or unreadable).
    bool CollectBatch(sqlite3* db, std::vector<long long>& ids, std::string& body);
    bool MarkSent(sqlite3* db, const std::vector<long long>& ids);   // false (logged, rolled back) on failure
    void LogFailedUpload(const std::string& why, size_t count);
    void LogUploadWorks(size_t count);   // after failures: one line saying uploads go through again
    void ScheduleSoonUpload();           // after a Send: a round within sendDelaySeconds
    void StartBrowserUploads();      // browser build: uploads without a thread
    void BrowserUploadRound();
    void TrimSent(sqlite3* db);      // keeps the newest keepSent sent rows
    void TrimUnsent();               // main thread: drops the oldest unsent rows beyond maxUnsent

    OutboxOptions _options;
    sqlite3* _db = nullptr;          // main-thread connection (inserts, counts)
    std::vector<RecordedEvent> _sentThisRun;
    std::string _sessionId;          // random per outbox (one run of the game)
    const char* _contentType = "application/json";
    std::atomic<bool> _failing{false};   // the last round failed: later failures are not warned again

    // Upload worker.
    std::string _uploadHost;         // scheme://host:port
    std::string _uploadPath;
    std::thread _worker;
    std::mutex _wakeMutex;
    std::condition_variable _wake;
    bool _wakeRequested = false;     // guarded by _wakeMutex
    bool _stop = false;              // guarded by _wakeMutex
    bool _workerDone = false;        // guarded by _wakeMutex; the loop has ended
    using Clock = std::chrono::steady_clock;
    Clock::time_point _dueAt = Clock::time_point::max();   // guarded by _wakeMutex: a round for new events
    std::atomic<int> _unsentSinceRound{0};
    long long _unsentEstimate = 0;   // main thread; never below the real count (uploads only lower it)
    // Main thread: events the file refused in a row (a full disk refuses every one). The first of
    // a spell is logged, the spell's end says how many were lost.
    long long _refusedInRow = 0;
    std::mutex _clientMutex;
    httplib::Client* _inFlight = nullptr;   // guarded by _clientMutex: the upload's client while it posts
    bool _cutOff = false;                   // guarded by _clientMutex: closing gave up waiting
    // Browser build: a post in flight, the round timer, and the token its answers check.
    bool _browserInFlight = false;
    bool _browserSoonPending = false;   // a round after new events is scheduled
    long _intervalId = 0;
    std::shared_ptr<bool> _alive;
};

}  // namespace QuillmoorSDK

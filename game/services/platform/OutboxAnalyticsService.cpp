// The SQLite outbox of analytics events and its batch uploader. All SQL uses bound parameters;
// the worker thread has its own connection (WAL lets it read while the main thread inserts) and
// hands its log lines to the main thread.
#include "services/platform/OutboxAnalyticsService.h"

#include <chrono>
#include <stdexcept>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

#include "engine/platform/BrowserFetch.h"   // no sockets or threads in a browser: its fetch
#else
#include <httplib.h>
#endif
#include <sqlite3.h>

#include "engine/assets/JsonLimits.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"
#include "engine/core/MainThread.h"
#include "services/platform/AnalyticsIdentity.h"
#include "services/platform/HttpUrl.h"

namespace QuillmoorSDK {

namespace {

using nlohmann::ordered_json;

// Stores events as rows with sent = 0 and later passes them to an HTTP server. Send inserts on the
// main thread and counts towards a batch; a full batch or the interval starts a round, which runs
// CollectBatch, posts the body and calls MarkSent only after a 2xx answer. The worker and the
// browser build share these steps and differ in who waits for the answer. _wakeMutex guards the
// stop and wake flags, _clientMutex the client in use. The constructor creates the table before
// uploads start, and the destructor ends uploads before it closes the connection.
double WallNow() { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); }

std::runtime_error DbError(const std::string& path, const std::string& what, sqlite3* db) {
    return std::runtime_error("analytics outbox " + path + ": " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// A failed open usually still yields a handle, which holds the error text and must be closed after
// that is read; closing null does nothing. Read-only mode does not create a missing file, so that
// throws.
sqlite3* OpenDb(const std::string& path, bool readOnly) {
    sqlite3* db = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        auto err = DbError(path, "cannot open", db);
        sqlite3_close(db);
        throw err;
    }
    sqlite3_busy_timeout(db, 2000);   // ms: the other connection may hold the write lock briefly
    return db;
}

void Exec(sqlite3* db, const std::string& path, const char* sql) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        std::string text = msg ? msg : "unknown error";
        sqlite3_free(msg);
        throw std::runtime_error("analytics outbox " + path + ": " + text);
    }
}

// A prepared statement that finalizes itself.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const std::string& path, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) throw DbError(path, "cannot prepare", db);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, since callers pass temporaries such as
    // a dumped JSON string. Parameters count from 1, columns from 0.
    void Text(int i, const std::string& v) { sqlite3_bind_text(stmt, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }
    std::string Column(int i) const {
        const unsigned char* t = sqlite3_column_text(stmt, i);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
};

// A repeated key keeps its first position and takes its last value: a=1, b=2, a=3 is stored as
// {"a":3,"b":2}, while the in-memory record keeps all three entries.
ordered_json ParamsToJson(const EventParams& params) {
    ordered_json out = ordered_json::object();
    for (auto& [key, value] : params) {
        if (auto* i = std::get_if<long long>(&value)) out[key] = *i;
        else if (auto* d = std::get_if<double>(&value)) out[key] = *d;
        else out[key] = std::get<std::string>(value);
    }
    return out;
}

EventParams ParamsFromJson(const std::string& text) {
    EventParams params;
    if (!engine::JsonLimits::DepthError(text).empty()) return params;   // a damaged row: shown without parameters
    const ordered_json j = ordered_json::parse(text, nullptr, false);
    if (!j.is_object()) return params;
    for (auto& [key, value] : j.items()) {
        // Integers are tested first because is_number() accepts them too: 3 returns as long long,
        // 3.0 as double. Values of other kinds, such as true or null, become their JSON text.
        if (value.is_number_integer()) params.emplace_back(key, value.get<long long>());
        else if (value.is_number()) params.emplace_back(key, value.get<double>());
        else if (value.is_string()) params.emplace_back(key, value.get<std::string>());
        else params.emplace_back(key, value.dump());
    }
    return params;
}

void LogOnMainThread(engine::LogLevel level, std::string message) {
    engine::MainThread::Post([level, message = std::move(message)] { engine::Log::Write(level, message); });
}

bool HasColumn(sqlite3* db, const std::string& path, const char* column) {
    Statement s(db, path, "SELECT 1 FROM pragma_table_info('events') WHERE name = ?;");
    s.Text(1, column);
    return sqlite3_step(s.stmt) == SQLITE_ROW;
}

// An answer's first line, short enough for a log line (an error body can be long).
std::string FirstLine(const std::string& body) {
    std::string line = body.substr(0, body.find('\n'));
    if (line.size() > 200) line = line.substr(0, 200) + "...";
    return line;
}

}  // namespace

bool UploadFormatFromName(const std::string& name, UploadFormat& out) {
    if (name == "batch") out = UploadFormat::Batch;
    else if (name == "jsonEachRow") out = UploadFormat::JsonEachRow;
    else return false;
    return true;
}

OutboxAnalyticsService::OutboxAnalyticsService(OutboxOptions options) : _options(std::move(options)) {
    if (_options.batchSize < 1) _options.batchSize = 1;
    _db = OpenDb(_options.path, false);
    try {
        Exec(_db, _options.path, "PRAGMA journal_mode=WAL;");
        Exec(_db, _options.path, "PRAGMA synchronous=NORMAL;");
        Exec(_db, _options.path,
             "CREATE TABLE IF NOT EXISTS events ("
             " id INTEGER PRIMARY KEY AUTOINCREMENT,"
             " channel TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL,"
             " run_time REAL NOT NULL, wall_time REAL NOT NULL,"
             " sent INTEGER NOT NULL DEFAULT 0,"
             " uid TEXT, session TEXT NOT NULL DEFAULT '', level INTEGER NOT NULL DEFAULT 0);");
        // An outbox from before events had unique ids: its rows get theirs now, once, so a
        // repeated post of them is still recognised.
        if (!HasColumn(_db, _options.path, "uid")) {
            Exec(_db, _options.path,
                 "BEGIN; ALTER TABLE events ADD COLUMN uid TEXT;"
                 " ALTER TABLE events ADD COLUMN session TEXT NOT NULL DEFAULT '';"
                 " ALTER TABLE events ADD COLUMN level INTEGER NOT NULL DEFAULT 0;"
                 " UPDATE events SET uid = lower(hex(randomblob(16))); COMMIT;");
        }
        TrimSent(_db);
        Statement count(_db, _options.path, "SELECT COUNT(*) FROM events WHERE sent = 0;");
        _unsentEstimate = sqlite3_step(count.stmt) == SQLITE_ROW ? sqlite3_column_int64(count.stmt, 0) : 0;
    } catch (...) {
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }

    _sessionId = AnalyticsIdentity::RandomId();
    if (_options.installId.empty()) _options.installId = AnalyticsIdentity::InstallId();
    if (_options.format == UploadFormat::JsonEachRow) _contentType = "application/x-ndjson";

    if (_options.uploadUrl.empty()) return;
    const std::optional<HttpUrl> url = HttpUrl::Parse(_options.uploadUrl);
    if (!url) {
        engine::Log::Error("analyticsUploadUrl \"{}\" is not an http(s)://host[:port]/path URL; events are recorded but not uploaded",
                           _options.uploadUrl);
        return;
    }
    _uploadHost = url->Origin();
    _uploadPath = url->path;
#ifdef __EMSCRIPTEN__
    StartBrowserUploads();
#else
    _worker = std::thread([this] { UploadLoop(); });
#endif
}

OutboxAnalyticsService::~OutboxAnalyticsService() {
    if (_refusedInRow > 0)
        engine::Log::Error("analytics outbox {}: {} events refused since the last one recorded are lost", _options.path, _refusedInRow);
#ifdef __EMSCRIPTEN__
    if (_alive) emscripten_clear_interval(_intervalId);
    _alive.reset();   // an answer still on its way finds the service gone and leaves its batch unsent
#else
    {
        std::unique_lock lock(_wakeMutex);
        _stop = true;
        _wake.notify_all();
        // A hanging upload server must not hold the app's exit: after the wait the post is cut
        // off and its batch stays unsent.
        if (_worker.joinable() && !_wake.wait_for(lock, std::chrono::duration<double>(_options.shutdownWaitSeconds), [this] { return _workerDone; })) {
            std::lock_guard clientLock(_clientMutex);
            _cutOff = true;   // a post about to start does not start
            if (_inFlight) _inFlight->stop();
        }
    }
    if (_worker.joinable()) _worker.join();
#endif
    sqlite3_close(_db);
}

// The subquery finds the newest sent row that is too old to keep. With keepSent 2000 and 2003 sent
// rows it skips 2000 and lands on the third oldest, so three go. With 2000 or fewer it yields
// NULL, the comparison is not true and nothing is deleted.
void OutboxAnalyticsService::TrimSent(sqlite3* db) {
    Statement s(db, _options.path,
                "DELETE FROM events WHERE sent = 1 AND id <= (SELECT id FROM events WHERE sent = 1 ORDER BY id DESC LIMIT 1 OFFSET ?);");
    sqlite3_bind_int64(s.stmt, 1, _options.keepSent);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) throw DbError(_options.path, "cannot delete old sent events", db);
}

// Recounts first, because uploads lower the true number without touching _unsentEstimate. With
// maxUnsent 50000 and 50001 unsent rows, keep is 45000; OFFSET 45000 lands on the 45001st newest
// row, and it and everything older go, 5001 rows in all.
void OutboxAnalyticsService::TrimUnsent() {
    Statement count(_db, _options.path, "SELECT COUNT(*) FROM events WHERE sent = 0;");
    const long long unsent = sqlite3_step(count.stmt) == SQLITE_ROW ? sqlite3_column_int64(count.stmt, 0) : 0;
    _unsentEstimate = unsent;
    if (unsent <= _options.maxUnsent) return;
    // Down to nine tenths of the cap at once, so a full outbox is not trimmed on every event.
    const long long keep = _options.maxUnsent - _options.maxUnsent / 10;
    Statement drop(_db, _options.path,
                   "DELETE FROM events WHERE sent = 0 AND id <= (SELECT id FROM events WHERE sent = 0 ORDER BY id DESC LIMIT 1 OFFSET ?);");
    sqlite3_bind_int64(drop.stmt, 1, keep);
    if (sqlite3_step(drop.stmt) != SQLITE_DONE) throw DbError(_options.path, "cannot drop old unsent events", _db);
    const long long dropped = sqlite3_changes64(_db);
    _unsentEstimate = unsent - dropped;
    engine::Log::Warning("analytics outbox {}: {} unsent events were never uploaded; dropped the oldest {}", _options.path, unsent, dropped);
}

void OutboxAnalyticsService::Send(AnalyticsChannel channel, const std::string& name, const EventParams& params) {
    RecordedEvent event{channel, name, params, engine::Engine::Exists() ? engine::Time::RealtimeSinceStartup() : 0, WallNow()};
    _sentThisRun.push_back(event);
    bool recorded = false;
    try {
        Statement s(_db, _options.path,
                    "INSERT INTO events (channel, name, params, run_time, wall_time, uid, session, level) VALUES (?, ?, ?, ?, ?, ?, ?, ?);");
        s.Text(1, ChannelName(channel));
        s.Text(2, name);
        s.Text(3, ParamsToJson(params).dump());
        sqlite3_bind_double(s.stmt, 4, event.time);
        sqlite3_bind_double(s.stmt, 5, event.wallTime);
        s.Text(6, AnalyticsIdentity::RandomId());
        s.Text(7, _sessionId);
        sqlite3_bind_int(s.stmt, 8, _options.level ? _options.level() : 0);
        if (sqlite3_step(s.stmt) != SQLITE_DONE) throw DbError(_options.path, "cannot record \"" + name + "\"", _db);
        recorded = true;
        if (_refusedInRow > 0) {
            engine::Log::Warning("analytics outbox {}: recording again; {} events were refused meanwhile and are lost", _options.path,
                                 _refusedInRow);
            _refusedInRow = 0;
        }
        if (++_unsentEstimate > _options.maxUnsent) TrimUnsent();
        engine::FlushPersistentStorage();   // the browser's IndexedDB; nothing on a desktop
    } catch (const std::exception& e) {
        // The event stays in this run's memory record only. A full disk refuses every event of a
        // race: one line for the spell, not one per event.
        if (recorded) engine::Log::Error("{}", e.what());
        else if (_refusedInRow++ == 0) engine::Log::Error("{}; later refusals are counted until an event is recorded again", e.what());
        return;
    }
#ifdef __EMSCRIPTEN__
    if (_alive && ++_unsentSinceRound >= _options.batchSize) BrowserUploadRound();
    else ScheduleSoonUpload();
#else
    if (_worker.joinable() && ++_unsentSinceRound >= _options.batchSize) RequestUpload();
    else ScheduleSoonUpload();
#endif
}

void OutboxAnalyticsService::AdRevenue(const std::string& network, int networkKind, double revenue, const std::string& currency,
                                       const EventParams& extra) {
    Send(AnalyticsChannel::Attribution, "ad_revenue", AdRevenueParams(network, networkKind, revenue, currency, extra));
}

// Setting the flag under the mutex preserves a request made while the worker is posting: the
// wait's predicate finds it and starts another round without sleeping. A bare notify would be
// lost.
void OutboxAnalyticsService::RequestUpload() {
    {
        std::lock_guard lock(_wakeMutex);
        _wakeRequested = true;
    }
    _wake.notify_all();
}

long long OutboxAnalyticsService::PendingCount() const {
    Statement s(_db, _options.path, "SELECT COUNT(*) FROM events WHERE sent = 0;");
    return sqlite3_step(s.stmt) == SQLITE_ROW ? sqlite3_column_int64(s.stmt, 0) : 0;
}

std::vector<OutboxRow> OutboxAnalyticsService::ReadAll(const std::string& path) {
    sqlite3* db = OpenDb(path, true);
    std::vector<OutboxRow> rows;
    try {
        // A kill while the outbox was being created can leave the file without its table (even
        // zero bytes): nothing was recorded in it.
        Statement table(db, path, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'events';");
        if (sqlite3_step(table.stmt) != SQLITE_ROW) {
            sqlite3_close(db);
            return rows;
        }
        // An outbox from before unique ids (read before a run has added them) lists without them.
        const bool ids = HasColumn(db, path, "uid");
        Statement s(db, path, ids ? "SELECT id, channel, name, params, run_time, wall_time, sent, uid, session, level FROM events ORDER BY id;"
                                  : "SELECT id, channel, name, params, run_time, wall_time, sent, '', '', 0 FROM events ORDER BY id;");
        int rc;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            OutboxRow row;
            row.id = sqlite3_column_int64(s.stmt, 0);
            if (!ChannelFromName(s.Column(1), row.event.channel))
                throw std::runtime_error("analytics outbox " + path + ": row " + std::to_string(row.id) + ": unknown channel \"" +
                                         s.Column(1) + "\"");
            row.event.name = s.Column(2);
            row.event.params = ParamsFromJson(s.Column(3));
            row.event.time = sqlite3_column_double(s.stmt, 4);
            row.event.wallTime = sqlite3_column_double(s.stmt, 5);
            row.sent = sqlite3_column_int(s.stmt, 6) != 0;
            row.uid = s.Column(7);
            row.session = s.Column(8);
            row.level = sqlite3_column_int(s.stmt, 9);
            rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) throw DbError(path, "cannot read", db);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    return rows;
}

nlohmann::ordered_json OutboxAnalyticsService::ToJson(const RecordedEvent& event) {
    return ordered_json{{"service", ChannelName(event.channel)}, {"name", event.name}, {"params", ParamsToJson(event.params)},
                        {"time", event.wallTime}};
}

#ifndef __EMSCRIPTEN__
void OutboxAnalyticsService::UploadLoop() {
    sqlite3* db = nullptr;
    try {
        db = OpenDb(_options.path, false);
    } catch (const std::exception& e) {
        LogOnMainThread(engine::LogLevel::Error, std::string(e.what()) + "; uploads are off");
        return;
    }
    for (;;) {
        // Rows left from earlier runs go out at once; then a round per interval, on request or
        // soon after new events.
        while (UploadRound(db)) {
            std::lock_guard lock(_wakeMutex);
            if (_stop) break;
        }
        WaitForRound();
        std::lock_guard lock(_wakeMutex);
        if (_stop) break;
    }
    // Closing: one last round for what the last seconds recorded (the destructor cuts it off
    // after shutdownWaitSeconds; what does not get through waits for the next launch).
    while (UploadRound(db)) {
    }
    sqlite3_close(db);
    std::lock_guard lock(_wakeMutex);
    _workerDone = true;
    _wake.notify_all();
}

void OutboxAnalyticsService::WaitForRound() {
    std::unique_lock lock(_wakeMutex);
    const auto roundAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_options.uploadIntervalSeconds));
    for (;;) {
        if (_stop || _wakeRequested) break;
        // While the server refuses, new events do not bring the next try forward: one per interval.
        const auto until = _failing ? roundAt : std::min(roundAt, _dueAt);
        if (Clock::now() >= until) break;
        _wake.wait_until(lock, until);
    }
    _wakeRequested = false;
    _dueAt = Clock::time_point::max();
}

void OutboxAnalyticsService::ScheduleSoonUpload() {
    {
        std::lock_guard lock(_wakeMutex);
        if (_dueAt != Clock::time_point::max()) return;   // the events before this one set the round already
        _dueAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_options.sendDelaySeconds));
    }
    _wake.notify_all();
}

#endif

bool OutboxAnalyticsService::CollectBatch(sqlite3* db, std::vector<long long>& ids, std::string& body) {
    ordered_json events = ordered_json::array();
    try {
        Statement s(db, _options.path,
                    "SELECT id, channel, name, params, wall_time, uid, session, level FROM events WHERE sent = 0 ORDER BY id LIMIT ?;");
        sqlite3_bind_int(s.stmt, 1, _options.batchSize);
        while (sqlite3_step(s.stmt) == SQLITE_ROW) {
            RecordedEvent e;
            ChannelFromName(s.Column(1), e.channel);
            e.name = s.Column(2);
            e.params = ParamsFromJson(s.Column(3));
            e.wallTime = sqlite3_column_double(s.stmt, 4);
            const long long id = sqlite3_column_int64(s.stmt, 0);
            ids.push_back(id);
            if (_options.format == UploadFormat::JsonEachRow) {
                // A row of the store's events table; the parameters travel as one JSON text.
                const ordered_json row{{"uid", s.Column(5)},
                                       {"install_id", _options.installId},
                                       {"session_id", s.Column(6)},
                                       {"seq", id},
                                       {"time", e.wallTime},
                                       {"service", ChannelName(e.channel)},
                                       {"name", e.name},
                                       {"params", ParamsToJson(e.params).dump()},
                                       {"level", sqlite3_column_int(s.stmt, 7)},
                                       {"app_version", _options.appVersion},
                                       {"platform", AnalyticsIdentity::Platform()}};
                body += row.dump();
                body += '\n';
                continue;
            }
            ordered_json j = ordered_json{{"id", id}};
            j.update(ToJson(e));
            events.push_back(std::move(j));
        }
    } catch (const std::exception& e) {
        LogOnMainThread(engine::LogLevel::Error, e.what());
        return false;
    }
    if (ids.empty()) return false;
    if (_options.format == UploadFormat::Batch) body = ordered_json{{"events", std::move(events)}}.dump();
    return true;
}

// One transaction covers the batch, so its rows are marked together or not at all, with a single
// commit. An id that TrimUnsent deleted during the post matches no row and still steps to
// SQLITE_DONE.
bool OutboxAnalyticsService::MarkSent(sqlite3* db, const std::vector<long long>& ids) {
    try {
        Exec(db, _options.path, "BEGIN;");
        Statement mark(db, _options.path, "UPDATE events SET sent = 1 WHERE id = ?;");
        for (long long id : ids) {
            sqlite3_bind_int64(mark.stmt, 1, id);
            if (sqlite3_step(mark.stmt) != SQLITE_DONE) throw DbError(_options.path, "cannot mark sent", db);
            sqlite3_reset(mark.stmt);
        }
        Exec(db, _options.path, "COMMIT;");
        TrimSent(db);
        engine::FlushPersistentStorage();
    } catch (const std::exception& e) {
        // If no transaction is open, this returns an error, which is ignored.
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        LogOnMainThread(engine::LogLevel::Error, e.what());   // the batch may be posted again: ids let the server drop repeats
        return false;
    }
    return true;
}

// A server that refuses for hours must not fill the log: the first failed round warns, later
// ones are debug lines until a round goes through again.
void OutboxAnalyticsService::LogFailedUpload(const std::string& why, size_t count) {
    const bool first = !_failing.exchange(true);
    LogOnMainThread(first ? engine::LogLevel::Warning : engine::LogLevel::Debug,
                    "analytics upload to " + _options.uploadUrl + " failed (" + why + "); " + std::to_string(count) +
                        " events stay queued for the next round" + (first ? " (further failures are logged at debug level)" : ""));
}

void OutboxAnalyticsService::LogUploadWorks(size_t count) {
    if (_failing.exchange(false))
        LogOnMainThread(engine::LogLevel::Info, "analytics upload to " + _options.uploadUrl + " works again (" + std::to_string(count) + " events sent)");
}

#ifdef __EMSCRIPTEN__

// The browser build has no worker: a round is one asynchronous post from the main thread (one at
// a time), started on a timer, on a full batch and at start for rows left from earlier runs.
void OutboxAnalyticsService::StartBrowserUploads() {
    _alive = std::make_shared<bool>(true);
    _intervalId = emscripten_set_interval(
        [](void* self) { static_cast<OutboxAnalyticsService*>(self)->BrowserUploadRound(); }, _options.uploadIntervalSeconds * 1000, this);
    BrowserUploadRound();
}

void OutboxAnalyticsService::BrowserUploadRound() {
    if (_browserInFlight || _uploadHost.empty()) return;
    _unsentSinceRound = 0;
    std::vector<long long> ids;
    std::string body;
    if (!CollectBatch(_db, ids, body)) return;
    _browserInFlight = true;
    engine::BrowserRequest request;
    request.method = "POST";
    request.url = _options.uploadUrl;
    request.body = std::move(body);
    request.contentType = _contentType;
    request.timeoutSeconds = 8;
    std::weak_ptr<bool> alive = _alive;
    engine::BrowserFetch(request, [this, alive, ids](engine::BrowserResponse response) {
        if (alive.expired()) return;   // the service closed meanwhile: the batch stays unsent
        _browserInFlight = false;
        if (!response.error.empty() || response.status < 200 || response.status >= 300) {
            LogFailedUpload(response.error.empty() ? "HTTP " + std::to_string(response.status) + ": " + FirstLine(response.body) : response.error,
                            ids.size());
            return;
        }
        LogUploadWorks(ids.size());
        if (MarkSent(_db, ids) && static_cast<int>(ids.size()) == _options.batchSize) BrowserUploadRound();
    });
}

// A round sendDelaySeconds after the first event that is not on its way yet; while the server
// refuses, only the interval's rounds try again.
void OutboxAnalyticsService::ScheduleSoonUpload() {
    if (!_alive || _browserSoonPending || _failing) return;
    _browserSoonPending = true;
    struct Soon {
        OutboxAnalyticsService* self;
        std::weak_ptr<bool> alive;
    };
    emscripten_set_timeout(
        [](void* data) {
            std::unique_ptr<Soon> soon(static_cast<Soon*>(data));
            if (soon->alive.expired()) return;   // the service closed meanwhile
            soon->self->_browserSoonPending = false;
            soon->self->BrowserUploadRound();
        },
        _options.sendDelaySeconds * 1000, new Soon{this, _alive});
}

#else

bool OutboxAnalyticsService::UploadRound(sqlite3* db) {
    _unsentSinceRound = 0;
    std::vector<long long> ids;
    std::string body;
    if (!CollectBatch(db, ids, body)) return false;

    httplib::Client client(_uploadHost);
    client.set_connection_timeout(3);
    client.set_read_timeout(5);
    {
        std::lock_guard lock(_clientMutex);
        if (_cutOff) return false;
        _inFlight = &client;
    }
    auto res = client.Post(_uploadPath.c_str(), body, _contentType);
    {
        std::lock_guard lock(_clientMutex);
        _inFlight = nullptr;
    }
    if (!res || res->status < 200 || res->status >= 300) {
        LogFailedUpload(res ? "HTTP " + std::to_string(res->status) + ": " + FirstLine(res->body) : httplib::to_string(res.error()), ids.size());
        return false;
    }
    LogUploadWorks(ids.size());
    if (!MarkSent(db, ids)) return false;
    return static_cast<int>(ids.size()) == _options.batchSize;
}

#endif

}  // namespace QuillmoorSDK

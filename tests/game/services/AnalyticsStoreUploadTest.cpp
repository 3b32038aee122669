// The outbox's upload in the analytics store's format (one JSON row a line, posted to its ingest
// proxy), against a loopback server that answers like the store: rows carry ids that stay the same
// when a batch is posted again, bad answers leave the rows queued with one warning, and rows go
// out seconds after they are recorded and when the outbox closes.
#include <atomic>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/core/MainThread.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/platform/AnalyticsIdentity.h"
#include "services/platform/OutboxAnalyticsService.h"

using namespace QuillmoorSDK;

namespace {

std::string TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("wildlane-store-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A loopback stand-in for the ingest proxy: keeps every post's lines and answers with `answer`.
struct StoreStandIn {
    struct Post {
        std::string contentType;
        std::vector<nlohmann::json> rows;
    };
    httplib::Server server;
    std::thread thread;
    std::mutex m;
    std::vector<Post> posts;
    std::function<void(int request, httplib::Response&)> answer = [](int, httplib::Response& res) { res.status = 200; };
    int port = 0;

    StoreStandIn() {
        server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            Post post{req.get_header_value("Content-Type"), {}};
            std::istringstream lines(req.body);
            for (std::string line; std::getline(lines, line);) post.rows.push_back(nlohmann::json::parse(line));
            std::lock_guard lock(m);
            posts.push_back(std::move(post));
            answer(static_cast<int>(posts.size()), res);
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~StoreStandIn() {
        server.stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/events"; }
    size_t PostCount() {
        std::lock_guard lock(m);
        return posts.size();
    }
};

OutboxOptions StoreOptions(const std::string& dir, const std::string& url) {
    OutboxOptions o{dir + "/events.sqlite3", url, 50, 0.05};
    o.format = UploadFormat::JsonEachRow;
    o.installId = "0123456789abcdef0123456789abcdef";
    o.appVersion = "1.2.3";
    o.level = [] { return 7; };
    return o;
}

bool WaitFor(const std::function<bool()>& done, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool IsHexId(const std::string& s) { return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos; }

}  // namespace

TEST(AnalyticsStoreUpload, RowsCarryTheirIdsAndARepeatedBatchRepeatsThemExactly) {
    const std::string dir = TempDir("rows");
    StoreStandIn store;
    store.answer = [](int request, httplib::Response& res) { res.status = request == 1 ? 503 : 200; };   // the first answer is lost
    {
        OutboxAnalyticsService outbox(StoreOptions(dir, store.Url()));
        outbox.Send(AnalyticsChannel::Analytics, "start_level_3", {});
        outbox.Send(AnalyticsChannel::Analytics, "ad_impression", {{"ad_source", "x\"\n}"}, {"value", 0.25}, {"count", 3LL}});
        outbox.Send(AnalyticsChannel::Attribution, "completed_level_3", {});
        outbox.RequestUpload();
        ASSERT_TRUE(WaitFor([&] { return outbox.PendingCount() == 0; }));
    }
    std::lock_guard lock(store.m);
    ASSERT_GE(store.posts.size(), 2u);
    const auto& accepted = store.posts.back().rows;
    ASSERT_EQ(accepted.size(), 3u);
    EXPECT_EQ(store.posts[0].contentType, "application/x-ndjson");
    // The refused batch comes again with the same ids: the store keeps one of each.
    for (size_t i = 0; i < store.posts[0].rows.size(); ++i) EXPECT_EQ(store.posts[0].rows[i]["uid"], accepted[i]["uid"]);

    std::set<std::string> uids;
    for (size_t i = 0; i < accepted.size(); ++i) {
        const auto& row = accepted[i];
        std::vector<std::string> keys;
        for (auto& [key, value] : row.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"app_version", "install_id", "level", "name", "params", "platform", "seq", "service",
                                                  "session_id", "time", "uid"}));
        EXPECT_TRUE(IsHexId(row["uid"])) << row;
        uids.insert(row["uid"]);
        EXPECT_EQ(row["install_id"], "0123456789abcdef0123456789abcdef");
        EXPECT_TRUE(IsHexId(row["session_id"])) << row;
        EXPECT_EQ(row["session_id"], accepted[0]["session_id"]);
        EXPECT_EQ(row["seq"], static_cast<long long>(i + 1));
        EXPECT_GT(row["time"].get<double>(), 1.6e9);
        EXPECT_EQ(row["level"], 7);
        EXPECT_EQ(row["app_version"], "1.2.3");
        EXPECT_EQ(row["platform"], "desktop");
    }
    EXPECT_EQ(uids.size(), 3u);
    EXPECT_EQ(accepted[0]["name"], "start_level_3");
    EXPECT_EQ(accepted[0]["params"], "{}");
    EXPECT_EQ(accepted[1]["params"], R"({"ad_source":"x\"\n}","value":0.25,"count":3})");   // one JSON text, kept exact
    EXPECT_EQ(accepted[2]["service"], "attribution");
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsStoreUpload, TheNextRunKeepsTheInstallAndStartsANewSession) {
    const std::string dir = TempDir("session");
    StoreStandIn store;
    for (int run = 0; run < 2; ++run) {
        OutboxAnalyticsService outbox(StoreOptions(dir, store.Url()));
        outbox.Send(AnalyticsChannel::Analytics, "start_level_1", {});
        outbox.RequestUpload();
        ASSERT_TRUE(WaitFor([&] { return outbox.PendingCount() == 0; }));
    }
    std::lock_guard lock(store.m);
    ASSERT_EQ(store.posts.size(), 2u);
    const auto& first = store.posts[0].rows.at(0);
    const auto& second = store.posts[1].rows.at(0);
    EXPECT_EQ(first["install_id"], second["install_id"]);
    EXPECT_NE(first["session_id"], second["session_id"]);
    EXPECT_NE(first["uid"], second["uid"]);
    EXPECT_EQ(second["seq"], 2);
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsStoreUpload, BadAnswersLeaveTheEventsQueuedWithOneWarningUntilTheStoreTakesThem) {
    struct Case {
        const char* what;
        int status;
        const char* body;   // what the store says (the ingest proxy passes it on)
    };
    const Case cases[] = {
        {"refused credentials", 401, "Code: 193, e.displayText() = DB::Exception: Wrong password for user ingest"},
        {"a dropped table", 404, "Code: 60, e.displayText() = DB::Exception: Table wildlane.events doesn't exist."},
        {"a full disk", 500, "Code: 243, e.displayText() = DB::Exception: Cannot reserve 1.00 MiB, not enough space"},
    };
    constexpr int REFUSED = 4;   // rounds refused at least, before the store is mended
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = TempDir("refused");
        StoreStandIn store;
        // Mended by the test, not after a count of requests: rounds run every 50 ms, so a count
        // would let the store take the rows before the test has looked at the queue.
        std::atomic<bool> mended{false};
        store.answer = [&c, &mended](int, httplib::Response& res) {
            if (mended) return void(res.status = 200);
            res.status = c.status;
            res.set_content(std::string(c.body) + ", e.what() = DB::Exception\n", "text/plain");
        };
        engine::MainThread::Clear();
        testing::internal::CaptureStderr();
        {
            OutboxAnalyticsService outbox(StoreOptions(dir, store.Url()));
            outbox.Send(AnalyticsChannel::Analytics, "start_level_1", {});
            outbox.Send(AnalyticsChannel::Analytics, "win_level_1", {});
            outbox.RequestUpload();
            ASSERT_TRUE(WaitFor([&] { return store.PostCount() >= REFUSED; }));
            EXPECT_EQ(outbox.PendingCount(), 2);   // refused rounds leave every row queued
            mended = true;
            ASSERT_TRUE(WaitFor([&] { return outbox.PendingCount() == 0; }));
        }
        engine::MainThread::Drain();   // the uploader's log lines are written on the main thread
        const std::string err = testing::internal::GetCapturedStderr();
        size_t warnings = 0;
        for (size_t at = err.find("[warning]"); at != std::string::npos; at = err.find("[warning]", at + 1)) ++warnings;
        EXPECT_EQ(warnings, 1u) << err;
        EXPECT_NE(err.find("HTTP " + std::to_string(c.status) + ": " + c.body), std::string::npos) << err;
        // The launch's own round may have caught the first event alone before the second was sent.
        EXPECT_TRUE(err.find("2 events stay queued") != std::string::npos || err.find("1 events stay queued") != std::string::npos) << err;
        std::filesystem::remove_all(dir);
    }
}

TEST(AnalyticsStoreUpload, EventsGoOutSecondsAfterTheyAreRecordedAndWhenTheOutboxCloses) {
    const std::string dir = TempDir("soon");
    StoreStandIn store;
    OutboxOptions o = StoreOptions(dir, store.Url());
    o.uploadIntervalSeconds = 3600;   // no round of the interval: only the ones after events and at closing
    o.sendDelaySeconds = 0.2;
    {
        OutboxAnalyticsService outbox(o);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));   // the launch's round has found nothing to send
        outbox.Send(AnalyticsChannel::Analytics, "start_level_1", {});
        outbox.Send(AnalyticsChannel::Analytics, "win_level_1", {});
        ASSERT_TRUE(WaitFor([&] { return outbox.PendingCount() == 0; }, 5));
        EXPECT_EQ(store.PostCount(), 1u);   // the delay gathers both into one post
        outbox.Send(AnalyticsChannel::Analytics, "start_level_2", {});
    }   // closes before its delay is up
    EXPECT_EQ(OutboxAnalyticsService(OutboxOptions{dir + "/events.sqlite3"}).PendingCount(), 0);
    std::lock_guard lock(store.m);
    ASSERT_EQ(store.posts.size(), 2u);
    EXPECT_EQ(store.posts[0].rows.size(), 2u);
    EXPECT_EQ(store.posts[1].rows.at(0)["name"], "start_level_2");
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsStoreUpload, AnOutboxFromBeforeUniqueIdsGivesItsRowsTheirsOnce) {
    const std::string dir = TempDir("old");
    const std::string file = dir + "/events.sqlite3";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL, name TEXT NOT NULL,"
                           " params TEXT NOT NULL, run_time REAL NOT NULL, wall_time REAL NOT NULL, sent INTEGER NOT NULL DEFAULT 0);"
                           "INSERT INTO events (channel, name, params, run_time, wall_time) VALUES"
                           " ('analytics', 'start_level_1', '{}', 1, 1718000000), ('analytics', 'win_level_1', '{}', 2, 1718000001);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(OutboxAnalyticsService::ReadAll(file).at(0).uid, "");   // listed before any run has opened it
    std::vector<std::string> uids;
    for (int open = 0; open < 2; ++open) {
        OutboxAnalyticsService outbox(OutboxOptions{file});
        uids.clear();
        for (auto& row : OutboxAnalyticsService::ReadAll(file)) uids.push_back(row.uid);
    }
    const auto rows = OutboxAnalyticsService::ReadAll(file);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(IsHexId(rows[0].uid) && IsHexId(rows[1].uid)) << rows[0].uid << " " << rows[1].uid;
    EXPECT_NE(rows[0].uid, rows[1].uid);
    EXPECT_EQ(uids, (std::vector<std::string>{rows[0].uid, rows[1].uid}));   // the second opening kept them
    EXPECT_FALSE(rows[0].sent);
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsStoreUpload, TheInstallIdIsMadeOnceAndKeptInTheStore) {
    engine::PlayerPrefs::OpenInMemory();
    const std::string first = AnalyticsIdentity::InstallId();
    EXPECT_TRUE(IsHexId(first)) << first;
    EXPECT_EQ(AnalyticsIdentity::InstallId(), first);
    EXPECT_EQ(engine::PlayerPrefs::GetString(AnalyticsIdentity::INSTALL_ID_KEY), first);
    engine::PlayerPrefs::SetString(AnalyticsIdentity::INSTALL_ID_KEY, "not an id");   // a damaged value: a new install
    const std::string mended = AnalyticsIdentity::InstallId();
    EXPECT_TRUE(IsHexId(mended));
    EXPECT_NE(mended, first);
    engine::PlayerPrefs::Close();
}

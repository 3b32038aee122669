// The SQLite analytics outbox: events survive a restart in sending order with their ordered,
// typed parameters; `wildlane events --json` lists them; the batch upload to a loopback server
// retries a refused batch and marks every row sent.
#include <algorithm>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "../../FullDiskVfs.h"
#include "boot/GameBoot.h"
#include "core/GameSettings.h"
#include "engine/core/Log.h"
#include "services/SDKManager.h"
#include "services/platform/OutboxAnalyticsService.h"
#include "services/platform/Services.h"

using namespace QuillmoorSDK;

namespace {
// The process id keeps runs side by side apart, and clearing the folder first removes what an
// earlier run left. Calling this twice with one name in a process wipes the first folder, so each
// test passes its own name.
std::string TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("wildlane-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The quote would end an SQL string literal if the value were pasted into a statement. Getting it
// back unchanged, with the table still there, shows it was stored as plain data.
const std::string HOSTILE = "x'); DROP TABLE events; --";
}  // namespace

// Services::Reset() stands in for the end of the app: the next Services::Analytics() call opens
// the same data directory again. Three rows at the end therefore mean that the second run appended
// to the first run's file.
TEST(AnalyticsOutboxTest, EventsSurviveARestartAndTheEventsCommandListsThemInOrder) {
    const std::string dir = TempDir("outbox");
    GameSettings::Current() = GameSettings{};
    GameSettings::Current().dataDir = dir;
    {
        Services::Reset();
        ASSERT_NE(dynamic_cast<OutboxAnalyticsService*>(&Services::Analytics()), nullptr);   // the default with a data dir
        // One text, one fraction and one integer, in an order that is not alphabetical: a store
        // that sorted the keys would put count before value and fail the comparisons below.
        Services::Analytics().Send(AnalyticsChannel::Analytics, "ad_impression",
                                   {{"ad_source", HOSTILE}, {"value", 0.25}, {"count", 3LL}});
        SDKManager::PushAFEvent("af_inters_displayed");
        Services::Reset();   // the app ends
    }
    {
        // The trailing space belongs to the name and has to come back untouched.
        Services::Analytics().Send(AnalyticsChannel::GameAnalytics, "GA_start_level_1 ", {});
        Services::Reset();
    }
    // Settings are global, so the defaults return here, before later tests could write to this
    // folder. ReadAll takes the file's path and does not need them.
    GameSettings::Current() = GameSettings{};

    const auto rows = OutboxAnalyticsService::ReadAll(dir + "/events.sqlite3");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].event.name, "ad_impression");
    const EventParams expected{{"ad_source", HOSTILE}, {"value", 0.25}, {"count", 3LL}};
    EXPECT_EQ(rows[0].event.params, expected);
    EXPECT_EQ(rows[1].event.channel, AnalyticsChannel::Attribution);
    EXPECT_EQ(rows[2].event.name, "GA_start_level_1 ");
    EXPECT_LT(rows[0].id, rows[1].id);

    testing::internal::CaptureStdout();
    ASSERT_EQ(RunEvents(dir, true), 0);
    // ordered_json keeps the keys in the order they were printed. The plain json type sorts them,
    // which would hide the parameter order checked below.
    const auto listed = nlohmann::ordered_json::parse(testing::internal::GetCapturedStdout());
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0]["service"], "analytics");
    EXPECT_EQ(listed[0]["params"].dump(), R"({"ad_source":"x'); DROP TABLE events; --","value":0.25,"count":3})");
    EXPECT_EQ(listed[1]["service"], "attribution");
    EXPECT_EQ(listed[1]["name"], "af_inters_displayed");
    EXPECT_EQ(listed[2]["service"], "game_analytics");
    // A time counted from the start of the run would be a few seconds at most, far below this
    // bound.
    EXPECT_GT(listed[2]["time"].get<double>(), 1.6e9);   // wall-clock seconds
    // Service, name, params and time are the four keys, so a field added to the listing fails
    // here.
    for (auto& e : listed) EXPECT_EQ(e.size(), 4u);

    // A folder that is not there is a mistake to point out; an outbox a kill left empty (zero
    // bytes, no table) holds nothing.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunEvents(dir + "/none", true), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no data directory " + dir + "/none"), std::string::npos);
    std::filesystem::create_directories(dir + "/empty");
    // SQLite opens a zero-byte file as a valid empty database, so the missing table only shows
    // when the events are queried.
    std::ofstream(dir + "/empty/events.sqlite3").close();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunEvents(dir + "/empty", true), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[]\n");
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsOutboxTest, UploadsBatchesToALoopbackServerAndRetriesARefusedOne) {
    const std::string dir = TempDir("upload");
    httplib::Server server;
    // The handler runs on the server's threads, so the lock guards both the batches and the
    // request count. The test reads them without it only after the server thread is joined.
    std::mutex m;
    std::vector<std::vector<long long>> batches;   // ids per request, refused ones included
    int requests = 0;
    server.Post("/events", [&](const httplib::Request& req, httplib::Response& res) {
        const auto body = nlohmann::json::parse(req.body);
        std::lock_guard lock(m);
        std::vector<long long> ids;
        for (auto& e : body["events"]) ids.push_back(e["id"].get<long long>());
        batches.push_back(ids);
        res.status = ++requests == 1 ? 503 : 200;   // the first batch is refused
    });
    // Binding comes first because the port must be known before the outbox gets its URL. Listening
    // blocks, hence the thread, and the loop after it holds the test back until the server runs.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serverThread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    {
        // At most 2 events a batch, and a round every 0.05 s so that the retry after the 503 comes
        // quickly.
        OutboxOptions o{dir + "/events.sqlite3", "http://127.0.0.1:" + std::to_string(port) + "/events", 2, 0.05};
        OutboxAnalyticsService outbox(o);
        for (int i = 1; i <= 5; ++i) outbox.Send(AnalyticsChannel::Analytics, "start_level_" + std::to_string(i), {});
        outbox.RequestUpload();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (outbox.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(outbox.PendingCount(), 0);
    }
    server.stop();
    serverThread.join();

    // Five events in twos need three accepted posts, such as [1,2], [3,4] and [5], and the refused
    // one makes four. Rounds that catch fewer events can add more.
    ASSERT_GE(batches.size(), 4u);
    // The refused batch comes again at the head of the next one (the uploader may have woken
    // after the first Send, so the refused batch can be shorter than a full one).
    ASSERT_LE(batches[0].size(), batches[1].size());
    // This form of std::equal reads as many ids from the second batch as the first one holds, so
    // the size check above must stop the test before it could read past the end.
    EXPECT_TRUE(std::equal(batches[0].begin(), batches[0].end(), batches[1].begin()));
    std::vector<long long> accepted;
    for (size_t i = 1; i < batches.size(); ++i) {
        EXPECT_LE(batches[i].size(), 2u);
        accepted.insert(accepted.end(), batches[i].begin(), batches[i].end());
    }
    // Joined without the refused batch, the ids must be exactly 1 to 5: a lost event leaves a gap,
    // and one sent again after its acceptance appears twice.
    EXPECT_EQ(accepted, (std::vector<long long>{1, 2, 3, 4, 5}));
    for (auto& row : OutboxAnalyticsService::ReadAll(dir + "/events.sqlite3")) EXPECT_TRUE(row.sent) << row.id;
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsOutboxTest, TheOutboxStaysBoundedKeepingTheNewestRows) {
    const std::string dir = TempDir("bounded");
    const std::string file = dir + "/events.sqlite3";
    const auto ids = [&] {
        std::vector<long long> out;
        for (auto& row : OutboxAnalyticsService::ReadAll(file)) out.push_back(row.id);
        return out;
    };
    {
        // Offline for long: past the cap, the oldest tenth of it goes at once, with one line.
        OutboxOptions o{file, "", 50, 10};
        o.keepSent = 3;
        o.maxUnsent = 10;
        OutboxAnalyticsService outbox(o);
        engine::Log::StartCapture();
        for (int i = 1; i <= 12; ++i) outbox.Send(AnalyticsChannel::Analytics, std::to_string(i) + "e", {});
        const auto log = engine::Log::StopCapture();
        // Ten rows fit. The eleventh passes the cap and 2 go, the one too many and a tenth of 10,
        // which leaves 9. The twelfth then fits, so ids 3 to 12 remain and only one line is
        // logged.
        EXPECT_EQ(ids(), (std::vector<long long>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("dropped the oldest 2") != std::string::npos; }), 1);
    }
    httplib::Server server;
    server.Post("/events", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serverThread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        // Once uploaded, only the newest sent rows stay for `wildlane events`.
        OutboxOptions o{file, "http://127.0.0.1:" + std::to_string(port) + "/events", 4, 0.05};
        o.keepSent = 3;
        // Nothing is sent in this block: the new outbox finds the ten unsent rows in the file and
        // uploads them by itself.
        OutboxAnalyticsService outbox(o);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // An empty queue is not enough to stop on, since sent rows may still be waiting to be
        // trimmed to the newest 3.
        while ((outbox.PendingCount() > 0 || ids().size() > 3) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    server.stop();
    serverThread.join();
    EXPECT_EQ(ids(), (std::vector<long long>{10, 11, 12}));
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsOutboxTest, AFullDiskIsOneLinePerSpellAndTheLostEventsAreCounted) {
    const std::string file = TempDir("outbox-full") + "/events.sqlite3";
    // Declared outside the block, so it outlives the outbox that writes through it.
    FullDisk disk;
    auto lines = [](const std::vector<std::string>& log, const std::string& fragment) {
        return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    };
    std::vector<std::string> log;
    {
        OutboxAnalyticsService outbox(OutboxOptions{file, "", 50, 10});
        engine::Log::StartCapture();
        outbox.Send(AnalyticsChannel::Analytics, "before", {});
        disk.Full(true);   // a race's events while the disk is full, then room again
        // Only the first refusal of the spell is logged by name; the other two are just counted.
        for (const char* name : {"win_level_1", "Unique_win_level_1", "completed_level_1"}) outbox.Send(AnalyticsChannel::Analytics, name, {});
        disk.Full(false);
        // The first event recorded after the spell ends it and reports the 3 lost ones.
        outbox.Send(AnalyticsChannel::Analytics, "after", {});
        disk.Full(true);   // a second spell, still on at closing
        outbox.Send(AnalyticsChannel::Analytics, "lost_at_close", {});
        // Room returns before the outbox closes, yet the refused event is not written late:
        // closing only reports it as lost.
        disk.Full(false);
        EXPECT_EQ(outbox.Sent().size(), 6u);   // this run's record keeps every event
    }
    // Capture ends after the outbox is destroyed, because the count for the second spell is logged
    // at closing.
    log = engine::Log::StopCapture();
    EXPECT_EQ(lines(log, "cannot record"), 2) << "one line for each spell of refusals";
    // The quotes in the fragment matter: without the opening one it would also match
    // Unique_win_level_1.
    EXPECT_EQ(lines(log, "cannot record \"win_level_1\""), 1);
    EXPECT_EQ(lines(log, "recording again; 3 events were refused meanwhile and are lost"), 1);
    EXPECT_EQ(lines(log, "1 events refused since the last one recorded are lost"), 1);
    std::vector<std::string> stored;
    for (const auto& row : OutboxAnalyticsService::ReadAll(file)) stored.push_back(row.event.name);
    EXPECT_EQ(stored, (std::vector<std::string>{"before", "after"}));
}

TEST(AnalyticsOutboxTest, ClosingDoesNotWaitForAHangingUploadServerAndTheBatchStaysUnsent) {
    const std::string dir = TempDir("hanging");
    httplib::Server server;
    std::mutex m;
    std::condition_variable cv;
    bool received = false, release = false;
    server.Post("/events", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(m);
        received = true;
        cv.notify_all();
        // Waiting gives up the mutex, so the test can read received and later set release while
        // the handler hangs.
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return release; });   // a server that hangs (bounded here)
        res.status = 200;
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serverThread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    double closeSeconds = 0;
    {
        auto outbox = std::make_unique<OutboxAnalyticsService>(
            OutboxOptions{dir + "/events.sqlite3", "http://127.0.0.1:" + std::to_string(port) + "/events", 2, 0.05});
        outbox->Send(AnalyticsChannel::Analytics, "a", {});
        outbox->Send(AnalyticsChannel::Analytics, "b", {});
        {
            std::unique_lock lock(m);
            // Closing must begin with a post in flight. Without this wait the outbox could close
            // before it had posted, and the measured time would prove nothing.
            ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return received; }));
        }
        const auto start = std::chrono::steady_clock::now();
        outbox.reset();   // the app ends while the post hangs
        closeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    {
        std::lock_guard lock(m);
        release = true;
    }
    // The handler must be let go before the server stops, or the join would sit out the rest of
    // its 10 seconds.
    cv.notify_all();
    server.stop();
    serverThread.join();
    // A close that waited for the read to time out would take about 5 s, so staying under 3 s
    // shows that the hanging post was abandoned.
    EXPECT_LT(closeSeconds, 3.0) << "the read timeout alone is 5 s";
    // The server's late 200 reached nobody, so a fresh outbox on the same file still counts both
    // events as pending for the next run.
    EXPECT_EQ(OutboxAnalyticsService(OutboxOptions{dir + "/events.sqlite3"}).PendingCount(), 2);
    std::filesystem::remove_all(dir);
}

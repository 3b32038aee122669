// Remote values: declared defaults offline, a real fetch over HTTP on loopback copied into the
// store under each key, and the stored values served on a later offline launch.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include <httplib.h>

#include "../GameTestScene.h"
#include "core/GameSettings.h"
#include "services/FirebaseManager.h"
#include "services/QM_Data.h"
#include "services/platform/RemoteConfigService.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

using QuillmoorSDK::QM_Data;

namespace {
// Serves one JSON text at /config from its own thread, on a port the system picks, so the real
// HTTP fetch can be exercised without a network. Construction returns only once the server is
// accepting requests, and destruction stops it and waits for the thread.
struct LoopbackConfigServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::shared_ptr<std::string> body;   // what the next request is answered; tests may change it between fetches
    explicit LoopbackConfigServer(std::string text) : body(std::make_shared<std::string>(std::move(text))) {
        // The handler holds its own copy of the shared pointer and reads the text at each request.
        // Assigning to *body therefore changes the next answer, while pointing body at a new
        // string would not.
        server.Get("/config", [b = body](const httplib::Request&, httplib::Response& res) { res.set_content(*b, "application/json"); });
        // Binding comes before the thread starts, so the port is already known to whoever builds
        // the address.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackConfigServer() {
        // stop() makes the listening call return. Without it join() would wait forever, and a
        // thread destroyed unjoined would end the process.
        server.stop();
        thread.join();
    }
};

std::string TempDir(const char* name) {
    // The process id keeps test runs going on side by side out of each other's stores, and
    // clearing the directory first keeps old values from passing as fetched ones.
    auto dir = std::filesystem::temp_directory_path() / (std::string("wildlane-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace

TEST(RemoteConfigTest, OfflineFirstLaunchServesTheDeclaredDefaults) {
    GameSettings::Current() = GameSettings{};
    GameTestScene game;
    game.engine.RunFor(1);
    EXPECT_EQ(QM_Data::GetIntData("ads_interval"), 30);
    EXPECT_EQ(QM_Data::GetIntData("pet_time_config"), 300);
    EXPECT_FALSE(QM_Data::GetBoolData("require_connection"));
    EXPECT_TRUE(QM_Data::GetBoolData("resume_ads"));
    // An undeclared key reads as 0 when asked for as a number, but as no value at all when asked
    // for as a string.
    EXPECT_EQ(QM_Data::GetIntData("no_such_key"), 0);
    EXPECT_FALSE(QM_Data::GetStringData("no_such_key").has_value());
}

TEST(RemoteConfigTest, AFetchIsCopiedIntoTheStoreAndServedOnALaterOfflineLaunch) {
    const std::string dir = TempDir("remote");
    // Numbers are truncated toward zero; one outside its declared range is refused like a failed
    // fetch of that key (rating_location -3.7 once put the rating popup over the first start screen).
    LoopbackConfigServer server(R"({"ads_interval": 12.9, "new_pet_config": 1.5, "rating_location": -3.7, "rate_interval": 1e12,
                                    "pet_time_config": -1e300, "require_connection": true, "enable_boost": "false"})");
    {
        GameSettings::Current() = GameSettings{};
        GameSettings::Current().dataDir = dir;
        GameSettings::Current().remoteConfigUrl = "http://127.0.0.1:" + std::to_string(server.port) + "/config";
        engine::EngineConfig c;
        c.dataDir = dir;
        engine::Engine engine(std::move(c));
        QuillmoorSDK::Services::Reset();
        GameScenes::RegisterAll();
        int raises = 0;
        auto* fm = QuillmoorSDK::FirebaseManager::Instance();
        fm->OnCheckRemoteConfig.Subscribe(&raises, [&] { ++raises; });
        for (int i = 0; i < 3000 && raises < 2; ++i) {
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GE(raises, 2);
        EXPECT_EQ(QM_Data::GetIntData("ads_interval"), 12);       // truncated toward zero
        EXPECT_EQ(QM_Data::GetIntData("new_pet_config"), 1);
        EXPECT_EQ(QM_Data::GetIntData("rating_location"), 5);     // out of range: the default stays
        EXPECT_EQ(QM_Data::GetIntData("rate_interval"), 10000);   // above its range: used as the highest
        EXPECT_TRUE(QM_Data::GetBoolData("require_connection"));
        EXPECT_TRUE(QM_Data::GetBoolData("enable_boost"));        // a text for a boolean: the default stays
        EXPECT_EQ(QM_Data::GetIntData("pet_time_config"), 300);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("ads_interval", -1), 12);
        QuillmoorSDK::Services::Reset();
    }
    {
        GameSettings::Current() = GameSettings{};
        GameSettings::Current().dataDir = dir;   // offline now: no source
        engine::EngineConfig c;
        c.dataDir = dir;
        engine::Engine engine(std::move(c));
        QuillmoorSDK::Services::Reset();
        GameScenes::RegisterAll();
        QuillmoorSDK::FirebaseManager::Instance();
        engine.RunFor(1);
        EXPECT_EQ(QM_Data::GetIntData("ads_interval"), 12);
        EXPECT_TRUE(QM_Data::GetBoolData("require_connection"));
        QuillmoorSDK::Services::Reset();
    }
    GameSettings::Current() = GameSettings{};
    std::filesystem::remove_all(dir);
}

// Works on the service alone, without the game's manager: one good fetch makes 12 active, then two
// bad answers must each report failure and leave 12 in place.
TEST(RemoteConfigTest, AnAnswerTooDeepOrTooLargeFailsTheFetchAndTheActiveValuesStay) {
    LoopbackConfigServer server(R"({"ads_interval": 12})");
    engine::Engine engine(GameTestScene::MakeConfig());
    auto service = QuillmoorSDK::MakeLocalRemoteConfigService({"http://127.0.0.1:" + std::to_string(server.port) + "/config", "", ""});
    // Runs one fetch and one activation to their callbacks and returns the status of the fetch, 0
    // for success and 1 for failure. Activation is called after a failed fetch too, which is what
    // proves that nothing from the bad answer becomes active.
    const auto fetchAndActivate = [&] {
        bool fetched = false, activated = false;
        service->Fetch(0, [&] { fetched = true; });
        for (int i = 0; i < 5000 && !fetched; ++i) {
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(fetched);
        service->Activate([&] { activated = true; });
        for (int i = 0; i < 100 && !activated; ++i) engine.Frame();
        return service->LastFetch().status;
    };
    ASSERT_EQ(fetchAndActivate(), 0);
    ASSERT_EQ(service->GetDouble("ads_interval"), 12);

    // Both texts are well-formed JSON and carry ads_interval 5, so a partly accepted answer would
    // show up as 5 instead of 12. This one nests 100000 arrays; the next holds a string of 2 << 20
    // = 2097152 characters.
    const std::string deep = R"({"ads_interval": 5, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string large = R"({"ads_interval": 5, "x": ")" + std::string(2 << 20, 'a') + "\"}";
    for (const std::string* bad : {&deep, &large}) {
        *server.body = *bad;
        EXPECT_EQ(fetchAndActivate(), 1) << bad->size();
        EXPECT_EQ(service->GetDouble("ads_interval"), 12) << bad->size();
    }
}

namespace {
// One launch of the service layer on `dir` fetching from `server` until the copy into the store
// has run; answers the log lines of the run.
std::vector<std::string> LaunchAndFetch(const std::string& dir, const LoopbackConfigServer& server) {
    GameSettings::Current() = GameSettings{};
    GameSettings::Current().dataDir = dir;
    GameSettings::Current().remoteConfigUrl = "http://127.0.0.1:" + std::to_string(server.port) + "/config";
    engine::EngineConfig c;
    c.dataDir = dir;
    engine::Engine engine(std::move(c));
    QuillmoorSDK::Services::Reset();
    GameScenes::RegisterAll();
    engine::Log::StartCapture();
    int raises = 0;
    auto* fm = QuillmoorSDK::FirebaseManager::Instance();
    fm->OnCheckRemoteConfig.Subscribe(&raises, [&] { ++raises; });
    for (int i = 0; i < 3000 && raises < 2; ++i) {
        engine.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(raises, 2);
    QuillmoorSDK::Services::Reset();
    GameSettings::Current() = GameSettings{};
    return engine::Log::StopCapture();
}
}  // namespace

// A hostile or broken answer after a good one: a value of the wrong type keeps the stored value
// with one warning naming the key; each number follows its key's rule (clamped above the
// highest, refused below the lowest meaningful value, any whole number where every one means
// something).
TEST(RemoteConfigTest, WrongTypesKeepTheStoredValueAndEachNumberFollowsItsKeysRule) {
    const std::string dir = TempDir("remote-types");
    LoopbackConfigServer server(R"({"ads_interval": 45, "pet_time_config": 600, "rating_popup": false, "show_open_ads": false,
                                    "rating_location": 7, "new_pet_config": 1, "rate_interval": 3})");
    LaunchAndFetch(dir, server);
    *server.body = R"({"pet_time_config": {"v": 1}, "rating_popup": null, "show_open_ads": "false", "rating_location": [3],
                       "ads_interval": 99999, "new_pet_config": 3, "rate_interval": -2})";
    const auto log = LaunchAndFetch(dir, server);
    struct Row {
        const char* key;
        int stored;
        const char* warning;   // in the one warning naming the key, or nullptr for none
    };
    const Row rows[] = {
        {"pet_time_config", 600, "wrong type"},    // was stored as 0: a spirit animal lasted 0 s
        {"rating_popup", 0, "wrong type"},         // null was stored as 0
        {"show_open_ads", 0, "wrong type"},        // "false" for a boolean
        {"rating_location", 7, "wrong type"},
        {"ads_interval", 3600, "above its range"}, // was refused: interstitials kept their old pacing
        {"new_pet_config", 3, nullptr},            // "never show the popup": was refused
        {"rate_interval", 3, "below its range"},
    };
    engine::EngineConfig c;
    c.dataDir = dir;
    engine::Engine engine(std::move(c));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(row.key, -1), row.stored);
        int warnings = 0;
        bool named = false;
        for (const std::string& line : log) {
            if (line.find("Remote Config value") == std::string::npos || line.find(std::string("variable: ") + row.key + ",") == std::string::npos) continue;
            ++warnings;
            named = named || (row.warning && line.find(row.warning) != std::string::npos);
        }
        EXPECT_EQ(warnings, row.warning ? 1 : 0) << ::testing::PrintToString(log);
        if (row.warning) {
            EXPECT_TRUE(named) << ::testing::PrintToString(log);
        }
    }
    std::filesystem::remove_all(dir);
}

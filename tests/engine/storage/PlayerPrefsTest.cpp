// The key-value store through the engine that opens it: defaults, both kinds, odd keys, values
// kept across reopening and across a killed process, and the errors for stores that cannot work.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder under the system temp dir, removed with the test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "wildlane-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

EngineConfig WithDataDir(const fs::path& dir) {
    EngineConfig config;
    config.dataDir = dir.string();
    return config;
}

void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string why = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << why;
}

}  // namespace

TEST(PlayerPrefsTest, AnEngineWithoutDataDirStartsFromAnEmptyStore) {
    {
        Engine engine;
        EXPECT_TRUE(PlayerPrefs::IsOpen());
        EXPECT_EQ(PlayerPrefs::Path(), "");
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 1), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
        EXPECT_EQ(PlayerPrefs::GetString("remote_json", "{}"), "{}");
        EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
        EXPECT_TRUE(PlayerPrefs::All().empty());
        PlayerPrefs::SetInt("Coin", 40);
    }
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_THROW(PlayerPrefs::GetInt("Coin"), std::logic_error);
    Engine next;
    EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));   // the previous in-memory store is gone
}

TEST(PlayerPrefsTest, ValuesRoundTripAndAKeyHoldsOneKind) {
    Engine engine;
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    for (int v : ints) {
        PlayerPrefs::SetInt("n", v);
        EXPECT_EQ(PlayerPrefs::GetInt("n", 7), v);
    }
    const std::string strings[] = {"", "plain", "第一关", std::string(100000, 'x'), std::string("nul\0inside", 10)};
    for (const auto& s : strings) {
        PlayerPrefs::SetString("s", s);
        EXPECT_EQ(PlayerPrefs::GetString("s", "d"), s);
    }

    // Writing the other kind replaces the value; reading the absent kind gives the default.
    PlayerPrefs::SetInt("k", 5);
    PlayerPrefs::SetString("k", "five");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -3), -3);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "five");
    PlayerPrefs::SetInt("k", 6);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
    EXPECT_EQ(PlayerPrefs::Get("k"), PlayerPrefs::Value(6));
    EXPECT_EQ(PlayerPrefs::All().size(), 3u);
}

TEST(PlayerPrefsTest, ValuesAndOddKeysSurviveReopening) {
    TempDir tmp;
    const fs::path dataDir = tmp.Path() / "not" / "yet" / "there";
    const std::string keys[] = {
        "Level_HORSE", "level_horse", "Level_1", "it's \"quoted\"", "'; DROP TABLE prefs; --",
        "键 with spaces", "🐎", "", std::string("a\0b", 3), "line\nbreak", "100%_%"};
    {
        Engine engine(WithDataDir(dataDir));
        EXPECT_EQ(PlayerPrefs::Path(), (dataDir / "prefs.sqlite3").string());
        for (size_t i = 0; i < std::size(keys); ++i) PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 1);
        PlayerPrefs::SetString("remote_text", "开始");
    }
    ASSERT_TRUE(fs::exists(dataDir / "prefs.sqlite3"));
    Engine engine(WithDataDir(dataDir));
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 1) << "key #" << i;
    EXPECT_EQ(PlayerPrefs::GetString("remote_text"), "开始");
    EXPECT_EQ(PlayerPrefs::All().size(), std::size(keys) + 1);
}

TEST(PlayerPrefsTest, AValueWrittenJustBeforeTheProcessIsKilledIsKept) {
    TempDir tmp;
    {
        Engine engine(WithDataDir(tmp.Path()));
        PlayerPrefs::SetInt("CurrentLevel", 3);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No engine here: the child opens its own connection, writes and dies without any cleanup.
        PlayerPrefs::Open(tmp.Path().string());
        PlayerPrefs::SetInt("CurrentLevel", 4);
        PlayerPrefs::SetString("note", "written before the kill");
        raise(SIGKILL);
        _exit(0);   // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Engine engine(WithDataDir(tmp.Path()));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("note"), "written before the kill");
}

TEST(PlayerPrefsTest, AStoreThatCannotWorkIsAnErrorNamingTheFile) {
    struct Row {
        const char* name;
        void (*make)(const fs::path& file);
        const char* reason;   // part of the message
    };
    const Row rows[] = {
        {"not a database", [](const fs::path& f) { std::ofstream(f) << std::string(4096, 'z'); }, "not a database"},
        {"foreign table",
         [](const fs::path& f) { RunSql(f, "CREATE TABLE prefs (name TEXT, data BLOB)"); }, "no column"},
        {"bad row",
         [](const fs::path& f) {
             RunSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT);"
                       "INSERT INTO prefs VALUES ('Coin', 0, 'lots', NULL)");
         },
         "Coin"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir tmp;
        const fs::path file = tmp.Path() / "prefs.sqlite3";
        row.make(file);
        try {
            Engine engine(WithDataDir(tmp.Path()));
            ADD_FAILURE() << "the engine started on a broken store";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(row.reason), std::string::npos) << e.what();
        }
        EXPECT_FALSE(Engine::Exists());
        EXPECT_FALSE(PlayerPrefs::IsOpen());
    }
    Engine usable;   // a failed start leaves nothing behind
    EXPECT_TRUE(PlayerPrefs::IsOpen());
}

TEST(PlayerPrefsTest, ADataDirThatCannotBeCreatedIsAnErrorNamingIt) {
    TempDir tmp;
    const fs::path blocker = tmp.Path() / "file";
    std::ofstream(blocker) << "x";
    try {
        Engine engine(WithDataDir(blocker / "data"));
        ADD_FAILURE() << "the engine started without a usable data dir";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((blocker / "data").string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Engine::Exists());
}

TEST(PlayerPrefsTest, AReadOnlyFileIsRefusedAtOpen) {
    TempDir tmp;
    { Engine engine(WithDataDir(tmp.Path())); PlayerPrefs::SetInt("Coin", 1); }
    const fs::path file = tmp.Path() / "prefs.sqlite3";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(tmp.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    // Root may write any file, so the open is tried by a child that gives up root first.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        try {
            PlayerPrefs::Open(tmp.Path().string());
            _exit(1);   // opened: wrong
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            _exit(what.find(file.string()) != std::string::npos && what.find("read-only") != std::string::npos ? 0 : 2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened a read-only store; 2: message without path or reason; 3: setuid";
}

TEST(PlayerPrefsTest, ARefusedWriteThrowsAndKeepsTheOldValue) {
    TempDir tmp;
    Engine engine(WithDataDir(tmp.Path()));
    PlayerPrefs::SetInt("Coin", 5);
    // Another connection makes the database refuse updates (as a full disk or lost lock would).
    RunSql(tmp.Path() / "prefs.sqlite3",
           "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END");
    try {
        PlayerPrefs::SetInt("Coin", 9);
        ADD_FAILURE() << "the write was reported as done";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("prefs.sqlite3"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"Coin\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 5);
    PlayerPrefs::SetInt("Other", 1);   // inserts still work
    EXPECT_EQ(PlayerPrefs::GetInt("Other"), 1);
}

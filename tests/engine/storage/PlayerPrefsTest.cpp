// The key-value store through the engine that opens it: defaults, both kinds, odd keys, values
// kept across reopening and across a killed process, and the errors for stores that cannot work.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "../../FullDiskVfs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder under the system temp dir, removed with the test.
class TempDir {
public:
    // mkdtemp overwrites the X's in place with a unique suffix, so it needs the string's own
    // writable buffer, and it creates the folder before returning. The final name is known only
    // afterwards, which is why _path is assigned last.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "wildlane-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of a destructor. Tests
    // declare their TempDir before the Engine, so the engine is destroyed first and the store is
    // closed before its folder goes.
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// Every other setting keeps its default, so tests built with this differ from a plain Engine only
// in having a store on disk.
EngineConfig WithDataDir(const fs::path& dir) {
    EngineConfig config;
    config.dataDir = dir.string();
    return config;
}

// Runs SQL over a connection of its own, past PlayerPrefs, and creates the file if it is missing.
// The ASSERTs return from this helper only: the calling test is marked failed but carries on.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message is copied because sqlite3_free releases its buffer on the next line; on success
    // the pointer is null and freeing it does nothing. Closing before the check means a refused
    // statement does not leave the connection open.
    const std::string why = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << why;
}

}  // namespace

TEST(PlayerPrefsTest, AnEngineWithoutDataDirStartsFromAnEmptyStore) {
    {
        // The inner scope ends the engine, and the store closes with it. The checks after the
        // scope depend on that: a read with no open store throws logic_error instead of answering
        // the default.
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
    // The default passed to the read below, 7, is not among these values, so a lost write cannot
    // pass for a stored one. Zero has to come back as a stored 0, not as "absent".
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    for (int v : ints) {
        PlayerPrefs::SetInt("n", v);
        EXPECT_EQ(PlayerPrefs::GetInt("n", 7), v);
    }
    // The last string is given its length, 10, because a constructor from a plain literal would
    // stop at the NUL and test only "nul". The empty string must read back as "" and not as the
    // default "d".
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
    // Three keys were used, n, s and k, however often each was written: a write to an existing key
    // replaces its row, also when the kind changes.
    EXPECT_EQ(PlayerPrefs::All().size(), 3u);
}

TEST(PlayerPrefsTest, ValuesAndOddKeysSurviveReopening) {
    TempDir tmp;
    // None of these three levels exists, so starting the engine has to create the whole path and
    // not just the last folder.
    const fs::path dataDir = tmp.Path() / "not" / "yet" / "there";
    // The keys probe case folding, SQL quoting, LIKE wildcards, non-ASCII text, the empty key and
    // an embedded NUL, which again needs an explicit length (3).
    const std::string keys[] = {
        "Level_HORSE", "level_horse", "Level_1", "it's \"quoted\"", "'; DROP TABLE prefs; --",
        "键 with spaces", "🐎", "", std::string("a\0b", 3), "line\nbreak", "100%_%"};
    {
        Engine engine(WithDataDir(dataDir));
        EXPECT_EQ(PlayerPrefs::Path(), (dataDir / "prefs.sqlite3").string());
        // Each key gets its own number, starting at 1. If case were ignored, Level_HORSE would
        // read back 2, the value of level_horse, instead of 1; a missing key would read 0, which
        // no key holds.
        for (size_t i = 0; i < std::size(keys); ++i) PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 1);
        PlayerPrefs::SetString("remote_text", "开始");
    }
    ASSERT_TRUE(fs::exists(dataDir / "prefs.sqlite3"));
    Engine engine(WithDataDir(dataDir));
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 1) << "key #" << i;
    EXPECT_EQ(PlayerPrefs::GetString("remote_text"), "开始");
    // The 11 keys plus remote_text make 12 entries; two keys folded into one would give fewer.
    EXPECT_EQ(PlayerPrefs::All().size(), std::size(keys) + 1);
}

TEST(PlayerPrefsTest, AValueWrittenJustBeforeTheProcessIsKilledIsKept) {
    TempDir tmp;
    {
        // This engine is gone before the fork, because a SQLite connection must not be carried
        // into a child process. It leaves 3 on disk, so a lost write in the child shows up as 3
        // where 4 is expected.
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
        // SIGKILL cannot be caught, so no destructor, exit handler or close runs. What the parent
        // finds must have reached the file, or its WAL, by the time each Set call returned.
        raise(SIGKILL);
        _exit(0);   // not reached
    }
    int status = 0;
    // Waiting first guarantees that the child is dead before the parent opens the same store. The
    // signal checks then show that it got as far as raise and did not end some other way.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Engine engine(WithDataDir(tmp.Path()));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("note"), "written before the kill");
}

TEST(PlayerPrefsTest, ADamagedOrEmptiedStoreIsSetAsideAndTheLastBackupRestored) {
    // One way of spoiling a closed store file. The damage functions capture nothing, which is what
    // lets the lambdas below convert to a plain function pointer.
    struct Row {
        const char* name;
        void (*damage)(const fs::path& file);
    };
    const Row rows[] = {
        {"zero bytes", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }},
        {"not a database", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << std::string(4096, 'z'); }},
        {"truncated mid-page",
         [](const fs::path& f) {
             // 400 blobs of 200 random bytes make at least 80,000 bytes of content, so the file
             // spans many pages. Cutting it at half its size plus 100 bytes puts the end inside a
             // page, so the header is intact while later pages are missing.
             RunSql(f, "CREATE TABLE pad (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                       " INSERT INTO pad SELECT randomblob(200) FROM n;");
             fs::resize_file(f, fs::file_size(f) / 2 + 100);
         }},
        {"foreign table",
         [](const fs::path& f) {
             // The real file goes first, since CREATE TABLE would fail on the existing prefs
             // table. The result is a valid SQLite database whose prefs table has the wrong
             // columns, so a check that the file merely opens would not notice it.
             fs::remove(f);
             RunSql(f, "CREATE TABLE prefs (name TEXT, data BLOB)");
         }},
        {"bad row", [](const fs::path& f) { RunSql(f, "INSERT INTO prefs VALUES ('Gem', 0, 'lots', NULL)"); }},
        {"emptied", [](const fs::path& f) { RunSql(f, "DELETE FROM prefs"); }},
    };
    for (const bool withBackup : {true, false}) {
        for (const Row& row : rows) {
            // An empty store with no backup to compare with is indistinguishable from a new one.
            if (!withBackup && std::string(row.name) == "emptied") continue;
            SCOPED_TRACE(std::string(row.name) + (withBackup ? ", with a backup" : ", without a backup"));
            TempDir tmp;
            const fs::path file = tmp.Path() / "prefs.sqlite3";
            {
                // The store is filled, and perhaps backed up, in a scope of its own, so the damage
                // is done to a closed file and the next engine meets it at open.
                Engine engine(WithDataDir(tmp.Path()));
                PlayerPrefs::SetInt("Coin", 500);
                PlayerPrefs::SetInt("CurrentLevel", 7);
                if (withBackup) {
                    ASSERT_TRUE(PlayerPrefs::Backup());
                }
            }
            row.damage(file);
            Log::StartCapture();
            {
                Engine engine(WithDataDir(tmp.Path()));   // starts: the player is never locked out
                // The default -1 tells "absent" apart from every stored number. With a backup the
                // values from before the damage return; without one the store starts empty.
                EXPECT_EQ(PlayerPrefs::GetInt("Coin", -1), withBackup ? 500 : -1);
                EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", -1), withBackup ? 7 : -1);
                // 600 differs from the 500 in the backup, so reading 600 at the end shows that the
                // recovered store kept a new write and was not simply restored once more.
                PlayerPrefs::SetInt("Coin", 600);            // and it works as a store again
            }
            const auto log = Log::StopCapture();
            std::string damaged;
            // The set-aside name has a varying suffix, so it is searched for by prefix. Companion
            // -wal and -shm files are skipped because the log check below needs the name of the
            // main file.
            for (const auto& entry : fs::directory_iterator(tmp.Path()))
                if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-") &&
                    !entry.path().filename().string().ends_with("-wal") && !entry.path().filename().string().ends_with("-shm"))
                    damaged = entry.path().string();
            EXPECT_FALSE(damaged.empty()) << "the damaged file was not kept";
            bool said = false;
            // Both names must stand in the same line. An empty `damaged` would match any line, so
            // it is the check above that catches a file that was not kept.
            for (const auto& line : log) said = said || (line.find(file.string()) != std::string::npos && line.find(damaged) != std::string::npos);
            EXPECT_TRUE(said) << "no log line names the store and where it was set aside";
            Engine again(WithDataDir(tmp.Path()));
            EXPECT_EQ(PlayerPrefs::GetInt("Coin", -1), 600);
        }
    }
}

TEST(PlayerPrefsTest, BackupsAreTakenAtMostOncePerIntervalAndSkipTheInMemoryStore) {
    TempDir tmp;
    {
        Engine engine;
        EXPECT_FALSE(PlayerPrefs::Backup());   // nothing on disk to protect
    }
    Engine engine(WithDataDir(tmp.Path()));
    const fs::path backup = tmp.Path() / "prefs.sqlite3.backup";
    PlayerPrefs::SetInt("Coin", 1);
    // The folder is new and holds no backup, so the first call is due whatever the interval; it
    // copies Coin = 1.
    EXPECT_TRUE(PlayerPrefs::BackupIfDue(60));
    PlayerPrefs::SetInt("Coin", 2);
    EXPECT_FALSE(PlayerPrefs::BackupIfDue(60));   // too soon: the backup still says 1
    EXPECT_TRUE(PlayerPrefs::BackupIfDue(0));
    sqlite3* db = nullptr;
    // The backup is read with plain SQLite and not through PlayerPrefs, so the test sees the file
    // itself. It must hold 2, from the call with interval 0, which is due at once.
    ASSERT_EQ(sqlite3_open_v2(backup.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = 'Coin'", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_FALSE(fs::exists(tmp.Path() / "prefs.sqlite3.backup.tmp"));
}

TEST(PlayerPrefsTest, ADataDirThatCannotBeCreatedIsAnErrorNamingIt) {
    TempDir tmp;
    // A regular file stands where a parent folder would be needed. Creating a folder below it
    // fails for root too, which a test based on permissions could not promise.
    const fs::path blocker = tmp.Path() / "file";
    std::ofstream(blocker) << "x";
    try {
        Engine engine(WithDataDir(blocker / "data"));
        ADD_FAILURE() << "the engine started without a usable data dir";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((blocker / "data").string()), std::string::npos) << e.what();
    }
    // The constructor threw, so no half-started engine may stay registered.
    EXPECT_FALSE(Engine::Exists());
}

TEST(PlayerPrefsTest, AReadOnlyFileIsRefusedAtOpen) {
    TempDir tmp;
    { Engine engine(WithDataDir(tmp.Path())); PlayerPrefs::SetInt("Coin", 1); }
    const fs::path file = tmp.Path() / "prefs.sqlite3";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // mkdtemp makes a folder only its owner can enter. It is opened to others for reading so that
    // the child, under another user id, reaches the file and fails because it is read-only, not
    // because the path is closed to it.
    fs::permissions(tmp.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    // Root may write any file, so the open is tried by a child that gives up root first.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is given up before the user: once root is gone, the process may no longer
        // change its group. When the tests do not run as root, the first condition is false and
        // nothing changes.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        try {
            PlayerPrefs::Open(tmp.Path().string());
            // The child leaves by _exit and never returns through the test, so its copy of `tmp`
            // does not delete the folder and it does not go on to run the remaining tests.
            _exit(1);   // opened: wrong
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            _exit(what.find(file.string()) != std::string::npos && what.find("read-only") != std::string::npos ? 0 : 2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so a child that crashed is ruled out
    // first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened a read-only store; 2: message without path or reason; 3: setuid";
}

TEST(PlayerPrefsTest, ARefusedWriteIsKeptInMemoryAndWrittenWithTheNextWriteThatWorks) {
    TempDir tmp;
    Engine engine(WithDataDir(tmp.Path()));
    // Coin must already be a row: the trigger below refuses updates, and a first write of a key
    // would be an insert that it lets through.
    PlayerPrefs::SetInt("Coin", 5);
    std::vector<std::string> reported;
    PlayerPrefs::SetWriteFailureListener([&](const std::string& why, bool diskFull) {
        reported.push_back(why);
        EXPECT_FALSE(diskFull);
    });
    // Another connection makes the database refuse updates (as a lost lock or I/O error would).
    RunSql(tmp.Path() / "prefs.sqlite3",
           "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END");
    PlayerPrefs::SetInt("Coin", 9);   // no exception reaches the game
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 9);
    EXPECT_EQ(PlayerPrefs::UnsavedCount(), 1u);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("prefs.sqlite3"), std::string::npos) << reported[0];
    EXPECT_NE(reported[0].find("\"Coin\""), std::string::npos) << reported[0];
    // A later write goes in one transaction with the waiting one: refused together, kept together.
    PlayerPrefs::SetInt("Other", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Other"), 1);
    EXPECT_EQ(PlayerPrefs::UnsavedCount(), 2u);
    EXPECT_FALSE(PlayerPrefs::RetryUnsaved());
    RunSql(tmp.Path() / "prefs.sqlite3", "DROP TRIGGER refuse");
    EXPECT_TRUE(PlayerPrefs::RetryUnsaved());
    EXPECT_EQ(PlayerPrefs::UnsavedCount(), 0u);
    // The listener refers to `reported`, which is declared after the engine and dies before it, so
    // it is removed while both still exist.
    PlayerPrefs::SetWriteFailureListener({});
    // Closing and reopening drops what was held in memory, so the reads below can only be answered
    // from the file.
    PlayerPrefs::Close();
    PlayerPrefs::Open(tmp.Path().string());
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("Other"), 1);
}

TEST(PlayerPrefsTest, AFullDiskKeepsWhatWasSavedAndWritesTheRestWhenThereIsRoom) {
    TempDir tmp;
    // SQLite fixes a connection's file layer when it is opened, so the FullDisk exists before the
    // engine opens the store; Full() is then switched while the store is in use.
    FullDisk disk;
    Engine engine(WithDataDir(tmp.Path()));
    PlayerPrefs::SetMany({{"CurrentLevel", 3}, {"Coin", 120}});
    ASSERT_TRUE(PlayerPrefs::Backup());
    int fullReports = 0;
    PlayerPrefs::SetWriteFailureListener([&](const std::string&, bool diskFull) { fullReports += diskFull ? 1 : 0; });

    disk.Full(true);
    PlayerPrefs::SetMany({{"CurrentLevel", 4}, {"PendingReward", 500}});
    PlayerPrefs::SetString("Language", "en");
    // Reports count failed calls, unsaved entries count keys: the two calls give 2 reports, while
    // CurrentLevel, PendingReward and Language make 3 waiting keys.
    EXPECT_EQ(fullReports, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 4);   // the game goes on with what it wrote
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "en");
    EXPECT_EQ(PlayerPrefs::UnsavedCount(), 3u);
    EXPECT_FALSE(PlayerPrefs::Backup());                 // no room for a copy: the old one stays
    EXPECT_FALSE(fs::exists(tmp.Path() / "prefs.sqlite3.backup.tmp"));
    for (int frame = 0; frame < 200; ++frame) engine.Frame();   // retries fail quietly
    EXPECT_EQ(fullReports, 2);
    disk.Full(false);
    // What is on disk is the state before the disk filled.
    {
        // No frame has run since the disk got room, so no retry has happened yet and the file
        // shows what the failed writes left: CurrentLevel still 3, and neither PendingReward nor
        // Language.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((tmp.Path() / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        // The inner ORDER BY fixes the order of the joined text, and coalesce takes whichever of
        // the two value columns is filled.
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(key || '=' || coalesce(int_value, text_value), ',') FROM (SELECT * FROM prefs ORDER BY key)",
                                     -1, &stmt, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "Coin=120,CurrentLevel=3");
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    // Room again: the engine's next retry (every 2 s of its clock) writes everything that waited.
    for (int frame = 0; frame < 200 && PlayerPrefs::UnsavedCount() > 0; ++frame) engine.Frame();
    // The loop above ends as soon as nothing waits and after 200 frames at the latest, so a retry
    // that never succeeds fails here instead of hanging.
    EXPECT_EQ(PlayerPrefs::UnsavedCount(), 0u);
    PlayerPrefs::SetWriteFailureListener({});
    PlayerPrefs::Close();
    PlayerPrefs::Open(tmp.Path().string());
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("PendingReward"), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 120);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "en");
}

TEST(PlayerPrefsTest, ASetOfValuesIsWrittenWhollyOrNotAtAll) {
    TempDir tmp;
    Engine engine(WithDataDir(tmp.Path()));
    // Both keys are stored first so that the second set consists of updates, which are what the
    // trigger sees.
    PlayerPrefs::SetMany({{"CurrentLevel", 2}, {"PendingReward", 0}});
    // A trigger refuses only the second value of the set: the first must not reach the disk alone.
    RunSql(tmp.Path() / "prefs.sqlite3",
           "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'PendingReward' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    PlayerPrefs::SetMany({{"CurrentLevel", 3}, {"PendingReward", 400}});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((tmp.Path() / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = 'CurrentLevel'", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // RAISE(ABORT) undoes just the refused statement, not the transaction around it. The old 2 on
    // disk therefore shows that CurrentLevel = 3 was not committed without its partner.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 3);   // in memory until it can be written
}

TEST(PlayerPrefsTest, HalfMadeFilesOfAKilledRunAreRemovedAndANewStoreAppearsOnlyWhole) {
    TempDir tmp;
    const fs::path file = tmp.Path() / "prefs.sqlite3";
    // A kill while the first launch built its store, and while a backup was being copied.
    std::ofstream(tmp.Path() / "prefs.sqlite3.new") << "";
    std::ofstream(tmp.Path() / "prefs.sqlite3.backup.tmp") << std::string(100, 'x');
    std::ofstream(tmp.Path() / "prefs.sqlite3.backup.probe") << std::string(100, 'x');
    Log::StartCapture();
    {
        Engine engine(WithDataDir(tmp.Path()));
        EXPECT_TRUE(PlayerPrefs::All().empty());
        PlayerPrefs::SetInt("Coin", 1);
    }
    const auto log = Log::StopCapture();
    for (const char* gone : {"prefs.sqlite3.new", "prefs.sqlite3.backup.tmp", "prefs.sqlite3.backup.probe"})
        EXPECT_FALSE(fs::exists(tmp.Path() / gone)) << gone;
    for (const std::string& line : log) EXPECT_EQ(line.find("damaged"), std::string::npos) << line;   // a new store, not a recovery
    EXPECT_GT(fs::file_size(file), 0u);

    // A kill in the middle of building a store: the file never appears under its own name.
    fs::remove(file);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FullDisk disk;
        disk.Full(true);   // the build cannot finish; what it leaves is only the ".new" copy
        // Whether the open throws or not is left open; the child's exit code depends only on
        // whether a file stands under the final name.
        try {
            PlayerPrefs::Open(tmp.Path().string());
        } catch (...) {
        }
        _exit(fs::exists(file) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "an unfinished store was put under its own name";
}

TEST(PlayerPrefsTest, AnEmptiedStoreBesideAnUnusableBackupSaysSoAndSetsTheBackupAside) {
    TempDir tmp;
    const fs::path file = tmp.Path() / "prefs.sqlite3";
    const fs::path backup = tmp.Path() / "prefs.sqlite3.backup";
    {
        Engine engine(WithDataDir(tmp.Path()));
        PlayerPrefs::SetInt("Coin", 500);
    }
    // Deleting the rows leaves a sound database that is merely empty. With the backup overwritten
    // by junk as well, there is nothing to restore, so the next start is empty.
    RunSql(file, "DELETE FROM prefs");
    std::ofstream(backup, std::ios::trunc) << std::string(4096, 'z');
    Log::StartCapture();
    {
        Engine engine(WithDataDir(tmp.Path()));
        EXPECT_TRUE(PlayerPrefs::All().empty());
        PlayerPrefs::SetInt("Coin", 10);
        // A new backup can be made under the usual name because the unusable one was moved away.
        // The size check below, 4096 bytes, ties the file set aside to the junk written above.
        EXPECT_TRUE(PlayerPrefs::Backup());
    }
    const auto log = Log::StopCapture();
    std::string aside;
    for (const auto& entry : fs::directory_iterator(tmp.Path()))
        if (entry.path().filename().string().starts_with("prefs.sqlite3.backup.damaged-")) aside = entry.path().string();
    // This has to be an ASSERT: with an empty path, file_size would throw and the log search would
    // match on any line.
    ASSERT_FALSE(aside.empty()) << "the unusable backup was not kept";
    EXPECT_EQ(fs::file_size(aside), 4096u);
    bool said = false;
    for (const std::string& line : log) said = said || (line.find("unusable") != std::string::npos && line.find(aside) != std::string::npos);
    EXPECT_TRUE(said) << ::testing::PrintToString(log);
}

TEST(PlayerPrefsTest, AStoreOpenedOnAFullDiskReadsWhatWasSavedAndWritesWhenThereIsRoom) {
    struct Row {
        const char* name;
        bool saved;   // an earlier launch left a store
    };
    for (const Row& row : {Row{"a store from an earlier launch", true}, Row{"the very first launch", false}}) {
        SCOPED_TRACE(row.name);
        TempDir tmp;
        const fs::path file = tmp.Path() / PlayerPrefs::FILE_NAME;
        if (row.saved) {
            PlayerPrefs::Open(tmp.Path().string());
            PlayerPrefs::SetMany({{"CurrentLevel", 7}, {"Coin", 300}});
            PlayerPrefs::Close();   // folds the WAL and removes -shm: the next open must make one
        }
        // Created after the earlier launch has closed its store, so that launch writes normally
        // and only the engine below meets the full disk.
        FullDisk disk;
        disk.Full(true);
        int fullReports = 0;
        {
            Engine engine(WithDataDir(tmp.Path()));
            PlayerPrefs::SetWriteFailureListener([&](const std::string&, bool diskFull) { fullReports += diskFull ? 1 : 0; });
            EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 1), row.saved ? 7 : 1);
            EXPECT_EQ(PlayerPrefs::GetInt("Coin"), row.saved ? 300 : 0);
            PlayerPrefs::SetMany({{"CurrentLevel", 8}, {"PendingReward", 500}});
            // One SetMany is one failed write, hence one report, although two keys are left
            // waiting.
            EXPECT_EQ(fullReports, 1);
            EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 8);
            EXPECT_EQ(PlayerPrefs::UnsavedCount(), 2u);
            // On a first launch no file may appear while the disk is full, not even the ".new"
            // copy; the values live in memory until a retry succeeds.
            EXPECT_EQ(fs::exists(file), row.saved);
            EXPECT_FALSE(fs::exists(file.string() + ".new"));
            for (int frame = 0; frame < 200; ++frame) engine.Frame();   // retries fail quietly
            EXPECT_EQ(PlayerPrefs::UnsavedCount(), 2u);
            disk.Full(false);
            for (int frame = 0; frame < 200 && PlayerPrefs::UnsavedCount() > 0; ++frame) engine.Frame();
            EXPECT_EQ(PlayerPrefs::UnsavedCount(), 0u);
            PlayerPrefs::SetWriteFailureListener({});
        }
        PlayerPrefs::Open(tmp.Path().string());
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 8);
        EXPECT_EQ(PlayerPrefs::GetInt("PendingReward"), 500);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), row.saved ? 300 : 0);
        // No engine owns this store, so it is closed by hand before the folder is removed and the
        // next row opens another.
        PlayerPrefs::Close();
    }
}

// The game opens its saved data on another thread while its window comes up: the next Open of
// that folder gets that store, another folder's Open its own, a read waits for it, and a folder
// that cannot be opened fails the Open with the error opening it directly gives.
TEST(PlayerPrefsTest, AStoreOpenedAheadIsWhatTheNextOpenOfItsFolderGets) {
    // The two filled folders hold different coins, 12 and 34. In the "another folder" row a result
    // of 34 would mean the store opened ahead was handed to an Open of the wrong folder.
    TempDir saved, other, fresh;
    { Engine engine(WithDataDir(saved.Path())); PlayerPrefs::SetInt("Coin", 12); }
    { Engine engine(WithDataDir(other.Path())); PlayerPrefs::SetInt("Coin", 34); }
    struct Row { const char* what; fs::path ahead, opened; int coin; };
    const Row rows[] = {
        {"the same folder", saved.Path(), saved.Path(), 12},
        {"another folder", other.Path(), saved.Path(), 12},
        {"a first launch", fresh.Path(), fresh.Path(), 0},
    };
    for (const Row& r : rows) {
        PlayerPrefs::OpenAhead(r.ahead.string());
        Engine engine(WithDataDir(r.opened));
        EXPECT_EQ(PlayerPrefs::Path(), (r.opened / PlayerPrefs::FILE_NAME).string()) << r.what;
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), r.coin) << r.what;
    }
    EXPECT_TRUE(fs::exists(fresh.Path() / PlayerPrefs::FILE_NAME));

    PlayerPrefs::OpenAhead(other.Path().string());
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 34);   // no Open: the read waits for the opening
    PlayerPrefs::OpenAhead(other.Path().string());
    EXPECT_TRUE(PlayerPrefs::Backup());   // so does every call that reads the store's state
    EXPECT_EQ(PlayerPrefs::UnsavedCount(), 0u);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());

    // Open by itself does not create the folder, unlike an engine start, so this path fails both
    // ways.
    const std::string missing = (saved.Path() / "no such folder").string();
    std::string direct, ahead;
    try { PlayerPrefs::Open(missing); } catch (const std::runtime_error& e) { direct = e.what(); }
    PlayerPrefs::OpenAhead(missing);
    try { PlayerPrefs::Open(missing); } catch (const std::runtime_error& e) { ahead = e.what(); }
    // This check comes before the comparison because two opens that both succeeded would leave two
    // empty strings, which are equal.
    EXPECT_NE(direct.find(missing), std::string::npos) << direct;
    EXPECT_EQ(ahead, direct);
    EXPECT_FALSE(PlayerPrefs::IsOpen());
}

// A disk with no room, in the booted game: the race still ends on the end screen, the player is
// told in a toast, what was saved before stays, and what the finish wrote reaches the store as
// soon as there is room again. The disk fills during the race, or is full from the launch (with
// a store from an earlier launch, or none yet). Then the same through the real binary on a tmpfs
// filled to the last byte, where the test runs as root.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/mount.h>
#include <unistd.h>

#include "../../FullDiskVfs.h"
#include "RunCommand.h"
#include "../GameTestScene.h"
#include "controls/PlayerAutopilot.h"
#include "core/Strings.h"
#include "core/TextKeys.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControls.h"
#include "race/RaceManager.h"
#include "ui/EndView.h"
#include "ui/SplashScreen.h"
#include "ui/StartView.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {
// Searches depth first and stops at the first match. The whole string must be equal, not just a
// part of it, and a null root counts as not found.
bool ShowsText(engine::Transform* root, const std::string& text) {
    if (!root) return false;
    if (auto* t = root->gameObject()->GetComponent<engine::Text>(); t && t->text == text) return true;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (ShowsText(root->GetChild(i), text)) return true;
    return false;
}
}  // namespace

// Each row prepares a store, races with the disk full, checks the values held in memory, makes
// room, and then reopens the store to see what reached the file.
TEST(FullDisk, TheRaceEndsAsUsualThePlayerIsToldAndProgressIsWrittenWhenThereIsRoom) {
    struct Row {
        const char* name;
        bool fullAtLaunch;
        bool saved;   // an earlier launch left progress and a choice
    };
    for (const Row& row : {Row{"full during the race", false, true}, Row{"full from the launch", true, true},
                           Row{"full from the very first launch", true, false}}) {
        SCOPED_TRACE(row.name);
        const bool fullAtLaunch = row.fullAtLaunch;
        const fs::path dir = fs::temp_directory_path() / ("wildlane-full-disk-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (row.saved) {
            // Written and closed before the FullDisk object exists, so these values are stored
            // while there is still room.
            engine::PlayerPrefs::Open(dir.string());
            engine::PlayerPrefs::SetMany({{"Coin", 50}, {"IsVibrate", 0}});
            engine::PlayerPrefs::Close();
        }
        // Declared outside the block below, so it outlives the scene and can still act on the
        // store while the scene shuts down.
        FullDisk disk;
        if (fullAtLaunch) disk.Full(true);
        int pendingReward = 0;
        {
            // The scene lives only in this block. It is gone before the store is opened again, so
            // the later checks do not read the running game's values.
            GameTestScene game(true, nullptr, dir.string());
            ASSERT_TRUE(game.BootToMain());
            UIManager* ui = UIManager::Instance();
            // The tap waits until StartView is inactive, the splash is over and the button can be
            // found. Tapping as soon as the button exists could come while one of those screens is
            // still up.
            ASSERT_TRUE(game.engine.RunUntil([ui] {
                if (ui->StartView && ui->StartView->gameObject()->activeInHierarchy()) return false;
                if (ui->SplashScreenRef() && ui->SplashScreenRef()->IsShowing()) return false;
                return engine::UiControls::Find("BtnStart") != nullptr;
            }, 40));
            ASSERT_TRUE(engine::UiControls::Tap("BtnStart"));
            ASSERT_TRUE(game.engine.RunUntil([] { return RaceManager::Instance() && RaceManager::Instance()->IsRacing(); }, 10));
            // This is where the first row's disk fills. For the other two rows it is already full
            // and nothing changes.
            disk.Full(true);
            const std::string notice = Strings::Get(TextKeys::TOAST_STORAGE_FULL);
            PlayerAutopilot::Enabled = true;
            bool told = false;
            const bool ended = game.engine.RunUntil([&] {
                // Looked for on every poll and remembered, because a toast may be gone again by
                // the time the end screen shows.
                told = told || ShowsText(ui->GetSettings()._overLay.Get(), notice);
                return ui->EndView && ui->EndView->gameObject()->activeInHierarchy();
            }, 240);
            // The flag is static, so it is cleared before the ASSERT below can leave the test;
            // otherwise it would stay on for later tests.
            PlayerAutopilot::Enabled = false;
            ASSERT_TRUE(ended) << "no end screen with a full disk";
            // Gives a toast that comes up together with the end screen time to appear.
            game.engine.RunFor(0.5);
            told = told || ShowsText(ui->GetSettings()._overLay.Get(), notice);
            EXPECT_TRUE(told) << "the player was not told that progress waits for room";
            // Proves that writes really were attempted and turned away; without it the test could
            // pass with a disk that was never used.
            EXPECT_GT(disk.Refused(), 0);
            EXPECT_GT(engine::PlayerPrefs::UnsavedCount(), 0u);
            EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel"), 2);   // the game goes on with it
            pendingReward = engine::PlayerPrefs::GetInt("PendingReward");

            disk.Full(false);
            game.engine.RunFor(3);   // room again: the next retry writes what waited
            EXPECT_EQ(engine::PlayerPrefs::UnsavedCount(), 0u);
        }
        engine::PlayerPrefs::Open(dir.string());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel"), 2);
        EXPECT_TRUE(pendingReward == 500 || pendingReward == 400 || pendingReward == 300) << pendingReward;
        const int coinsBefore = row.saved ? 50 : 0;
        // The reward may wait in PendingReward or already be paid into Coin, so only the sum is
        // fixed. With 50 saved and a reward of 500, both 500 + 50 and 0 + 550 give 550.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("PendingReward") + engine::PlayerPrefs::GetInt("Coin"), coinsBefore + pendingReward);
        // The default of -1 tells a stored 0 from a key that was never written, which is what the
        // row without a store expects.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("IsVibrate", -1), row.saved ? 0 : -1);
        engine::PlayerPrefs::Close();
        fs::remove_all(dir);
    }
}

namespace {
// A tmpfs of `kilobytes` mounted on a fresh folder for the test's life.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes) {
        std::string pattern = (fs::temp_directory_path() / "wildlane-small-disk-XXXXXX").string();
        // mkdtemp replaces the X's in place and so needs a writable buffer. If it fails, _dir
        // stays empty and the destructor has nothing to remove.
        if (!::mkdtemp(pattern.data())) return;
        _dir = pattern;
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
        if (::mount("tmpfs", _dir.c_str(), "tmpfs", 0, options.c_str()) == 0) {
            _mounted = true;
        } else {
            _why = std::strerror(errno);
        }
    }
    ~SmallDisk() {
        // The unmount has to come first, since a mount point cannot be removed. MNT_DETACH takes
        // it out of the tree even if a file is still open, and the error_code keeps the removal
        // from throwing in a destructor.
        if (_mounted) ::umount2(_dir.c_str(), MNT_DETACH);
        std::error_code ec;
        if (!_dir.empty()) fs::remove(_dir, ec);
    }
    bool Mounted() const { return _mounted; }
    const std::string& Why() const { return _why; }
    const fs::path& Dir() const { return _dir; }
    // Writes zeros into a filler file until the disk refuses a byte more.
    void Fill() {
        const int fd = ::open((_dir / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        char block[4096] = {};
        // A successful write keeps the block size and a refused one halves it: 4096, 2048, down to
        // 1, then 0 ends the loop. The last bytes are therefore used up too. An error other than
        // ENOSPC ends the fill as a failure.
        for (size_t n = sizeof block; n > 0;) {
            if (::write(fd, block, n) < 0) {
                ASSERT_EQ(errno, ENOSPC);
                n /= 2;
            }
        }
        ::close(fd);
        // A new file needs its own space for its first byte, so this checks that other files
        // cannot grow either, not just the filler.
        const int probe = ::open((_dir / "probe").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(probe, 0);
        EXPECT_LT(::write(probe, block, 1), 0) << "the disk still has room";
        ::close(probe);
        fs::remove(_dir / "probe");
    }
    // Fill has closed the file by then, so removing it gives the space back at once.
    void MakeRoom() { fs::remove(_dir / "filler"); }

private:
    fs::path _dir;
    bool _mounted = false;
    std::string _why = "not mounted";
};

struct RunResult {
    int status = 0;
    std::string out;
};

// Stderr is merged into the output, so callers that parse JSON first skip to the opening brace.
RunResult Wildlane(const std::string& args) {
    RunResult run;
    run.out = RunCommand("SDL_AUDIODRIVER=dummy " + std::string(WILDLANE_BINARY) + " " + args + " 2>&1", run.status);
    return run;
}
}  // namespace

TEST(FullDisk, TheRealGameStartsAndFinishesARaceOnATmpfsFilledToTheLastByte) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    // Kept outside the small disk, which is filled up and replaced for each pass.
    const fs::path script = fs::temp_directory_path() / ("wildlane-small-disk-" + std::to_string(::getpid()) + ".script");
    // Removes the script however the test ends, including an early return from an ASSERT or a
    // skip.
    struct Remove {
        fs::path file;
        ~Remove() { fs::remove(file); }
    } removeScript{script};
    std::ofstream(script) << "wait-for startable 60\ntap BtnStart\nautopilot on\nwait-for finished 240\nwait 3\nquit\n";
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "a store from an earlier launch" : "the very first launch");
        SmallDisk disk(1024);
        if (!disk.Mounted()) {
            GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Why();
        }
        const std::string dir = disk.Dir().string();
        // Has to run before Fill, while the store can still be created.
        if (saved) {
            ASSERT_EQ(Wildlane("prefs --data-dir " + dir + " --set IsRated=1 --set Coin=50").status, 0);
        }
        disk.Fill();

        const RunResult full = Wildlane("play --headless --data-dir " + dir + " --script " + script.string());
        EXPECT_EQ(full.status, 0) << full.out;
        EXPECT_NE(full.out.find("kept in memory"), std::string::npos) << full.out;
        // A separate process sees only what is on the disk, not what the game kept in memory, so
        // this shows that the full disk left the earlier values as they were.
        const RunResult stored = Wildlane("prefs --json --data-dir " + dir);
        ASSERT_EQ(stored.status, 0) << stored.out;
        const auto before = nlohmann::json::parse(stored.out.substr(stored.out.find('{')));
        EXPECT_EQ(before.value("IsRated", 0), saved ? 1 : 0) << before.dump();
        EXPECT_EQ(before.value("Coin", 0), saved ? 50 : 0) << before.dump();
        EXPECT_EQ(fs::exists(disk.Dir() / "prefs.sqlite3"), saved);

        disk.MakeRoom();
        const RunResult roomy = Wildlane("play --headless --data-dir " + dir + " --script " + script.string());
        EXPECT_EQ(roomy.status, 0) << roomy.out;
        const RunResult after = Wildlane("prefs --json --data-dir " + dir);
        ASSERT_EQ(after.status, 0) << after.out;
        const auto prefs = nlohmann::json::parse(after.out.substr(after.out.find('{')));
        // It is 2 and not 3 because the first run's progress was never stored: the second run
        // races level 1 again.
        EXPECT_EQ(prefs.value("CurrentLevel", 0), 2) << prefs.dump();
        EXPECT_EQ(prefs.value("IsRated", 0), saved ? 1 : 0) << prefs.dump();
        // The smallest reward is 300, so with 50 coins saved the sum is at least 350. Higher
        // rewards pass as well.
        EXPECT_GE(prefs.value("Coin", 0) + prefs.value("PendingReward", 0), saved ? 350 : 300) << prefs.dump();
    }
}

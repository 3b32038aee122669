#include "boot/GameBoot.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "boot/ScriptHooks.h"
#include "boot/GameDisplay.h"
#include "core/GameSettings.h"
#include "core/SavedKeys.h"
#include "boot/ScriptRunner.h"
#include "core/Strings.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/SystemLocale.h"
#include "engine/platform/UserFiles.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiControls.h"
#include "boot/PetScriptHooks.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneUi.h"
#include "services/platform/Services.h"
#include "boot/ZooScriptHooks.h"

namespace fs = std::filesystem;

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wildlane";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wildlane";
    return "wildlane-data";
}

namespace {

// Reads the settings file into the current settings; unknown keys are reported, not ignored.
constexpr size_t MAX_SETTINGS_BYTES = 64 * 1024;   // a settings file is a few hundred bytes

void LoadSettingsFile(const std::string& path, GameSettings& s) {
    std::string text, error;
    if (!engine::ReadUserFile(path, MAX_SETTINGS_BYTES, text, error)) throw std::runtime_error("--settings " + path + ": " + error);
    GameSettings::ReadJson(text, path, s);
}

void RegisterScriptCommands() {
    ScriptRunner::RegisterCommand("tap", ScriptArgs::Count(1, "tap NAME"), [](const std::vector<std::string>& args, std::string& error) {
        const engine::TapResult r = engine::UiControls::Tap(args.at(0));
        if (!r) {
            error = r.error.empty() ? "cannot tap \"" + args.at(0) + "\"" : r.error;
            return false;
        }
        return true;
    });
    // A line in the log (and so on a browser page's console), for whoever watches the run.
    ScriptRunner::RegisterCommand("log", {}, [](const std::vector<std::string>& args, std::string&) {   // any words
        std::string text;
        for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
        // Always on the console (a browser page's console too), whatever its level: whoever runs
        // the script asked to see this line. The log file gets it as well.
        std::fprintf(stdout, "script: %s\n", text.c_str());
        std::fflush(stdout);
        engine::Log::Debug("script: {}", text);
        return true;
    });
    ScriptHooks::Register();
    ZooScriptHooks::Register();
    PetScriptHooks::Register();
}

}  // namespace

namespace {

// One play run: the screen, the engine and the script. It lives on the heap because in a
// browser the frames run after RunGame has returned. The screen exists before the engine's
// first frame and outlives the engine, and the script runner ends before it (declaration order).
struct PlayRun {
    PlayRun(const BootOptions& o, const std::string& dataDir) : options(o), display(o, dataDir) {}
    // The services close while the engine still runs: the analytics outbox's last upload round
    // (at most its shutdown wait) must not meet a process already tearing down its statics, and
    // what that round logs is written.
    ~PlayRun() {
        QuillmoorSDK::Services::Reset();
        engine::MainThread::Drain();
    }
    PlayRun(const PlayRun&) = delete;
    PlayRun& operator=(const PlayRun&) = delete;
    BootOptions options;
    GameDisplay display;
    std::unique_ptr<engine::Engine> engine;
    ScriptRunner runner;
    bool scriptOver = false;
    std::string toldLanguage;   // the language the page was last told

    // One frame; the exit code once the run is over.
    std::optional<int> Step() {
        engine->Frame();
        display.AfterFrame(*engine);
        if (engine::FrameLoopReturnsAtOnce()) {
            if (std::string language = Strings::Language(); language != toldLanguage) {
                toldLanguage = language;
                engine::TellPageLanguage(language);
            }
        }
        std::optional<int> exitCode;
        if (!options.script.empty() && !scriptOver && !runner.Step()) {
            scriptOver = true;
            // In a browser a script that ends without `quit` hands the game to the player: ending
            // the run there would leave the page on a dead canvas.
            if (runner.Failed() || runner.Quit() || !engine::FrameLoopReturnsAtOnce()) exitCode = runner.Failed() ? 1 : 0;
            else engine::Log::Info("script: over without quit; the game goes on");
        }
        // A window's screenshots are written at the end of a frame: one that failed fails the run.
        if (const auto* renderer = engine->FindSubsystem<engine::Renderer>(); renderer && renderer->ScreenshotFailures() > 0) exitCode = 1;
        if (!exitCode && engine->quitRequested) exitCode = 0;
        if (!exitCode && options.maxSeconds > 0 && engine::Time::RealtimeSinceStartup() >= options.maxSeconds) exitCode = 0;
        if (exitCode)
            engine::Log::Info("Wildlane stopping after {:.2f} s ({} frames)", engine::Time::RealtimeSinceStartup(), engine::Time::FrameCount());
        return exitCode;
    }
};

}  // namespace

int RunGame(const BootOptions& options) {
    GameSettings& settings = GameSettings::Current();
    if (!options.settingsFile.empty()) LoadSettingsFile(options.settingsFile, settings);
    if (!options.dataDir.empty()) settings.dataDir = options.dataDir;
    if (options.dev) settings.devTools = true;
    if (settings.dataDir.empty()) settings.dataDir = DefaultDataDir();
    fs::create_directories(settings.dataDir);
    engine::Log::SetFile(settings.dataDir + "/wildlane.log");
    if (options.benchFrames > 0 && engine::FrameLoopReturnsAtOnce())
        throw std::runtime_error("--bench-frames runs its own blocking loop: not available in the browser build");

    // A drawn run's first frame is the launch cover: its pictures are drawn, and the saved data
    // opened, on other threads while the window and its GL context come up on this one.
    if (!options.headless || options.render) {
        SceneUi::DrawLaunchPicturesAhead();
        engine::PlayerPrefs::OpenAhead(settings.dataDir);
    }
    std::shared_ptr<PlayRun> run;
    try {
        run = std::make_shared<PlayRun>(options, settings.dataDir);
    } catch (...) {
        engine::PlayerPrefs::Close();   // no window: the store opened ahead is closed before the error goes up
        throw;
    }
    GameDisplay& display = run->display;
    engine::EngineConfig config;
    config.headless = options.headless;   // the fixed 1/60 s clock headless, the system clock in a window
    config.dataDir = settings.dataDir;
    config.seed = options.seed;
    config.platform = display.MakePlatform(settings.dataDir);
    run->engine = std::make_unique<engine::Engine>(std::move(config));
    engine::Engine& engine = *run->engine;
    display.Attach(engine, settings.fontPath);
    if (!options.audioOut.empty()) engine.GetSubsystem<engine::AudioDevice>().RecordTo(options.audioOut);
    // A window asks the system's locales on a first launch; a headless run never does, so a
    // script plays the same on every machine.
    Strings::ChooseAtLaunch(options.lang, !options.headless, options.headless ? std::vector<std::string>{} : engine::PreferredLocales());
    QuillmoorSDK::Services::Reset();
    RegisterScriptCommands();
    const auto pngName = [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "expected \"screenshot FILE\"";
        const std::string& name = args[0];
        const bool png = name.size() > 4 && (name.compare(name.size() - 4, 4, ".png") == 0 || name.compare(name.size() - 4, 4, ".PNG") == 0);
        return png ? std::string() : "screenshot: \"" + name + "\" must be a file name ending in .png";
    };
    ScriptRunner::RegisterCommand("screenshot", pngName, [&display, &engine](const std::vector<std::string>& args, std::string& error) {
        return display.Screenshot(engine, args[0], error);
    });
    // Loaded once every command is registered, so the script's commands are checked up front.
    if (!options.script.empty()) {
        std::string error;
        if (!run->runner.LoadFile(options.script, error)) {
            engine::Log::Error("--script {}", error);
            return 2;
        }
    }

    GameScenes::RegisterAll();
    engine::Log::Info("Wildlane starting (data in {}, seed {})", settings.dataDir, options.seed);
    engine.Scenes().LoadScene(0);
    if (options.benchFrames > 0) return display.RunBench(engine, options.benchFrames, options.benchZoo);
    return engine::RunFrameLoop([run] { return run->Step(); });
}

namespace {

struct PrefSet {
    std::string key;
    std::variant<int, std::string> value;
};

// "12", "+5", "-3": a whole number, whatever its size (so 99999999999 is a number too big,
// never a text that reads as 0).
bool IsWholeNumber(const std::string& text) {
    const size_t digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

PrefSet ParsePrefSet(const std::string& arg) {
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) throw std::invalid_argument("prefs --set \"" + arg + "\": expected KEY=VALUE");
    if (eq == 0) throw std::invalid_argument("prefs --set \"" + arg + "\": the key is empty (expected KEY=VALUE)");
    PrefSet set{arg.substr(0, eq), arg.substr(eq + 1)};
    const std::string& text = std::get<std::string>(set.value);
    const SavedKey* row = SavedKeys::Find(set.key);
    if (!IsWholeNumber(text)) {
        if (row && row->range) throw std::invalid_argument("prefs --set \"" + arg + "\": " + SavedKeys::Refusal(set.key, LLONG_MIN));
        return set;   // a text value
    }
    long long n = 0;
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    const auto [stop, ec] = std::from_chars(begin, text.data() + text.size(), n);
    // Beyond 64 bits it is beyond every key's range as well.
    if (ec == std::errc::result_out_of_range) n = text[0] == '-' ? LLONG_MIN : LLONG_MAX;
    if (const std::string refusal = SavedKeys::Refusal(set.key, n); !refusal.empty())
        throw std::invalid_argument("prefs --set \"" + arg + "\": " + refusal);
    set.value = static_cast<int>(n);
    return set;
}

}  // namespace

int RunPrefs(const std::string& dataDir, bool json, const std::vector<std::string>& sets) {
    const std::string dir = dataDir.empty() ? DefaultDataDir() : dataDir;
    if (!sets.empty()) {
        std::vector<PrefSet> parsed;
        for (const std::string& arg : sets) parsed.push_back(ParsePrefSet(arg));   // all checked before any is written
        fs::create_directories(dir);
        engine::PlayerPrefs::Open(dir);
        for (const PrefSet& set : parsed) {
            if (std::holds_alternative<int>(set.value)) {
                engine::PlayerPrefs::SetInt(set.key, std::get<int>(set.value));
                if (!json) std::printf("set %s = %d\n", set.key.c_str(), std::get<int>(set.value));
            } else {
                engine::PlayerPrefs::SetString(set.key, std::get<std::string>(set.value));
                if (!json) std::printf("set %s = \"%s\"\n", set.key.c_str(), std::get<std::string>(set.value).c_str());
            }
        }
        const bool refused = engine::PlayerPrefs::UnsavedCount() > 0;   // the warning above says why
        engine::PlayerPrefs::Close();
        if (refused) {
            std::fprintf(stderr, "wildlane prefs: the store at %s refused the values; nothing was set\n", dir.c_str());
            return 1;
        }
        if (!json) return 0;
    }
    if (!fs::is_directory(dir)) {
        std::fprintf(stderr, "wildlane prefs: no data directory %s\n", dir.c_str());
        return 1;
    }
    if (!fs::exists(dir + "/prefs.sqlite3")) {
        if (json) std::puts("{}");
        return 0;
    }
    engine::PlayerPrefs::Open(dir);
    const auto all = engine::PlayerPrefs::All();
    if (json) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (auto& [key, value] : all) {
            if (std::holds_alternative<int>(value)) out[key] = std::get<int>(value);
            else out[key] = std::get<std::string>(value);
        }
        std::puts(out.dump(2).c_str());
    } else {
        for (auto& [key, value] : all) {
            if (std::holds_alternative<int>(value)) std::printf("%s = %d\n", key.c_str(), std::get<int>(value));
            else std::printf("%s = \"%s\"\n", key.c_str(), std::get<std::string>(value).c_str());
        }
    }
    engine::PlayerPrefs::Close();
    return 0;
}

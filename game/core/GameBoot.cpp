/*
 * Starts the game, runs its frame loop and turns the outcome into an exit code; it can also print
 * the saved preferences without starting the engine. Settings are settled first because the log,
 * the platform and the engine all take the data directory from them. The display, engine, script
 * commands and scenes then follow in that order, and each step relies on the ones before it. The
 * loop ends when a script stops, a quit is requested or the time limit is reached.
 */
#include "core/GameBoot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "controls/ScriptHooks.h"
#include "core/GameDisplay.h"
#include "core/GameSettings.h"
#include "core/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiControls.h"
#include "pets/PetScriptHooks.h"
#include "scenes/GameScenes.h"
#include "services/platform/Services.h"

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset. With no XDG_DATA_HOME and HOME=/home/u the
// result is /home/u/.local/share/wildlane; with neither, it is a directory relative to the working
// directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wildlane";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wildlane";
    return "wildlane-data";
}

namespace {

// Reads the settings file into the current settings; unknown keys are reported, not ignored.
void LoadSettingsFile(const std::string& path, GameSettings& s) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read settings file " + path);
    // With exceptions turned off, bad JSON comes back as a discarded value, so the check below has
    // to come before any use of j.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error(path + ": not a JSON object");
    for (auto& [key, value] : j.items()) {
        auto str = [&](std::string& field) {
            if (!value.is_string()) throw std::runtime_error(path + ": " + key + ": expected a string");
            field = value.get<std::string>();
        };
        auto flag = [&](bool& field) {
            if (!value.is_boolean()) throw std::runtime_error(path + ": " + key + ": expected true or false");
            field = value.get<bool>();
        };
        // Settings are applied as their keys are met, and keys absent from the file leave their
        // fields as they were. A throw part way keeps the fields already set.
        if (key == "dataDir") str(s.dataDir);
        else if (key == "remoteConfigUrl") str(s.remoteConfigUrl);
        else if (key == "remoteConfigFile") str(s.remoteConfigFile);
        else if (key == "analyticsUploadUrl") str(s.analyticsUploadUrl);
        else if (key == "storeUrl") str(s.storeUrl);
        else if (key == "mediationAppKey") str(s.mediationAppKey);
        else if (key == "appOpenUnitId") str(s.appOpenUnitId);
        else if (key == "fontPath") str(s.fontPath);
        else if (key == "consentDebug") flag(s.consentDebug);
        else if (key == "adsAppOpenFill") flag(s.adsAppOpenFill);
        else if (key == "adsInterstitialFill") flag(s.adsInterstitialFill);
        else if (key == "adsRewardedFill") flag(s.adsRewardedFill);
        else if (key == "adsRewardedGrant") flag(s.adsRewardedGrant);
        else if (key == "adsLatencySeconds") {
            if (!value.is_number()) throw std::runtime_error(path + ": " + key + ": expected a number");
            s.adsLatencySeconds = value.get<double>();
        } else {
            throw std::runtime_error(path + ": unknown setting \"" + key + "\"");
        }
    }
}

void RegisterScriptCommands() {
    ScriptRunner::RegisterCommand("tap", [](const std::vector<std::string>& args, std::string& error) {
        const engine::TapResult r = engine::UiControls::Tap(args.at(0));
        if (!r) {
            // The control's own reason is preferred; the general text fills in when the tap failed
            // without giving one.
            error = r.error.empty() ? "cannot tap \"" + args.at(0) + "\"" : r.error;
            return false;
        }
        return true;
    });
    ScriptHooks::Register();
    PetScriptHooks::Register();
}

}  // namespace

// Returns 0 for a normal end, 1 when the script failed while running and 2 when it could not be
// loaded. A bench run returns the display's own code instead.
int RunGame(const BootOptions& options) {
    GameSettings& settings = GameSettings::Current();
    if (!options.settingsFile.empty()) LoadSettingsFile(options.settingsFile, settings);
    // The option beats the settings file, and the default applies when both are empty: "/a" in the
    // file with "/b" as the option gives "/b".
    if (!options.dataDir.empty()) settings.dataDir = options.dataDir;
    if (settings.dataDir.empty()) settings.dataDir = DefaultDataDir();
    // Must come before the log is opened, since the log file lives in this directory.
    fs::create_directories(settings.dataDir);
    engine::Log::SetFile(settings.dataDir + "/wildlane.log");

    // The screen exists before the engine's first frame and outlives the engine (declared first).
    GameDisplay display(options);
    engine::EngineConfig config;
    config.headless = options.headless;   // the fixed 1/60 s clock headless, the system clock in a window
    config.dataDir = settings.dataDir;
    config.seed = options.seed;
    config.platform = display.MakePlatform(settings.dataDir);
    // The config is moved away here, so later code reads options and settings instead.
    engine::Engine engine(std::move(config));
    display.Attach(engine, settings.fontPath);
    QuillmoorSDK::Services::Reset();
    RegisterScriptCommands();
    // Registered here because it needs this run's display and engine. Both are captured by
    // reference, so the command must not run after this function returns.
    ScriptRunner::RegisterCommand("screenshot", [&](const std::vector<std::string>& args, std::string& error) {
        if (args.size() != 1) {
            error = "expected \"screenshot FILE\" (one PNG path)";
            return false;
        }
        return display.Screenshot(engine, args[0], error);
    });
    // Loaded once every command is registered, so the script's commands are checked up front.
    ScriptRunner runner;
    if (!options.script.empty()) {
        std::string error;
        if (!runner.LoadFile(options.script, error)) {
            engine::Log::Error("{}", error);
            return 2;
        }
    }

    GameScenes::RegisterAll();
    engine::Log::Info("Wildlane starting (data in {}, seed {})", settings.dataDir, options.seed);
    engine.Scenes().LoadScene(0);
    // A bench run takes over the frames itself: the script is not stepped and maxSeconds is not
    // applied.
    if (options.benchFrames > 0) return display.RunBench(engine, options.benchFrames);

    const bool scripted = !options.script.empty();
    int exitCode = 0;
    for (;;) {
        engine.Frame();
        display.AfterFrame(engine);
        // The script steps after the frame and the display's work, so it sees what that frame
        // produced. A false result means it has finished or failed, and Failed() tells which.
        if (scripted && !runner.Step()) {
            exitCode = runner.Failed() ? 1 : 0;
            break;
        }
        if (engine.quitRequested) break;
        // Zero or less means no limit. The test follows the frame, so at least one frame runs even
        // with a tiny limit.
        if (options.maxSeconds > 0 && engine::Time::RealtimeSinceStartup() >= options.maxSeconds) break;
    }
    engine::Log::Info("Wildlane stopping after {:.2f} s ({} frames)", engine::Time::RealtimeSinceStartup(), engine::Time::FrameCount());
    return exitCode;
}

int RunPrefs(const std::string& dataDir, bool json) {
    const std::string dir = dataDir.empty() ? DefaultDataDir() : dataDir;
    // With no store file nothing is opened: JSON output is an empty object, plain output is
    // nothing, and the result is still 0.
    if (!fs::exists(dir + "/prefs.sqlite3")) {
        if (json) std::puts("{}");
        return 0;
    }
    engine::PlayerPrefs::Open(dir);
    const auto all = engine::PlayerPrefs::All();
    if (json) {
        // The ordered type keeps the keys in the order All() lists them; the plain json type would
        // sort them by name.
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (auto& [key, value] : all) {
            // A value that is not an int is taken to be a string; std::get throws if a further
            // type is ever stored.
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

// The command-line front: play (windowed or headless), sim, check-content, events, prefs.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <sys/stat.h>

#include "art/AppIcon.h"
#include "boot/GameBoot.h"
#include "core/Strings.h"
#include "engine/assets/Resources.h"
#include "audio/GameSounds.h"
#include "engine/core/Log.h"

namespace {
// Seeds are unsigned: without this check "-1" would be wrapped into 18446744073709551615.
const CLI::Validator WHOLE_NUMBER(
    [](std::string& s) -> std::string {
        // Any 19 digits fit an unsigned 64-bit number, since 9999999999999999999 is below
        // 18446744073709551615, so the length test alone rules out overflow. Leading zeros count
        // towards the 19.
        if (s.empty() || s.size() > 19 || s.find_first_not_of("0123456789") != std::string::npos)
            return "expected a whole number from 0 up, got \"" + s + "\"";
        // To CLI11 an empty string means the value is accepted; any other text is the error shown
        // to the user.
        return {};
    },
    "N>=0");

// A number within [lo, hi]; unlike CLI::Range it refuses nan and inf (every comparison with nan
// is false, so nan would pass a range check and mean "no limit").
CLI::Validator FiniteRange(double lo, double hi) {
    // The validator outlives this call, so the lambda holds its own copies of the limits and of
    // this text. FiniteRange(0, 10) gives "0..10", which serves both the error message and the
    // help.
    const std::string range = fmt::format("{:g}..{:g}", lo, hi);
    return CLI::Validator(
        [lo, hi, range](std::string& s) -> std::string {
            // strtod, not a float from_chars: the web build's libc++ 13 has none. Leading blanks
            // and hexadecimal, which strtod would take, are refused as from_chars refuses them.
            char* stop = nullptr;
            // For an empty value strtod is skipped and stop remains null. The test below looks at
            // plain first, so the null pointer is never compared with the text.
            const double v = s.empty() ? 0 : std::strtod(s.c_str(), &stop);
            const bool plain = !s.empty() && s.find_first_of(" \t\n\r\f\vxX") == std::string::npos;
            // The whole text must be consumed: "12abc" leaves stop at the "a" and is refused. The
            // finite test catches "inf", "nan" and "1e999", which strtod turns into infinity;
            // "1e3" passes as 1000 where the limits allow it.
            if (!plain || stop != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi)
                return "expected a number within " + range + ", got \"" + s + "\"";
            return {};
        },
        range);
}

// An empty folder name would fall back to the player's own profile without a word.
const CLI::Validator NOT_EMPTY(
    [](std::string& s) -> std::string { return s.empty() ? "expected a folder, got an empty value" : std::string(); }, "DIR");
}  // namespace

// Declares the commands and binds their options to locals, parses once, applies the settings that
// concern the whole process (log levels, asset root), then hands over to one Run function, whose
// result becomes the exit code. An exception from a command ends in exit code 2.
int main(int argc, char** argv) {
    GameSounds::Register();
    // The data directory holds the player's progress, the event outbox and the log: everything
    // this program creates is for this user alone (0700 folders, 0600 files), whatever the umask.
    umask(S_IRWXG | S_IRWXO);
    CLI::App app{"Wildlane: a racing game of animals and terrain.\nWithout a command, runs `play`."};
    // Having no command is allowed and ends in RunGame with default options. The flags of play
    // belong to its subcommand, so `--headless` needs the word play before it.
    app.require_subcommand(0, 1);
    app.fallthrough();   // -v and --version also after the command: `wildlane play -v`
    app.set_version_flag("--version", std::string("wildlane ") + WILDLANE_VERSION);
    int verbosity = 0;
    // An integer flag counts its occurrences, so -v leaves 1 and -vv leaves 2.
    app.add_flag("-v,--verbose", verbosity, "the console shows information too (-v) or debug lines (-vv); default: warnings and errors");

    // CLI11 keeps references to the fields bound below and writes them during the parse, so this
    // object, like the other option locals, has to live until then.
    BootOptions play;
    std::string settingsFile;
    // Another asset folder for play, sim and check-content (the same as WILDLANE_ASSETS, which
    // the flag overrides): a copy of assets/ being edited, or a mod's content.
    std::string assetsDir;
    // The three commands that call this share one assetsDir. That is unambiguous because a run
    // accepts at most one command.
    auto addAssets = [&](CLI::App* cmd) {
        cmd->add_option("--assets", assetsDir, "the asset folder to use (default: $WILDLANE_ASSETS, else the game's assets/)")
            ->check(CLI::ExistingDirectory);
    };
    auto addCommon = [&](CLI::App* cmd, BootOptions& o) {
        cmd->add_option("--data-dir", o.dataDir, "where saved data, logs and outboxes live (default " + DefaultDataDir() + ")")
            ->check(NOT_EMPTY);
        cmd->add_option("--settings", o.settingsFile, "a JSON settings file (services, ads, font)");
    };

    CLI::App* playCmd = app.add_subcommand("play", "run the game (a window, or --headless)");
    addCommon(playCmd, play);
    addAssets(playCmd);
    playCmd->add_flag("--headless", play.headless, "no window; a fixed 1/60 s clock, as fast as the machine allows");
    playCmd->add_flag("--fullscreen", play.fullscreen, "the window covers the screen (F11 switches; remembered with the window's place)");
    // Each command passes its own target string. The check runs during the parse, so an unknown
    // language stops the program before a command starts.
    auto addLang = [](CLI::App* cmd, std::string& lang, const std::string& what) {
        cmd->add_option("--lang", lang, what)->check([](const std::string& value) -> std::string {
            return Strings::IsLanguage(value) ? std::string() : "unknown language \"" + value + "\" (expected one of " + Strings::LanguageList() + ")";
        });
    };
    addLang(playCmd, play.lang, "the language: zh or en, kept as the player's choice (default: the saved choice; a window's first launch follows the system's locale, else zh)");
    playCmd->add_flag("--dev", play.dev, "developer controls on screen (the level jump on the start panel)");
    playCmd->add_flag("--render", play.render, "headless: render every frame offscreen (needed for screenshots)");
    // capture_default_str shows the field's present value in the help, so the default is stated in
    // BootOptions alone; the sim options below set theirs with default_val instead.
    playCmd->add_option("--seed", play.seed, "random seed (same seed and script, same run)")->check(WHOLE_NUMBER)->capture_default_str();
    playCmd->add_option("--max-seconds", play.maxSeconds, "stop after this many seconds of the run's clock (exit 0; default 0: no limit)")
        ->check(FiniteRange(0, 604800));   // up to a week
    playCmd->add_option("--script", play.script, "headless script: wait, tap, wait-for, autopilot, screenshot, quit");
    playCmd->add_option("--audio-out", play.audioOut, "record the run's mixed sound into this WAV file (16-bit stereo, 44.1 kHz; headless too)");
    playCmd->add_option("--bench-frames", play.benchFrames, "with --render: race this many frames and print frame-time percentiles")
        ->check(CLI::Range(1, 10000000));
    playCmd->add_flag("--bench-zoo", play.benchZoo, "with --bench-frames: measure the zoo's frames instead of a race's (the zoo must be open)");
    playCmd->add_option("--render-scale", play.renderScale, "the 3D view's scale: auto, or 0.25..1 (default: auto in a window, 1 offscreen)")
        ->check([](const std::string& value) -> std::string {
            // The option keeps the text as typed. Parsing it here serves only to get a verdict and
            // an error message while the command line is still being read.
            std::string error;
            return ParseRenderScale(value, nullptr, error) ? std::string() : error;
        });
    playCmd->add_option("--width", play.width, "window or offscreen width in pixels (default 540, or the window's last size; 720 with --bench-frames)")
        ->check(CLI::Range(16, 8192));
    playCmd->add_option("--height", play.height, "window or offscreen height in pixels (default 960, or the window's last size; 1280 with --bench-frames)")
        ->check(CLI::Range(16, 8192));

    SimOptions sim;
    CLI::App* simCmd = app.add_subcommand("sim", "headless races with an autopilot player; prints results");
    addAssets(simCmd);
    simCmd->add_option("--levels", sim.levels, "levels to race, e.g. 1-60 or 3,5,9")->default_val("1-60");
    simCmd->add_option("--seed", sim.seed, "random seed")->default_val(1)->check(WHOLE_NUMBER);
    simCmd->add_option("--seeds", sim.seeds, "race each level with seeds seed..seed+N-1")->default_val(1)->check(CLI::Range(1, 1000));
    simCmd->add_option("--reaction", sim.reaction, "autopilot reaction time in seconds")->default_val(0.3)->check(FiniteRange(0, 10));
    simCmd->add_flag("--no-switch", sim.noSwitch, "the player never switches animal");
    simCmd->add_flag("--json", sim.json, "print JSON");
    simCmd->add_option("--jobs", sim.jobs, "worker processes to spread the races over (default: one per core, at most one per race; 1: one process)")
        ->check(CLI::Range(1, 1024));
    simCmd->add_flag("--animals-table", sim.animalsTable, "time of every animal over every terrain kind");
    addLang(simCmd, sim.lang, "the language of the racers' names: zh or en (default zh)");
    // This folder has to exist already, whereas play, events and prefs only require a name that is
    // not empty.
    simCmd->add_option("--data-dir", sim.dataDir, "race with the zoo levels and spirit animal saved in this data directory (only read)")
        ->check(CLI::ExistingDirectory);
    simCmd->add_flag("--curve", sim.curve,
                     "per level the break-even reaction (the player wins half the races), win rates at a few reactions and mean times; "
                     "--seeds races per reaction (default 10 here)");

    // Shared by events and prefs, of which at most one can be given. The check-content command has
    // its own JSON flag.
    std::string dataDir;
    bool json = false;
    CLI::App* checkCmd = app.add_subcommand("check-content", "validate every asset; exit 1 listing the problems");
    addAssets(checkCmd);
    bool checkJson = false;
    checkCmd->add_flag("--json", checkJson, "print the verdict as JSON: ok, root, problems [{asset, file, field, problem}]");
    bool checkRules = false;
    checkCmd->add_flag("--rules", checkRules, "list the level rules (id, field, rule) as a Markdown table, or as JSON with --json; checks nothing");
    CLI::App* eventsCmd = app.add_subcommand("events", "the recorded analytics, attribution and game-analytics events");
    eventsCmd->add_option("--data-dir", dataDir, "data directory (default " + DefaultDataDir() + ")")->check(NOT_EMPTY);
    eventsCmd->add_flag("--json", json, "print JSON");
    CLI::App* prefsCmd = app.add_subcommand("prefs", "the key-value store");
    prefsCmd->add_option("--data-dir", dataDir, "data directory (default " + DefaultDataDir() + ")")->check(NOT_EMPTY);
    prefsCmd->add_flag("--json", json, "print JSON");
    std::vector<std::string> prefSets;
    // Each --set takes exactly one value, and repeats add up: `--set A=1 --set B=x` gives two
    // entries. Without allow_extra_args(false) a vector option would also swallow the plain words
    // that follow it.
    prefsCmd->add_option("--set", prefSets, "write KEY=VALUE first (an integer where VALUE is one, else a string); repeatable")
        ->take_all()
        ->allow_extra_args(false);

    std::string iconDir;
    CLI::App* iconCmd = app.add_subcommand("icon", "write the desktop icon as PNG files in the hicolor layout (used by the build)");
    std::string webIconDir;
    iconCmd->add_option("--out-dir", iconDir, "where <size>x<size>/apps/wildlane.png go");
    iconCmd->add_option("--web-dir", webIconDir, "where the web page's icons go (icon.png, icon-512.png, icon-maskable-512.png)");
    iconCmd->group("");   // not listed in --help: a build step, not a player's command

    // The macro returns from main on a parse error, and also for --help and --version, so nothing
    // below runs in those cases.
    CLI11_PARSE(app, argc, argv);
#ifdef __EMSCRIPTEN__
    // A browser's console is a developer's window, not a player's terminal: it shows everything.
    verbosity = 2;
#endif
    engine::Log::SetConsoleLevel(engine::Log::ConsoleLevelForVerbosity(verbosity));
    // Only -vv changes the log file's level; a single -v affects the console alone.
    if (verbosity >= 2) engine::Log::SetFileLevel(engine::LogLevel::Debug);

    // count sees what was typed, not the default_val of 1. So `--curve --seeds 1` keeps 1, while
    // `--curve` alone gets 10.
    if (sim.curve && simCmd->count("--seeds") == 0) sim.seeds = 10;   // one race per reaction says little
    // Has to come before the commands run, as they may load assets. Without the flag the root is
    // left as it was.
    if (!assetsDir.empty()) engine::Resources::SetRoot(assetsDir);
    try {
        if (*simCmd) return RunSim(sim);
        // --rules takes precedence over the check, and --json then only selects the format of the
        // list.
        if (*checkCmd) return checkRules ? RunContentRules(checkJson) : RunCheckContent(checkJson);
        if (*eventsCmd) return RunEvents(dataDir, json);
        if (*prefsCmd) return RunPrefs(dataDir, json, prefSets);
        if (*iconCmd) {
            // Thrown so that the handler below reports it like any other failure, with exit code
            // 2.
            if (iconDir.empty() && webIconDir.empty()) throw std::invalid_argument("icon: give --out-dir, --web-dir or both");
            // A folder that was not given counts as success. Both results are computed before they
            // are combined, so a failure in the hicolor set does not keep the web icons from being
            // written.
            const bool hicolor = iconDir.empty() || AppIcon::WriteHicolor(iconDir);
            const bool web = webIconDir.empty() || AppIcon::WriteWeb(webIconDir);
            return hicolor && web ? 0 : 1;
        }
        // Reached by `play` and by a command line without a command.
        return RunGame(play);
    } catch (const std::exception& e) {
        // Code 2 sets an exception apart from the 1 that the icon command returns when writing
        // fails.
        std::fprintf(stderr, "wildlane: %s\n", e.what());
        return 2;
    }
}

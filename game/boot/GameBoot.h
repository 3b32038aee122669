// Entry points of the app's commands: boot the engine with the game's scenes and content and run
// it (windowed or headless), and the tools that read the game's data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "controls/AutopilotReaction.h"

struct BootOptions {
    bool headless = false;
    bool render = false;
    std::string dataDir;
    std::string settingsFile;
    uint64_t seed = 1;
    double maxSeconds = 0;   // 0: no limit
    std::string script;
    int benchFrames = 0;
    bool benchZoo = false;   // --bench-zoo: the frames measured are the zoo's, not a race's
    int width = 0, height = 0;
    // The 3D view's render scale: "auto" (lowered and raised with the frame time), a fixed
    // number in 0.25..1, or empty for the default (auto in a window, 1 offscreen).
    std::string renderScale;
    bool fullscreen = false; // the window covers the screen (F11 switches)
    bool dev = false;        // developer controls on screen (GameSettings::devTools)
    std::string lang;        // "zh" or "en" (saved as the player's choice); empty: the saved one (Strings::ChooseAtLaunch)
    std::string audioOut;    // a WAV file the run's mixed sound is recorded into; empty: none
};

struct SimOptions {
    std::string levels = "1-60";
    uint64_t seed = 1;
    int seeds = 1;
    double reaction = AutopilotReaction::DEFAULT_SECONDS;   // the autopilot's, as `autopilot on` in play
    bool noSwitch = false;
    bool json = false;
    bool animalsTable = false;
    std::string lang;        // the language of the names in the table; empty: the default
    // Worker processes the races are spread over (forked after the boot); 1: all in this
    // process; 0: one per usable core, at most one per race.
    int jobs = 0;
    // A player's data directory: its zoo levels ("Level_<ANIMAL>") and spirit animal
    // ("CurrentPet", kept active for every race) are copied into each race's fresh store; the
    // folder's store is only read. Empty: a new player (zoo level 0, no spirit animal).
    std::string dataDir;
    // The difficulty curve instead of a table: per level the break-even reaction, the win rates
    // at a few reactions and the mean times (SimCurve.h).
    bool curve = false;
};

// Reads a --render-scale value: "auto" sets *scale to 0 (adaptive), a number in 0.25..1 sets it
// to that number. False with `error` naming the value otherwise. `scale` may be nullptr.
bool ParseRenderScale(const std::string& text, float* scale, std::string& error);

int RunGame(const BootOptions& options);
int RunSim(const SimOptions& options);
// Validates every asset; prints "file: field: problem" lines (or, with `json`, one JSON verdict
// naming asset, file, field and problem of each) and answers 1 when there are problems.
int RunCheckContent(bool json = false);
// `wildlane check-content --rules`: the level rules, a Markdown table (JSON rows with `json`).
int RunContentRules(bool json = false);
int RunEvents(const std::string& dataDir, bool json);
// Shows the key-value store; with `sets` ("KEY=VALUE", an integer where VALUE is a whole number,
// else a string) writes them first. A malformed one (no '=', empty key), a number outside the
// key's range (core/SavedKeys.h; 32 bits for other keys) or a text for a ranged key throws
// std::invalid_argument naming it, before anything is written.
int RunPrefs(const std::string& dataDir, bool json, const std::vector<std::string>& sets = {});
// The default data directory: $XDG_DATA_HOME/wildlane or ~/.local/share/wildlane.
std::string DefaultDataDir();

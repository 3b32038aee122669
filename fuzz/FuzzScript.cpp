// Any text through the headless script parser, with the game's commands and conditions
// registered (their argument checks run at load time).
#include <string>

#include "FuzzGame.h"
#include "FuzzTarget.h"
#include "boot/ScriptHooks.h"
#include "boot/ScriptRunner.h"

WILDLANE_FUZZ_TARGET(script) {
    static const bool registered = [] {
        FuzzGame();
        ScriptHooks::Register();
        return true;
    }();
    (void)registered;
    ScriptRunner runner;
    std::string error;
    (void)runner.Load(std::string(FuzzText(data, size)), error);
    return 0;
}

/*
 * Adds two words to the script runner: a command that sets the engine's focus state and a
 * condition that compares the pet timer with a number. The command reports bad arguments through
 * its error string and a false result, while the condition throws.
 */
#include "pets/PetScriptHooks.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "pets/PetTimeController.h"

namespace PetScriptHooks {

void Register() {
    ScriptRunner::RegisterCommand("focus", [](const std::vector<std::string>& args, std::string& error) {
        if (args.size() != 1 || (args[0] != "lost" && args[0] != "gained")) {
            error = "expected \"focus lost\" or \"focus gained\"";
            return false;
        }
        engine::Engine::Get().SetFocus(args[0] == "gained");
        return true;
    });
    ScriptRunner::RegisterCondition("pet-time", [](const std::vector<std::string>& args) {
        if (args.size() != 1) throw std::runtime_error("expected \"pet-time N\"");
        int n = 0;
        const auto [end, ec] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), n);
        // from_chars stops at the first character it cannot use, so 12x yields 12 but is refused
        // because end falls short.
        if (ec != std::errc() || end != args[0].data() + args[0].size()) throw std::runtime_error("pet-time: \"" + args[0] + "\" is not a number");
        PetTimeController* timer = PetTimeController::Instance();
        // Without a timer the condition is false, even for 0.
        return timer && timer->PetTime() == n;
    });
}

}  // namespace PetScriptHooks

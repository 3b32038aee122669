/*
 * Adds one command and one condition to ScriptRunner's shared registries. Register has to run
 * before a script that uses them is loaded, because loading rejects unknown names.
 */
#include "boot/PetScriptHooks.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "boot/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "pets/PetTimeController.h"

namespace PetScriptHooks {

void Register() {
    ScriptRunner::RegisterCommand("focus", ScriptArgs::OneOf({"lost", "gained"}, "focus lost|gained"), [](const std::vector<std::string>& args, std::string&) {
        engine::Engine::Get().SetFocus(args[0] == "gained");
        return true;
    });
    ScriptRunner::RegisterCondition("pet-time", 1, ScriptArgs::Integer("pet-time N"), [](const std::vector<std::string>& args) {
        int n = 0;
        const auto [end, ec] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), n);
        // The whole word must be consumed, so "12x" throws, which ScriptRunner turns into a failed
        // script.
        if (ec != std::errc() || end != args[0].data() + args[0].size()) throw std::runtime_error("pet-time: \"" + args[0] + "\" is not a number");
        PetTimeController* timer = PetTimeController::Instance();
        // Without a controller the condition is simply false, so a wait-for keeps polling.
        return timer && timer->PetTime() == n;
    });
}

}  // namespace PetScriptHooks

// The spirit animals' script hooks for headless runs (docs/controls.md): the command
// `focus lost|gained` (the window's focus events, as the platform raises them) and the condition
// `pet-time N` (the spirit timer shows N seconds).
#pragma once

namespace PetScriptHooks {
void Register();
}

// The game's script conditions and commands for headless runs (see docs/controls.md):
// conditions startable, racing, finished, popup NAME, level N, visible NAME;
// commands autopilot on|off, screenshot FILE.
#pragma once

namespace ScriptHooks {
void Register();
}

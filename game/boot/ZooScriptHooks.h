// The zoo's script conditions and commands for headless runs (see docs/controls.md):
//   wait-for scene main|zoo      that scene is up (loaded, uncovered)
//   wait-for enclosure ANIMAL    the walker stands in that animal's enclosure and its panel is open
//   joystick X Y SECONDS         a finger presses the joystick, drags it toward (X, Y) (x right,
//                                y forward), holds SECONDS and lifts
//   walk-to ANIMAL               steers the joystick until the walker is in that enclosure (20 s)
#pragma once

namespace ZooScriptHooks {
void Register();
}

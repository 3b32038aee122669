// The overlay every scene has: a screen canvas with its UI manager, the popup and toast layers,
// the coin counter, and the splash cover on top (covering at creation).
#pragma once

class UIManager;
class FocusPause;

namespace SceneUi {
UIManager* Build();
// The scene's sound manager (effects and music sources), unless the scene has one already.
void BuildSfx();
// The "paused" cover shown while the app is in the background (once per run: it survives scene loads).
FocusPause* BuildFocusPause();
}

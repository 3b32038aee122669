// The overlay every scene has: a screen canvas with its UI manager, the popup and toast layers,
// the coin counter, and the splash cover on top (covering at creation).
#pragma once
#include <string>
#include <vector>

class UIManager;
class FocusPause;

namespace SceneUi {
UIManager* Build();
// The scene's sound manager (effects and music sources), unless the scene has one already.
void BuildSfx();
// The "paused" cover shown while the app is in the background (once per run: it survives scene loads).
FocusPause* BuildFocusPause();
// The pictures the launch cover shows on the first frame (its first look and the loading pill).
std::vector<std::string> LaunchPictures();
// Starts drawing those pictures on threads of their own, for a run that draws frames: the
// window, the GL context and the engine come up meanwhile. Nothing where threads cannot start.
void DrawLaunchPicturesAhead();
}

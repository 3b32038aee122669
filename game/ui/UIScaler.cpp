/*
 * Sets which reference side the canvas keeps, from the screen size at the time of the call, then
 * refreshes it.
 */
#include "ui/UIScaler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

void UIScaler::CheckResolution() {
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    const glm::ivec2 screen = engine::Engine::Get().GetPlatform().ScreenSize();
    // 1920 / 1080 is about 1.78 and keeps the width; 2048 / 1536 is about 1.33 and keeps the
    // height.
    const double ratio = static_cast<double>(screen.y) / static_cast<double>(screen.x);
    canvas->matchWidthOrHeight = ratio <= 1.7 ? 1.0f : 0.0f;   // 1 keeps the height, 0 the width
    canvas->Refresh();
}

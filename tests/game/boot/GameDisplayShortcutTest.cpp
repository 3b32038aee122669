// Keyboard and game-controller shortcuts of the play run: keys tap the controls they stand for through the real
// pointer path (so a cover over a control takes the tap), and keys without a visible control do
// nothing.
#include <gtest/gtest.h>

#include "boot/GameBoot.h"
#include "boot/GameDisplay.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

engine::Button* MakeButton(engine::Transform* canvas, const std::string& name, glm::vec2 position, int& clicks) {
    auto* go = engine::GameObject::Create(name, canvas, true);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->sizeDelta = {200, 200};
    rt->anchoredPosition = position;
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    button->OnClick.Subscribe(button, [&clicks] { ++clicks; });
    return button;
}

TEST(GameDisplayShortcutTest, KeysTapTheirControls) {
    BootOptions options;
    options.headless = true;
    GameDisplay display(options);
    EXPECT_FALSE(display.Renders());
    engine::EngineConfig config;
    config.platform = display.MakePlatform("");
    engine::Engine engine(std::move(config));
    auto* canvasGo = engine::GameObject::Create("Canvas", nullptr, true);
    canvasGo->AddComponent<engine::Canvas>();
    int start = 0, animal0 = 0, animal2 = 0, close = 0;
    MakeButton(canvasGo->transform(), "BtnStart", {0, -600}, start);
    MakeButton(canvasGo->transform(), "BtnAnimal0", {-300, -300}, animal0);
    MakeButton(canvasGo->transform(), "BtnAnimal2", {300, -300}, animal2);
    engine::Button* closeButton = MakeButton(canvasGo->transform(), "BtnClose", {0, 600}, close);

    struct Row {
        const char* key;
        int* counter;
    };
    const Row rows[] = {{"Space", &start}, {"1", &animal0}, {"3", &animal2}, {"Escape", &close},
                        // a game controller: A starts, B closes, X / Leftshoulder / Rightshoulder pick animals
                        {"Pad A", &start}, {"Pad B", &close}, {"Pad X", &animal0}, {"Pad Leftshoulder", &animal0}, {"Pad Rightshoulder", &animal2}};
    for (const Row& r : rows) {
        const int before = *r.counter;
        engine.GetInput().QueueKey({r.key, true});
        for (int i = 0; i < 4; ++i) {
            engine.Frame();
            display.AfterFrame(engine);
        }
        EXPECT_EQ(*r.counter, before + 1) << r.key;
    }
    // "2" has no control on this screen; a hidden close button is not tapped either.
    closeButton->gameObject()->SetActive(false);
    engine.GetInput().QueueKey({"2", true});
    engine.GetInput().QueueKey({"Escape", true});
    for (int i = 0; i < 4; ++i) {
        engine.Frame();
        display.AfterFrame(engine);
    }
    EXPECT_EQ(start + animal0 + animal2 + close, 9);
}

}  // namespace

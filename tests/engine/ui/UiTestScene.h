// Shared set-up for the UI tests: a real engine with a headless 1080 x 1920 screen, one screen
// canvas at the reference resolution (one canvas unit = one pixel, canvas origin at the screen
// centre), builders for images and buttons, and pointer input stepped through real frames.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiControls.h"

namespace uitest {

using namespace engine;

class UiTest : public ::testing::Test {
protected:
    Engine engine;
    Canvas* canvas = nullptr;

    void SetUp() override { canvas = MakeCanvas("Canvas"); }

    HeadlessPlatform& Platform() { return dynamic_cast<HeadlessPlatform&>(engine.GetPlatform()); }

    Canvas* MakeCanvas(const std::string& name, int sortOrder = 0) {
        auto* go = GameObject::Create(name, nullptr, true);
        auto* c = go->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        c->Refresh();
        return c;
    }

    static RectTransform* Rect(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }
    static RectTransform* Rect(Component* c) { return Rect(c->gameObject()); }

    // A rectangle centred at `center` (parent's centre-anchored space) of `size`, with an Image.
    Image* MakeImage(Transform* parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
        auto* go = GameObject::Create(name, parent ? parent : canvas->transform(), true);
        Rect(go)->anchoredPosition = center;
        Rect(go)->sizeDelta = size;
        return go->AddComponent<Image>();
    }

    Button* MakeButton(Transform* parent, const std::string& name, glm::vec2 center, glm::vec2 size, int* clicks) {
        Image* image = MakeImage(parent, name, center, size);
        auto* button = image->gameObject()->AddComponent<Button>();
        button->targetGraphic = image;
        if (clicks) button->OnClick.Subscribe(this, [clicks] { ++*clicks; });
        return button;
    }

    // Screen pixels (top-left origin) of a point in canvas units (centre origin, y up).
    static glm::vec2 Screen(glm::vec2 canvasPoint) { return {540.0f + canvasPoint.x, 960.0f - canvasPoint.y}; }

    void Pointer(PointerPhase phase, glm::vec2 screen) {
        engine.GetInput().QueuePointer({phase, screen, 0});
        engine.Frame();
    }
    void Down(glm::vec2 screen) { Pointer(PointerPhase::Down, screen); }
    void MoveTo(glm::vec2 screen) { Pointer(PointerPhase::Move, screen); }
    void Up(glm::vec2 screen) { Pointer(PointerPhase::Up, screen); }
    void Click(glm::vec2 screen) { Down(screen); Up(screen); }
};

}  // namespace uitest

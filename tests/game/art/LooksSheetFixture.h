// The fixture of the offscreen look pictures: an engine with a GL ES offscreen context (the test
// is skipped without one), a sun, a camera helper, animated figures, and a frame rendered to a PNG
// under $WILDLANE_LOOKS_DIR (default /tmp) with a count of the grid cells that show something
// other than sky.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "art/AnimalMeshes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"

class LooksSheet : public ::testing::Test {
protected:
    static constexpr int W = 1024, H = 768;
    void SetUp() override {
        setenv("EGL_PLATFORM", "surfaceless", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine = std::make_unique<engine::Engine>();
        try {
            context = engine::GraphicsContext::CreateOffscreen(W, H);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GL ES 3.0 offscreen context on this machine: " << e.what();
        }
        auto* sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
        sun->transform()->SetForward(glm::normalize(glm::vec3(0.4f, -0.8f, 0.5f)));
    }
    void TearDown() override {
        engine.reset();
        context.reset();
    }

    engine::Camera* MakeCamera(const glm::vec3& position, const glm::vec3& target, float fov) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(position);
        go->transform()->SetForward(glm::normalize(target - position));
        auto* camera = go->AddComponent<engine::Camera>();
        camera->fieldOfView = fov;
        camera->fog = false;
        return camera;
    }

    static std::string OutPath(const std::string& file) {
        const char* dir = std::getenv("WILDLANE_LOOKS_DIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/" + file;
    }

    // Renders a frame, saves it, and answers how many cells of a cols x rows grid differ from
    // the sky at their centre.
    int RenderAndCount(const std::string& file, int cols, int rows) {
        engine->Frame();
        context->SavePng(OutPath(file));
        const auto px = context->ReadPixels();
        auto at = [&](int x, int y) {
            const size_t i = (static_cast<size_t>(y) * W + x) * 4;
            return glm::ivec3(px[i], px[i + 1], px[i + 2]);
        };
        int drawn = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const int cx = (c * 2 + 1) * W / (cols * 2), cy = (r * 2 + 1) * H / (rows * 2);
                // Sky is blue-dominant; a figure in a cell shows somewhere near its middle.
                bool found = false;
                for (int dy = -H / (rows * 3); dy <= H / (rows * 3) && !found; dy += 4)
                    for (int dx = -W / (cols * 3); dx <= W / (cols * 3) && !found; dx += 4) {
                        const glm::ivec3 p = at(cx + dx, cy + dy);
                        found = !(p.b > p.r + 20 && p.b > 150);
                    }
                drawn += found;
            }
        return drawn;
    }

    engine::GameObject* Figure(const std::string& name, int level, const glm::vec3& at, const char* state) {
        auto* go = engine::GameObject::Create(name);
        auto* animator = go->AddComponent<engine::Animator>();
        for (const char* s : {"Idle", "Run", "Celeb", "Climb", "Swim"}) animator->AddState(s);
        const auto model = AnimalMeshes::Build(name, level);
        AnimalMeshes::Attach(go, model, animator);
        animator->Play(state);
        go->transform()->SetPosition(at);
        return go;
    }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::GraphicsContext> context;
};


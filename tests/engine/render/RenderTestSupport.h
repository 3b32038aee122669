// Shared set-up for the render tests: an engine with an offscreen GL ES context (skipped with the
// reason when this machine has no usable GL), pixel look-ups and a scene builder.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace rendertest {

// Headless GL: Mesa's surfaceless EGL platform, SDL's offscreen video driver.
inline void UseHeadlessGraphics() {
    setenv("EGL_PLATFORM", "surfaceless", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// An offscreen GL ES context on headless graphics, or null with the reason in `why` (the caller
// skips its test with it: GTEST_SKIP has to stand in the test itself).
inline std::unique_ptr<engine::GraphicsContext> TryOffscreen(int w, int h, std::string& why) {
    UseHeadlessGraphics();
    try {
        return engine::GraphicsContext::CreateOffscreen(w, h);
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

class OffscreenTest : public ::testing::Test {
protected:
    int width = 96, height = 96;

    void SetUp() override {
        UseHeadlessGraphics();
        engine = std::make_unique<engine::Engine>();
        try {
            context = engine::GraphicsContext::CreateOffscreen(width, height);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GL ES 3.0 offscreen context on this machine: " << e.what();
        }
    }
    void TearDown() override {
        engine.reset();
        context.reset();
    }

    // A camera at `position` looking along +z, background a solid colour, no fog.
    engine::Camera* MakeCamera(glm::vec3 position = {0, 0, -5}, float fov = 60) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(position);
        auto* camera = go->AddComponent<engine::Camera>();
        camera->fieldOfView = fov;
        camera->skyGradient = false;
        camera->clearColor = {0, 0, 0, 1};
        camera->fog = false;
        return camera;
    }

    engine::MeshRenderer* MakeMesh(const std::string& name, engine::Mesh mesh, std::shared_ptr<engine::Material> material,
                                   glm::vec3 position = {0, 0, 0}) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->material = std::move(material);
        return r;
    }

    static std::shared_ptr<engine::Material> MakeMaterial(const std::string& shader, glm::vec4 color) {
        auto m = std::make_shared<engine::Material>(shader);
        m->name = shader;
        m->color = color;
        return m;
    }

    // Renders one frame and reads it back.
    std::vector<uint8_t> RenderFrame() {
        engine->Frame();
        return context->ReadPixels();
    }

    glm::ivec4 At(const std::vector<uint8_t>& px, int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    // Average colour of a rectangle given in fractions of the frame (x0, y0, x1, y1; top-left origin).
    glm::vec4 Average(const std::vector<uint8_t>& px, glm::vec4 region) const {
        glm::vec4 sum{0};
        int n = 0;
        for (int y = static_cast<int>(region.y * height); y < static_cast<int>(region.w * height); ++y)
            for (int x = static_cast<int>(region.x * width); x < static_cast<int>(region.z * width); ++x, ++n)
                sum += glm::vec4(At(px, x, y));
        return n ? sum / static_cast<float>(n) : sum;
    }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::GraphicsContext> context;
};

}  // namespace rendertest

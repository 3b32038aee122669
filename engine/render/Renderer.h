// Draws the scene every frame (OnRender) from the main Camera into the current GraphicsContext:
// the opaque queues (by queue, sorting order, then front to back, writing depth) over the clear
// colour, then the sky gradient on the far plane where they left the screen uncovered, then the
// transparent queues blended back to front. Meshes are lit by
// one directional Light plus ambient, with the camera's linear fog (both worked out per vertex). Materials pick their program by
// Material::shader; an unknown name is reported once and drawn with "Lit".
// Live particle systems are drawn as camera-facing quads with their ParticleRenderer's material
// (or a soft blob). Screenshots requested during a frame are written at its end, before the frame is presented.
// Meshes below the target of an enabled UiModelView are left out of the scene pass: the canvas
// pass draws them inside that view's rectangle (DrawObjects).
// The 3D view is drawn at Scaling().Scale() of the drawable's size (into a smaller target that is
// then stretched over the screen) while the UI pass draws at full size; the scale is fixed at 1
// unless someone makes it adaptive, in which case each drawn frame's whole time (from one
// presented frame to the next) feeds it.
// Without a GraphicsContext (headless runs) the renderer keeps its lists but never touches GL.
// Faces are front-facing when their triangles wind counter-clockwise by the right-hand rule about
// the outward normal; the left-handed view shows them clockwise on screen, hence glFrontFace(GL_CW).
#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/render/FrameTimings.h"
#include "engine/render/ParticleBatcher.h"
#include "engine/render/RenderScale.h"

namespace engine {

class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class GraphicsContext;
class Transform;
class UiModelView;

class Renderer : public Subsystem {
public:
    int Order() const override { return 100; }   // after camera rigs (LateUpdate) and before UI drawing (200)
    void OnRender() override;
    void OnEndOfFrame() override;

    // Registration by the components while they are enabled.
    void Add(MeshRenderer* renderer);
    void Remove(MeshRenderer* renderer);
    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(Light* light);
    void Remove(Light* light);
    void Add(UiModelView* view);
    void Remove(UiModelView* view);

    Camera* MainCamera() const;
    Light* MainLight() const;

    // Geometry drawn with the scene in this frame only (particles, effects): submit before OnRender.
    void Submit(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const glm::mat4& model, int queue = -1,
                int sortingOrder = 0);
    // Draws the active, visible meshes below `root` (root included) into the bound target with
    // depth testing, opaque then transparent, each in `root`'s local space (its own pose left out):
    // `view` and `projection` map that space to the viewport set by the caller. Lit by the main
    // light and ambient, no fog. The caller clears depth where it wants and restores its own state.
    void DrawObjects(GraphicsContext& context, Transform* root, const glm::mat4& view, const glm::mat4& projection);
    // Saves the next rendered frame as a PNG at the end of this frame (no-op without a context).
    void RequestScreenshot(std::string path);
    // Requested screenshots that could not be written (each logged as an error).
    int ScreenshotFailures() const { return _screenshotFailures; }

    glm::vec3 ambientColor{0.50f, 0.53f, 0.60f};
    glm::vec3 defaultLightDirection{0.35f, -0.8f, 0.45f};   // used when no Light is enabled

    const FrameTimings& Timings() const { return _timings; }
    FrameTimings& Timings() { return _timings; }
    int DrawCalls() const { return _drawCalls; }      // meshes drawn in the last rendered frame
    long Triangles() const { return _triangles; }     // triangles of every draw in that frame (meshes, sky, stretch)
    int Culled() const { return _culled; }            // meshes outside the view or beyond their draw distance in that frame
    long FramesRendered() const { return _framesRendered; }
    RenderScale& Scaling() { return _scale; }
    const RenderScale& Scaling() const { return _scale; }
    // The 3D view's size in pixels in the last rendered frame.
    glm::ivec2 SceneSize() const { return _sceneSize; }

private:
    struct DrawItem {
        std::shared_ptr<Mesh> mesh;
        const Material* material;
        glm::mat4 model;
        int queue;
        int order;
        float distance;   // from the camera to the bounds centre, metres
    };
    struct Fog {
        glm::vec3 color{1.0f};
        glm::vec2 range{0.0f};   // start, end in metres; 0, 0 = none
    };
    void CollectItems(const glm::mat4& viewProj, const Camera& camera, std::vector<DrawItem>& items);
    void DrawScene(GraphicsContext& context, Camera& camera, glm::ivec2 screen);   // screen: pixels giving the aspect
    // Stretches a texture over the whole bound target (the 3D view drawn below full size).
    static void Upscale(GraphicsContext& context, unsigned texture);
    static void SortItems(std::vector<DrawItem>& items, std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent);
    void DrawItems(GraphicsContext& context, const std::vector<DrawItem>& items, const glm::mat4& viewProj,
                   const glm::vec3& cameraPos, const Fog& fog);

    std::vector<MeshRenderer*> _renderers;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    std::vector<UiModelView*> _uiViews;
    struct Submitted {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        glm::mat4 model;
        int queue;
        int order;
    };
    std::vector<Submitted> _submitted;
    std::vector<std::string> _screenshots;
    int _screenshotFailures = 0;
    std::vector<std::string> _unknownShaders;   // reported once each
    ParticleBatcher _particles;
    FrameTimings _timings;
    std::chrono::steady_clock::time_point _frameStart;
    std::chrono::steady_clock::time_point _lastPresented{};
    RenderScale _scale;
    glm::ivec2 _sceneSize{0};
    bool _renderedThisFrame = false;
    int _drawCalls = 0;
    long _triangles = 0;
    int _culled = 0;
    long _framesRendered = 0;
};

}  // namespace engine

// The scene pass. Per-frame uniforms are written once per program per frame; material properties
// on every draw (a program is shared by many materials). A draw that fails (a mesh with bad data,
// a shader that does not compile) is logged once and skipped so one bad asset cannot blank the frame.
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuCache.h"
#include "engine/render/GpuFrameTimer.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SkyGrid.h"
#include "engine/ui/UiModelView.h"

namespace engine {

namespace {

// How often the GPU cache lets go of what is gone or long undrawn (see GpuCache::Sweep).
constexpr long SWEEP_INTERVAL_FRAMES = 120;

// Registering twice keeps one entry. The order of registration is kept, and MainCamera and
// MainLight use it to choose between candidates.
template <class T> void AddUnique(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The six planes of the view volume (normals inwards) from a view-projection matrix.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        // glm indexes by column first, so these gather the matrix's rows, which give clip x, y, z
        // and w when multiplied with a point.
        const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]},
            r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
        // A point is inside when -w <= x <= w, and likewise for y and z. This plane is w + x >= 0
        // and the next w - x >= 0. They are not normalized, since Intersects uses just the sign.
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    // May accept a box near the volume's edges that is outside it yet not wholly behind one plane.
    // That costs a needless draw but never drops a visible mesh.
    bool Intersects(const Bounds& b) const {
        for (const glm::vec4& p : planes) {
            // The box corner farthest along the plane normal.
            const glm::vec3 corner{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
            // If even the farthest corner along the normal is behind the plane, the whole box is.
            if (glm::dot(glm::vec3(p), corner) + p.w < 0) return false;
        }
        return true;
    }
};

std::set<std::string>& ReportedErrors() {
    static std::set<std::string> reported;
    return reported;
}

// Colour, depth and stencil at once: depth and stencil share one packed buffer, and clearing only
// the depth part of it makes a software rasteriser rewrite every pixel under a mask, which cost
// more than a whole clear.
void ClearAll() {
    // glClear obeys the stencil mask, so the mask is opened first. It obeys the depth mask as
    // well, which callers have to turn on beforehand.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void ReportOnce(const std::string& message) {
    // insert reports whether the text is new. A failure repeated every frame is logged once, while
    // a different message still gets through.
    if (ReportedErrors().insert(message).second) Log::Error("render: {}", message);
}

}  // namespace

// The lists hold plain pointers and own nothing, so an object must be removed before it is
// destroyed.
void Renderer::Add(MeshRenderer* r) { AddUnique(_renderers, r); }
void Renderer::Remove(MeshRenderer* r) { std::erase(_renderers, r); }
void Renderer::Add(Camera* c) { AddUnique(_cameras, c); }
void Renderer::Remove(Camera* c) { std::erase(_cameras, c); }
void Renderer::Add(Light* l) { AddUnique(_lights, l); }
void Renderer::Remove(Light* l) { std::erase(_lights, l); }
void Renderer::Add(UiModelView* v) { AddUnique(_uiViews, v); }
void Renderer::Remove(UiModelView* v) { std::erase(_uiViews, v); }

// An active camera tagged MainCamera wins over the others, then the earliest registered active
// one. With none, OnRender clears the target to black.
Camera* Renderer::MainCamera() const {
    for (Camera* c : _cameras)
        if (c->IsActiveAndEnabled() && c->gameObject()->tag == "MainCamera") return c;
    for (Camera* c : _cameras)
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

// The earliest registered active light; with none, DrawItems uses the default direction and white
// light.
Light* Renderer::MainLight() const {
    for (Light* l : _lights)
        if (l->IsActiveAndEnabled()) return l;
    return nullptr;
}

// Queues a mesh for the next OnRender alone, which empties the list, so something that should stay
// visible has to be submitted every frame.
void Renderer::Submit(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const glm::mat4& model, int queue,
                      int sortingOrder) {
    if (!mesh || !material) return;
    // A negative queue means the material's own. It is read before the material is moved from on
    // the next line.
    const int q = queue >= 0 ? queue : material->renderQueue;
    _submitted.push_back({std::move(mesh), std::move(material), model, q, sortingOrder});
}

void Renderer::RequestScreenshot(std::string path) {
    if (!GraphicsContext::Current()) {
        Log::Warning("screenshot '{}' skipped: no graphics context (run with rendering on)", path);
        return;
    }
    // Kept until OnEndOfFrame, when the whole frame has been drawn.
    _screenshots.push_back(std::move(path));
}

void Renderer::OnRender() {
    _renderedThisFrame = false;
    GraphicsContext* context = GraphicsContext::Current();
    if (!context) {
        _submitted.clear();
        return;
    }
    _frameStart = std::chrono::steady_clock::now();
    context->MakeCurrent();
    context->FrameTimer().Begin();
    context->BindTarget();
    _drawCalls = 0;
    _triangles = 0;
    _culled = 0;
    if (Camera* camera = MainCamera()) {
        const glm::ivec2 full = context->DrawableSize();
        const float scale = _scale.Scale();
        const glm::ivec2 size = scale >= 1.0f ? full : glm::max(glm::ivec2(glm::vec2(full) * scale + 0.5f), glm::ivec2(1));
        _sceneSize = size;
        if (size == full) {
            DrawScene(*context, *camera, full);
        } else {
            try {
                glBindFramebuffer(GL_FRAMEBUFFER, context->Gpu().SceneTarget(size.x, size.y));
                glViewport(0, 0, size.x, size.y);
                DrawScene(*context, *camera, full);   // the aspect is the screen's
                // Stretched over the whole target; the UI pass then draws on it at full size.
                context->BindTarget();
                Upscale(*context, context->Gpu().SceneTexture());
                _triangles += 2;   // the stretch's quad
            } catch (const std::exception& e) {
                ReportOnce(e.what());
                _scale.SetFixed(1.0f);   // no smaller target on this driver: full size from now on
            }
            context->BindTarget();
        }
    } else {
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        ClearAll();
    }
    _submitted.clear();
    _renderedThisFrame = true;
}

void Renderer::Upscale(GraphicsContext& context, unsigned texture) {
    ShaderProgram* program = context.Shaders().Find("Upscale");
    // Caught in OnRender, which then goes over to drawing at full size.
    if (!program) throw std::runtime_error("render: no \"Upscale\" program to stretch the 3D view with");
    // The scene pass leaves the depth test on and culling as its last mesh set it, and either
    // could discard parts of this picture.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program->Use();
    program->Set("u_texture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(context.Gpu().EmptyVertexArray());
    // Two triangles, drawn without setting up a vertex buffer or any attributes here.
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::DrawScene(GraphicsContext& context, Camera& camera, glm::ivec2 size) {
    const float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
    const glm::mat4 viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    const glm::vec3 cameraPos = camera.transform()->Position();

    // With a sky, the clear lays its bottom colour: the rows of the grid that show nothing else
    // are left out (see SkyGrid.h).
    ShaderProgram* sky = nullptr;
    if (camera.skyGradient) {
        try {
            sky = context.Shaders().Find("Sky");
        } catch (const std::exception& e) {
            ReportOnce(e.what());
        }
    }
    const glm::vec4 clear = sky ? glm::vec4(glm::vec3(camera.skyBottom), 1.0f) : camera.clearColor;
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    ClearAll();
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);

    std::vector<DrawItem> items, opaque, transparent;
    CollectItems(viewProj, camera, items);
    SortItems(items, opaque, transparent);
    const Fog fog{glm::vec3(camera.fogColor), camera.fog ? glm::vec2(camera.fogStart, camera.fogEnd) : glm::vec2(0.0f)};
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(context, opaque, viewProj, cameraPos, fog);
    // The sky after the opaque meshes: it lies on the far plane, so the depth test leaves it only
    // the pixels nothing covers (a software rasteriser then shades a third of the screen for it,
    // not all of it).
    if (sky) {
        const glm::mat4 invViewProj = glm::inverse(viewProj);
        if (const SkyRows rows = SkyRowsToDraw(invViewProj); rows.count > 0) {
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            sky->Use();
            sky->Set("u_invViewProj", invViewProj);
            sky->Set("u_skyTop", camera.skyTop);
            sky->Set("u_skyBottom", camera.skyBottom);
            glBindVertexArray(context.Gpu().EmptyVertexArray());
            constexpr int VERTICES_PER_ROW = SKY_COLUMNS * 6;
            glDrawArrays(GL_TRIANGLES, rows.first * VERTICES_PER_ROW, rows.count * VERTICES_PER_ROW);
            _triangles += rows.count * VERTICES_PER_ROW / 3;
        }
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(context, transparent, viewProj, cameraPos, fog);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Splits the items at the transparent queue and sorts the halves in opposite directions. It also
// reorders the list passed in.
void Renderer::SortItems(std::vector<DrawItem>& items, std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent) {
    auto split = std::stable_partition(items.begin(), items.end(),
                                       [](const DrawItem& d) { return d.queue < Material::TRANSPARENT_QUEUE; });
    opaque.assign(items.begin(), split);
    transparent.assign(split, items.end());
    // Opaque meshes front to back, so the depth test turns away the hidden parts of what comes
    // later before they are shaded (the fill is what a frame costs on a software rasteriser, and
    // on a phone's GPU too).
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // Queue and sorting order come before distance, so a far item in a lower queue is still
        // drawn ahead of a near one in a higher queue.
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance < b.distance;
        // Among equal distances, items with the same shader and material end up side by side,
        // which saves program switches. The pointer order below has no meaning beyond that
        // grouping.
        if (a.material->shader != b.material->shader) return a.material->shader < b.material->shader;
        return a.material < b.material;
    });
    // The sort is stable, so items at equal distance keep the order they were collected in.
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;   // back to front
    });
}

// Draws the meshes under one object in that object's own space: the view matrix is relative to the
// root, so the root's place in the world has no effect. There is no culling, fog or clearing here;
// the depth test works against what the target already holds.
void Renderer::DrawObjects(GraphicsContext& context, Transform* root, const glm::mat4& view, const glm::mat4& projection) {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    const glm::mat4 toRoot = glm::inverse(root->LocalToWorldMatrix());
    // The last column of the inverted view matrix is the eye's position, here in the root's space.
    const glm::vec3 eye = glm::vec3(glm::inverse(view)[3]);
    std::vector<DrawItem> items, opaque, transparent;
    for (MeshRenderer* r : root->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        if (!r->visible || !r->material || !r->IsActiveAndEnabled()) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->TriangleCount() == 0) continue;
        const glm::mat4 model = toRoot * r->transform()->LocalToWorldMatrix();
        // The box is brought into the root's space as well, so its distance to the eye is a true
        // one for sorting.
        const Bounds local = filter->mesh->GetBounds().Transformed(model);
        items.push_back({filter->mesh, r->material.get(), model, r->EffectiveQueue(), r->sortingOrder, glm::distance(local.Center(), eye)});
    }
    // Leaves before any GL state is touched.
    if (items.empty()) return;
    SortItems(items, opaque, transparent);
    const glm::mat4 viewProj = projection * view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(context, opaque, viewProj, eye, Fog{});
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(context, transparent, viewProj, eye, Fog{});
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Gathers from three sources, the registered renderers, this frame's submissions and the particle
// batches, and puts them all through the same tests in consider.
void Renderer::CollectItems(const glm::mat4& viewProj, const Camera& camera, std::vector<DrawItem>& items) {
    const Frustum frustum(viewProj);
    const glm::vec3 cameraPos = camera.transform()->Position();
    // Meshes that UI model views draw in their rectangles stay out of the scene.
    std::unordered_set<const MeshRenderer*> inViews;
    // A view that is inactive or has no target claims nothing, so its meshes go back to being
    // drawn in the scene.
    for (UiModelView* v : _uiViews)
        if (Transform* t = v->target.Get(); t && v->IsActiveAndEnabled())
            for (MeshRenderer* r : t->gameObject()->GetComponentsInChildren<MeshRenderer>()) inViews.insert(r);
    auto consider = [&](const std::shared_ptr<Mesh>& mesh, const Material* material, const glm::mat4& model, int queue, int order,
                        float drawDistance) {
        if (!mesh || !material || mesh->TriangleCount() == 0) return;   // realizes a deferred mesh
        const Bounds world = mesh->GetBounds().Transformed(model);
        // Measures to the nearest point of the box, not its centre, and gives 0 when the camera is
        // inside. A box spanning x 10 to 14 seen from x 0 along that axis is 10 away, so a limit
        // of 11 keeps it although its centre is at 12. A limit of 0 or less means none.
        const bool tooFar = drawDistance > 0 && glm::distance(glm::clamp(cameraPos, world.min, world.max), cameraPos) > drawDistance;
        if (tooFar || !frustum.Intersects(world)) {
            ++_culled;
            return;
        }
        // Sorting uses the distance to the centre, unlike the limit above.
        items.push_back({mesh, material, model, queue, order, glm::distance(world.Center(), cameraPos)});
    };
    for (MeshRenderer* r : _renderers) {
        if (!r->visible || !r->material || !r->IsActiveAndEnabled()) continue;
        if (!inViews.empty() && inViews.count(r)) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        if (!filter) continue;
        consider(filter->mesh, r->material.get(), r->transform()->LocalToWorldMatrix(), r->EffectiveQueue(), r->sortingOrder,
                 r->drawDistance);
    }
    // Submissions carry no distance limit, so the view volume alone can cull them.
    for (const Submitted& s : _submitted) consider(s.mesh, s.material.get(), s.model, s.queue, s.order, 0);
    // The batches live until the next frame's Build, past this frame's draws.
    for (const ParticleBatcher::Batch& b : _particles.Build(cameraPos, camera.transform()->Right(), camera.transform()->Up()))
        consider(b.mesh, b.material.get(), glm::mat4(1.0f), b.material->renderQueue, b.sortingOrder, 0);
}

void Renderer::DrawItems(GraphicsContext& context, const std::vector<DrawItem>& items, const glm::mat4& viewProj,
                         const glm::vec3& cameraPos, const Fog& fog) {
    Light* light = MainLight();
    const glm::vec3 lightDir = light ? light->Direction() : glm::normalize(defaultLightDirection);
    const glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(1.0f);
    std::set<const ShaderProgram*> prepared;
    const ShaderProgram* current = nullptr;
    for (const DrawItem& item : items) {
        try {
            const Material& m = *item.material;
            const bool culled = m.GetInt("_Cull", 1) != 0;
            const ShaderVariant variant{.textured = m.texture != nullptr, .twoSided = !culled};
            ShaderProgram* program = context.Shaders().Find(m.shader, variant);
            if (!program) {
                if (std::find(_unknownShaders.begin(), _unknownShaders.end(), m.shader) == _unknownShaders.end()) {
                    _unknownShaders.push_back(m.shader);
                    Log::Error("render: material '{}' asks for unknown shader '{}'; drawing it with 'Lit'", m.name, m.shader);
                }
                program = context.Shaders().Find("Lit", variant);
            }
            if (program != current) {
                program->Use();
                current = program;
            }
            if (prepared.insert(program).second) {
                program->Set("u_viewProj", viewProj);
                program->Set("u_cameraPos", cameraPos);
                program->Set("u_lightDir", lightDir);
                program->Set("u_lightColor", lightColor);
                program->Set("u_ambient", ambientColor);
                program->Set("u_fogColor", fog.color);
                program->Set("u_fog", fog.range);
                program->Set("u_time", Time::TimeSinceStart());
                program->Set("u_texture", 0);
            }
            program->Set("u_model", item.model);
            program->Set("u_normalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
            program->Set("u_color", m.color);
            const glm::vec3 localSize = item.mesh->GetBounds().Size();
            program->Set("u_rectSize", glm::vec2(localSize.x * glm::length(glm::vec3(item.model[0])),
                                                 localSize.y * glm::length(glm::vec3(item.model[1]))));
            program->ApplyProperties(m);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, context.Gpu().UploadTexture(m.texture));
            if (culled) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
            const GpuCache::MeshBuffers& buffers = context.Gpu().UploadMesh(item.mesh);
            glBindVertexArray(buffers.vao);
            glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
            ++_drawCalls;
            _triangles += buffers.indexCount / 3;
        } catch (const std::exception& e) {
            ReportOnce(e.what());
            current = nullptr;
        }
    }
}

void Renderer::OnEndOfFrame() {
    if (!_renderedThisFrame) return;
    _renderedThisFrame = false;
    GraphicsContext* context = GraphicsContext::Current();
    if (!context) return;
    for (const std::string& path : _screenshots) {
        try {
            context->SavePng(path);
            Log::Info("screenshot saved: {}", path);
        } catch (const std::exception& e) {
            Log::Error("{}", e.what());
            ++_screenshotFailures;
        }
    }
    _screenshots.clear();
    context->FrameTimer().End();
    context->Present();
    const auto now = std::chrono::steady_clock::now();
    using Ms = std::chrono::duration<double, std::milli>;
    _timings.Record(Ms(now - _frameStart).count());
    // The governor judges the frame's work, from the engine's start of the frame (input, physics,
    // updates included) to the present; the interval since the last present is paced by the
    // display or the frame cap and says nothing about how late the work was.
    // (A start from before the last present belongs to a frame drawn outside the engine's loop.)
    auto began = _frameStart;
    if (Engine::Exists() && Engine::Get().FrameBegan() > _lastPresented) began = std::min(Engine::Get().FrameBegan(), _frameStart);
    if (_lastPresented != std::chrono::steady_clock::time_point{}) {
        const float before = _scale.Scale();
        _scale.Record({.intervalMs = Ms(now - _lastPresented).count(),
                       .cpuMs = Ms(now - began).count(),
                       .gpuMs = context->FrameTimer().LatestMs()});
        if (_scale.Scale() != before)
            Log::Debug("render scale {:.3f} -> {:.3f} (median work {:.1f} ms)", before, _scale.Scale(), _scale.LastMedianMs());
    }
    _lastPresented = now;
    context->Gpu().EndFrame();
    if (++_framesRendered % SWEEP_INTERVAL_FRAMES == 0) context->Gpu().Sweep();
}

}  // namespace engine

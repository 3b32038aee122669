// The canvas pass: walks each canvas, collects quads into batches and draws them with the UI
// shaders. Image and text geometry live in UiRendererShapes.cpp and UiRendererText.cpp.
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuCache.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModelView.h"

namespace engine {

namespace {
// The canvas pass's GL state: no depth, no culling, alpha blending. Colour blends by alpha; the
// target's alpha only grows, so screenshots stay opaque.
void UseCanvasState() {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The second pair of factors is for alpha: a source of 0.25 over an opaque target gives 0.25 +
    // 1 * 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
}
}  // namespace

// Begin() compares against this one material's address to decide whether graphics may share a draw
// call.
UiRenderer::UiRenderer() : _defaultMaterial(std::make_shared<Material>("UI")) {
    _defaultMaterial->name = "UI default";
    // The scene pass binds the target and clears it; the UI draws over what it left.
    Engine::Get().GetSubsystem<Renderer>();
}

UiRenderer::~UiRenderer() = default;

void UiRenderer::SetFontPath(const std::string& path) {
    // A font the settings name must be there: falling back quietly would hide a broken install.
    std::error_code ec;
    // With the error code passed in, a path that cannot be examined counts as no file and gets the
    // message below, rather than a filesystem exception.
    if (!path.empty() && !std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error(fmt::format("font setting: no font file at \"{}\"", path));
    // Built in a local first: if the constructor throws, the previous font and its path stay in
    // use.
    auto text = std::make_unique<TextRenderer>(path);   // throws naming the paths tried
    _text = std::move(text);
    _fontPath = path;
    _fontFailed = false;
}

TextRenderer& UiRenderer::Texts() {
    if (!_text) _text = std::make_unique<TextRenderer>(_fontPath);
    return *_text;
}

void UiRenderer::OnRender() {
    // The counters are cleared before the early returns, so a frame that draws nothing reports
    // zeros rather than the last frame's figures.
    _drawCalls = 0;
    _triangles = 0;
    _graphicsDrawn = 0;
    _modelViewRedraws = 0;
    GraphicsContext* context = GraphicsContext::Current();
    if (!context) return;
    auto* events = Engine::Get().FindSubsystem<EventSystem>();
    if (!events) return;
    const std::vector<Canvas*> canvases = events->Canvases();
    if (canvases.empty()) return;

    // Begin(), Flush() and DrawModelView() reach the GPU through `_context`, which is set only for
    // the length of this pass.
    _context = context;
    // Starts the mesh pool over: Flush() refills the meshes of earlier frames instead of making
    // new ones.
    _meshesUsed = 0;
    context->MakeCurrent();
    context->BindTarget();
    UseCanvasState();

    // Labels in the world first, so every screen canvas covers them.
    for (Canvas* canvas : canvases)
        if (!canvas->IsScreenSpace()) DrawCanvas(*context, canvas, false);
    // With the depth test off, what is drawn later covers what came before, so the order of this
    // list decides which canvas is on top.
    for (Canvas* canvas : canvases)
        if (canvas->IsScreenSpace()) DrawCanvas(*context, canvas, true);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Depth writes must come back on, since glClear obeys the depth mask and a later depth clear
    // would otherwise do nothing.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    // Pictures of views not drawn this frame (hidden, disabled, destroyed) are let go.
    for (auto it = _viewPictures.begin(); it != _viewPictures.end();) {
        // `used` is a mark for one frame: DrawModelView() sets it and this loop clears it, so a
        // view has to be drawn again next frame to keep its picture.
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            context->Gpu().ReleaseViewTarget(it->first);
            it = _viewPictures.erase(it);
        }
    }
    _context = nullptr;
}

// Sets up the projection for one canvas in `_pass`, which the walk, the clipping and Flush() all
// read, then draws its tree. A world-space canvas needs a main camera and is skipped without one.
void UiRenderer::DrawCanvas(GraphicsContext& context, Canvas* canvas, bool screenSpace) {
    const glm::vec2 drawable = glm::vec2(context.DrawableSize());
    if (drawable.x <= 0 || drawable.y <= 0) return;
    _pass = {};
    _pass.canvas = canvas;
    _pass.screenSpace = screenSpace;
    _pass.drawable = drawable;
    glm::mat4 model(1.0f);
    if (screenSpace) {
        // Canvas space (origin at the screen centre, y up) spread over the whole drawable, so a
        // canvas laid out for the platform's screen size fills the frame even if the two differ.
        const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
        const glm::vec2 screen = canvas->ScreenSize().x > 0 ? canvas->ScreenSize() : drawable;
        // Half the canvas in its own units: a 1920 x 1080 screen at scale 2 gives 480 x 270, so x
        // runs from -480 to 480.
        const glm::vec2 half = screen / (2.0f * scale);
        _pass.viewProj = glm::ortho(-half.x, half.x, -half.y, half.y, -1000.0f, 1000.0f);
        // Drawable pixels per canvas unit: at scale 2, a 2160 pixel high drawable for a 1080 high
        // screen gives 4.
        _pass.pixelsPerUnit = scale * drawable.y / screen.y;
    } else {
        Camera* camera = Camera::Main();
        if (!camera) return;
        _pass.viewProj = camera->ProjectionMatrix(drawable.x / drawable.y) * camera->ViewMatrix();
        model = canvas->transform()->LocalToWorldMatrix();
    }
    // A screen canvas starts from the identity, so its own transform does not move it; a world
    // canvas starts from its pose in the world.
    Walk(canvas->transform(), model, 1.0f, Clip{});
    // The last quads must go out now: left pending, they would be drawn with the next canvas's
    // projection.
    Flush();
}

// Draws an object's own graphics and then its children, so children cover their parent and later
// siblings cover earlier ones. Matrix, alpha and clip are passed down by value, so what a group or
// mask changes reaches its own subtree and not its siblings. An inactive object ends the walk for
// everything below it.
void UiRenderer::Walk(Transform* t, const glm::mat4& model, float parentAlpha, Clip clip) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    float alpha = parentAlpha;
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        // Starts over from 1: under a parent alpha of 0.5, a group with alpha 0.8 gives 0.8 here
        // instead of 0.4.
        if (g->ignoreParentGroups) alpha = 1.0f;
        alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    }
    auto* rect = dynamic_cast<RectTransform*>(t);
    if (auto* mask = go->GetComponent<RectMask>(); mask && mask->Enabled() && rect) {
        // The clip is narrowed before the graphics are drawn, so a mask also cuts the graphics on
        // its own object.
        const Rect r = rect->GetRect();
        clip = ClipFor(model, r.min, r.max, clip);
    }
    // An alpha of zero skips only this object's graphics. The children are still walked, because a
    // group below may ignore its parents' alpha.
    if (rect && alpha > 0.0f && !clip.Empty()) {
        for (Graphic* g : go->GetComponents<Graphic>()) {
            if (!g->IsActiveAndEnabled()) continue;
            // Caught per graphic, so one that fails does not take the rest of the canvas with it.
            try {
                if (auto* image = dynamic_cast<Image*>(g)) DrawImage(*image, model, alpha, clip);
                else if (auto* raw = dynamic_cast<RawImage*>(g)) DrawRawImage(*raw, model, alpha, clip);
                else if (auto* text = dynamic_cast<Text*>(g)) DrawText(*text, model, alpha, clip);
                else if (auto* view = dynamic_cast<UiModelView*>(g)) DrawModelView(*view, model, alpha, clip);
            } catch (const std::exception& e) {
                const std::string message = fmt::format("ui: drawing '{}' failed: {}", go->Name(), e.what());
                // The full message is the key: a graphic failing the same way every frame is
                // logged once, and a different failure is logged again.
                if (std::find(_reported.begin(), _reported.end(), message) == _reported.end()) {
                    _reported.push_back(message);
                    Log::Error("{}", message);
                }
            }
        }
    }
    for (Transform* child : t->Children()) Walk(child, model * child->LocalMatrix(), alpha, clip);
}

// Projects the rectangle's four corners to drawable pixels, takes their bounds and cuts those with
// `outer`. The box is x, y, width and height from the bottom left, the form glScissor takes.
UiRenderer::Clip UiRenderer::ClipFor(const glm::mat4& model, glm::vec2 min, glm::vec2 max, const Clip& outer) const {
    // The mask's bounding box on screen; rotated masks clip to their bounds.
    glm::vec2 lo(1e9f), hi(-1e9f);
    const glm::vec2 corners[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
    for (glm::vec2 c : corners) {
        glm::vec4 p = _pass.viewProj * model * glm::vec4(c, 0.0f, 1.0f);
        if (p.w <= 1e-6f) return outer;   // behind the camera: do not clip what we cannot place
        const glm::vec2 ndc = glm::vec2(p) / p.w;
        // From -1..1 to pixels: an x of 0.5 on an 800 pixel wide drawable becomes 0.75 * 800 =
        // 600.
        const glm::vec2 px = (ndc * 0.5f + 0.5f) * _pass.drawable;
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
    }
    // Rounded outwards so partly covered pixels stay in: 10.3 to 20.2 becomes 10 to 21, a width of
    // 11.
    glm::ivec4 box(static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)), 0, 0);
    glm::ivec2 end(static_cast<int>(std::ceil(hi.x)), static_cast<int>(std::ceil(hi.y)));
    // The overlap of both boxes: an outer box from 100 to 150 and an inner one from 120 to 200
    // leave 120 to 150.
    if (outer.enabled) {
        box.x = std::max(box.x, outer.box.x);
        box.y = std::max(box.y, outer.box.y);
        end.x = std::min(end.x, outer.box.x + outer.box.z);
        end.y = std::min(end.y, outer.box.y + outer.box.w);
    }
    // Boxes that do not meet give a size of 0. A negative one would be an error to glScissor.
    box.z = std::max(0, end.x - box.x);
    box.w = std::max(0, end.y - box.y);
    return Clip{true, box};
}

// Packs what the view's picture depends on into one byte string, which DrawModelView() compares
// with the string of the last redraw. Anything new that affects the picture has to be added here,
// or a change to it will not cause a redraw.
std::string UiRenderer::ModelViewState(const UiModelView& view, Transform* target, glm::ivec2 size) const {
    std::string state;
    // Copies the raw bytes of the value, so it suits plain values only. A std::string would
    // contribute its internals instead of its text, which is why property names are appended
    // separately.
    auto put = [&state](const auto& value) { state.append(reinterpret_cast<const char*>(&value), sizeof(value)); };
    auto putProperties = [&](const auto& properties) {
        for (const auto& [name, value] : properties) {
            state += name;
            put(value);
        }
    };
    put(size);
    put(view.cameraPosition);
    put(view.lookAt);
    put(view.fieldOfView);
    put(view.nearClip);
    put(view.farClip);
    auto& renderer = Engine::Get().GetSubsystem<Renderer>();
    put(renderer.ambientColor);
    put(renderer.defaultLightDirection);
    if (const Light* light = renderer.MainLight()) {
        put(light->Direction());
        put(light->color * light->intensity);
    }
    // Poses are taken relative to the target, so carrying the whole model about does not by itself
    // count as a change, rounding aside.
    const glm::mat4 toRoot = glm::inverse(target->LocalToWorldMatrix());
    for (MeshRenderer* r : target->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        const auto* filter = r->GetComponent<MeshFilter>();
        const bool shown = r->visible && r->material && r->IsActiveAndEnabled() && filter && filter->mesh;
        // Put in even for a hidden renderer, so showing or hiding it changes the state, while
        // other changes to it stay unnoticed until it shows.
        put(r);
        put(shown);
        if (!shown) continue;
        put(filter->mesh.get());
        // The address tells which mesh it is, the version whether its contents changed; the
        // texture below is treated the same way.
        put(filter->mesh->Version());
        put(toRoot * r->transform()->LocalToWorldMatrix());
        const Material& m = *r->material;
        put(&m);
        put(m.color);
        put(m.texture.get());
        put(m.texture ? m.texture->version : 0u);
        put(r->EffectiveQueue());
        put(r->sortingOrder);
        putProperties(m.Floats());
        putProperties(m.Ints());
        putProperties(m.Vectors());
    }
    return state;
}

// Works in two steps: the model is drawn into the view's own texture when that is out of date,
// then the texture is drawn over the rectangle as a single quad.
void UiRenderer::DrawModelView(const UiModelView& view, const glm::mat4& model, float alpha, const Clip& clip) {
    Transform* target = view.target.Get();
    if (!target || alpha <= 0.0f || !_pass.screenSpace) return;   // world-space canvases have no viewport of their own
    const Rect rect = view.rectTransform()->GetRect();
    // The unclipped box sets the picture's size, so a mask does not resize it. The clipped one
    // only tells whether any of it can be seen.
    const Clip full = ClipFor(model, rect.min, rect.max, Clip{});
    const Clip shown = ClipFor(model, rect.min, rect.max, clip);
    if (full.Empty() || shown.Empty()) return;
    const glm::ivec2 size(full.box.z, full.box.w);

    // Made on the first draw. The returns above come before the mark, so a view masked out
    // entirely loses its picture at the end of OnRender().
    ViewPicture& picture = _viewPictures[&view];
    picture.used = true;
    const GpuCache::ViewTarget into = _context->Gpu().ViewTargetFor(&view, size.x, size.y);
    std::string state = ModelViewState(view, target, size);
    const float now = Time::UnscaledTime();
    // A tenth of a millisecond of slack: frame times summed in float land a hair short of the interval.
    const bool due = view.maxRedrawsPerSecond <= 0 || now - picture.drawnAt + 1e-4f >= 1.0f / view.maxRedrawsPerSecond;
    // A target just made is drawn whatever the rate limit. A change that comes too early is not
    // lost, since the stored state stays old: at 10 redraws a second, one seen 0.04 s after the
    // last redraw waits until 0.1 s have passed.
    if (into.made || (state != picture.state && due)) {
        // Drawn over transparent black with the usual blending: the picture holds colours already
        // multiplied by their alpha, which is how it is shown.
        glBindFramebuffer(GL_FRAMEBUFFER, into.fbo);
        glViewport(0, 0, size.x, size.y);
        // glClear obeys the scissor box and the write masks. The canvas pass has depth writes off
        // and the last batch may have left a scissor, so these are opened before clearing.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        Engine::Get().GetSubsystem<Renderer>().DrawObjects(*_context, target, view.ViewMatrix(), view.ProjectionMatrix(aspect));
        // Back to the canvas pass's target and state.
        _context->BindTarget();
        glViewport(0, 0, static_cast<int>(_pass.drawable.x), static_cast<int>(_pass.drawable.y));
        UseCanvasState();
        picture.state = std::move(state);
        picture.drawnAt = now;
        ++_modelViewRedraws;
    }

    // The picture over the rectangle (GL's rows run bottom-up, hence v from 1 at the top).
    Flush();
    // Filled in by hand, because Begin() would reset the raw texture and the premultiplied flag.
    _batch.program = _context->Shaders().Find("UI");
    _batch.texture = nullptr;
    _batch.glTexture = into.texture;
    _batch.premultiplied = true;
    _batch.material = _defaultMaterial.get();
    _batch.rectSize = rect.Size();
    _batch.clip = clip;
    const glm::vec2 lo = glm::vec2(full.box.x, full.box.y), hi = lo + glm::vec2(size);
    // The picture covers the rectangle's pixel bounds: map them back to canvas units.
    const glm::mat4 toCanvas = glm::inverse(_pass.viewProj);
    auto canvasAt = [&](glm::vec2 px) {
        const glm::vec2 ndc = px / _pass.drawable * 2.0f - 1.0f;
        // No division by w is needed: only screen canvases get here, and their orthographic
        // projection keeps w at 1.
        return glm::vec2(toCanvas * glm::vec4(ndc, 0.0f, 1.0f));
    };
    // The corners are already in canvas units, hence the identity matrix. Alpha scales all four
    // channels because the colours are premultiplied.
    AddQuad(glm::mat4(1.0f), canvasAt(lo), canvasAt(hi), {0, 1, 1, 0}, glm::vec4(alpha));
    // Drawn at once: Begin() does not compare the raw texture or the premultiplied flag, so the
    // next graphic could join a pending quad and wipe both.
    Flush();
    _batch.glTexture = 0;
    _batch.premultiplied = false;
    ++_graphicsDrawn;
}

// Readies the batch for one graphic, whose quads are added afterwards. Quads already pending stay
// if the new settings match theirs and are flushed otherwise.
void UiRenderer::Begin(const Material* material, std::shared_ptr<Texture> texture, glm::vec2 rectSize, const Clip& clip) {
    if (!material) material = _defaultMaterial.get();
    ShaderProgram* program = _context->Shaders().Find(material->shader);
    if (!program) {
        const std::string message = fmt::format("ui: material '{}' asks for unknown shader '{}'; drawing it with 'UI'",
                                                material->name, material->shader);
        if (std::find(_reported.begin(), _reported.end(), message) == _reported.end()) {
            _reported.push_back(message);
            Log::Error("{}", message);
        }
        program = _context->Shaders().Find("UI");
    }
    // The graphic's own texture wins; the material's is only the fallback.
    if (!texture) texture = material->texture;
    // Effect materials read per-graphic values (their rectangle, their properties): one draw each.
    const bool isDefault = material == _defaultMaterial.get();
    // Two disabled clips count as the same whatever their boxes hold.
    const bool sameClip = clip.enabled == _batch.clip.enabled && (!clip.enabled || clip.box == _batch.clip.box);
    if (!_batch.vertices.empty() &&
        (!isDefault || program != _batch.program || texture != _batch.texture || material != _batch.material || !sameClip))
        Flush();
    _batch.program = program;
    _batch.texture = std::move(texture);
    _batch.glTexture = 0;
    _batch.premultiplied = false;
    _batch.material = material;
    // Not part of the comparison above, so graphics sharing a batch are drawn with the last one's
    // size.
    _batch.rectSize = rectSize;
    _batch.clip = clip;
    ++_graphicsDrawn;
}

// Turns the pending quads into one mesh and one draw call, then empties the batch. Safe to call
// with nothing pending; quads without a program are dropped.
void UiRenderer::Flush() {
    if (_batch.vertices.empty() || !_batch.program) {
        _batch.vertices.clear();
        _batch.indices.clear();
        return;
    }
    // Each batch of a frame gets a mesh of its own; the pool grows only when a frame needs more
    // batches than any before it.
    if (_meshesUsed == _meshes.size()) {
        _meshes.push_back(std::make_shared<Mesh>());
        _meshes.back()->name = "ui batch " + std::to_string(_meshesUsed);
    }
    Mesh& mesh = *_meshes[_meshesUsed++];
    mesh.positions.clear();
    mesh.colors.clear();
    mesh.uvs.clear();
    mesh.normals.assign(_batch.vertices.size(), glm::vec3(0, 0, -1));
    for (const Vertex& v : _batch.vertices) {
        mesh.positions.push_back(v.position);
        mesh.colors.push_back(v.color);
        mesh.uvs.push_back(v.uv);
    }
    // Hands the indices over without copying. The batch receives the mesh's old ones, which are
    // cleared at the end.
    mesh.indices.swap(_batch.indices);
    mesh.MarkChanged();

    const ShaderProgram& program = *_batch.program;
    program.Use();
    program.Set("u_viewProj", _pass.viewProj);
    // A batch may hold quads of many objects, so no single model matrix would fit; the vertices
    // must arrive already transformed.
    program.Set("u_model", glm::mat4(1.0f));
    program.Set("u_texture", 0);
    program.Set("u_color", _batch.material->color);
    program.Set("u_rectSize", _batch.rectSize);
    program.ApplyProperties(*_batch.material);
    if (_batch.clip.enabled) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(_batch.clip.box.x, _batch.clip.box.y, _batch.clip.box.z, _batch.clip.box.w);
    } else {
        // Needed because the scissor of the previous batch would otherwise still apply.
        glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, _batch.glTexture ? _batch.glTexture : _context->Gpu().UploadTexture(_batch.texture));
    // The picture's colours already carry their alpha: full red at alpha 0.5 is stored as 0.5, and
    // the usual factor would darken it to 0.25.
    if (_batch.premultiplied) glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const GpuCache::MeshBuffers& buffers = _context->Gpu().UploadMesh(_meshes[_meshesUsed - 1]);
    glBindVertexArray(buffers.vao);
    glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
    // Puts the usual blending back, since the next batch relies on it without setting it.
    if (_batch.premultiplied) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ++_drawCalls;
    _triangles += buffers.indexCount / 3;
    _batch.vertices.clear();
    _batch.indices.clear();
}

}  // namespace engine

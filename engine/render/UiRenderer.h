// Draws every active canvas over the rendered scene, each frame (OnRender, after the Renderer's
// scene pass and before it presents): world-space canvases first (racer name labels, the banana
// label) through the main camera, then screen canvases in sort order. Within a canvas, graphics
// draw in hierarchy order (parents before children, siblings in sibling order), so what is hit
// first is what is seen on top.
//
// What it draws: Images (plain coloured rectangles without a sprite; sprites whole, nine-sliced
// or filled horizontally, vertically or as a 360-degree sweep; preserveAspect letterboxing),
// RawImages (texture through the uv rect), UiModelViews (3D objects drawn by the Renderer into a
// picture of their rectangle when what they show changed, and that picture shown), Texts (through the TextRenderer, sized in canvas units,
// aligned in their rectangle, wrapped at its width, bold and outline). Colours are multiplied by
// the alpha of the canvas groups above (CanvasGroup::EffectiveAlpha rules); RectMasks scissor their
// subtrees. A graphic with a material is drawn with that material's shader and its named
// properties ("S_UIFlash" _Percent, "SplashWipe" _Percent/_IsInverse, "UnlockReveal" _FillAmount,
// "FeedButton" _IsEnable); the shaders also receive u_rectSize, the graphic's size in canvas units.
//
// Consecutive graphics that share texture, shader, material and clip go in one draw call.
// Without a GraphicsContext (headless runs without --render) it does nothing at all.
// Create it before the first frame (Engine::GetSubsystem<UiRenderer>()); it makes the Renderer too.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace engine {

class Canvas;
class GraphicsContext;
class Image;
class Material;
class Mesh;
class RawImage;
class ShaderProgram;
class Text;
class TextRenderer;
class Transform;
class UiModelView;
class Texture;

class UiRenderer : public Subsystem {
public:
    UiRenderer();
    ~UiRenderer() override;

    int Order() const override { return 200; }   // after the scene pass (Renderer, 100)
    void OnRender() override;

    // Uses this font file for every text from now on ("" = the system's WenQuanYi Micro Hei).
    // Throws std::runtime_error naming the path when a non-empty `path` is not a file, or every
    // path tried when no usable font is found; the font in use before stays in use.
    void SetFontPath(const std::string& path);
    // The text renderer, made on first use with the configured font (throws as SetFontPath does).
    TextRenderer& Texts();

    int DrawCalls() const { return _drawCalls; }          // UI draw calls in the last frame
    long Triangles() const { return _triangles; }         // triangles of those draws
    int GraphicsDrawn() const { return _graphicsDrawn; }  // images and text lines drawn in the last frame
    int ModelViewRedraws() const { return _modelViewRedraws; }   // model views drawn into their pictures in the last frame

private:
    struct Vertex {
        glm::vec3 position;   // in the pass's space: canvas units (screen canvases) or world units
        glm::vec4 color;      // RGBA 0..1, canvas-group alpha applied
        glm::vec2 uv;
    };
    // A clip rectangle in drawable pixels, GL's bottom-left origin; `enabled` false = no clip.
    struct Clip {
        bool enabled = false;
        glm::ivec4 box{0};    // x, y, width, height
        bool Empty() const { return enabled && (box.z <= 0 || box.w <= 0); }
    };
    // How one canvas is drawn: its view-projection and the mapping from its space to pixels.
    struct Pass {
        Canvas* canvas = nullptr;
        glm::mat4 viewProj{1.0f};
        bool screenSpace = true;
        float pixelsPerUnit = 1;       // screen canvases: drawable pixels per canvas unit
        glm::vec2 drawable{0};         // pixels
    };
    // The batch being collected.
    struct Batch {
        ShaderProgram* program = nullptr;
        std::shared_ptr<Texture> texture;
        unsigned glTexture = 0;        // a GL texture drawn here (a model view's picture) instead of `texture`
        bool premultiplied = false;    // colours already multiplied by alpha (such a picture)
        const Material* material = nullptr;
        glm::vec2 rectSize{0};
        Clip clip;
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
    };

    void DrawCanvas(GraphicsContext& context, Canvas* canvas, bool screenSpace);
    void Walk(Transform* t, const glm::mat4& model, float parentAlpha, Clip clip);
    Clip ClipFor(const glm::mat4& model, glm::vec2 min, glm::vec2 max, const Clip& outer) const;

    // UiRendererShapes.cpp: geometry of images.
    void DrawImage(const Image& image, const glm::mat4& model, float alpha, const Clip& clip);
    void DrawRawImage(const RawImage& image, const glm::mat4& model, float alpha, const Clip& clip);
    void DrawModelView(const UiModelView& view, const glm::mat4& model, float alpha, const Clip& clip);
    // What a model view's picture shows, as bytes to compare with the last drawn one.
    std::string ModelViewState(const UiModelView& view, Transform* target, glm::ivec2 size) const;
    void AddQuad(const glm::mat4& model, glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color);
    void AddSliced(const glm::mat4& model, glm::vec2 min, glm::vec2 max, const glm::vec4& uv, glm::vec2 textureSize,
                   glm::vec4 border, glm::vec4 color, bool fillCenter);
    void AddRadial(const glm::mat4& model, glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color, float amount,
                   int origin, bool clockwise);
    // UiRendererText.cpp
    void DrawText(const Text& text, const glm::mat4& model, float alpha, const Clip& clip);
    int TextPixelSize(const Text& text, const glm::mat4& model) const;

    // Starts (or continues) a batch for a graphic; flushes the current one when the key differs.
    void Begin(const Material* material, std::shared_ptr<Texture> texture, glm::vec2 rectSize, const Clip& clip);
    void Flush();

    GraphicsContext* _context = nullptr;   // during OnRender only
    Pass _pass;
    Batch _batch;
    std::vector<std::shared_ptr<Mesh>> _meshes;   // reused each frame, one per draw call
    size_t _meshesUsed = 0;
    std::shared_ptr<Material> _defaultMaterial;
    std::unique_ptr<TextRenderer> _text;
    // A line's picture with its outline drawn in (see UiRendererText.cpp), by the line's picture,
    // the outline's reach in its pixels (hundredths), both colours and the filter; cleared when large.
    struct OutlinedKey {
        const Texture* line;
        int reach;
        uint32_t color, outline;
        bool linear;
        auto operator<=>(const OutlinedKey&) const = default;
    };
    struct Outlined {
        std::weak_ptr<Texture> line;   // the key's picture, to tell a freed one from a new one at its address
        std::shared_ptr<Texture> picture;
        int pad = 0;                   // pixels added on each side
    };
    std::map<OutlinedKey, Outlined> _outlined;
    const Outlined& OutlinedLine(const std::shared_ptr<Texture>& line, float reach, glm::vec4 color, glm::vec4 outline);
    // Lines of recently drawn texts by (text, pixel size, bold, wrap width px); cleared when large.
    std::map<std::tuple<std::string, int, bool, int>, std::vector<std::string>> _layouts;
    std::string _fontPath;
    bool _fontFailed = false;     // reported once; texts are skipped until SetFontPath succeeds
    std::vector<std::string> _reported;   // errors logged once each
    // Each model view's picture: what it showed and when it was drawn (unscaled seconds). Views
    // not drawn in a frame lose their picture at its end.
    struct ViewPicture {
        std::string state;
        float drawnAt = 0;
        bool used = false;
    };
    std::map<const UiModelView*, ViewPicture> _viewPictures;
    int _modelViewRedraws = 0;
    int _drawCalls = 0;
    long _triangles = 0;
    int _graphicsDrawn = 0;
};

}  // namespace engine

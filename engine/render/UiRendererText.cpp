// Text geometry: a label is laid out by the TextRenderer at the pixel size it covers on screen and
// drawn as one textured quad per line (cached line textures, so unchanged labels upload nothing);
// an outlined line is one quad of a picture holding the line over eight offset copies of it.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
constexpr size_t LAYOUT_CACHE_LIMIT = 2048;
constexpr size_t OUTLINED_CACHE_LIMIT = 256;

// The eight directions an outline reaches out in (unit length or the diagonal's 0.7).
const glm::vec2 OUTLINE_OFFSETS[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};

uint32_t Packed(glm::vec4 c) {
    const glm::u8vec4 b(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
    return static_cast<uint32_t>(b.r) << 24 | static_cast<uint32_t>(b.g) << 16 | static_cast<uint32_t>(b.b) << 8 | b.a;
}

// Glyph coverage (0..1) of a white line picture at a point in its pixels, bilinear, 0 outside.
float CoverageAt(const Texture& t, float x, float y) {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
    const std::vector<uint8_t>& pixels = t.Pixels();
    auto at = [&t, &pixels](int px, int py) -> float {
        if (px < 0 || py < 0 || px >= t.width || py >= t.height) return 0.0f;
        return static_cast<float>(pixels[(static_cast<size_t>(py) * t.width + px) * 4 + 3]) / 255.0f;
    };
    return (at(x0, y0) * (1 - ax) + at(x0 + 1, y0) * ax) * (1 - ay) + (at(x0, y0 + 1) * (1 - ax) + at(x0 + 1, y0 + 1) * ax) * ay;
}

TextAlign HorizontalOf(TextAlignment a) {
    switch (a) {
    case TextAlignment::UpperLeft: case TextAlignment::MiddleLeft: case TextAlignment::LowerLeft: return TextAlign::Left;
    case TextAlignment::UpperRight: case TextAlignment::MiddleRight: case TextAlignment::LowerRight: return TextAlign::Right;
    default: return TextAlign::Center;
    }
}
int VerticalOf(TextAlignment a) {   // 1 upper, 0 middle, -1 lower
    switch (a) {
    case TextAlignment::UpperLeft: case TextAlignment::UpperCenter: case TextAlignment::UpperRight: return 1;
    case TextAlignment::LowerLeft: case TextAlignment::LowerCenter: case TextAlignment::LowerRight: return -1;
    default: return 0;
    }
}
}  // namespace

// An outlined label was eight offset copies of its line in the outline colour under the line
// itself: nine blended quads, most of whose pixels are empty. The same picture is made once on the
// CPU (the copies stacked by alpha, the line over them) and drawn as one quad.
const UiRenderer::Outlined& UiRenderer::OutlinedLine(const std::shared_ptr<Texture>& line, float reach, glm::vec4 color,
                                                     glm::vec4 outline) {
    const OutlinedKey key{line.get(), static_cast<int>(std::lround(reach * 100.0f)), Packed(color), Packed(outline), !_pass.screenSpace};
    if (auto found = _outlined.find(key); found != _outlined.end() && found->second.line.lock() == line) return found->second;
    if (_outlined.size() >= OUTLINED_CACHE_LIMIT) _outlined.clear();
    const Texture& src = *line;
    const int pad = static_cast<int>(std::ceil(reach)) + 1;
    const int w = src.width + 2 * pad, h = src.height + 2 * pad;
    auto picture = Texture::Create(src.name + " (outlined)", w, h);
    // On a screen canvas the picture is shown at the pixel size it was made for: a second
    // bilinear pass (the quad rarely sits on whole pixels) would wash out a thin outline. World
    // labels are drawn at other sizes and keep the linear filter.
    picture->filterLinear = key.linear;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sample at pixel centres, in the line's own pixels.
            const float sx = static_cast<float>(x - pad) + 0.5f, sy = static_cast<float>(y - pad) + 0.5f;
            float clear = 1.0f;   // how much of what is behind shows through the copies
            for (glm::vec2 d : OUTLINE_OFFSETS) clear *= 1.0f - outline.a * CoverageAt(src, sx - d.x * reach, sy + d.y * reach);
            const float outlineA = 1.0f - clear;
            const float textA = color.a * CoverageAt(src, sx, sy);
            const float a = textA + outlineA * (1.0f - textA);
            if (a <= 0.0f) continue;
            const glm::vec3 rgb = (glm::vec3(color) * textA + glm::vec3(outline) * outlineA * (1.0f - textA)) / a;
            picture->SetPixel(x, y, glm::u8vec4(glm::clamp(glm::vec4(rgb, a), 0.0f, 1.0f) * 255.0f + 0.5f));
        }
    Outlined& made = _outlined[key];
    made = {line, std::move(picture), pad};
    return made;
}

int UiRenderer::TextPixelSize(const Text& text, const glm::mat4& model) const {
    const float units = static_cast<float>(std::max(1, text.fontSize));
    if (_pass.screenSpace) {
        // The canvas's own scale only: a label inside a popup that scales in keeps its glyphs and
        // the quad scales, instead of re-rendering at every size of the animation.
        return std::clamp(static_cast<int>(std::lround(units * _pass.pixelsPerUnit)), 4, 400);
    }
    // World labels: the height the font covers on screen now, in steps of 8 px so a moving camera
    // reuses rendered lines.
    const glm::vec4 a = _pass.viewProj * model * glm::vec4(0, 0, 0, 1);
    const glm::vec4 b = _pass.viewProj * model * glm::vec4(0, units, 0, 1);
    if (a.w <= 1e-6f || b.w <= 1e-6f) return 0;
    const glm::vec2 d = (glm::vec2(b) / b.w - glm::vec2(a) / a.w) * 0.5f * _pass.drawable;
    const int px = static_cast<int>(std::lround(glm::length(d) / 8.0f)) * 8;
    return std::clamp(px, 8, 160);
}

void UiRenderer::DrawText(const Text& text, const glm::mat4& model, float alpha, const Clip& clip) {
    if (text.text.empty() || _fontFailed) return;
    const glm::vec4 color{text.color.r, text.color.g, text.color.b, text.color.a * alpha};
    if (color.a <= 0.0f) return;
    TextRenderer* renderer = nullptr;
    try {
        renderer = &Texts();
    } catch (const std::exception& e) {
        _fontFailed = true;   // one clear error, not one per label per frame
        Log::Error("ui: texts cannot be drawn: {}", e.what());
        return;
    }
    const int px = TextPixelSize(text, model);
    if (px <= 0) return;
    const TextStyle style{px, text.bold, HorizontalOf(text.alignment)};
    const float unitsPerPixel = static_cast<float>(std::max(1, text.fontSize)) / static_cast<float>(px);
    const Rect rect = text.rectTransform()->GetRect();
    const int wrap = std::max(1, static_cast<int>(std::floor(rect.Size().x / unitsPerPixel)));

    const auto key = std::make_tuple(text.text, px, text.bold, wrap);
    auto found = _layouts.find(key);
    if (found == _layouts.end()) {
        if (_layouts.size() >= LAYOUT_CACHE_LIMIT) _layouts.clear();
        found = _layouts.emplace(key, renderer->Layout(text.text, style, wrap)).first;
    }
    const std::vector<std::string>& lines = found->second;
    const float lineHeight = static_cast<float>(renderer->LineHeight(style)) * unitsPerPixel;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const int vertical = VerticalOf(text.alignment);
    const float top = vertical > 0 ? rect.max.y : vertical < 0 ? rect.min.y + blockHeight : rect.Center().y + blockHeight * 0.5f;

    const float o = text.outlineWidth;
    const bool outlined = text.outline && o > 0 && text.outlineColor.a > 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const TextImage image = renderer->Render(lines[i], style);
        if (!image.texture || image.size.x <= 0) continue;
        const glm::vec2 size = glm::vec2(image.size) * unitsPerPixel;
        const float x = style.align == TextAlign::Left ? rect.min.x
                        : style.align == TextAlign::Right ? rect.max.x - size.x
                                                          : rect.Center().x - size.x * 0.5f;
        const float lineTop = top - lineHeight * static_cast<float>(i);
        const glm::vec2 min{x, lineTop - size.y}, max{x + size.x, lineTop};
        if (outlined) {
            // Colours are in the picture; the canvas-group alpha fades it as a whole.
            const Outlined& picture = OutlinedLine(image.texture, o / unitsPerPixel, text.color, text.outlineColor);
            const float pad = static_cast<float>(picture.pad) * unitsPerPixel;
            Begin(text.material.get(), picture.picture, rect.Size(), clip);
            AddQuad(model, min - glm::vec2(pad), max + glm::vec2(pad), {0, 0, 1, 1}, glm::vec4(1, 1, 1, alpha));
            continue;
        }
        Begin(text.material.get(), image.texture, rect.Size(), clip);
        AddQuad(model, min, max, {0, 0, 1, 1}, color);
    }
}

}  // namespace engine

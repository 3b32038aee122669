// Text geometry: a label is laid out by the TextRenderer at the pixel size it covers on screen and
// drawn as one textured quad per line (cached line textures, so unchanged labels upload nothing),
// with an optional outline of eight offset copies beneath.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
constexpr size_t LAYOUT_CACHE_LIMIT = 2048;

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

    const glm::vec4 outline{text.outlineColor.r, text.outlineColor.g, text.outlineColor.b, text.outlineColor.a * alpha};
    const float o = text.outlineWidth;
    static const glm::vec2 OFFSETS[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};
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
        Begin(text.material.get(), image.texture, rect.Size(), clip);
        if (text.outline && o > 0 && outline.a > 0)
            for (glm::vec2 d : OFFSETS) AddQuad(model, min + d * o, max + d * o, {0, 0, 1, 1}, outline);
        AddQuad(model, min, max, {0, 0, 1, 1}, color);
    }
}

}  // namespace engine

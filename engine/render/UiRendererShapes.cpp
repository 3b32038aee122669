// Geometry of images: plain and sprite quads, nine-slices, horizontal/vertical fills and the
// 360-degree sweep. Positions are in the graphic's local space (canvas units, pivot at the origin)
// and are carried into the pass's space by `model`; uvs follow the Mesh convention (v = 0 top row).
#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;

glm::vec4 WithAlpha(glm::vec4 color, float alpha) { return {color.r, color.g, color.b, color.a * alpha}; }

// uv at a point of the rectangle [min, max] whose corners map to the sprite's uv box
// (u0, v0 at the top-left; u1, v1 at the bottom-right).
glm::vec2 UvAt(glm::vec2 p, glm::vec2 min, glm::vec2 max, glm::vec4 uv) {
    const glm::vec2 size = max - min;
    const float fx = size.x != 0 ? (p.x - min.x) / size.x : 0.0f;
    const float fy = size.y != 0 ? (p.y - min.y) / size.y : 0.0f;
    return {uv.x + (uv.z - uv.x) * fx, uv.w + (uv.y - uv.w) * fy};
}

// Where the ray from the centre of [min, max] at `angle` (radians, 0 = right, anticlockwise)
// leaves the rectangle.
glm::vec2 BoundaryPoint(glm::vec2 min, glm::vec2 max, float angle) {
    const glm::vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

}  // namespace

void UiRenderer::AddQuad(const glm::mat4& model, glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color) {
    if (max.x <= min.x || max.y <= min.y) return;
    const uint32_t base = static_cast<uint32_t>(_batch.vertices.size());
    auto put = [&](float x, float y, float u, float v) {
        _batch.vertices.push_back({glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)), color, {u, v}});
    };
    put(min.x, min.y, uv.x, uv.w);   // bottom-left: u0, v1 (v grows downwards)
    put(min.x, max.y, uv.x, uv.y);   // top-left
    put(max.x, max.y, uv.z, uv.y);   // top-right
    put(max.x, min.y, uv.z, uv.w);   // bottom-right
    _batch.indices.insert(_batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiRenderer::AddSliced(const glm::mat4& model, glm::vec2 min, glm::vec2 max, const glm::vec4& uv, glm::vec2 textureSize,
                           glm::vec4 border, glm::vec4 color, bool fillCenter) {
    // Borders are sprite pixels drawn as as many canvas units; when the rectangle is smaller than
    // two borders, both shrink in proportion so the corners meet instead of overlapping.
    const glm::vec2 size = max - min;
    float left = border.x, bottom = border.y, right = border.z, top = border.w;
    if (left + right > size.x && left + right > 0) {
        const float k = size.x / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > size.y && top + bottom > 0) {
        const float k = size.y / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float xs[4] = {min.x, min.x + left, max.x - right, max.x};
    const float ys[4] = {min.y, min.y + bottom, max.y - top, max.y};
    // Texture-space cuts: the borders in uv units (u from the left, v from the top).
    const glm::vec2 texel = glm::vec2(1.0f) / glm::max(textureSize, glm::vec2(1.0f));
    const float us[4] = {uv.x, uv.x + border.x * texel.x, uv.z - border.z * texel.x, uv.z};
    const float vs[4] = {uv.w, uv.w - border.y * texel.y, uv.y + border.w * texel.y, uv.y};   // bottom to top
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (fillCenter || row != 1 || col != 1)
                AddQuad(model, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row + 1], us[col + 1], vs[row]}, color);
}

void UiRenderer::AddRadial(const glm::mat4& model, glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color, float amount,
                           int origin, bool clockwise) {
    if (amount <= 0.0f || max.x <= min.x || max.y <= min.y) return;
    if (amount >= 1.0f) {
        AddQuad(model, min, max, uv, color);
        return;
    }
    // Start direction by origin: bottom, right, top, left; the sweep turns clockwise (negative
    // angles) or anticlockwise. The fan's outer points are the start, every rectangle corner the
    // sweep passes and the end, so the revealed part is exact (uv is affine in position).
    static const float START[4] = {-0.5f * PI, 0.0f, 0.5f * PI, PI};
    const float start = START[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2.0f * PI;
    const glm::vec2 c = (min + max) * 0.5f;
    std::vector<float> angles{0.0f};
    const glm::vec2 corners[4] = {{max.x, max.y}, {min.x, max.y}, {min.x, min.y}, {max.x, min.y}};
    for (glm::vec2 k : corners) {
        float a = std::atan2(k.y - c.y, k.x - c.x) - start;   // corner angle relative to the start, in sweep direction
        a *= dir;
        while (a < 0) a += 2.0f * PI;
        while (a >= 2.0f * PI) a -= 2.0f * PI;
        if (a > 0 && a < sweep) angles.push_back(a);
    }
    angles.push_back(sweep);
    std::sort(angles.begin(), angles.end());

    const uint32_t centre = static_cast<uint32_t>(_batch.vertices.size());
    auto put = [&](glm::vec2 p) {
        _batch.vertices.push_back({glm::vec3(model * glm::vec4(p, 0.0f, 1.0f)), color, UvAt(p, min, max, uv)});
    };
    put(c);
    for (float a : angles) put(BoundaryPoint(min, max, start + dir * a));
    for (uint32_t i = 1; i + 1 < angles.size() + 1; ++i)
        _batch.indices.insert(_batch.indices.end(), {centre, centre + i, centre + i + 1});
}

void UiRenderer::DrawImage(const Image& image, const glm::mat4& model, float alpha, const Clip& clip) {
    const glm::vec4 color = WithAlpha(image.color, alpha);
    if (color.a <= 0.0f) return;
    const Sprite* sprite = image.sprite.get();
    const Rect rect = image.rectTransform()->GetRect();
    const Rect drawn = image.DrawnRect();
    const glm::vec4 uv = sprite ? sprite->uv : glm::vec4(0, 0, 1, 1);
    Begin(image.material.get(), sprite ? sprite->texture : nullptr, rect.Size(), clip);
    switch (image.type) {
    case ImageType::Simple:
        AddQuad(model, drawn.min, drawn.max, uv, color);
        break;
    case ImageType::Sliced:
        if (sprite && sprite->texture && sprite->border != glm::vec4(0)) {
            const glm::vec2 textureSize(sprite->texture->width, sprite->texture->height);
            AddSliced(model, rect.min, rect.max, uv, textureSize, sprite->border, color, image.fillCenter);
        } else {
            AddQuad(model, rect.min, rect.max, uv, color);
        }
        break;
    case ImageType::Filled: {
        const float f = image.FillAmount();
        if (image.fillMethod == FillMethod::Radial360) {
            AddRadial(model, drawn.min, drawn.max, uv, color, f, image.fillOrigin, image.fillClockwise);
            break;
        }
        glm::vec2 min = drawn.min, max = drawn.max;
        const glm::vec2 size = max - min;
        if (image.fillMethod == FillMethod::Horizontal) {
            if (image.fillOrigin == Image::ORIGIN_RIGHT) min.x = max.x - size.x * f;
            else max.x = min.x + size.x * f;
        } else {
            if (image.fillOrigin == Image::ORIGIN_TOP) min.y = max.y - size.y * f;
            else max.y = min.y + size.y * f;
        }
        const glm::vec2 uvMin = UvAt(min, drawn.min, drawn.max, uv), uvMax = UvAt(max, drawn.min, drawn.max, uv);
        AddQuad(model, min, max, {uvMin.x, uvMax.y, uvMax.x, uvMin.y}, color);
        break;
    }
    }
}

void UiRenderer::DrawRawImage(const RawImage& image, const glm::mat4& model, float alpha, const Clip& clip) {
    const glm::vec4 color = WithAlpha(image.color, alpha);
    if (color.a <= 0.0f) return;
    const Rect rect = image.rectTransform()->GetRect();
    Begin(image.material.get(), image.texture, rect.Size(), clip);
    // uvRect: x, y, width, height with y measured from the texture's top row, like every uv here.
    const glm::vec4 r = image.uvRect;
    AddQuad(model, rect.min, rect.max, {r.x, r.y, r.x + r.z, r.y + r.w}, color);
}

}  // namespace engine

// Built-in shaders. Conventions shared with the Renderer:
//  - attributes: 0 a_position, 1 a_normal, 2 a_color, 3 a_uv (v = 0 at the top of a texture);
//  - per frame: u_viewProj, u_cameraPos, u_lightDir (the direction light travels, unit),
//    u_lightColor, u_ambient, u_fogColor, u_fog (start, end in metres; end <= start: no fog), u_time (s);
//  - per draw: u_model, u_normalMatrix, u_color (material colour), u_texture (white when none),
//    u_rectSize (size of the drawn rectangle, any unit; used for aspect-correct effects);
//  - uniforms starting with '_' are Material properties.
// The effect shaders end exactly at their extremes (0 and 1 draw no effect / the full effect) so
// that code can rely on the end states.
#include "engine/render/ShaderSources.h"

namespace engine {

namespace {

const char* const HEADER = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Light, material colour and fog are worked out per vertex and interpolated: the looks are
// low-poly and mostly flat-shaded (a face's normal and colour are the same at its three corners),
// so per-vertex light is what a per-pixel light would give there, and a software rasteriser spends
// most of a frame in the fragment shader, where every interpolated value and texture read costs
// per pixel. The scene programs come in variants (see ShaderLibrary): without TEXTURED the fragment
// shader reads no texture (a material without one would only multiply by white) and the fog is
// mixed in per vertex too; without TWO_SIDED only the front face's colour is passed, since culling
// never lets the back face through. A two-sided material lights its back faces as fronts (the
// fragment picks by gl_FrontFacing).
const char* const VERTEX_INPUTS = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec4 u_color;
)";

const char* const FOG = R"(
uniform vec3 u_cameraPos;
uniform vec2 u_fog;
uniform vec3 u_fogColor;
// 0 no fog .. 1 all fog colour, linear in the distance from the camera.
float fogAmount(vec3 worldPos) {
    if (u_fog.y <= u_fog.x) return 0.0;
    return clamp((distance(worldPos, u_cameraPos) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
}
)";

const char* const LIGHT = R"(
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
// What the light multiplies an albedo by, on the face the normal points out of and on its back.
void lightFactors(vec3 normal, out vec3 front, out vec3 back) {
    float d = dot(normalize(normal), -u_lightDir);
    front = u_ambient + u_lightColor * max(d, 0.0);
    back = u_ambient + u_lightColor * max(-d, 0.0);
}
)";

// The scene programs' outputs and their last step: the lit colours of the two faces (before the
// texture), fogged here unless a texture has to be multiplied in first.
const char* const SCENE_VERTEX_OUTPUTS = R"(
out vec4 v_front;
#ifdef TWO_SIDED
out vec4 v_back;
#endif
#ifdef TEXTURED
out vec2 v_uv;
out float v_fog;
#endif
void emitColours(vec3 front, vec3 back, float alpha, float fog) {
#ifdef TEXTURED
    v_uv = a_uv;
    v_fog = fog;
#else
    front = mix(front, u_fogColor, fog);
    back = mix(back, u_fogColor, fog);
#endif
    v_front = vec4(front, alpha);
#ifdef TWO_SIDED
    v_back = vec4(back, alpha);
#endif
}
)";

const char* const LIT_VERTEX = R"(
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 front, back;
    lightFactors(u_normalMatrix * a_normal, front, back);
    vec4 albedo = a_color * u_color;
    emitColours(albedo.rgb * front, albedo.rgb * back, albedo.a, fogAmount(world.xyz));
    gl_Position = u_viewProj * world;
}
)";

const char* const UNLIT_VERTEX = R"(
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec4 albedo = a_color * u_color;
    emitColours(albedo.rgb, albedo.rgb, albedo.a, fogAmount(world.xyz));
    gl_Position = u_viewProj * world;
}
)";

const char* const SCENE_FRAGMENT = R"(
#ifdef WATER_BED
in float v_aboveBed;
in vec3 v_bed;
#endif
in vec4 v_front;
#ifdef TWO_SIDED
in vec4 v_back;
#endif
#ifdef TEXTURED
in vec2 v_uv;
in float v_fog;
uniform sampler2D u_texture;
uniform vec3 u_fogColor;
#endif
out vec4 o_color;
void main() {
#ifdef TWO_SIDED
    vec4 c = gl_FrontFacing ? v_front : v_back;
#else
    vec4 c = v_front;
#endif
#ifdef TEXTURED
    vec4 t = texture(u_texture, v_uv);
    c = vec4(mix(c.rgb * t.rgb, u_fogColor, v_fog), c.a * t.a);
#endif
#ifdef WATER_BED
    if (v_aboveBed < 0.0) c = vec4(v_bed, 1.0);
#endif
    o_color = c;
}
)";

// Water: the surface bobs in two crossing waves and its colour brightens on the crests.
// _WaveAmplitude (m), _WaveLength (m), _WaveSpeed (m/s); 0 wavelength means 2 m. With _BedDepth
// above 0, a flat bed of colour _BedColor lies that far under the resting surface and shows in
// the troughs that sink below it: the fragment takes the bed's lit colour where the surface,
// planar across each triangle, lies under the bed's plane, which is where a bed mesh's top would
// win the depth test. Worked out here, the bed needs no top face of its own (every pixel of it
// would cost a depth test under the surface, hidden or not).
const char* const WATER_VERTEX = R"(
uniform float u_time;
uniform float _WaveAmplitude;
uniform float _WaveLength;
uniform float _WaveSpeed;
uniform float _BedDepth;
uniform vec4 _BedColor;
out float v_aboveBed;   // m the surface lies above the bed's plane; the bed shows below 0
out vec3 v_bed;         // the bed's lit, fogged colour
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    float k = 6.2831853 / (_WaveLength > 0.0 ? _WaveLength : 2.0);
    float phaseA = k * (world.x * 0.6 + world.z) - u_time * _WaveSpeed * k;
    float phaseB = k * (world.z * 0.4 - world.x) * 1.3 - u_time * _WaveSpeed * k * 0.7;
    float wave = sin(phaseA) + 0.5 * sin(phaseB);
    float lift = _WaveAmplitude * wave;
    world.y += lift;
    vec3 slope = vec3(_WaveAmplitude * k * (cos(phaseA) * 0.6 - 0.65 * cos(phaseB)), 0.0,
                      _WaveAmplitude * k * (cos(phaseA) + 0.26 * cos(phaseB)));
    vec3 front, back;
    lightFactors(u_normalMatrix * a_normal - slope, front, back);
    vec3 glint = vec3(0.25 * smoothstep(0.55, 0.95, wave / 1.5));   // the crests brighten
    vec4 albedo = a_color * u_color;
    float fog = fogAmount(world.xyz);
    emitColours(albedo.rgb * front + glint, albedo.rgb * back + glint, albedo.a, fog);
    vec3 bedFront, bedBack;
    lightFactors(u_normalMatrix * vec3(0.0, 1.0, 0.0), bedFront, bedBack);
    v_bed = mix(_BedColor.rgb * bedFront, u_fogColor, fog);
    v_aboveBed = _BedDepth > 0.0 ? lift + _BedDepth : 1.0;
    gl_Position = u_viewProj * world;
}
)";

// Sky: a grid over the whole screen on the far plane (depth 1), SKY_COLUMNS x SKY_ROWS cells, its
// corners placed from gl_VertexID. The colour follows the height of the view ray (bottom colour at
// and below the horizon, top colour looking up), so the gradient stays put when the camera
// pitches; it is worked out at the grid's corners (a cell is 40 pixels high on a 1280-pixel
// screen, finer than the gradient bends) and the fragments only take it over. Two columns: across
// the screen the ray's height changes by a few per cent at most (the centre and both edges are
// exact), and every triangle costs a software rasteriser its set-up in each tile it touches, which
// with a finer grid made the sky cost more than the meshes. A frame draws only the rows that show
// more than the bottom colour (SkyGrid.h); cell c of row r is vertices 6 * (r * COLUMNS + c) on.
const char* const SKY_VERTEX = R"(
uniform mat4 u_invViewProj;
uniform vec4 u_skyTop;
uniform vec4 u_skyBottom;
out vec3 v_color;
const ivec2 CORNERS[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 corner = ivec2(cell % COLUMNS, cell / COLUMNS) + CORNERS[gl_VertexID % 6];
    vec2 p = vec2(corner) / vec2(float(COLUMNS), float(ROWS)) * 2.0 - 1.0;
    vec4 nearPoint = u_invViewProj * vec4(p, -1.0, 1.0);
    vec4 farPoint = u_invViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    v_color = mix(u_skyBottom.rgb, u_skyTop.rgb, smoothstep(GRADIENT_LOW, GRADIENT_HIGH, dir.y));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const SKY_FRAGMENT = R"(
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

// Upscale: the 3D view drawn below full size, stretched over the whole target as one rectangle of
// two triangles from gl_VertexID (glDrawArrays(GL_TRIANGLES, 0, 6)), bilinear. A plain textured
// rectangle without depth or blending is what a software rasteriser copies fastest; a framebuffer
// blit went through a slower general path.
const char* const UPSCALE_VERTEX = R"(
out vec2 v_uv;
const vec2 CORNERS[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
void main() {
    vec2 c = CORNERS[gl_VertexID];
    v_uv = c;
    gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const UPSCALE_FRAGMENT = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv); }
)";

// UI and effect shaders: the same vertex layout, no lighting or fog.
const char* const UI_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProj;
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_viewProj * u_model * vec4(a_position, 1.0);
}
)";

const char* const UI_COMMON = R"(
in vec4 v_color;
in vec2 v_uv;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform vec2 u_rectSize;
out vec4 o_color;
vec4 baseColor() { return texture(u_texture, v_uv) * v_color * u_color; }
// 1 before the edge, 0 after it, soft over `soft`; the edge runs from -soft (p = 0) to 1 (p = 1),
// so p = 0 gives 0 and p = 1 gives 1 for every x in [0, 1].
float sweep(float x, float p, float soft) {
    float edge = p * (1.0 + soft) - soft;
    return 1.0 - smoothstep(edge, edge + soft, x);
}
)";

const char* const UI_FRAGMENT = R"(
void main() { o_color = baseColor(); }
)";

// A bright diagonal band crosses the button as _Percent goes 0 -> 1; no flash at either end.
const char* const FLASH_FRAGMENT = R"(
uniform float _Percent;
void main() {
    vec4 base = baseColor();
    float p = clamp(_Percent, 0.0, 1.0);
    float diagonal = (v_uv.x + (1.0 - v_uv.y) * 0.35) / 1.35;
    float centre = mix(-0.25, 1.25, p);
    float glow = (1.0 - smoothstep(0.0, 0.18, abs(diagonal - centre))) * sin(p * 3.14159265);
    o_color = vec4(mix(base.rgb, vec3(1.0), 0.8 * glow), base.a);
}
)";

// Scene cover: _Percent 1 = fully covered, 0 = clear. Covering (_IsInverse 0) sweeps a diagonal edge
// in from the top-left corner; uncovering (_IsInverse 1) opens a round hole from the centre, so
// the way out is not the way in played backwards.
const char* const WIPE_FRAGMENT = R"(
uniform float _Percent;
uniform int _IsInverse;
void main() {
    vec4 base = baseColor();
    float p = clamp(_Percent, 0.0, 1.0);
    float soft = 0.04;
    float cover;
    if (_IsInverse == 0) {
        cover = sweep((v_uv.x + v_uv.y) * 0.5, p, soft);
    } else {
        float aspect = (u_rectSize.x > 0.0 && u_rectSize.y > 0.0) ? u_rectSize.x / u_rectSize.y : 1.0;
        vec2 q = (v_uv - 0.5) * vec2(aspect, 1.0);
        float reach = length(vec2(0.5 * aspect, 0.5)) + soft;
        float radius = (1.0 - p) * reach;
        cover = smoothstep(radius - soft, radius, length(q));
    }
    o_color = vec4(base.rgb, base.a * cover);
}
)";

// Unlock picture: revealed from the bottom up to _FillAmount (0 nothing, 1 all), a light rim on
// the moving edge.
const char* const REVEAL_FRAGMENT = R"(
uniform float _FillAmount;
void main() {
    vec4 base = baseColor();
    float f = clamp(_FillAmount, 0.0, 1.0);
    float soft = 0.02;
    float height = 1.0 - v_uv.y;
    float shown = sweep(height, f, soft);
    float edge = f * (1.0 + soft) - soft * 0.5;
    float rim = (1.0 - smoothstep(0.0, 0.03, abs(height - edge))) * step(0.001, f) * step(f, 0.999);
    o_color = vec4(mix(base.rgb, vec3(1.0), 0.6 * rim), base.a * shown);
}
)";

// Feed button: _IsEnable 1 means feeding is not available and the button turns grey and dim.
const char* const FEED_FRAGMENT = R"(
uniform int _IsEnable;
void main() {
    vec4 base = baseColor();
    if (_IsEnable == 1) {
        float grey = dot(base.rgb, vec3(0.299, 0.587, 0.114));
        base.rgb = vec3(grey * 0.7 + 0.1);
    }
    o_color = base;
}
)";

const std::string SKY_GRID = "const int COLUMNS = " + std::to_string(SKY_COLUMNS) + ";\nconst int ROWS = " + std::to_string(SKY_ROWS) +
                             ";\nconst float GRADIENT_LOW = " + std::to_string(SKY_GRADIENT_LOW) +
                             ";\nconst float GRADIENT_HIGH = " + std::to_string(SKY_GRADIENT_HIGH) + ";\n";

std::string Join(std::initializer_list<const char*> parts) {
    std::string s = HEADER;
    for (const char* p : parts) s += p;
    return s;
}

}  // namespace

const std::vector<BuiltinShader>& BuiltinShaders() {
    static const std::vector<BuiltinShader> shaders = {
        {"Lit", Join({VERTEX_INPUTS, FOG, LIGHT, SCENE_VERTEX_OUTPUTS, LIT_VERTEX}), Join({SCENE_FRAGMENT}), true},
        {"Unlit", Join({VERTEX_INPUTS, FOG, SCENE_VERTEX_OUTPUTS, UNLIT_VERTEX}), Join({SCENE_FRAGMENT}), true},
        {"Water", Join({VERTEX_INPUTS, FOG, LIGHT, SCENE_VERTEX_OUTPUTS, WATER_VERTEX}), Join({"#define WATER_BED\n", SCENE_FRAGMENT}), true},
        {"Sky", Join({SKY_GRID.c_str(), SKY_VERTEX}), Join({SKY_FRAGMENT})},
        {"Upscale", Join({UPSCALE_VERTEX}), Join({UPSCALE_FRAGMENT})},
        {"UI", Join({UI_VERTEX}), Join({UI_COMMON, UI_FRAGMENT})},
        {"S_UIFlash", Join({UI_VERTEX}), Join({UI_COMMON, FLASH_FRAGMENT})},
        {"SplashWipe", Join({UI_VERTEX}), Join({UI_COMMON, WIPE_FRAGMENT})},
        {"UnlockReveal", Join({UI_VERTEX}), Join({UI_COMMON, REVEAL_FRAGMENT})},
        {"FeedButton", Join({UI_VERTEX}), Join({UI_COMMON, FEED_FRAGMENT})},
    };
    return shaders;
}

}  // namespace engine

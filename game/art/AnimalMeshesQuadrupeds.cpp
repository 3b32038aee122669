// The four-legged figures: horse, cheetah, wolf, camel, elephant, rabbit and squirrel. Each is
// chunky and big-headed so it reads on a phone, with the one feature that names it (mane, spots,
// pointed ears, hump, trunk and ears, long ears, bushy tail) exaggerated. Design units: about
// one unit of height; the figure is fitted to its collider afterwards.
#include "art/AnimalMeshesCatalog.h"

#include <algorithm>
#include <cmath>

#include "art/AnimalMeshesParts.h"

using namespace AnimalParts;

namespace {

const glm::vec4 BLACK = Hex(0x1A1A22);
// File-local like BLACK, so the constants of the same names in the other figures file do not
// clash. The sign of a turn about X matters here: positive lowers the nose, negative lowers the
// rear end.
const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};

// Bone indices returned by Legs. They are meaningful only for the rig that was passed to it.
struct Frame {
    int body, head, legFL, legFR, legBL, legBR, tail;
};

// Body, head and four legs; legs are straight capsules from the hips (y = hip) to the ground,
// `front` and `back` the z of the shoulders and hips, `spread` their half distance across.
Frame Legs(AnimalRig& rig, const glm::vec3& bodyCenter, const glm::vec3& headPivot, float hip, float front, float back,
           float spread, float radius, const glm::vec4& color, const glm::vec4& foot, const glm::vec3& tailPivot) {
    Frame f{};
    // The body goes first because the other six bones name it as their parent, and AddBone accepts
    // only parents that already exist.
    f.body = rig.AddBone("Body", -1, bodyCenter);
    f.head = rig.AddBone("Head", f.body, headPivot);
    f.legFL = rig.AddBone("LegFL", f.body, {-spread, hip, front});
    f.legFR = rig.AddBone("LegFR", f.body, {spread, hip, front});
    f.legBL = rig.AddBone("LegBL", f.body, {-spread, hip, back});
    f.legBR = rig.AddBone("LegBR", f.body, {spread, hip, back});
    f.tail = rig.AddBone("Tail", f.body, tailPivot);
    // The order matters: the loop reads side and end from the position, even for left, odd for
    // right, the first two for the front.
    const int legs[] = {f.legFL, f.legFR, f.legBL, f.legBR};
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -spread : spread);
        const float z = i < 2 ? front : back;
        // The capsule stops at 1.2 radii, so its round end bottoms out 0.2 radii above the ground,
        // hidden in the foot. For the horse's radius of 0.07 the axis ends at y = 0.084.
        Limb(rig, legs[i], {x, hip, z}, {x, radius * 1.2f, z}, radius, color);
        // Height and vertical radius are both 0.8 radii, so the sole touches y = 0 for any leg
        // thickness. The foot is wider than the leg and shifted forward to look like a paw or
        // hoof.
        Blob(rig, legs[i], {x, radius * 0.8f, z + radius * 0.3f}, {radius * 1.15f, radius * 0.8f, radius * 1.35f}, foot);
    }
    return f;
}

}  // namespace

namespace AnimalCatalog {

AnimalRig Horse() {
    const glm::vec4 body = Hex(0xB5562A), dark = Hex(0x3B2418), light = Shade(body, 1.35f);
    AnimalRig rig;
    // Legs makes the seven shared bones and the leg shapes only. Torso, head and tail shapes are
    // added by the figure itself, on the bones in the returned frame.
    Frame f = Legs(rig, {0, 0.56f, 0}, {0, 0.66f, 0.2f}, 0.52f, 0.2f, -0.2f, 0.11f, 0.07f, body, dark, {0, 0.62f, -0.28f});
    Blob(rig, f.body, {0, 0.56f, 0}, {0.19f, 0.2f, 0.33f}, body);
    // Neck, head, muzzle, mane.
    Limb(rig, f.head, {0, 0.62f, 0.2f}, {0, 0.92f, 0.33f}, 0.085f, body);
    // Head and muzzle share the 28 degree turn, nose down, so they stay in line. Changing one
    // angle alone would kink the face.
    Block(rig, f.head, {0, 0.96f, 0.42f}, {0.15f, 0.15f, 0.3f}, body, Turn(28, X));
    Block(rig, f.head, {0, 0.9f, 0.54f}, {0.13f, 0.11f, 0.1f}, light, Turn(28, X));
    Blob(rig, f.head, {0, 0.9f, 0.6f}, {0.04f, 0.02f, 0.02f}, dark);
    Eyes(rig, f.head, 0.07f, 1.0f, 0.42f, 0.025f);
    for (int i = 0; i < 6; ++i) {
        // Runs from 0 to 1 over the six tufts, so the 5.0f must stay one less than the loop count.
        // The float divisor also avoids integer division.
        const float u = i / 5.0f;
        // Tufts climb from (y 0.74, z 0.125) to (1.04, 0.265), nearly parallel to the neck and
        // behind it. Steps of 0.06 in y against a block height of 0.12 make them overlap into one
        // mane.
        Block(rig, f.head, {0, 0.74f + 0.3f * u, 0.125f + 0.14f * u}, {0.06f, 0.12f, 0.09f}, dark, Turn(20, X));
    }
    // Ears are children of the head bone: they follow the head and can still move on their own.
    const int earL = rig.AddBone("EarL", f.head, {-0.045f, 1.06f, 0.36f});
    const int earR = rig.AddBone("EarR", f.head, {0.045f, 1.06f, 0.36f});
    Spike(rig, earL, {-0.045f, 1.05f, 0.36f}, {-0.06f, 1.15f, 0.34f}, 0.03f, body);
    Spike(rig, earR, {0.045f, 1.05f, 0.36f}, {0.06f, 1.15f, 0.34f}, 0.03f, body);
    // Tail: a dark plume hanging from the rump.
    Limb(rig, f.tail, {0, 0.64f, -0.29f}, {0, 0.45f, -0.4f}, 0.05f, dark);
    Blob(rig, f.tail, {0, 0.34f, -0.42f}, {0.06f, 0.13f, 0.06f}, dark);
    // Trim: a saddle cloth.
    Block(rig, f.body, {0, 0.72f, -0.02f}, {0.34f, 0.04f, 0.24f}, body, glm::mat4(1.0f), true);
    // At the slab's middle height, y = 0.64, the body is about 0.174 wide on each side, so the
    // slab's half width of 0.18 just shows through the flanks.
    Block(rig, f.body, {0, 0.64f, -0.02f}, {0.36f, 0.14f, 0.18f}, body, glm::mat4(1.0f), true);
    return rig;
}

AnimalRig Cheetah() {
    const glm::vec4 body = Hex(0xF2B134), spot = Hex(0x2B2118), cream = Hex(0xFFF1CC);
    AnimalRig rig;
    // The foot colour equals the leg colour here, so the paws do not stand out.
    Frame f = Legs(rig, {0, 0.5f, 0}, {0, 0.58f, 0.26f}, 0.46f, 0.22f, -0.2f, 0.08f, 0.045f, body, body,
                   {0, 0.54f, -0.3f});
    Blob(rig, f.body, {0, 0.5f, 0}, {0.14f, 0.14f, 0.33f}, body);
    // The cream belly hangs down to y = 0.35, a little below the body's 0.36, and so shows only
    // from underneath.
    Blob(rig, f.body, {0, 0.44f, 0.02f}, {0.11f, 0.09f, 0.27f}, cream);
    // Spots scattered over the back and flanks.
    const float spots[][2] = {{0.2f, 0.5f}, {0.9f, 0.3f}, {1.6f, 0.6f}, {2.3f, 0.2f}, {0.5f, -0.3f}, {1.2f, -0.5f},
                              {2.0f, -0.4f}, {2.7f, -0.1f}, {0.0f, 0.0f}, {1.5f, 0.05f}};
    for (const auto& sp : spots) {
        // Each table entry is used once per flank, which gives a symmetric coat of twenty spots.
        for (float side : {-1.0f, 1.0f}) {
            // The first table value becomes an angle from the top of the back in radians, from
            // 0.15 to about 1.28, so no spot reaches the belly. The second becomes a position
            // along the body as a fraction of its half length, between -0.65 and 0.78.
            const float a = 0.15f + sp[0] * 0.42f, z = sp[1] * 1.3f;
            // Shrinks the cross-section towards nose and rump. The max keeps a table value past
            // the end of the body from giving the root of a negative number.
            const float k = std::sqrt(std::max(0.0f, 1.0f - z * z));
            // Outward normal of the ellipsoid: the point on the unit sphere divided by the radii,
            // then normalised. Using the plain direction from the centre would be wrong on a
            // stretched body.
            const glm::vec3 n = glm::normalize(glm::vec3(side * std::sin(a) * k / 0.14f, std::cos(a) * k / 0.14f, z / 0.33f));
            // The centre height 0.5 and the radii 0.14 and 0.33 repeat those of the body blob and
            // must change with it. For {0.2, 0.5}: a = 0.234, z = 0.65, k = 0.76, which gives a
            // point near (0.025, 0.603, 0.215) on the right side.
            const glm::vec3 p{side * std::sin(a) * 0.14f * k, 0.5f + std::cos(a) * 0.14f * k, z * 0.33f};
            // The centre sits a touch above the skin, so roughly half of each small ball shows as
            // a raised spot.
            Blob(rig, f.body, p + n * 0.004f, glm::vec3(0.032f), spot);
        }
    }
    // Head: small and round, cream muzzle, black tear lines, round ears.
    Blob(rig, f.head, {0, 0.66f, 0.38f}, {0.12f, 0.11f, 0.12f}, body);
    Blob(rig, f.head, {0, 0.61f, 0.48f}, {0.07f, 0.05f, 0.05f}, cream);
    Blob(rig, f.head, {0, 0.63f, 0.53f}, {0.025f, 0.018f, 0.015f}, spot);
    Eyes(rig, f.head, 0.055f, 0.7f, 0.46f, 0.022f);
    // Thin capsules running from under the eyes to the muzzle. They sit on the head bone, so they
    // need no bones of their own.
    for (float s : {-1.0f, 1.0f}) Limb(rig, f.head, {s * 0.055f, 0.68f, 0.48f}, {s * 0.05f, 0.61f, 0.5f}, 0.008f, spot);
    const int earL = rig.AddBone("EarL", f.head, {-0.075f, 0.76f, 0.36f});
    const int earR = rig.AddBone("EarR", f.head, {0.075f, 0.76f, 0.36f});
    Blob(rig, earL, {-0.08f, 0.77f, 0.36f}, {0.04f, 0.04f, 0.015f}, body);
    Blob(rig, earR, {0.08f, 0.77f, 0.36f}, {0.04f, 0.04f, 0.015f}, body);
    // Long tail with a dark tip, curling up at the end.
    Limb(rig, f.tail, {0, 0.54f, -0.3f}, {0, 0.4f, -0.45f}, 0.028f, body);
    // Starts at the low point where the first piece ended, then rises again, which makes the
    // upward curl.
    Limb(rig, f.tail, {0, 0.4f, -0.45f}, {0, 0.52f, -0.54f}, 0.028f, body);
    Blob(rig, f.tail, {0, 0.54f, -0.55f}, glm::vec3(0.035f), spot);
    // Trim: a collar.
    Ring(rig, f.head, {0, 0.58f, 0.27f}, glm::normalize(glm::vec3(0, 0.5f, 1)), {0.1f, 0.095f}, 0.035f, body, true);
    return rig;
}

AnimalRig Wolf() {
    const glm::vec4 body = Hex(0x6E7B8B), light = Hex(0xDDE3EA);
    AnimalRig rig;
    Frame f = Legs(rig, {0, 0.5f, 0}, {0, 0.6f, 0.24f}, 0.46f, 0.2f, -0.2f, 0.1f, 0.058f, body, Shade(body, 0.8f),
                   {0, 0.56f, -0.27f});
    Blob(rig, f.body, {0, 0.5f, 0}, {0.17f, 0.18f, 0.31f}, body);
    Blob(rig, f.body, {0, 0.48f, 0.2f}, {0.11f, 0.12f, 0.1f}, light);
    // Head with a long pale snout, black nose and tall pointed ears.
    Blob(rig, f.head, {0, 0.68f, 0.34f}, {0.12f, 0.11f, 0.12f}, body);
    // The rear of the snout is sunk into the head, and the slight turn lowers its front end.
    Block(rig, f.head, {0, 0.64f, 0.48f}, {0.09f, 0.07f, 0.16f}, light, Turn(8, X));
    // Centred at the snout's front end, z = 0.565, so about half of it sticks out.
    Blob(rig, f.head, {0, 0.655f, 0.565f}, {0.025f, 0.02f, 0.02f}, BLACK);
    Eyes(rig, f.head, 0.055f, 0.72f, 0.43f, 0.02f);
    const int earL = rig.AddBone("EarL", f.head, {-0.06f, 0.78f, 0.32f});
    const int earR = rig.AddBone("EarR", f.head, {0.06f, 0.78f, 0.32f});
    // The base at y = 0.76 lies below the top of the head at 0.79, which hides the cone's flat
    // end, and the tip leans outwards.
    Spike(rig, earL, {-0.06f, 0.76f, 0.32f}, {-0.08f, 0.92f, 0.3f}, 0.045f, body);
    Spike(rig, earR, {0.06f, 0.76f, 0.32f}, {0.08f, 0.92f, 0.3f}, 0.045f, body);
    // Bushy tail held low, pale tip.
    Blob(rig, f.tail, {0, 0.48f, -0.4f}, {0.06f, 0.06f, 0.16f}, body, Turn(-35, X));
    // Same turn as the tail, and centred near its lower rear end at about (0.39, -0.53), so the
    // pale tip caps it.
    Blob(rig, f.tail, {0, 0.39f, -0.52f}, {0.045f, 0.045f, 0.06f}, light, Turn(-35, X));
    // Trim: a collar.
    Ring(rig, f.head, {0, 0.6f, 0.24f}, glm::normalize(glm::vec3(0, 0.6f, 1)), {0.11f, 0.11f}, 0.04f, body, true);
    return rig;
}

AnimalRig Camel() {
    const glm::vec4 body = Hex(0xD8B26E), dark = Hex(0x7A4E2A);
    AnimalRig rig;
    // High hips (0.6) and thin legs (0.05) give the tall stance. The head pivot is at the base of
    // the neck, so neck and head swing as one piece.
    Frame f = Legs(rig, {0, 0.62f, 0}, {0, 0.66f, 0.26f}, 0.6f, 0.2f, -0.2f, 0.1f, 0.05f, body, Shade(body, 0.75f),
                   {0, 0.66f, -0.3f});
    Blob(rig, f.body, {0, 0.62f, 0}, {0.18f, 0.16f, 0.31f}, body);
    Blob(rig, f.body, {0, 0.8f, -0.03f}, {0.12f, 0.14f, 0.15f}, Shade(body, 0.92f));   // the hump
    // Neck: forward and down, then up to the head.
    Limb(rig, f.head, {0, 0.66f, 0.25f}, {0, 0.6f, 0.42f}, 0.06f, body);
    // Starts at the low point of the first piece, which forms the dip in the neck. It is slightly
    // thinner, so its round end disappears inside the other.
    Limb(rig, f.head, {0, 0.6f, 0.42f}, {0, 0.9f, 0.5f}, 0.055f, body);
    Blob(rig, f.head, {0, 0.94f, 0.54f}, {0.07f, 0.07f, 0.12f}, body);
    Blob(rig, f.head, {0, 0.91f, 0.64f}, {0.05f, 0.04f, 0.04f}, Shade(body, 1.3f));
    Eyes(rig, f.head, 0.05f, 0.97f, 0.56f, 0.018f);
    const int earL = rig.AddBone("EarL", f.head, {-0.04f, 1.0f, 0.49f});
    const int earR = rig.AddBone("EarR", f.head, {0.04f, 1.0f, 0.49f});
    Blob(rig, earL, {-0.05f, 1.01f, 0.48f}, {0.02f, 0.03f, 0.015f}, dark);
    Blob(rig, earR, {0.05f, 1.01f, 0.48f}, {0.02f, 0.03f, 0.015f}, dark);
    Limb(rig, f.tail, {0, 0.66f, -0.3f}, {0, 0.46f, -0.34f}, 0.02f, body);
    // The tuft overlaps the end of the tail at y = 0.46 and hides its round cap.
    Blob(rig, f.tail, {0, 0.43f, -0.34f}, {0.03f, 0.05f, 0.03f}, dark);
    // Trim: a collar with a tassel at the throat.
    Ring(rig, f.head, {0, 0.75f, 0.46f}, glm::normalize(glm::vec3(0, 1, 0.25f)), {0.07f, 0.07f}, 0.035f, body, true);
    // On the head bone like the collar, so the two stay together when the neck moves. Being trim,
    // it comes out white whatever colour is passed.
    Blob(rig, f.head, {0, 0.71f, 0.52f}, {0.025f, 0.04f, 0.025f}, body, glm::mat4(1.0f), true);
    return rig;
}

AnimalRig Elephant() {
    const glm::vec4 body = Hex(0x8E9AA6), tusk = Hex(0xF3EEE2), inner = Hex(0xD9A5A8);
    AnimalRig rig;
    // Short hips (0.45) with thick, widely spread legs carry the heavy body. The feet are a
    // lighter shade of the skin colour.
    Frame f = Legs(rig, {0, 0.56f, 0}, {0, 0.68f, 0.3f}, 0.45f, 0.17f, -0.17f, 0.16f, 0.1f, body, Shade(body, 1.25f),
                   {0, 0.62f, -0.34f});
    Blob(rig, f.body, {0, 0.56f, 0}, {0.29f, 0.27f, 0.34f}, body);
    // Head, big flapping ears, trunk, tusks.
    Blob(rig, f.head, {0, 0.74f, 0.36f}, {0.21f, 0.21f, 0.19f}, body);
    Eyes(rig, f.head, 0.11f, 0.8f, 0.5f, 0.03f);
    const int earL = rig.AddBone("EarL", f.head, {-0.16f, 0.78f, 0.3f});
    const int earR = rig.AddBone("EarR", f.head, {0.16f, 0.78f, 0.3f});
    for (int ear : {earL, earR}) {
        const float s = ear == earL ? -1.0f : 1.0f;
        // The signed turn about Y brings the outer edge of both ears forward, so the big flat
        // faces are seen from the front.
        Blob(rig, ear, {s * 0.26f, 0.74f, 0.28f}, {0.14f, 0.19f, 0.03f}, body, Turn(s * -25, Y));
        // The pink lining repeats the ear's turn and sits 0.02 further forward. Without that
        // offset the thinner shape would be lost inside the ear.
        Blob(rig, ear, {s * 0.26f, 0.74f, 0.3f}, {0.1f, 0.14f, 0.02f}, inner, Turn(s * -25, Y));
    }
    // A child of the head that carries all three pieces below, so the trunk swings from its root
    // as a rigid curve.
    const int trunk = rig.AddBone("Trunk", f.head, {0, 0.68f, 0.52f});
    Limb(rig, trunk, {0, 0.7f, 0.5f}, {0, 0.5f, 0.6f}, 0.075f, body);
    // Radii fall from 0.075 to 0.06 and 0.05 while the pieces share their end points, so the trunk
    // tapers without gaps.
    Limb(rig, trunk, {0, 0.5f, 0.6f}, {0, 0.3f, 0.63f}, 0.06f, body);
    Limb(rig, trunk, {0, 0.3f, 0.63f}, {0, 0.2f, 0.7f}, 0.05f, body);
    // Tusks hang on the head bone, not the trunk's, so they stay put when the trunk moves.
    for (float s : {-1.0f, 1.0f}) Spike(rig, f.head, {s * 0.09f, 0.58f, 0.5f}, {s * 0.1f, 0.48f, 0.68f}, 0.03f, tusk);
    Limb(rig, f.tail, {0, 0.62f, -0.34f}, {0, 0.42f, -0.38f}, 0.02f, body);
    Blob(rig, f.tail, {0, 0.4f, -0.38f}, {0.03f, 0.05f, 0.03f}, Shade(body, 0.6f));
    // Trim: a blanket over the back with a brow band.
    Block(rig, f.body, {0, 0.82f, -0.02f}, {0.42f, 0.05f, 0.36f}, body, glm::mat4(1.0f), true);
    // Side flaps of the blanket. The turn moves their lower ends outwards, along the bulge of the
    // flanks.
    for (float s : {-1.0f, 1.0f})
        Block(rig, f.body, {s * 0.24f, 0.7f, -0.02f}, {0.06f, 0.2f, 0.32f}, body, Turn(s * 18, Z), true);
    // This band is on the head bone, while the blanket is on the body bone, so it follows the
    // head's movement.
    Ring(rig, f.head, {0, 0.86f, 0.4f}, glm::normalize(glm::vec3(0, 0.6f, 1)), {0.19f, 0.13f}, 0.04f, body, true);
    return rig;
}

// Adds its bones by hand instead of calling Legs, because the hind legs are round haunches with
// long feet. The bone names are the same as those Legs uses.
AnimalRig Rabbit() {
    const glm::vec4 body = Hex(0xF4F1EA), pink = Hex(0xF2A7B5), grey = Hex(0xD9D3C7);
    AnimalRig rig;
    const int bodyBone = rig.AddBone("Body", -1, {0, 0.25f, 0});
    const int head = rig.AddBone("Head", bodyBone, {0, 0.34f, 0.1f});
    const int legFL = rig.AddBone("LegFL", bodyBone, {-0.06f, 0.2f, 0.1f});
    const int legFR = rig.AddBone("LegFR", bodyBone, {0.06f, 0.2f, 0.1f});
    const int legBL = rig.AddBone("LegBL", bodyBone, {-0.09f, 0.22f, -0.07f});
    const int legBR = rig.AddBone("LegBR", bodyBone, {0.09f, 0.22f, -0.07f});
    const int tail = rig.AddBone("Tail", bodyBone, {0, 0.26f, -0.18f});
    Blob(rig, bodyBone, {0, 0.25f, -0.02f}, {0.14f, 0.14f, 0.17f}, body);
    Blob(rig, head, {0, 0.43f, 0.14f}, {0.13f, 0.12f, 0.12f}, body);
    for (float s : {-1.0f, 1.0f}) Blob(rig, head, {s * 0.06f, 0.39f, 0.22f}, {0.045f, 0.04f, 0.035f}, Hex(0xFFFFFF));
    Blob(rig, head, {0, 0.42f, 0.255f}, {0.02f, 0.016f, 0.012f}, pink);
    Eyes(rig, head, 0.065f, 0.47f, 0.22f, 0.022f);
    const int earL = rig.AddBone("EarL", head, {-0.05f, 0.52f, 0.12f});
    const int earR = rig.AddBone("EarR", head, {0.05f, 0.52f, 0.12f});
    for (int ear : {earL, earR}) {
        const float s = ear == earL ? -1.0f : 1.0f;
        // The turn leans both tips outwards. The lower end of the ear comes out at about y = 0.52,
        // the height of its pivot, so the ear tilts from its root.
        Blob(rig, ear, {s * 0.06f, 0.68f, 0.1f}, {0.04f, 0.16f, 0.022f}, body, Turn(s * -10, Z));
        // The lining's front reaches z = 0.127 against the ear's 0.122, just enough to be visible
        // from the front.
        Blob(rig, ear, {s * 0.06f, 0.68f, 0.115f}, {0.024f, 0.12f, 0.012f}, pink, Turn(s * -10, Z));
    }
    for (int leg : {legFL, legFR}) {
        const float s = leg == legFL ? -1.0f : 1.0f;
        Limb(rig, leg, {s * 0.06f, 0.2f, 0.1f}, {s * 0.06f, 0.04f, 0.12f}, 0.03f, body);
    }
    for (int leg : {legBL, legBR}) {
        const float s = leg == legBL ? -1.0f : 1.0f;
        Blob(rig, leg, {s * 0.1f, 0.15f, -0.06f}, {0.05f, 0.09f, 0.08f}, body);
        // The long foot shares the haunch's bone, so both move together, and its sole is at 0.03 -
        // 0.03 = 0.
        Blob(rig, leg, {s * 0.1f, 0.03f, 0.0f}, {0.04f, 0.03f, 0.1f}, grey);
    }
    Blob(rig, tail, {0, 0.28f, -0.2f}, glm::vec3(0.06f), Hex(0xFFFFFF));
    // Trim: a bow at the throat.
    for (float s : {-1.0f, 1.0f})
        Spike(rig, head, {s * 0.005f, 0.31f, 0.2f}, {s * 0.07f, 0.31f, 0.2f}, 0.035f, body, true);
    // The knot sits slightly ahead of the two cones, whose wide ends meet in the middle. All three
    // parts are trim on the head bone, so they keep one colour and move together.
    Blob(rig, head, {0, 0.31f, 0.205f}, glm::vec3(0.02f), body, glm::mat4(1.0f), true);
    return rig;
}

AnimalRig Squirrel() {
    const glm::vec4 body = Hex(0xD2691E), cream = Hex(0xF5DEB3), tip = Hex(0xE9A15F);
    AnimalRig rig;
    // The same leg builder at the smallest scale: foot sizes follow the radius of 0.026, so the
    // paws need no numbers of their own.
    Frame f = Legs(rig, {0, 0.22f, 0}, {0, 0.28f, 0.12f}, 0.2f, 0.1f, -0.08f, 0.065f, 0.026f, body, Shade(body, 0.8f),
                   {0, 0.24f, -0.14f});
    Blob(rig, f.body, {0, 0.22f, 0}, {0.1f, 0.1f, 0.16f}, body);
    // Reaches y = 0.11, just under the body's 0.12, which leaves the cream visible from below
    // only.
    Blob(rig, f.body, {0, 0.18f, 0.04f}, {0.075f, 0.07f, 0.12f}, cream);
    Blob(rig, f.head, {0, 0.34f, 0.17f}, {0.1f, 0.09f, 0.1f}, body);
    for (float s : {-1.0f, 1.0f}) Blob(rig, f.head, {s * 0.05f, 0.31f, 0.23f}, {0.04f, 0.035f, 0.03f}, cream);
    Blob(rig, f.head, {0, 0.335f, 0.27f}, {0.015f, 0.012f, 0.01f}, BLACK);
    Eyes(rig, f.head, 0.05f, 0.37f, 0.23f, 0.02f);
    const int earL = rig.AddBone("EarL", f.head, {-0.05f, 0.42f, 0.15f});
    const int earR = rig.AddBone("EarR", f.head, {0.05f, 0.42f, 0.15f});
    Spike(rig, earL, {-0.05f, 0.41f, 0.15f}, {-0.06f, 0.5f, 0.14f}, 0.025f, body);
    Spike(rig, earR, {0.05f, 0.41f, 0.15f}, {0.06f, 0.5f, 0.14f}, 0.025f, body);
    // The big bushy tail curling up over the back.
    Blob(rig, f.tail, {0, 0.3f, -0.23f}, {0.07f, 0.1f, 0.08f}, body, Turn(-30, X));
    // The tail blobs overlap and drift back to z = -0.28, then forward to -0.12, drawing the curl.
    // One bone holds them all.
    Blob(rig, f.tail, {0, 0.45f, -0.28f}, {0.09f, 0.1f, 0.09f}, body);
    Blob(rig, f.tail, {0, 0.58f, -0.23f}, {0.085f, 0.085f, 0.085f}, body);
    Blob(rig, f.tail, {0, 0.62f, -0.12f}, {0.06f, 0.055f, 0.06f}, tip);
    // Glide membranes between the legs, collapsed to the flank until the glide shape spreads them.
    const int memL = rig.AddBone("MembraneL", f.body, {-0.08f, 0.21f, 0.01f});
    const int memR = rig.AddBone("MembraneR", f.body, {0.08f, 0.21f, 0.01f});
    // Width 0.18 around x = -0.17 puts the inner edge at -0.08, exactly the pivot. Scaling about
    // the pivot therefore folds the membrane onto the flank instead of shrinking it around its own
    // middle. The right side mirrors this.
    Block(rig, memL, {-0.17f, 0.21f, 0.01f}, {0.18f, 0.012f, 0.2f}, tip);
    Block(rig, memR, {0.17f, 0.21f, 0.01f}, {0.18f, 0.012f, 0.2f}, tip);
    // Trim: a collar.
    Ring(rig, f.head, {0, 0.27f, 0.12f}, glm::normalize(glm::vec3(0, 0.6f, 1)), {0.075f, 0.07f}, 0.025f, body, true);
    return rig;
}

}  // namespace AnimalCatalog

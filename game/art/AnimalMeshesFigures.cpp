// The figures that do not stand on four legs: monkey and human (two legs, swinging arms), fish
// (body, fins, tail fin, striped bands), eagle (raised wings, white head, hooked beak) and the
// finish-line mascot (a round chick). Design units: about one unit of height.
#include <cmath>

#include "art/AnimalMeshesCatalog.h"
#include "art/AnimalMeshesParts.h"

using namespace AnimalParts;

namespace {
const glm::vec4 BLACK = Hex(0x1A1A22);
// Unit axes for Turn and Ring. A positive turn about X tips +y towards +z (top forward, nose
// down), and one about Z lifts the +x side, so mirrored parts need the opposite sign about Z but
// the same sign about X.
const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
}  // namespace

namespace AnimalCatalog {

// Bones are added before the parts that use them, because Blob and Limb need the index AddBone
// returns. Pivots and part positions share one figure-wide space: the head pivot at y = 0.56 is a
// height above the ground, not an offset from the body pivot at 0.42.
AnimalRig Monkey() {
    const glm::vec4 body = Hex(0x8D5A2E), face = Hex(0xE8C39E);
    AnimalRig rig;
    // The root has parent -1 and must come first, since AddBone rejects a parent index that does
    // not exist yet.
    const int b = rig.AddBone("Body", -1, {0, 0.42f, 0});
    const int head = rig.AddBone("Head", b, {0, 0.56f, 0});
    const int armL = rig.AddBone("ArmL", b, {-0.12f, 0.52f, 0});
    const int armR = rig.AddBone("ArmR", b, {0.12f, 0.52f, 0});
    const int legL = rig.AddBone("LegL", b, {-0.07f, 0.3f, 0});
    const int legR = rig.AddBone("LegR", b, {0.07f, 0.3f, 0});
    const int tail = rig.AddBone("Tail", b, {0, 0.32f, -0.1f});
    Blob(rig, b, {0, 0.42f, 0}, {0.13f, 0.17f, 0.12f}, body);
    // The belly patch reaches z = 0.07 + 0.06 = 0.13, just past the body's 0.12, so it shows in
    // front and stays buried elsewhere.
    Blob(rig, b, {0, 0.4f, 0.07f}, {0.09f, 0.12f, 0.06f}, face);
    // Big round head, pale face and muzzle, round ears.
    Blob(rig, head, {0, 0.71f, 0.02f}, {0.17f, 0.16f, 0.16f}, body);
    // Face, muzzle and mouth are stacked forwards so that none is swallowed: the head ends at z =
    // 0.18, the face at 0.19, the muzzle at 0.22 and the mouth at 0.225.
    Blob(rig, head, {0, 0.69f, 0.12f}, {0.12f, 0.1f, 0.07f}, face);
    Blob(rig, head, {0, 0.64f, 0.17f}, {0.075f, 0.05f, 0.05f}, face);
    Blob(rig, head, {0, 0.655f, 0.215f}, {0.03f, 0.012f, 0.01f}, Shade(body, 0.6f));
    Eyes(rig, head, 0.05f, 0.73f, 0.16f, 0.026f);
    const int earL = rig.AddBone("EarL", head, {-0.16f, 0.72f, 0});
    const int earR = rig.AddBone("EarR", head, {0.16f, 0.72f, 0});
    for (int ear : {earL, earR}) {
        // The side sign mirrors x, so one set of numbers serves both ears. The bone index decides
        // it: -1 for the left, +1 for the right.
        const float s = ear == earL ? -1.0f : 1.0f;
        Blob(rig, ear, {s * 0.18f, 0.73f, 0}, {0.025f, 0.07f, 0.07f}, body);
        Blob(rig, ear, {s * 0.19f, 0.73f, 0.005f}, {0.015f, 0.045f, 0.045f}, face);
    }
    // Long arms that nearly reach the ground, short legs with big feet.
    for (int arm : {armL, armR}) {
        const float s = arm == armL ? -1.0f : 1.0f;
        // The limb starts exactly at the arm bone's pivot, so a rotation about that pivot swings
        // the arm from the shoulder without opening a gap.
        Limb(rig, arm, {s * 0.12f, 0.52f, 0}, {s * 0.17f, 0.14f, 0.04f}, 0.038f, body);
        Blob(rig, arm, {s * 0.17f, 0.1f, 0.05f}, {0.045f, 0.04f, 0.05f}, face);
    }
    for (int leg : {legL, legR}) {
        const float s = leg == legL ? -1.0f : 1.0f;
        Limb(rig, leg, {s * 0.07f, 0.3f, 0}, {s * 0.08f, 0.06f, 0.01f}, 0.045f, body);
        // Centre height equals the vertical radius (0.03), which puts the sole on y = 0. Change
        // one and the foot floats or sinks.
        Blob(rig, leg, {s * 0.08f, 0.03f, 0.05f}, {0.05f, 0.03f, 0.08f}, face);
    }
    // The long tail curling up behind.
    Limb(rig, tail, {0, 0.32f, -0.1f}, {0, 0.24f, -0.28f}, 0.022f, body);
    // Each tail piece starts where the previous one ended. With equal radii the rounded capsule
    // ends overlap and close the bend. All four pieces sit on one bone, so the curl moves as a
    // rigid whole.
    Limb(rig, tail, {0, 0.24f, -0.28f}, {0, 0.42f, -0.4f}, 0.022f, body);
    Limb(rig, tail, {0, 0.42f, -0.4f}, {0, 0.56f, -0.34f}, 0.022f, body);
    Limb(rig, tail, {0, 0.56f, -0.34f}, {0, 0.55f, -0.27f}, 0.022f, body);
    // Trim: a collar.
    Ring(rig, b, {0, 0.56f, 0}, Y, {0.1f, 0.09f}, 0.035f, body, true);
    return rig;
}

AnimalRig Human() {
    const glm::vec4 shirt = Hex(0x3C78D8), skin = Hex(0xF1C27D), jeans = Hex(0x2D3A5A), hair = Hex(0x4A2F1E),
                    pack = Hex(0xF08A24), shoe = Hex(0xF4F4F4);
    AnimalRig rig;
    const int b = rig.AddBone("Body", -1, {0, 0.45f, 0});
    const int head = rig.AddBone("Head", b, {0, 0.64f, 0});
    const int armL = rig.AddBone("ArmL", b, {-0.15f, 0.6f, 0});
    const int armR = rig.AddBone("ArmR", b, {0.15f, 0.6f, 0});
    const int legL = rig.AddBone("LegL", b, {-0.07f, 0.36f, 0});
    const int legR = rig.AddBone("LegR", b, {0.07f, 0.36f, 0});
    // Block takes full sizes where Blob takes radii. The shirt therefore spans y = 0.5 ± 0.14,
    // from 0.36 to 0.64, which are the heights of the leg and head pivots.
    Block(rig, b, {0, 0.5f, 0}, {0.26f, 0.28f, 0.15f}, shirt);
    // The pack's front face at z = -0.07 overlaps the shirt's back at -0.075 by a hair, so no slit
    // shows between them.
    Block(rig, b, {0, 0.52f, -0.11f}, {0.2f, 0.22f, 0.08f}, pack);
    Blob(rig, head, {0, 0.77f, 0}, {0.13f, 0.13f, 0.12f}, skin);
    // The hair is pushed back by 0.03: it covers the skull behind (z = -0.14 against -0.12) and on
    // top, but stops at z = 0.08 in front, short of the skin at 0.12, so the face stays bare.
    Blob(rig, head, {0, 0.8f, -0.03f}, {0.13f, 0.11f, 0.11f}, hair);
    Eyes(rig, head, 0.045f, 0.78f, 0.1f, 0.02f);
    Blob(rig, head, {0, 0.72f, 0.115f}, {0.03f, 0.01f, 0.01f}, Hex(0xC0504D));
    for (int arm : {armL, armR}) {
        const float s = arm == armL ? -1.0f : 1.0f;
        Limb(rig, arm, {s * 0.16f, 0.6f, 0}, {s * 0.19f, 0.38f, 0}, 0.04f, shirt);
        Blob(rig, arm, {s * 0.19f, 0.35f, 0}, glm::vec3(0.04f), skin);
    }
    for (int leg : {legL, legR}) {
        const float s = leg == legL ? -1.0f : 1.0f;
        Limb(rig, leg, {s * 0.07f, 0.36f, 0}, {s * 0.07f, 0.07f, 0}, 0.05f, jeans);
        // As with the monkey's feet, height and vertical radius match (0.035), so the shoe rests
        // on y = 0.
        Blob(rig, leg, {s * 0.07f, 0.035f, 0.03f}, {0.05f, 0.035f, 0.08f}, shoe);
    }
    // Trim: the cap.
    Blob(rig, head, {0, 0.85f, 0}, {0.135f, 0.07f, 0.13f}, shirt, glm::mat4(1.0f), true);
    // The identity matrix is there to reach the trim argument behind it. AnimalRig::Add paints
    // trim parts white and gives them the trim UV, so the shirt colour passed here has no effect.
    Block(rig, head, {0, 0.835f, 0.13f}, {0.17f, 0.018f, 0.1f}, shirt, glm::mat4(1.0f), true);
    return rig;
}

AnimalRig Fish() {
    const glm::vec4 body = Hex(0xFF8C1A), white = Hex(0xFFFFFF), fin = Hex(0xFF6A00);
    AnimalRig rig;
    const int b = rig.AddBone("Body", -1, {0, 0.27f, 0});
    // The hinge at z = -0.24 lies just inside the body's rear end at 0.02 - 0.27 = -0.25, so the
    // fin's root stays covered when it swings.
    const int tailFin = rig.AddBone("TailFin", b, {0, 0.27f, -0.24f});
    const int finL = rig.AddBone("FinL", b, {-0.1f, 0.2f, 0.06f});
    const int finR = rig.AddBone("FinR", b, {0.1f, 0.2f, 0.06f});
    // Kept in a variable because the bands below compute their size from the same radii.
    const glm::vec3 radii{0.12f, 0.18f, 0.27f};
    Blob(rig, b, {0, 0.27f, 0.02f}, radii, body);
    Blob(rig, b, {0, 0.45f, -0.02f}, {0.02f, 0.08f, 0.11f}, fin, Turn(-15, X));   // dorsal fin
    Blob(rig, b, {0, 0.3f, 0.27f}, {0.05f, 0.02f, 0.02f}, Shade(body, 0.55f));     // mouth
    Eyes(rig, b, 0.09f, 0.33f, 0.16f, 0.035f);
    // Trim: two bands around the body (white by nature).
    for (float z : {0.1f, -0.1f}) {
        // Shrink factor of the body's cross-section at this z, from the ellipsoid equation. The
        // 0.02 is the body's centre z and must follow it. At z = 0.1, k = sqrt(1 - 0.0064 /
        // 0.0729), about 0.955; at z = -0.1 it is about 0.896. A band more than 0.27 from the
        // centre would take the root of a negative number.
        const float k = std::sqrt(1.0f - (z - 0.02f) * (z - 0.02f) / (radii.z * radii.z));
        // The extra 0.006 lifts the band off the skin: the front one gets radii of about 0.121 by
        // 0.178. With the axis along z, Ring's second radius runs vertically.
        Ring(rig, b, {0, 0.27f, z}, Z, {radii.x * k + 0.006f, radii.y * k + 0.006f}, 0.05f, white, true);
    }
    // The two lobes turn by opposite angles about X, so both outer ends sweep backwards and form a
    // fork.
    Blob(rig, tailFin, {0, 0.34f, -0.31f}, {0.02f, 0.11f, 0.07f}, fin, Turn(-40, X));
    Blob(rig, tailFin, {0, 0.2f, -0.31f}, {0.02f, 0.11f, 0.07f}, fin, Turn(40, X));
    // Opposite turns about Z make both side fins droop at their outer ends.
    Blob(rig, finL, {-0.16f, 0.19f, 0.04f}, {0.07f, 0.015f, 0.05f}, fin, Turn(20, Z));
    Blob(rig, finR, {0.16f, 0.19f, 0.04f}, {0.07f, 0.015f, 0.05f}, fin, Turn(-20, Z));
    return rig;
}

AnimalRig Eagle() {
    const glm::vec4 body = Hex(0x5B3A1E), white = Hex(0xFFFFFF), beak = Hex(0xF5B800), tip = Hex(0x3A2412);
    AnimalRig rig;
    const int b = rig.AddBone("Body", -1, {0, 0.45f, 0});
    const int head = rig.AddBone("Head", b, {0, 0.62f, 0.05f});
    const int wingL = rig.AddBone("WingL", b, {-0.11f, 0.56f, 0});
    const int wingR = rig.AddBone("WingR", b, {0.11f, 0.56f, 0});
    const int legL = rig.AddBone("LegL", b, {-0.05f, 0.28f, 0});
    const int legR = rig.AddBone("LegR", b, {0.05f, 0.28f, 0});
    const int tail = rig.AddBone("Tail", b, {0, 0.33f, -0.12f});
    // Tips the top of the body forward, towards the head, which sits ahead of the body's centre at
    // z = 0.08.
    Blob(rig, b, {0, 0.45f, 0}, {0.14f, 0.2f, 0.14f}, body, Turn(20, X));
    Blob(rig, head, {0, 0.72f, 0.08f}, glm::vec3(0.12f), white);
    // The base at z = 0.17 is inside the head, whose front is at 0.2, which hides the flat end of
    // the cone.
    Spike(rig, head, {0, 0.72f, 0.17f}, {0, 0.68f, 0.29f}, 0.045f, beak);
    // A small drop hanging below the cone's tip gives the beak its hook.
    Blob(rig, head, {0, 0.675f, 0.27f}, {0.02f, 0.03f, 0.02f}, beak);
    Eyes(rig, head, 0.06f, 0.75f, 0.15f, 0.022f);
    // Wings raised in a V, darker tips.
    for (int wing : {wingL, wingR}) {
        const float s = wing == wingL ? -1.0f : 1.0f;
        // The signed angle lifts the outer end on both sides. The inner end lands near (0.126,
        // 0.574), close to the wing pivot at (0.11, 0.56), so the wing flaps from its root.
        Blob(rig, wing, {s * 0.24f, 0.7f, -0.02f}, {0.17f, 0.035f, 0.11f}, body, Turn(s * 48, Z));
        // Same turn as the wing, so the dark tip lies along it and extends slightly past its outer
        // end.
        Blob(rig, wing, {s * 0.32f, 0.8f, -0.04f}, {0.08f, 0.03f, 0.08f}, tip, Turn(s * 48, Z));
    }
    // A negative turn about X lowers the rear edge of the tail fan.
    Blob(rig, tail, {0, 0.3f, -0.2f}, {0.09f, 0.02f, 0.11f}, white, Turn(-30, X));
    for (int leg : {legL, legR}) {
        const float s = leg == legL ? -1.0f : 1.0f;
        Limb(rig, leg, {s * 0.05f, 0.28f, 0}, {s * 0.05f, 0.06f, 0.02f}, 0.022f, beak);
        Blob(rig, leg, {s * 0.05f, 0.03f, 0.05f}, {0.03f, 0.02f, 0.05f}, beak);
    }
    // Trim: a collar where the white head meets the brown body.
    Ring(rig, b, {0, 0.62f, 0.06f}, glm::normalize(glm::vec3(0, 1, 0.3f)), {0.105f, 0.1f}, 0.035f, body, true);
    return rig;
}

AnimalRig Mascot() {
    const glm::vec4 body = Hex(0xFFD43B), beak = Hex(0xFF8C1A), cheek = Hex(0xFF9FB2);
    AnimalRig rig;
    const int b = rig.AddBone("Body", -1, {0, 0.4f, 0});
    const int head = rig.AddBone("Head", b, {0, 0.6f, 0});
    const int armL = rig.AddBone("ArmL", b, {-0.3f, 0.45f, 0});
    const int armR = rig.AddBone("ArmR", b, {0.3f, 0.45f, 0});
    const int legL = rig.AddBone("LegL", b, {-0.1f, 0.1f, 0});
    const int legR = rig.AddBone("LegR", b, {0.1f, 0.1f, 0});
    Blob(rig, b, {0, 0.42f, 0}, {0.32f, 0.34f, 0.3f}, body);
    Blob(rig, head, {0, 0.8f, 0.02f}, glm::vec3(0.22f), body);
    // The three tufts share a base just under the top of the head (y = 1.0 against 1.02) and fan
    // out to x = -0.06, 0 and 0.06.
    for (int i = 0; i < 3; ++i) Spike(rig, head, {0, 1.0f, 0.0f}, {(i - 1) * 0.06f, 1.12f, -0.02f}, 0.03f, body);
    Spike(rig, head, {0, 0.78f, 0.2f}, {0, 0.76f, 0.32f}, 0.06f, beak);
    Eyes(rig, head, 0.08f, 0.86f, 0.18f, 0.035f);
    for (float s : {-1.0f, 1.0f}) Blob(rig, head, {s * 0.15f, 0.76f, 0.15f}, {0.04f, 0.025f, 0.02f}, cheek);
    for (int arm : {armL, armR}) {
        const float s = arm == armL ? -1.0f : 1.0f;
        // The turn pushes the lower end of each arm away from the body, and the darker shade keeps
        // it readable against the same yellow.
        Blob(rig, arm, {s * 0.36f, 0.36f, 0}, {0.06f, 0.14f, 0.1f}, Shade(body, 0.9f), Turn(s * 20, Z));
    }
    for (int leg : {legL, legR}) {
        const float s = leg == legL ? -1.0f : 1.0f;
        Limb(rig, leg, {s * 0.1f, 0.1f, 0}, {s * 0.1f, 0.03f, 0.02f}, 0.025f, beak);
        Blob(rig, leg, {s * 0.1f, 0.02f, 0.07f}, {0.06f, 0.02f, 0.08f}, beak);
    }
    // Trim: a gold medal on a ribbon.
    Ring(rig, b, {0, 0.58f, 0.02f}, Y, {0.22f, 0.2f}, 0.03f, Hex(0xE53935));
    // The axis along z makes the disc face forwards, and z = 0.31 puts it just clear of the
    // belly's front at 0.3. The medal is trim, while the ribbon above is not and keeps its red.
    Ring(rig, b, {0, 0.45f, 0.31f}, Z, {0.07f, 0.07f}, 0.02f, body, true);
    return rig;
}

}  // namespace AnimalCatalog

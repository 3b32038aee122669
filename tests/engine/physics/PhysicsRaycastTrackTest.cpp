// Nearest-hit rays over a level-like run of pieces along z. The nearest hit is found without
// walking Bullet's broadphase trees, through the static pieces filed by z and the bodies; it must
// answer every ray exactly as the walk does (RaycastAll walks the trees): the same collider, at
// the same distance, with the same normal, also for rays down the seam between two pieces (a tie
// the walk settles by its own order) and after pieces are added, moved, turned, removed or
// re-layered by code.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PhysicsTestKit.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr int TRACK = 10;
constexpr float PIECE = 4.5f;   // m along z

struct Track {
    std::vector<GameObject*> pieces, walls;
    GameObject *cart = nullptr, *ball = nullptr;
};

Track BuildTrack() {
    Track t;
    for (int i = 0; i < 12; ++i) {
        // Pieces meet edge to edge; every third one is a step up.
        const float top = i % 3 == 2 ? 0.5f : 0.0f;
        GameObject* piece = Box("piece" + std::to_string(i), {0, top - 2, i * PIECE}, {3, 4, PIECE});
        piece->layer = TRACK;
        t.pieces.push_back(piece);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject* wall = Box("wall" + std::to_string(i), {0, 1, 8 + i * 15.0f}, {3, 2, 0.5f});
        wall->layer = TRACK;
        wall->transform()->SetLocalEulerAngles({0, i * 20.0f, 0});
        t.walls.push_back(wall);
    }
    t.cart = Box("cart", {0.5f, 1.5f, 20}, {1, 1, 1});
    Body(t.cart)->SetKinematic(true);
    t.ball = Box("ball", {-0.8f, 3, 30}, {0.6f, 0.6f, 0.6f});
    Body(t.ball);
    return t;
}

// The nearest hit against the walk's answer for a battery of rays: short camera-like lines
// along the track, rays straight down (some exactly on a seam), long ones and ones from behind.
void ExpectRaysAgree(const char* when) {
    SCOPED_TRACE(when);
    uint32_t state = 777;
    const auto uniform = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    int hits = 0;
    for (int k = 0; k < 400; ++k) {
        SCOPED_TRACE(k);
        glm::vec3 origin, direction;
        float length;
        switch (k % 4) {
            case 0:   // the camera's line to a racer: from behind and above, a few metres long
                origin = {uniform(-1.5f, 1.5f), uniform(0.5f, 4), uniform(-2, 55)};
                direction = glm::vec3(uniform(-1, 1), uniform(-3, -0.5f), uniform(3, 6));
                length = glm::length(direction);
                break;
            case 1:   // straight down, every other one exactly on a seam
                origin = {uniform(-1.4f, 1.4f), 3, k % 8 == 1 ? PIECE * (0.5f + (k / 8) % 11) : uniform(0, 50)};
                direction = {0, -1, 0};
                length = 6;
                break;
            case 2:   // long, low and along the track
                origin = {uniform(-1.4f, 1.4f), uniform(-0.3f, 1.5f), uniform(-5, 5)};
                direction = {uniform(-0.05f, 0.05f), uniform(-0.02f, 0.02f), 1};
                length = 80;
                break;
            default:   // from far away, the whole way through
                origin = {uniform(-20, 20), uniform(5, 15), uniform(-20, 70)};
                direction = glm::vec3(uniform(-1.4f, 1.4f), uniform(-1, 1), uniform(0, 54)) - origin;
                length = Physics::INFINITE_DISTANCE;
                break;
        }
        for (uint32_t mask : {Physics::ALL_LAYERS, Layers::Mask(TRACK)}) {
            const auto all = Physics::RaycastAll(origin, direction, length, mask);
            RaycastHit hit;
            const bool found = Physics::Raycast(origin, direction, length, hit, mask);
            ASSERT_EQ(found, !all.empty());
            if (!found) continue;
            ++hits;
            EXPECT_EQ(hit.collider, all[0].collider) << hit.gameObject->Name() << " against " << all[0].gameObject->Name();
            EXPECT_EQ(hit.distance, all[0].distance);
            EXPECT_EQ(hit.normal, all[0].normal);
        }
    }
    EXPECT_GT(hits, 400);
}

}  // namespace

TEST(PhysicsRaycastTrack, NearestHitAgreesWithTheTreeWalkAsTheTrackChanges) {
    Engine engine;
    Track track = BuildTrack();
    engine.RunFor(0.1);
    ExpectRaysAgree("built");

    struct Change {
        const char* what;
        std::function<void(Track&)> apply;
    };
    const Change changes[] = {
        {"a piece moved far along the track by code", [](Track& t) { t.pieces[4]->transform()->SetPosition({0.7f, -1.2f, 36}); }},
        {"a wall turned and grown", [](Track& t) {
             t.walls[1]->transform()->SetLocalEulerAngles({10, 45, 0});
             t.walls[1]->transform()->SetLocalScale({1.5f, 2, 1});
         }},
        {"pieces added past the end and between", [](Track& t) {
             for (int i = 0; i < 4; ++i) t.pieces.push_back(Box("late" + std::to_string(i), {0, -2, (12 + i) * PIECE}, {3, 4, PIECE}));
             t.pieces.push_back(Box("plank", {0, 0.2f, 26}, {2, 0.1f, 1}));
         }},
        {"a piece turned off and one destroyed", [](Track& t) {
             t.pieces[2]->GetComponent<Collider>()->SetEnabled(false);
             Destroy(t.pieces[7]);
         }},
        {"a piece moved to another layer", [](Track& t) { t.pieces[9]->layer = Layers::DEFAULT; }},
        {"the cart moved onto the track's far end", [](Track& t) {
             t.cart->GetComponent<Rigidbody>()->MovePosition({0, 1, 60});
         }},
    };
    for (const Change& change : changes) {
        change.apply(track);
        engine.RunFor(0.1);   // a few steps: the ball falls, moved pieces reach the world
        ExpectRaysAgree(change.what);
    }
}

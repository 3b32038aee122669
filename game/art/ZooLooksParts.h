// Building blocks shared by the zoo's looks (ZooLooks*.cpp): a seeded scatter, placement
// matrices, and the low-poly props that the park and several enclosures both use (round trees,
// pines, palms, bushes, rocks, flowers, the fence with its gate). Everything is baked into a
// MeshBuilder in the caller's frame; units are scene units (the keeper is about 0.32 tall), y up.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "art/ArtScatter.h"
#include "art/LookRecipe.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
class GameObject;
class Material;
}

namespace ZooParts {

// Seeded per look (ArtScatter::Spread of the look's name hash).
class Scatter : public ArtScatter {
public:
    explicit Scatter(uint32_t seed) : ArtScatter(ArtScatter::Spread(seed)) {}
};

// A stable seed from a look's name.
uint32_t SeedOf(const std::string& name);

glm::mat4 At(const glm::vec3& p);
glm::mat4 At(const glm::vec3& p, const glm::vec3& scale);
// Turned `yawDegrees` about y, then scaled.
glm::mat4 At(const glm::vec3& p, float yawDegrees, const glm::vec3& scale = glm::vec3(1));

// Shared faceted unit meshes (made once).
const engine::Mesh& UnitBall();      // ico sphere, radius 1, one subdivision, faceted
const engine::Mesh& UnitGem();       // ico sphere, radius 1, no subdivision, faceted
const engine::Mesh& UnitCone();      // radius 1, height 1, 7 sides, faceted
const engine::Mesh& UnitCylinder();  // radius 1, height 1, 8 sides

// Props standing on y = `base.y`, `height` tall overall.
void RoundTree(engine::MeshBuilder& b, const glm::vec3& base, float height, Scatter& rnd);
void Pine(engine::MeshBuilder& b, const glm::vec3& base, float height, Scatter& rnd, bool snowy = false);
void Palm(engine::MeshBuilder& b, const glm::vec3& base, float height, Scatter& rnd);
void Acacia(engine::MeshBuilder& b, const glm::vec3& base, float height, Scatter& rnd);   // a flat, wide crown

// A tree the keeper can walk behind: each is drawn as its own object, which fades while it hides
// the keeper from the camera.
enum class TreeKind { Round, Pine, SnowyPine, Acacia, Palm };
struct TreeSpec {
    TreeKind kind = TreeKind::Round;
    glm::vec3 base{0};
    float height = 1;
};
void Tree(engine::MeshBuilder& b, const TreeSpec& tree, Scatter& rnd);
// Gives the tree's object its see-through box: the crown's reach round the foot, the full height.
void MakeSeeThrough(engine::GameObject* object, const TreeSpec& tree);
void Bush(engine::MeshBuilder& b, const glm::vec3& base, float radius, Scatter& rnd, bool flowering = false);
void Rock(engine::MeshBuilder& b, const glm::vec3& base, float radius, Scatter& rnd, const glm::vec4& color);
void Flower(engine::MeshBuilder& b, const glm::vec3& base, float height, const glm::vec4& petal);
// Low clumps of grass blades, `height` tall.
void GrassTuft(engine::MeshBuilder& b, const glm::vec3& base, float height, const glm::vec4& green, Scatter& rnd);

// A bright colour for flowers, balloons and caps, picked from the palette.
glm::vec4 BrightColor(Scatter& rnd);

// The enclosure's fence on the border of a square of `half` (the square is 2 * half across,
// centred on the origin): posts and two rails `height` high, with a `gap`-wide opening centred
// on the -z side between two taller gate posts carrying a sign in `accent`.
void Fence(engine::MeshBuilder& b, float half, float height, float gap, const glm::vec4& wood, const glm::vec4& accent);

// Child "Look_<name>" objects under `owner`, one per name, each drawing the deferred mesh the
// recipe answers for it with the material of the same index (the last material for any names
// beyond the list).
std::vector<engine::GameObject*> AttachDeferred(engine::GameObject* owner, const std::vector<std::string>& names,
                                                const std::vector<std::shared_ptr<engine::Material>>& materials,
                                                LookRecipe::Recipe recipe);

}  // namespace ZooParts

namespace ZooParts {

// A flat disc of `radius` in the xz plane facing +y, in `rings` concentric bands of `segments`
// sides (enough vertices for the water shader's waves to show).
engine::Mesh Disc(float radius, int rings, int segments, const glm::vec4& color);
// The zoo's small pools: the water shader with waves sized for a pool a metre or so across.
std::shared_ptr<engine::Material> PoolWaterMaterial();

}  // namespace ZooParts

// What a terrain segment looks like, by kind, for a segment box of a given size (metres, the box's
// own axes: [width x, height y, length z], +y face the running surface, centred on the box):
//   LAND   grass-green top with tufts along the edges over a brown earth column;
//   SLOPE  the same in a lighter green;
//   WATER  a rippling blue surface ("Water" shader) over a deep blue column;
//   SNOW   white-blue top with snow mounds on the edges;  SAND  warm yellow dunes;
//   WOOD   brown planks across the track between two rails;
//   CLIMB  grey rock wall with ledges and stones;  CLIFF  dark jagged rock.
// Parts are shared meshes and materials in the segment's own frame; decoration never rises more
// than a few centimetres above the running surface inside the lanes (|x| < 2.25), so it never
// hides a racer's feet. Scatter is seeded from the kind and size, never from the game's random
// stream, so building looks does not change a race.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Configs.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
}

// One drawable piece of a look: a mesh, its material and its pose in the owner's frame.
struct LookPart {
    std::string name;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
    glm::mat4 local{1.0f};
    float drawDistance = 0;   // metres; small detail is left out beyond it (0: always drawn)
    int sortingOrder = 0;     // within the render queue, lower first (see engine::MeshRenderer)
    // A point of the part in the owner's frame: where it lies, known without making its mesh
    // (static batching groups parts by place at load, when no mesh is made yet).
    glm::vec3 anchor{0.0f};
};

class TerrainLooks {
public:
    // Parts for a segment of `kind` and box `size`. Throws std::invalid_argument naming the value
    // for a size that is not positive and finite.
    static std::vector<LookPart> Build(Configs::SPEED_TYPE kind, const glm::vec3& size);
    // The colour of the running surface of a kind (RGBA 0..1), for minimaps and tests.
    static glm::vec4 SurfaceColor(Configs::SPEED_TYPE kind);
    // Child objects "Look_<part>" under `owner` with a MeshFilter and a MeshRenderer each; answers
    // the renderers in part order.
    static std::vector<engine::GameObject*> AttachParts(engine::GameObject* owner, const std::vector<LookPart>& parts);
    // The shared materials: vertex-coloured "Lit" for solid looks, the rippling water surface.
    static std::shared_ptr<engine::Material> SolidMaterial();
    static std::shared_ptr<engine::Material> WaterMaterial();
};

// The model templates "Prefabs/Models/<Model>" (one per animal, plus "Human") built from the stats
// files: the variant component, sensor point, low-poly body in the animal's colours, animator and
// appearance effect; and the racer template "Prefabs/Racer" (body, capsule, audio, model holder).
#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
}
class PlayerController;

namespace ModelTemplates {
// Registers the model and racer templates and the stats loader.
void Register();
// Builds the model of "Prefabs/Models/<Model>"; nullptr (with an error logged) for an unknown model.
engine::GameObject* BuildModel(const std::string& path, engine::Transform* parent);
// A racer at `startPos` with the curves of the racer config; not yet set up with models.
PlayerController* BuildRacer(const std::string& name, bool isPlayer, const glm::vec3& startPos,
                             engine::Transform* parent = nullptr);
}  // namespace ModelTemplates

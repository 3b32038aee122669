// Look meshes made on first use. A level builds the looks of all its pieces when it loads, but
// only drawn meshes need vertices (a headless race draws none), so each part's mesh is deferred.
// Several parts may share one recipe: scatter that runs one random stream through several meshes
// (an obstacle's eight pieces, a backdrop chunk's land and clouds) is made in one go when any of
// them is first used, and each part takes its own mesh from it. A part dropped after its upload
// (Mesh::ReleaseGeometry) is made again by running the recipe again, which must therefore
// answer the same meshes every time (scatter is seeded from the look, never from the game).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace LookRecipe {

using Recipe = std::function<std::vector<engine::Mesh>()>;

// One deferred mesh per name, in order; `recipe` must answer exactly one mesh per name (a
// recipe that answers another count throws std::logic_error naming the first part when used).
std::vector<std::shared_ptr<engine::Mesh>> Defer(std::vector<std::string> names, Recipe recipe);

}  // namespace LookRecipe

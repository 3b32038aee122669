// Deferred look meshes sharing a recipe.
#include "art/LookRecipe.h"

#include <stdexcept>

#include <fmt/format.h>

namespace LookRecipe {

namespace {

// The recipe's meshes, made once and handed out part by part.
struct Batch {
    Recipe recipe;
    std::vector<std::string> names;
    std::vector<engine::Mesh> made;
    bool done = false;

    engine::Mesh Take(size_t index) {
        if (!done) {
            std::vector<engine::Mesh> meshes = recipe();
            if (meshes.size() != names.size())
                throw std::logic_error(fmt::format("look recipe of '{}': {} meshes for {} parts", names.front(), meshes.size(),
                                                   names.size()));
            made = std::move(meshes);
            done = true;
            recipe = nullptr;   // whatever it captured is no longer needed
        }
        return std::move(made[index]);
    }
};

}  // namespace

std::vector<std::shared_ptr<engine::Mesh>> Defer(std::vector<std::string> names, Recipe recipe) {
    if (names.empty() || !recipe) throw std::invalid_argument("look recipe: needs at least one part and a recipe");
    auto batch = std::make_shared<Batch>();
    batch->recipe = std::move(recipe);
    batch->names = std::move(names);
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    for (size_t i = 0; i < batch->names.size(); ++i)
        meshes.push_back(engine::Mesh::Deferred(batch->names[i], [batch, i] { return batch->Take(i); }));
    return meshes;
}

}  // namespace LookRecipe

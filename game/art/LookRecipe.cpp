// Deferred look meshes sharing a recipe.
#include "art/LookRecipe.h"

#include <optional>
#include <stdexcept>

#include <fmt/format.h>

namespace LookRecipe {

namespace {

// The recipe's meshes, handed out part by part. A part whose CPU copy was dropped after its upload
// and is read again runs the recipe again (it is seeded from the look's own data, so it answers
// the same meshes) and takes its own; the batch keeps only the meshes of parts never made yet,
// since a part made before may never ask again (its GPU copy serves) and must not be held here.
struct Batch {
    Recipe recipe;
    std::vector<std::string> names;
    std::vector<std::weak_ptr<engine::Mesh>> parts;
    std::vector<std::optional<engine::Mesh>> waiting;   // made, not yet taken

    engine::Mesh Take(size_t index) {
        if (!waiting[index]) {
            std::vector<engine::Mesh> meshes = recipe();
            if (meshes.size() != names.size())
                throw std::logic_error(fmt::format("look recipe of '{}': {} meshes for {} parts", names.front(), meshes.size(),
                                                   names.size()));
            for (size_t i = 0; i < meshes.size(); ++i) {
                const std::shared_ptr<engine::Mesh> part = parts[i].lock();
                if (i == index || (part && !part->WasMade())) waiting[i] = std::move(meshes[i]);
            }
        }
        engine::Mesh mesh = std::move(*waiting[index]);
        waiting[index].reset();
        return mesh;
    }
};

}  // namespace

std::vector<std::shared_ptr<engine::Mesh>> Defer(std::vector<std::string> names, Recipe recipe) {
    if (names.empty() || !recipe) throw std::invalid_argument("look recipe: needs at least one part and a recipe");
    auto batch = std::make_shared<Batch>();
    batch->recipe = std::move(recipe);
    batch->names = std::move(names);
    batch->waiting.resize(batch->names.size());
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    for (size_t i = 0; i < batch->names.size(); ++i) {
        meshes.push_back(engine::Mesh::Deferred(batch->names[i], [batch, i] { return batch->Take(i); }));
        batch->parts.push_back(meshes.back());
    }
    return meshes;
}

}  // namespace LookRecipe

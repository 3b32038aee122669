// The zoo level as the race reads it: the speed factor and the skin of the player's animal, with
// a saved level out of range (hand-edited or damaged) clamped to the bonus table's 0..2.
#include <gtest/gtest.h>

#include "RacerTestScene.h"
#include "art/AnimalMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "racer/IAnimal.h"
#include "racer/ModelBase.h"

TEST(RacerZooLevel, ASavedLevelOutOfRangeIsClampedForSpeedAndSkin) {
    struct Row {
        int saved;
        float factor;
        int skin;
    };
    const Row rows[] = {{0, 1.00f, 0}, {1, 1.05f, 1}, {2, 1.10f, 2}, {-3, 1.00f, 0}, {7, 1.10f, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.saved);
        RacerTestScene scene("racer_flat.json");   // the horse is the level's first animal
        AnimalMeshes::RegisterMaterials();           // the skins "Materials/M_{Model}{Level}"
        engine::PlayerPrefs::SetInt("Level_HORSE", r.saved);
        PlayerController* racer = scene.AddRacer(true);
        IAnimal* horse = racer->CurrentModel();
        ASSERT_TRUE(horse);
        EXPECT_FLOAT_EQ(horse->SpeedUpgraded(), r.factor);
        auto* model = dynamic_cast<ModelBase*>(horse);
        ASSERT_TRUE(model && model->GetSettings()._mesh && model->GetSettings()._mesh->material);
        const auto* renderer = model->GetSettings()._mesh.Get();
        EXPECT_EQ(renderer->material->name, "M_Horse" + std::to_string(r.skin));
    }
}

#include "scenes/GameScenes.h"

#include "art/AnimalMeshes.h"
#include "art/AnimalPictures.h"
#include "art/ZooLooks.h"
#include "art/PetLooks.h"
#include "core/Configs.h"
#include "engine/core/Engine.h"
#include "race/BotDataSO.h"
#include "scenes/LevelBuilder.h"
#include "scenes/ModelTemplates.h"
#include "scenes/PetTemplates.h"
#include "scenes/PopupTemplates.h"
#include "scenes/SceneBuilders.h"
#include "services/QM_RemoteConfig.h"

namespace GameScenes {

void RegisterAll() {
    AnimalPictures::RegisterAll();
    auto& scenes = engine::Engine::Get().Scenes();
    scenes.Register(static_cast<int>(Configs::SCENE_INDEX::LOAD), "Load", SceneBuilders::BuildLoadScene);
    scenes.Register(static_cast<int>(Configs::SCENE_INDEX::MAIN), "Main", SceneBuilders::BuildMainScene);
    scenes.Register(static_cast<int>(Configs::SCENE_INDEX::ZOO), "Zoo", SceneBuilders::BuildZooScene);
    QuillmoorSDK::QM_RemoteConfig::RegisterLoader();
    AnimalMeshes::RegisterMaterials();   // the zoo skins "Materials/M_{Model}{Level}"
    BotDataSO::RegisterLoader();
    PopupTemplates::RegisterOverlay();
    PetTemplates::Register();   // before the screens: the spirit-animal popups read the catalogue
    PopupTemplates::RegisterScreens();
    LevelBuilder::Register();
    ModelTemplates::Register();
    ZooLooks::RegisterTemplates();   // the park, enclosures, keeper and zoo props "Prefabs/Zoo/..."
    PetLooks::RegisterAll();   // the companions "Prefabs/PetLooks/<Look>" and their portraits
}

}  // namespace GameScenes

// Hands the UiArt sprites to engine::Resources by path.
#include "art/ArtRegistry.h"

#include "art/UiArt.h"
#include "engine/assets/Resources.h"

void ArtRegistry::RegisterResources() {
    for (const std::string& name : UiArt::Names())
        engine::Resources::Add<engine::Sprite>(PathFor(name), UiArt::Get(name));
}

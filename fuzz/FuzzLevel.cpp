// A level file through the level builder: refused whole with an AssetError, or built (and then
// destroyed again, so a long run does not pile up levels); and through the map rules a map of
// the game must keep, which must answer problems, never crash.
#include "FuzzGame.h"
#include "FuzzTarget.h"
#include "content/LevelFile.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/GameObject.h"
#include "scenes/LevelBuilder.h"

WILDLANE_FUZZ_TARGET(level) {
    engine::Engine& engine = FuzzGame();
    try {
        const LevelSpec level = LevelSpec::Read(engine::JsonReader::Parse(FuzzText(data, size)));
        (void)LevelSpec::Check(level, 5);
        if (engine::GameObject* built = LevelBuilder::Build(level, nullptr)) engine::Destroy(built);
    } catch (const engine::AssetError&) {
    }
    engine.Frame();   // destruction lands at the end of a frame
    return 0;
}

// The level templates "Prefabs/Levels/LevelNN", built from assets/levels/LevelNN.json (or any
// level file): a LevelData root with one TerrainInfo box per segment, the obstacles with their
// pieces, and the finish trigger. The file is read once, by LevelSpec::Read (content/LevelFile.h),
// and the level is built from that record; a malformed file is rejected with a message naming the
// file, the segment (or obstacle) index and the field. The maps of the game
// ("Prefabs/Levels/LevelNN") must keep LevelSpec::Check too.
#pragma once
#include <string>

#include "content/LevelFile.h"

namespace engine {
class GameObject;
class Transform;
class JsonReader;
}

namespace LevelBuilder {
// Registers the "Prefabs/Levels/" prefix (files levels/LevelNN.json under the assets root).
void Register();
// Builds a level from its record, as LevelSpec::Read returned it (so checked whole already).
engine::GameObject* Build(const LevelSpec& level, engine::Transform* parent);
// Reads parsed level JSON and builds it; `source` names the file in error messages. Throws
// engine::AssetError on bad content, before creating anything.
engine::GameObject* Build(const engine::JsonReader& level, const std::string& source, engine::Transform* parent);
// Reads and builds a level file; nullptr with the error logged when it cannot.
engine::GameObject* BuildFromFile(const std::string& file, engine::Transform* parent = nullptr);
}  // namespace LevelBuilder

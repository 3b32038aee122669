// The level root's derived length.
#include "track/LevelData.h"

#include "engine/core/GameObject.h"
#include "track/TerrainInfo.h"

float LevelData::MapLength() const { return _settings._finishLine ? _settings._finishLine->transform()->Position().z : 0.0f; }

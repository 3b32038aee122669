// The level root's derived length.
#include "race/LevelData.h"

#include "engine/core/GameObject.h"
#include "race/TerrainInfo.h"

float LevelData::MapLength() const { return _finishLine ? _finishLine->transform()->Position().z : 0.0f; }

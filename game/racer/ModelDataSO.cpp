// Stats of an animal: the speed rules and the reading of assets/models/<Model>.json.
#include "racer/ModelDataSO.h"

#include <algorithm>

#include "content/ModelFile.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

float ModelDataSO::GetGroundSpeed(Configs::SPEED_TYPE type) const {
    using S = Configs::SPEED_TYPE;
    // Tested before the switch so that no terrain kind, not even one with speed 0 for other
    // animals, can stop the eagle.
    if (_stats._type == Configs::ANIMAL_TYPE::EAGLE) return _stats._speedAir.x;
    switch (type) {
        case S::LAND: return _stats._speedLand;
        case S::WATER: return _stats._speedWater;
        case S::SNOW: return _stats._speedSnow;
        case S::SAND: return _stats._speedSand;
        case S::WOOD: return _stats._speedWood;
        case S::CLIMB: return _stats._speedClimb;
        // A land speed of 2 gives 1.5 here, while 1.2 stays 1.2.
        case S::SLOPE: return std::min(_stats._speedLand, 1.5f);
        // Zero carries meaning: UpdateGroundSpeedModifyer takes it as "cannot move here" and makes
        // the racer drop.
        default: return 0;
    }
}

float ModelDataSO::GetAirSpeed(Configs::AIR_SPEED type) const {
    // _speedAir is a record of three speeds and not a vector in space: x is forward, y is up, z is
    // fall.
    if (type == Configs::AIR_SPEED::FALL) return _stats._speedAir.z;
    if (type == Configs::AIR_SPEED::UP) return _stats._speedAir.y;
    return _stats._speedAir.x;
}

// Of what the file's reader returns, only the stats part is kept.
ModelDataSO ModelDataSO::FromJson(const engine::JsonReader& r, std::string_view model) { return ModelDataSO(ModelFile::Read(r, model).stats); }

void ModelDataSO::RegisterLoader() {
    engine::Resources::RegisterLoader<ModelDataSO>("Prefabs/Models/", "models/{}.json",
                                                   [](const std::string& path, engine::JsonReader& r) { return FromJson(r, ModelFile::ModelOf(path)); });
}

// Stats of an animal: the speed rules and the reading of assets/models/<Model>.json.
#include "racer/ModelDataSO.h"

#include <algorithm>

#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

float ModelDataSO::GetGroundSpeed(Configs::SPEED_TYPE type) const {
    using S = Configs::SPEED_TYPE;
    if (_type == Configs::ANIMAL_TYPE::EAGLE) return _speedAir.x;
    switch (type) {
        case S::LAND: return _speedLand;
        case S::WATER: return _speedWater;
        case S::SNOW: return _speedSnow;
        case S::SAND: return _speedSand;
        case S::WOOD: return _speedWood;
        case S::CLIMB: return _speedClimb;
        case S::SLOPE: return std::min(_speedLand, 1.5f);
        default: return 0;
    }
}

float ModelDataSO::GetAirSpeed(Configs::AIR_SPEED type) const {
    if (type == Configs::AIR_SPEED::FALL) return _speedAir.z;
    if (type == Configs::AIR_SPEED::UP) return _speedAir.y;
    return _speedAir.x;
}

namespace {

glm::vec3 ReadVec3(const engine::JsonReader& r, std::string_view key) {
    engine::JsonReader v = r[key];
    if (!v.IsArray() || v.Size() != 3) v.Fail("expected [x, y, z]");
    return {v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat()};
}

}  // namespace

ModelDataSO ModelDataSO::FromJson(const engine::JsonReader& r) {
    ModelDataSO d;
    if (r.Has("_type")) {
        std::string name = r.String("_type");
        auto type = Configs::ParseAnimal(name);
        if (!type) r["_type"].Fail("unknown animal \"" + name + "\"");
        d._type = *type;
    }
    d._mass = r.Float("_mass");
    if (d._mass <= 0) r["_mass"].Fail("must be positive");
    d._colliderRadius = r.Float("_colliderRadius");
    d._colliderHeight = r.Float("_colliderHeight");
    if (d._colliderRadius <= 0) r["_colliderRadius"].Fail("must be positive");
    if (d._colliderHeight <= 0) r["_colliderHeight"].Fail("must be positive");
    d._modelPosition = ReadVec3(r, "_modelPosition");
    d._modelSize = ReadVec3(r, "_modelSize");
    d._triggerObstacle = r.Bool("_triggerObstacle");
    if (r.Has("_audioData")) d._audioData = AudioData::FromJson(r.Object("_audioData"));
    d._speedLand = r.Float("_speedLand");
    d._speedWater = r.Float("_speedWater");
    d._speedSnow = r.Float("_speedSnow");
    d._speedSand = r.Float("_speedSand");
    d._speedWood = r.Float("_speedWood");
    d._speedClimb = r.Float("_speedClimb");
    d._speedAir = ReadVec3(r, "_speedAir");
    return d;
}

void ModelDataSO::RegisterLoader() {
    engine::Resources::RegisterLoader<ModelDataSO>("Prefabs/Models/", "models/{}.json",
                                                   [](const std::string&, engine::JsonReader& r) { return FromJson(r); });
}

// The stats part of an animal's file (assets/models/<Model>.json) as ModelFile::Read returns it:
// a plain record, with the file's field names, that the racer's stats asset (racer/ModelDataSO)
// is made from. The rules of each field are ModelFile's (content/ModelFile.h).
#pragma once
#include <glm/glm.hpp>

#include "core/AudioData.h"
#include "core/Configs.h"

struct ModelStats {
    Configs::ANIMAL_TYPE _type = Configs::ANIMAL_TYPE::MONKEY;
    float _mass = 1;                    // kg while shown; also the airborne speed (units/s)
    float _colliderRadius = 0.2f;       // m
    float _colliderHeight = 0.5f;       // m, caps included; centre at half of it
    glm::vec3 _modelPosition{0.0f};     // local position under the racer
    glm::vec3 _modelSize{1.0f};         // full local scale
    bool _triggerObstacle = false;
    AudioData _audioData;
    float _speedLand = 0, _speedWater = 0, _speedSnow = 0, _speedSand = 0, _speedWood = 0, _speedClimb = 0;   // units/s
    glm::vec3 _speedAir{0.0f};          // x forward, y up (unused by motion), z fall (negative: down)
};

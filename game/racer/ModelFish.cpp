// The swimming model's scan: water anywhere below the point just ahead gives the water speed.
#include "racer/ModelFish.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "racer/PlayerController.h"
#include "track/TerrainInfo.h"

void ModelFish::ScanEnviroment() {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform()->Position() + SCAN_OFFSET, {0, -1, 0}, engine::Physics::INFINITE_DISTANCE, hit))
        return;
    auto* terrain = hit.gameObject->GetComponent<TerrainInfo>();
    if (!terrain || terrain->SpeedModifyer() != Configs::SPEED_TYPE::WATER) return;
    if (PlayerController* c = Controller()) c->UpdateGroundSpeedModifyer(terrain, false);
}

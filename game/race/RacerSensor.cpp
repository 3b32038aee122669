// The look-ahead trigger follows its racer's running state.
#include "race/RacerSensor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "racer/PlayerController.h"

RacerSensor* RacerSensor::Attach(PlayerController* racer) {
    engine::GameObject* go = engine::GameObject::Create("Sensor", racer->transform());
    go->layer = engine::Layers::SENSOR;
    go->transform()->SetLocalPosition({0, HEIGHT / 2 - DEPTH, REACH - LENGTH / 2});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({0.4f, HEIGHT, LENGTH});
    box->SetTrigger(true);
    box->SetEnabled(false);
    auto* sensor = go->AddComponent<RacerSensor>();
    sensor->_racer = racer;
    sensor->_box = box;
    return sensor;
}

void RacerSensor::FixedUpdate() {
    engine::BoxCollider* box = _box.Get();
    PlayerController* racer = _racer.Get();
    const bool running = racer && racer->IsEnable();
    if (box && box->Enabled() != running) box->SetEnabled(running);
}

// The interface through which a racer uses its current animal model: stats, the fall vector, the
// look at the ground ahead, and the model's presentation (appear/vanish, facing, animation state).
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "core/Configs.h"

namespace engine {
class Transform;
}
class ModelDataSO;
class PlayerController;

class IAnimal {
public:
    virtual ~IAnimal() = default;
    // The model steers itself and ignores the terrain-speed rule (the eagle).
    virtual bool IsIgnoreCollisionBehavior() const = 0;
    virtual engine::Transform* ObjTransform() const = 0;
    virtual const ModelDataSO* ModelStats() const = 0;
    // Zoo speed factor: 1.00/1.05/1.10 for the player's models, 0 for bots' (never used).
    virtual float SpeedUpgraded() const = 0;
    // The appearance sound may still play (true until the model is first shown after a set-up).
    virtual bool IsEnableTransitionSFX() const = 0;
    virtual void InitModel(PlayerController* controller) = 0;
    virtual glm::vec3 GetFallVelocityVector() const = 0;
    virtual void GetSpeedModifyer() = 0;
    virtual void CheckMaterial() = 0;
    virtual void ScanEnviroment() = 0;
    virtual void CheckCustomAnimation() = 0;
    virtual void UpdateModelRotation(const glm::vec3& target) = 0;
    // Grows to full size (or shrinks to zero and deactivates) over 0.25 s; callBack runs when the
    // scale tween completes, before the deactivation. callBack may be empty.
    virtual void EnableModel(bool isEnable, std::function<void()> callBack) = 0;
    virtual void SetModelState(bool isEnable) = 0;
    virtual void SetAnimState(Configs::ANIM_STATE state) = 0;
};

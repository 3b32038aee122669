/*
 * Finds a root object by a linear scan that passes over those already marked destroyed.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

GameObject* Scene::FindRoot(const std::string& name) const {
    for (Transform* t : _roots)
        if (!t->gameObject()->IsDestroyed() && t->gameObject()->Name() == name) return t->gameObject();
    return nullptr;
}

}  // namespace engine

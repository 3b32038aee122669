/*
 * Creates objects, links them into a scene or under a parent, and carries active and scene changes
 * down the tree. Components, the transform included, enter through Attach, which registers them
 * with the engine. Destroy requests are queued in the engine, so an object outlives the call that
 * condemns it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The parent link, scene and active state are in place before Attach registers the transform, so
// registration sees a complete object.
GameObject* GameObject::Create(const std::string& name, Transform* parent, bool rect) {
    Engine& engine = Engine::Get();
    auto* go = new GameObject();
    go->SetName(name);
    go->_scene = parent ? parent->gameObject()->scene() : engine.Scenes().ActiveScene();
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    go->_transform = t.get();
    if (parent) {
        go->_transform->_parent = parent;
        parent->_children.push_back(go->_transform);
        go->_activeInHierarchy = parent->gameObject()->activeInHierarchy();
    } else {
        go->_scene->_roots.push_back(go->_transform);
    }
    go->Attach(std::move(t));
    return go;
}

GameObject::~GameObject() = default;

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    _components.push_back(std::move(component));
    Engine::Get().Register(c);
    return c;
}

// A root counts as having an active parent. Under an inactive parent, SetActive(true) changes the
// flag only: RefreshActive(false) still computes false and returns without callbacks.
void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* parent = _transform->Parent();
    RefreshActive(parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    // An unchanged result ends the walk, since the children depend on this object only through
    // that value.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    for (auto& c : _components) c->RefreshActiveAndEnabled();   // before any callback can ask
    Engine::Get().ActivationChanged(this, now);
    // Children see the state as it is after this object's callbacks ran.
    const auto children = _transform->Children();
    // Loops over a copy, so callbacks may change the child list; the flag is read again for each
    // child because a callback may have switched this object.
    for (Transform* child : children) child->gameObject()->RefreshActive(_activeInHierarchy);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (Transform* child : _transform->Children()) child->gameObject()->SetSceneRecursive(scene);
}

void Destroy(GameObject* object) {
    if (object && !object->IsDestroyed()) Engine::Get().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (component && !component->IsDestroyed()) Engine::Get().QueueDestroy(component);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    if (delaySeconds <= 0) { Destroy(object); return; }
    // At game time 12, a delay of 1.5 is stored as due at 13.5.
    Engine::Get()._delayedDestroy.emplace_back(Time::GameTime() + delaySeconds, object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    Transform* t = object->transform();
    if (t->Parent()) t = t->Root();   // editors' rule: the whole root is kept
    GameObject* root = t->gameObject();
    Scene* persistent = Engine::Get().Scenes().PersistentScene();
    if (root->scene() == persistent) return;
    // Reads the old scene pointer, so it must come before SetSceneRecursive overwrites it.
    std::erase(root->scene()->_roots, t);
    persistent->_roots.push_back(t);
    root->SetSceneRecursive(persistent);
}

}  // namespace engine

// A loaded scene: its root objects in sibling order. Scenes are built by builder functions
// registered with the SceneManager under their build index.
#pragma once
#include <string>
#include <vector>

namespace engine {

class Transform;
class GameObject;

class Scene {
public:
    Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}
    int BuildIndex() const { return _buildIndex; }
    const std::string& Name() const { return _name; }
    const std::vector<Transform*>& Roots() const { return _roots; }
    // First root object with that name, or nullptr.
    GameObject* FindRoot(const std::string& name) const;

private:
    friend class Transform;
    friend class GameObject;
    friend class Engine;
    friend void DontDestroyOnLoad(GameObject*);
    int _buildIndex;
    std::string _name;
    std::vector<Transform*> _roots;
};

}  // namespace engine

// Scenes by build index, loaded asynchronously in single mode: LoadSceneAsync(i) returns an
// operation; on a later frame the current scene is unloaded (every object not kept with
// DontDestroyOnLoad is destroyed at once) and scene i is built; the operation then reads done.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    int sceneIndex = -1;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    void Register(int buildIndex, std::string name, Builder builder);
    bool IsRegistered(int buildIndex) const { return _builders.count(buildIndex) > 0; }

    // Loads at once (used to open the first scene).
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene* ActiveScene() const { return _active.get(); }
    Scene* PersistentScene() const { return _persistent.get(); }
    // Runs pending loads; the engine calls it at the end of every frame.
    void ProcessPendingLoads();

private:
    friend class Engine;
    struct Entry {
        std::string name;
        Builder builder;
    };
    void DoLoad(int buildIndex);

    std::map<int, Entry> _builders;
    std::unique_ptr<Scene> _active = std::make_unique<Scene>(-1, "Untitled");
    std::unique_ptr<Scene> _persistent = std::make_unique<Scene>(-2, "DontDestroyOnLoad");
    std::shared_ptr<AsyncOperation> _pending;
    int _pendingFrames = 0;
};

}  // namespace engine

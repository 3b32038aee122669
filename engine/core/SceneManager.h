// Scenes by build index, loaded asynchronously in single mode: LoadSceneAsync(i) returns an
// operation; on a later frame the current scene is unloaded (every object not kept with
// DontDestroyOnLoad is destroyed at once) and scene i is built; the operation then reads done.
// Several requests are served in order, one per frame pair, each completing its own operation.
#pragma once
#include <deque>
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

    // Loads at once when called outside a frame (opening the first scene); inside a frame the
    // switch happens at the end of that frame, so the caller is not destroyed under its own feet.
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene* ActiveScene() const { return _active.get(); }
    Scene* PersistentScene() const { return _persistent.get(); }
    int LoadCount() const { return _loadCount; }   // scene builds so far
    // Runs pending loads; the engine calls it at the end of every frame.
    void ProcessPendingLoads();

private:
    friend class Engine;
    struct Entry {
        std::string name;
        Builder builder;
    };
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        int framesLeft;   // frames spent "loading" before the switch
    };
    void DoLoad(int buildIndex);

    std::map<int, Entry> _builders;
    std::unique_ptr<Scene> _active = std::make_unique<Scene>(-1, "Untitled");
    std::unique_ptr<Scene> _persistent = std::make_unique<Scene>(-2, "DontDestroyOnLoad");
    std::deque<Pending> _pending;
    int _loadCount = 0;
};

}  // namespace engine

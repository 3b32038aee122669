/*
 * Keeps scene builders by index and serves load requests from a queue, front first. Immediate and
 * queued loads meet in DoLoad, which unloads the old scene, creates the new one and runs its
 * builder between BeginBuild and EndBuild.
 */
#include "engine/core/SceneManager.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    // Registering an index again replaces its earlier builder.
    _builders[buildIndex] = Entry{std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
    if (Engine::Get()._inFrame) {
        auto op = LoadSceneAsync(buildIndex);
        // Drops the waiting frame. The comparison is needed because an unregistered index yields
        // an operation that was never queued, and the last entry would then belong to another
        // request.
        if (!_pending.empty() && _pending.back().op == op) _pending.back().framesLeft = 0;
        return;
    }
    DoLoad(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneIndex = buildIndex;
    if (!IsRegistered(buildIndex)) {
        Log::Error("LoadSceneAsync: no scene with build index {} is registered", buildIndex);
        return op;
    }
    // A load spends one whole frame "loading" (progress 0.9) before the switch, like a real
    // asynchronous load, so callers cannot assume it completes in the calling frame.
    _pending.push_back({op, 1});
    return op;
}

void SceneManager::ProcessPendingLoads() {
    if (_pending.empty()) return;
    Pending& front = _pending.front();
    // Starting from 1, the first call reports 0.9 and leaves 0; the second call does the load.
    if (front.framesLeft-- > 0) {
        front.op->progress = 0.9f;
        return;
    }
    // Keeps the operation alive past pop_front, which destroys the entry that front refers to.
    auto op = front.op;
    _pending.pop_front();
    DoLoad(op->sceneIndex);
    op->progress = 1;
    op->isDone = true;
}

void SceneManager::DoLoad(int buildIndex) {
    auto it = _builders.find(buildIndex);
    // Thrown before anything is unloaded, so the current scene stays in place.
    if (it == _builders.end()) throw std::invalid_argument("LoadScene: no scene with build index " + std::to_string(buildIndex));
    Engine& engine = Engine::Get();
    if (_active) engine.UnloadScene(*_active);
    _active = std::make_unique<Scene>(buildIndex, it->second.name);
    ++_loadCount;
    engine.BeginBuild();
    try {
        it->second.builder(*_active);
    } catch (const std::exception& e) {
        Log::Error("building scene {} ({}) failed: {}", buildIndex, it->second.name, e.what());
    }
    engine.EndBuild();
}

}  // namespace engine

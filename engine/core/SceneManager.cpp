#include "engine/core/SceneManager.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    _builders[buildIndex] = Entry{std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
    // Inside a frame the switch waits for the end of the frame, so the caller (often a component
    // of the scene being replaced) is not destroyed under its own feet.
    if (Engine::Get()._inFrame) {
        LoadSceneAsync(buildIndex);
        _pendingFrames = 1;
        return;
    }
    DoLoad(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!IsRegistered(buildIndex)) {
        Log::Error("LoadSceneAsync: no scene with build index {} is registered", buildIndex);
        auto op = std::make_shared<AsyncOperation>();
        op->sceneIndex = buildIndex;
        return op;
    }
    if (_pending) _pending->progress = 0;   // a newer request replaces an unfinished one
    _pending = std::make_shared<AsyncOperation>();
    _pending->sceneIndex = buildIndex;
    _pendingFrames = 0;
    return _pending;
}

void SceneManager::ProcessPendingLoads() {
    if (!_pending) return;
    // The load spends one whole frame "loading" (progress 0.9) before the switch, like a real
    // asynchronous load would, so callers must not assume it completes in the calling frame.
    if (_pendingFrames++ < 1) {
        _pending->progress = 0.9f;
        return;
    }
    auto op = std::move(_pending);
    _pending.reset();
    DoLoad(op->sceneIndex);
    op->progress = 1;
    op->isDone = true;
}

void SceneManager::DoLoad(int buildIndex) {
    auto it = _builders.find(buildIndex);
    if (it == _builders.end()) throw std::invalid_argument("LoadScene: no scene with build index " + std::to_string(buildIndex));
    Engine& engine = Engine::Get();
    if (_active) engine.UnloadScene(*_active);
    _active = std::make_unique<Scene>(buildIndex, it->second.name);
    engine.BeginBuild();
    try {
        it->second.builder(*_active);
    } catch (const std::exception& e) {
        Log::Error("building scene {} ({}) failed: {}", buildIndex, it->second.name, e.what());
    }
    engine.EndBuild();
}

}  // namespace engine

/*
 * Owns the run from start-up to shutdown and turns clock time into ordered calls on components and
 * subsystems. Components enter through Register, are awoken and enabled at once or when the
 * outermost build ends, and wait in the start queue until Frame runs their Start; after that the
 * per-hook lists drive them. Destruction is normally queued and carried out near the end of the
 * frame. Hooks may add, disable or destroy things while a list is being walked, so the walks go by
 * index, dead entries become null, and the lists are compacted later. A single engine, held in
 * s_current, exists at a time.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {

namespace {
// Incremented before use, so the first engine gets id 1 and a later engine in the same process
// gets a different id.
uint64_t g_engineCount = 0;
// Slack in seconds for rounding in the fixed-step accumulator: a remainder of 0.0199999999 still
// counts as a full 0.02 step instead of slipping to the next frame.
constexpr double FIXED_EPSILON = 1e-9;
}  // namespace

Engine::Engine(EngineConfig config) : _config(std::move(config)) {
    if (s_current) throw std::logic_error("only one Engine may exist at a time");
    OpenPrefs();   // before anything else: a store that cannot open leaves no half-made engine
    s_current = this;
    _id = ++g_engineCount;
    // A clock from the config wins. Otherwise a headless run gets a FixedStepClock and a normal
    // run a SystemClock.
    _clock = _config.clock ? std::move(_config.clock)
                           : (_config.headless ? std::unique_ptr<Clock>(std::make_unique<FixedStepClock>())
                                               : std::unique_ptr<Clock>(std::make_unique<SystemClock>()));
    _platform = _config.platform ? std::move(_config.platform) : std::make_unique<HeadlessPlatform>();
    _input = std::make_unique<Input>();
    Random::InitState(_config.seed);
    EffectRandom::InitState(_config.seed);
    // The first frame measures its delta from here, so the time spent before this point is not
    // charged to it.
    _lastClock = _clock->Now();
}

Engine::~Engine() {
    AnnounceQuit();   // the one save on the way out, while every object and subsystem still lives
    // Objects go first (their OnDestroy may still talk to subsystems), then the subsystems.
    if (_scenes._active) UnloadScene(*_scenes._active);
    if (_scenes._persistent) UnloadScene(*_scenes._persistent);
    ProcessDestroyQueue();
    MainThread::Clear();   // nothing posted for this engine may run in the next one
    // These lists hold raw pointers into _subsystems, so they are emptied before the owners are
    // freed.
    for (auto& list : _phaseSubsystems) list.clear();
    _subsystemPhases.clear();
    _subsystems.clear();
    _subsystemSlots.clear();
    PlayerPrefs::Close();
    // Cleared last, so hooks and subsystem destructors that run above still find the current
    // engine; from here on another Engine may be constructed.
    s_current = nullptr;
}

void Engine::OpenPrefs() {
    if (_config.dataDir.empty()) {
        PlayerPrefs::OpenInMemory();   // runs without a data dir (tests) start from a clean store
        return;
    }
    // With an error code the call does not throw for a file system failure, and a directory that
    // already exists is no error. The throw below can then name the path and the cause.
    std::error_code error;
    std::filesystem::create_directories(_config.dataDir, error);
    if (error) throw std::runtime_error("cannot create the data directory " + _config.dataDir + ": " + error.message());
    PlayerPrefs::Open(_config.dataDir);
}

void Engine::ThrowNoEngine() { throw std::logic_error("no Engine exists: create an engine::Engine first"); }

// Numbers types in the order they are first asked for, across the whole process: the first type
// gets 0, the second 1, and asking again returns the same number. The mutex lets several threads
// ask.
size_t Engine::SlotOfType(std::type_index type) {
    static std::mutex lock;
    static std::unordered_map<std::type_index, size_t> slots;
    const std::lock_guard<std::mutex> hold(lock);
    return slots.try_emplace(type, slots.size()).first->second;
}

void Engine::AddSubsystem(std::unique_ptr<Subsystem> s, size_t slot, uint8_t phases) {
    // Slots are numbered per process, not per engine, so one may lie well past the end: slot 5
    // with two entries grows the table to six, the gaps being null.
    if (slot >= _subsystemSlots.size()) _subsystemSlots.resize(slot + 1, nullptr);
    _subsystemSlots[slot] = s.get();
    _subsystemPhases[s.get()] = phases;
    _subsystems.push_back(std::move(s));
    // Subsystems of equal Order keep the sequence in which they were added, which keeps their
    // calls within a phase predictable.
    std::stable_sort(_subsystems.begin(), _subsystems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    // Each phase list is rebuilt from the sorted owners, so it follows the same order. Bit n of
    // the mask puts a subsystem in list n.
    for (int phase = 0; phase < Subsystem::PHASE_COUNT; ++phase) {
        auto& list = _phaseSubsystems[phase];
        list.clear();
        for (auto& sub : _subsystems)
            if (_subsystemPhases[sub.get()] & (1u << phase)) list.push_back(sub.get());
    }
}

// By index: a subsystem created during a phase (its first use) does not invalidate the walk.
template <class F> void Engine::RunPhase(uint8_t phase, F&& call) {
    // Phases are single-bit masks: a mask of 4 has two trailing zeros and selects list 2.
    const int index = std::countr_zero(static_cast<unsigned>(phase));
    auto& list = _phaseSubsystems[index];
    for (size_t i = 0; i < list.size(); ++i) call(list[i]);
}

// By index over the count at the start: components registered during the pass (their Start is still
// to come) wait for the next one, and entries nulled by a destroy are skipped.
void Engine::RunHook(const std::vector<Component*>& list, const char* hook, void (Component::*call)()) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // The flags are read when the entry's turn comes, so a component that an earlier one has
        // just disabled is skipped in this same pass.
        if (c && c->_started && c->_activeAndEnabled) Guard(c, hook, [c, call] { (c->*call)(); });
    }
}

void Engine::LogHookFailure(Component* c, const char* hook, const std::exception& e) {
    Log::Error("{} of a component on '{}' failed: {}", hook, c->gameObject() ? c->gameObject()->Name() : "?", e.what());
}

// A template rather than a std::function: the frame loops call it for every updated component.
template <class F> void Engine::Guard(Component* c, const char* hook, F&& call) {
    // A failing hook is logged and the caller carries on with the next component. Only exceptions
    // derived from std::exception stop here; others pass through to the caller.
    try {
        call();
    } catch (const std::exception& e) {
        LogHookFailure(c, hook, e);
    }
}

void Engine::Register(Component* c) {
    _components.push_back(c);
    // Membership of the update lists is decided once, here. A later change in what WantsUpdate
    // returns has no effect on them.
    if (c->WantsUpdate()) {
        if (c->_hooks & Component::HOOK_FIXED_UPDATE) _fixedUpdatables.push_back(c);
        if (c->_hooks & Component::HOOK_UPDATE) _updatables.push_back(c);
        if (c->_hooks & Component::HOOK_LATE_UPDATE) _lateUpdatables.push_back(c);
    }
    // During a build the component's object may still be half assembled, so Awake waits for
    // EndBuild.
    if (_buildDepth > 0) {
        _pendingAwake.push_back(c);
        return;
    }
    // On an inactive object Awake is put off until ActivationChanged reports the object active.
    if (c->gameObject()->activeInHierarchy()) Awaken(c);
}

void Engine::EndBuild() {
    if (_buildDepth == 0) throw std::logic_error("EndBuild without BeginBuild");
    // Builds nest: at depth 2 the first EndBuild only lowers the depth to 1, and the second one
    // awakens everything collected.
    if (--_buildDepth > 0) return;
    // Taken out of the member first, because an Awake may open a build of its own and fill
    // _pendingAwake again.
    auto pending = std::move(_pendingAwake);
    _pendingAwake.clear();
    for (Component* c : pending)
        if (!c->IsDestroyed() && !c->_awoken && c->gameObject()->activeInHierarchy()) Awaken(c);
}

void Engine::Awaken(Component* c) {
    if (!c->_awoken) {
        // Set before the hook runs, so that an activation change inside Awake cannot run Awake a
        // second time.
        c->_awoken = true;
        c->RefreshActiveAndEnabled();
        Guard(c, "Awake", [c] { c->Awake(); });
    }
    // Checked after Awake, which may have disabled the component, deactivated its object or
    // destroyed it.
    if (c->_enabled && c->gameObject()->activeInHierarchy() && !c->IsDestroyed()) Enable(c);
}

void Engine::Enable(Component* c) {
    // _enabledCalled pairs OnEnable with OnDisable: enabling twice in a row calls the hook once,
    // and Disable does nothing unless OnEnable came first.
    if (c->_enabledCalled) return;
    c->_enabledCalled = true;
    // A component disabled and enabled again before its Start is queued twice; the _started check
    // in Frame keeps Start to one call.
    if (!c->_started) _startQueue.push_back(c);
    Guard(c, "OnEnable", [c] { c->OnEnable(); });
}

void Engine::Disable(Component* c) {
    if (!c->_enabledCalled) return;
    c->_enabledCalled = false;
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

void Engine::ActivationChanged(GameObject* go, bool active) {
    const size_t n = go->_components.size();
    // The bound n leaves out components that a hook adds during the walk, and the second test
    // keeps the index valid if a hook removes some.
    for (size_t i = 0; i < n && i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        if (c->IsDestroyed()) continue;
        if (active) {
            if (!c->_awoken) {
                // While a build is open this is left to EndBuild, which checks the object's
                // activity again.
                if (_buildDepth == 0) Awaken(c);
            } else if (c->_enabled) {
                Enable(c);
            }
        } else {
            // OnDisable comes before StopAll, so a routine started by OnDisable is stopped too.
            Disable(c);
            _routines.StopAll(c);   // deactivating an object stops its components' routines
        }
    }
}

void Engine::SetFocus(bool hasFocus) {
    // Repeated reports of the same state are dropped, so components hear only changes.
    if (_hasFocus == hasFocus) return;
    _hasFocus = hasFocus;
    const size_t n = _components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _components[i];
        if (c && c->IsActiveAndEnabled()) Guard(c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
    }
}

void Engine::AnnounceQuit() {
    const size_t n = _components.size();
    for (size_t i = 0; i < n && i < _components.size(); ++i) {
        Component* c = _components[i];
        if (c && c->IsActiveAndEnabled()) Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

void Engine::QueueDestroy(GameObject* go) {
    if (go->_destroyQueued) return;
    go->_destroyQueued = true;
    _destroyQueue.push_back(go);
}

void Engine::QueueDestroy(Component* c) {
    // Hierarchy code such as CollectSubtree reaches the transform without a null check, so a
    // GameObject must keep it for life.
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroy: a Transform cannot be removed from '{}'; destroy the GameObject instead", c->gameObject()->Name());
        return;
    }
    // The flag makes repeated requests harmless: the component enters the queue once.
    if (c->_destroyQueued) return;
    c->_destroyQueued = true;
    _componentDestroyQueue.push_back(c);
}

// Lists a parent before its children; DestroyNow relies on this when it deletes in reverse.
static void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->Children()) CollectSubtree(child->gameObject(), out);
}

void Engine::DestroyNow(GameObject* root) {
    if (root->IsDestroyed()) return;
    std::vector<GameObject*> objects;
    CollectSubtree(root, objects);
    // The whole subtree is disabled before the first OnDestroy, so no OnDestroy runs while another
    // collected component still counts as enabled.
    for (GameObject* go : objects) {
        for (auto& c : go->_components) {
            if (c->IsDestroyed()) continue;
            Disable(c.get());
            _routines.StopAll(c.get());
        }
    }
    for (GameObject* go : objects) {
        // By index with the size read each time, since OnDestroy may add a component and move the
        // array.
        for (size_t i = 0; i < go->_components.size(); ++i) {
            Component* c = go->_components[i].get();
            // A component that never awoke gets no OnDestroy, so the hook can count on Awake
            // having been called.
            if (!c->IsDestroyed() && c->_awoken) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
            _routines.StopAll(c);   // OnDestroy may have started one
        }
    }
    // Detach the root from its parent or scene, then free the whole subtree.
    Transform* t = root->transform();
    if (t->_parent) {
        std::erase(t->_parent->_children, t);
    } else if (root->_scene) {
        std::erase(root->_scene->_roots, t);
    }
    // Marking must precede the sweep below, which recognises dead entries by IsDestroyed.
    for (GameObject* go : objects) {
        go->MarkDestroyed();
        for (auto& c : go->_components) {
            c->MarkDestroyed();
            c->_activeAndEnabled = false;
        }
    }
    // One pass over the engine's lists drops every pointer into the subtree before it is freed
    // (entries become null so that loops running by index stay valid; nulls are compacted at the
    // end of the frame).
    auto dead = [](Component* c) { return c && c->IsDestroyed(); };
    for (auto* list : {&_components, &_fixedUpdatables, &_updatables, &_lateUpdatables, &_startQueue, &_pendingAwake,
                       &_componentDestroyQueue})
        for (Component*& c : *list)
            if (dead(c)) c = nullptr;
    for (GameObject*& go : _destroyQueue)
        if (go && go->IsDestroyed()) go = nullptr;
    for (auto& d : _delayedDestroy)
        if (d.second && d.second->IsDestroyed()) d.second = nullptr;
    _componentsDirty = true;
    // Reverse order frees children before their parents.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) delete *it;
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->IsDestroyed()) return;
    Disable(c);
    _routines.StopAll(c);
    if (c->_awoken) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    _routines.StopAll(c);
    c->MarkDestroyed();
    c->_activeAndEnabled = false;
    for (auto* list : {&_components, &_fixedUpdatables, &_updatables, &_lateUpdatables})
        std::replace(list->begin(), list->end(), c, static_cast<Component*>(nullptr));
    std::replace(_startQueue.begin(), _startQueue.end(), c, static_cast<Component*>(nullptr));
    std::replace(_pendingAwake.begin(), _pendingAwake.end(), c, static_cast<Component*>(nullptr));
    _componentsDirty = true;
    // Erasing the owning pointer frees the component, so it comes after the hooks and after the
    // engine's lists have let go of it.
    auto& list = c->gameObject()->_components;
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void Engine::ProcessDestroyQueue() {
    for (auto& d : _delayedDestroy) {
        // Due times are in scaled game time, so a pause holds them back too. The slack lets an
        // entry due at 2.0 fire when rounding leaves the time at 1.9999999995.
        if (d.second && time.time + 1e-9 >= d.first) {
            QueueDestroy(d.second);
            d.second = nullptr;
        }
    }
    std::erase_if(_delayedDestroy, [](const auto& d) { return d.second == nullptr; });
    // OnDisable and OnDestroy may queue further destroys, so the loop goes on until both queues
    // are empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (Component* c : components)
            if (c) DestroyComponentNow(c);
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (GameObject* go : objects)
            if (go) DestroyNow(go);
    }
    // Compacting shifts entries and would upset a pass walking by index, so it waits until the
    // frame's hook passes are over.
    if (_componentsDirty) {
        std::erase(_components, nullptr);
        std::erase(_fixedUpdatables, nullptr);
        std::erase(_updatables, nullptr);
        std::erase(_lateUpdatables, nullptr);
        std::erase(_startQueue, nullptr);
        _componentsDirty = false;
    }
}

void Engine::UnloadScene(Scene& scene) {
    for (auto& s : _subsystems) s->OnSceneUnloading();
    // A copy, because DestroyNow erases each root from scene._roots during the loop.
    const auto roots = scene._roots;
    for (Transform* t : roots)
        if (!t->gameObject()->IsDestroyed()) DestroyNow(t->gameObject());
    scene._roots.clear();
}

GameObject* Engine::FindGameObject(const std::string& name) {
    // When both scenes have a root of this name, the one in the active scene wins.
    if (auto* go = _scenes.ActiveScene()->FindRoot(name)) return go;
    return _scenes.PersistentScene()->FindRoot(name);
}

void Engine::Frame() {
    _inFrame = true;
    _frameBegan = std::chrono::steady_clock::now();
    // Clock.
    _clock->BeginFrame();
    const double now = _clock->Now();
    // A clock that steps backwards gives a delta of 0, so time never runs in reverse.
    const double realDelta = std::max(0.0, now - _lastClock);
    _lastClock = now;
    time.unscaledDeltaTime = realDelta;
    time.realtime += realDelta;
    time.unscaledTime += realDelta;
    // Only scaled time is capped: after a 5 s stall realtime advances by 5 s, but time.time by at
    // most MAX_DELTA * timeScale, which also limits the catch-up fixed steps.
    time.deltaTime = std::min(realDelta, Time::MAX_DELTA) * time.timeScale;
    time.time += time.deltaTime;
    ++time.frameCount;

    auto runStarts = [this] {
        // Start runs once, right before the first update a component receives.
        while (!_startQueue.empty()) {
            // A Start may create or enable components, which refill the member queue; the outer
            // loop starts them in the same call.
            auto queue = std::move(_startQueue);
            _startQueue.clear();
            for (Component* c : queue) {
                // A component that is inactive now is dropped from the queue; Enable queues it
                // again when it comes back.
                if (!c || c->_started || !c->IsActiveAndEnabled()) continue;
                c->_started = true;
                Guard(c, "Start", [c] { c->Start(); });
            }
        }
    };

    // Values a full disk refused are written as soon as it has room again.
    PlayerPrefs::RetryUnsavedIfDue(time.realtime);

    // 1. Work handed back from other threads, then input.
    MainThread::Drain();
    _platform->PollEvents(*_input);   // device events join this frame's input, not the next one's
    _input->BeginFrame();
    RunPhase(Subsystem::PHASE_INPUT, [&](Subsystem* s) { s->OnInput(); });

    // 2. Fixed steps.
    runStarts();
    // Carries the unused part over: with a 0.02 step, a 0.05 delta runs two steps and leaves 0.01
    // for the next frame.
    time.fixedAccumulator += time.deltaTime;
    // Testing timeScale each time round lets a step that pauses the game stop the remaining ones.
    while (time.fixedAccumulator + FIXED_EPSILON >= time.fixedDeltaTime && time.timeScale > 0) {
        time.fixedAccumulator -= time.fixedDeltaTime;
        time.inFixedStep = true;
        RunHook(_fixedUpdatables, "FixedUpdate", &Component::FixedUpdate);
        RunPhase(Subsystem::PHASE_FIXED_STEP, [&](Subsystem* s) { s->OnFixedStep(time.fixedDeltaTime); });
        time.inFixedStep = false;
    }

    // 3. Start, Update.
    runStarts();
    RunHook(_updatables, "Update", &Component::Update);

    // 4. Routines.
    _routines.Tick(time.time, time.realtime);

    // 5. Tweens.
    RunPhase(Subsystem::PHASE_TWEENS, [&](Subsystem* s) { s->OnTweens(time.deltaTime, time.unscaledDeltaTime); });

    // 6. LateUpdate, render, end of frame.
    RunHook(_lateUpdatables, "LateUpdate", &Component::LateUpdate);
    RunPhase(Subsystem::PHASE_LATE_UPDATE, [&](Subsystem* s) { s->OnLateUpdate(); });
    RunPhase(Subsystem::PHASE_RENDER, [&](Subsystem* s) { s->OnRender(); });
    RunPhase(Subsystem::PHASE_END_OF_FRAME, [&](Subsystem* s) { s->OnEndOfFrame(); });
    // Objects queued for destruction during the frame therefore live through its rendering and
    // end-of-frame phases.
    ProcessDestroyQueue();
    _scenes.ProcessPendingLoads();
    // Frees what the scene loads have queued, before the next frame begins.
    ProcessDestroyQueue();
    _platform->EndFrame(targetFrameRate);
    if (_platform->QuitRequested()) quitRequested = true;
    _inFrame = false;
}

void Engine::RunFor(double seconds) {
    // Counted in unscaled time, so a paused game still ends. The slack avoids an extra frame: if
    // five 0.02 s frames sum to just under 0.1, no sixth one runs.
    const double end = time.realtime + seconds - 1e-9;
    while (time.realtime < end && !quitRequested) Frame();
}

bool Engine::RunUntil(const std::function<bool()>& until, double maxSeconds) {
    const double end = time.realtime + maxSeconds;
    // The condition is tested before the limit: one already true returns true without running a
    // frame, and one met by the last allowed frame still counts.
    while (!until()) {
        if (time.realtime >= end || quitRequested) return false;
        Frame();
    }
    return true;
}

}  // namespace engine

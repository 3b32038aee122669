// The engine: owns every object, the clock, the timed routines, the subsystems (tweens, physics,
// UI, rendering...) and the scenes, and runs the frame in this fixed order:
//   1. input events (platform events, focus changes -> OnApplicationFocus, subsystem OnInput)
//   2. fixed steps while the scaled accumulator holds FixedDeltaTime (0.02 s): FixedUpdate of every
//      active component, then subsystem OnFixedStep (the physics step and its contact callbacks)
//   3. Start of components that have not started, then Update
//   4. routines resumed
//   5. subsystem OnTweens (tweens advanced on the scaled or unscaled clock)
//   6. LateUpdate, subsystem OnLateUpdate, OnRender; then deferred destruction and scene loads.
// One Engine exists at a time; Engine::Get() reaches it.
#pragma once
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace engine {

class Component;
class GameObject;

// A part of the engine that joins the frame at fixed points. Lower Order() runs first.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual int Order() const { return 0; }
    virtual void OnInput() {}
    virtual void OnFixedStep(double /*dt*/) {}
    virtual void OnTweens(double /*dt*/, double /*unscaledDt*/) {}
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    // The active scene is about to be unloaded (its objects still exist).
    virtual void OnSceneUnloading() {}

    // Which per-frame phases a subsystem class overrides, known at compile time from the type that
    // GetSubsystem creates: the frame calls only those (the others are the empty defaults above).
    // A phase whose override cannot be told apart counts as overridden.
    enum Phase : uint8_t {
        PHASE_INPUT = 1, PHASE_FIXED_STEP = 2, PHASE_TWEENS = 4, PHASE_LATE_UPDATE = 8, PHASE_RENDER = 16,
        PHASE_END_OF_FRAME = 32, PHASE_COUNT = 6
    };
    template <class T> static constexpr uint8_t PhasesOf();
};

template <class T> constexpr uint8_t Subsystem::PhasesOf() {
    uint8_t phases = 0;
    auto add = [&phases](bool overridden, uint8_t phase) { if (overridden) phases |= phase; };
    if constexpr (requires { &T::OnInput; }) add(!std::is_same_v<decltype(&T::OnInput), void (Subsystem::*)()>, PHASE_INPUT);
    else add(true, PHASE_INPUT);
    if constexpr (requires { &T::OnFixedStep; })
        add(!std::is_same_v<decltype(&T::OnFixedStep), void (Subsystem::*)(double)>, PHASE_FIXED_STEP);
    else add(true, PHASE_FIXED_STEP);
    if constexpr (requires { &T::OnTweens; })
        add(!std::is_same_v<decltype(&T::OnTweens), void (Subsystem::*)(double, double)>, PHASE_TWEENS);
    else add(true, PHASE_TWEENS);
    if constexpr (requires { &T::OnLateUpdate; })
        add(!std::is_same_v<decltype(&T::OnLateUpdate), void (Subsystem::*)()>, PHASE_LATE_UPDATE);
    else add(true, PHASE_LATE_UPDATE);
    if constexpr (requires { &T::OnRender; }) add(!std::is_same_v<decltype(&T::OnRender), void (Subsystem::*)()>, PHASE_RENDER);
    else add(true, PHASE_RENDER);
    if constexpr (requires { &T::OnEndOfFrame; })
        add(!std::is_same_v<decltype(&T::OnEndOfFrame), void (Subsystem::*)()>, PHASE_END_OF_FRAME);
    else add(true, PHASE_END_OF_FRAME);
    return phases;
}

struct EngineConfig {
    bool headless = true;
    // false: nothing of this run is ever shown or touched (the sim's races). The UI is then laid
    // out only when a pointer event or tap needs it, and particles keep their count and lifetimes
    // (so effects end when they would) without being moved. What the game decides is unchanged.
    bool presented = true;
    std::string dataDir;                    // where PlayerPrefs, logs and outboxes live; "": prefs in memory
    uint64_t seed = 1;                      // seeds engine::Random
    std::unique_ptr<Clock> clock;           // default: FixedStepClock (headless) / SystemClock
    std::unique_ptr<Platform> platform;     // default: HeadlessPlatform
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: nearly every component and subsystem call reaches the engine through here.
    static Engine& Get() {
        if (!s_current) [[unlikely]] ThrowNoEngine();
        return *s_current;
    }
    static bool Exists() { return s_current != nullptr; }
    // Unique per engine created in this process (addresses can repeat; this does not).
    uint64_t Id() const { return _id; }

    // Runs one frame.
    void Frame();
    // When the current (or last) frame began on the wall clock, whatever the engine's clock: what
    // a frame's work is measured from.
    std::chrono::steady_clock::time_point FrameBegan() const { return _frameBegan; }
    // Runs frames until `seconds` of real (clock) time passed, or `until` holds.
    void RunFor(double seconds);
    bool RunUntil(const std::function<bool()>& until, double maxSeconds);

    SceneManager& Scenes() { return _scenes; }
    RoutineScheduler& Routines() { return _routines; }
    Platform& GetPlatform() { return *_platform; }
    Input& GetInput() { return *_input; }
    const std::string& DataDir() const { return _config.dataDir; }
    bool Headless() const { return _config.headless; }
    bool Presented() const { return _config.presented; }

    // Subsystems by type, created on first use. A type's slot is numbered once per process, so a
    // lookup indexes a vector instead of hashing the type's name (the physics façade and the
    // clocks are asked for thousands of times a frame).
    template <class T> T& GetSubsystem() {
        const size_t slot = SubsystemSlot<T>();
        if (slot < _subsystemSlots.size() && _subsystemSlots[slot]) return *static_cast<T*>(_subsystemSlots[slot]);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSubsystem(std::move(owned), slot, Subsystem::PhasesOf<T>());
        return ref;
    }
    template <class T> T* FindSubsystem() {
        const size_t slot = SubsystemSlot<T>();
        return slot < _subsystemSlots.size() ? static_cast<T*>(_subsystemSlots[slot]) : nullptr;
    }

    // Every live component of type T in active objects, in creation order.
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <class T> T* FindObjectOfType(bool includeInactive = false);
    // Live root object by name in the active or persistent scene.
    GameObject* FindGameObject(const std::string& name);

    // While a build scope is open, Awake/OnEnable of new components wait until it closes, so
    // builders can set fields first (the way an editor-made template arrives filled in).
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();

    // Application settings.
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool multiTouchEnabled = true;
    bool quitRequested = false;
    void SetFocus(bool hasFocus);   // raises OnApplicationFocus on every active component
    // Raises OnApplicationQuit on every active component. The engine raises it itself as it is
    // destroyed (a closed window, a script's quit, a time limit: every run ends so); the browser
    // platform also raises it when the page is hidden or left.
    void AnnounceQuit();
    bool HasFocus() const { return _hasFocus; }

    // Time state (read through Time::).
    struct TimeState {
        double time = 0, unscaledTime = 0, realtime = 0;
        double deltaTime = 0, unscaledDeltaTime = 0;
        double fixedDeltaTime = 0.02, fixedAccumulator = 0;
        float timeScale = 1;
        long frameCount = 0;
        bool inFixedStep = false;
    } time;

private:
    static inline Engine* s_current = nullptr;   // the one live engine
    [[noreturn]] static void ThrowNoEngine();
    friend class GameObject;
    friend class Component;
    void OpenPrefs();   // PlayerPrefs in <dataDir>, or in memory without one
    void AddSubsystem(std::unique_ptr<Subsystem> s, size_t slot, uint8_t phases);
    // The slot of a subsystem type: the same number for the same type in every engine (looked up
    // by type, so a second copy of the function-local below in another module agrees).
    static size_t SlotOfType(std::type_index type);
    template <class T> static size_t SubsystemSlot() {
        static const size_t slot = SlotOfType(typeid(T));
        return slot;
    }
    template <class F> void RunPhase(uint8_t phase, F&& call);   // the subsystems of one Subsystem::Phase
    void Register(Component* c);
    void Awaken(Component* c);                  // Awake (once) then OnEnable if enabled
    void Enable(Component* c);
    void Disable(Component* c);
    void QueueDestroy(GameObject* go);
    void QueueDestroy(Component* c);
    void DestroyNow(GameObject* go);            // whole subtree, callbacks then free
    void DestroyComponentNow(Component* c);
    void ProcessDestroyQueue();
    void UnloadScene(Scene& scene);
    // Runs one hook of `c`, logging (not propagating) what it throws.
    template <class F> void Guard(Component* c, const char* hook, F&& call);
    void RunHook(const std::vector<Component*>& list, const char* hook, void (Component::*call)());   // one per-frame pass
    static void LogHookFailure(Component* c, const char* hook, const std::exception& e);
    void ActivationChanged(GameObject* go, bool active);
    friend class SceneManager;
    friend class Transform;
    friend void Destroy(GameObject*, float);
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject*);

    EngineConfig _config;
    uint64_t _id = 0;
    std::unique_ptr<Clock> _clock;
    std::unique_ptr<Platform> _platform;
    std::unique_ptr<Input> _input;
    SceneManager _scenes;
    RoutineScheduler _routines;
    std::vector<std::unique_ptr<Subsystem>> _subsystems;
    // Per phase (bit index of Subsystem::Phase), the subsystems that override it, in Order().
    std::vector<Subsystem*> _phaseSubsystems[Subsystem::PHASE_COUNT];
    std::unordered_map<const Subsystem*, uint8_t> _subsystemPhases;
    std::vector<Subsystem*> _subsystemSlots;    // by SubsystemSlot<T>(); null where none was made
    std::vector<Component*> _components;        // creation order; nulls compacted at frame end
    std::vector<Component*> _pendingAwake;      // created inside a build scope
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::vector<std::pair<double, GameObject*>> _delayedDestroy;   // game time, object
    int _buildDepth = 0;
    bool _hasFocus = true;
    double _lastClock = 0;
    bool _componentsDirty = false;
    bool _inFrame = false;
    std::chrono::steady_clock::time_point _frameBegan{};
    std::vector<Component*> _startQueue;       // enabled, not yet started
    // Components whose WantsUpdate() is true, per hook they override (creation order each).
    std::vector<Component*> _fixedUpdatables, _updatables, _lateUpdatables;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T> std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : _components) {
        if (!c || c->IsDestroyed()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}
template <class T> T* Engine::FindObjectOfType(bool includeInactive) {
    for (Component* c : _components) {
        if (!c || c->IsDestroyed()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}
}  // namespace engine

// A state machine that drives an object's animation: named states (each with an optional clip
// length and loop flag), bool/int/float parameters and triggers, transitions taken on conditions,
// a playback speed and clip events. It animates nothing itself: the renderer's procedural poses,
// a camera rig and game code read CurrentState()/StateTime() or listen to StateEntered.
//
// Per frame (Update, game time unless SetUnscaledTime): the state's time advances by
// deltaTime x Speed(), the clip events passed fire, then the transitions are checked once: the
// any-state ones first, then those of the current state, each in the order added; the first whose
// conditions all hold is taken (consuming its triggers). At most one transition per frame.
//
// State and parameters survive deactivation of the object: a model switched out and back in keeps
// the parameters game code set on it.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Animator : public Component {
public:
    static inline const std::string ANY_STATE = "*";

    // --- Authoring (template code) ---
    // Adds a state; the first state added is the default unless SetDefaultState names another.
    // Throws std::invalid_argument for an empty, reserved or duplicate name or a negative length.
    AnimatorState& AddState(const std::string& name, float lengthSeconds = 0, bool loop = true);
    void SetDefaultState(const std::string& name);   // throws for an unknown state
    const std::string& DefaultState() const;
    // Throws std::invalid_argument when either end is not a state (`from` may be ANY_STATE).
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    // Calls `callback` each time the state's clip passes `timeSeconds` (every loop when looping).
    void AddClipEvent(const std::string& state, float timeSeconds, std::function<void()> callback);
    // Declared parameters: setting one with another type is a warning and leaves it unchanged.
    void DeclareBool(const std::string& name, bool initial = false);
    void DeclareInt(const std::string& name, int initial = 0);
    void DeclareFloat(const std::string& name, float initial = 0);
    void DeclareTrigger(const std::string& name);
    bool HasState(const std::string& name) const;
    bool HasParameter(const std::string& name) const;   // declared or ever set

    // --- Playback ---
    // Enters the state at time 0 (also when it is the current one) and raises StateEntered.
    // An unknown name logs one warning naming the state and the object; nothing changes.
    void Play(const std::string& stateName);
    const std::string& CurrentState() const;   // the default state until another is entered
    bool IsInState(const std::string& name) const { return CurrentState() == name; }
    float StateTime() const { return _stateTime; }   // seconds in the current state, x Speed()
    // StateTime / clip length: a looping state counts up through its loops (2.5 = half-way
    // through the third pass); a one-shot stops at 1. 0 for a state without a clip length.
    float NormalizedTime() const;
    float Speed() const { return _speed; }
    void SetSpeed(float speed);   // multiplies state time; 0 freezes it, negatives count as 0
    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }   // real time: runs while paused

    // Raised with the state's name whenever a state is entered (default entry, Play, transition).
    Event<const std::string&> StateEntered;

    // --- Parameters --- Getters of unknown or differently typed parameters answer false / 0.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInt(const std::string& name, int value);
    int GetInt(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);     // stays set until a transition consumes it
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    void Awake() override;    // enters the default state unless something was played already
    void Update() override;

private:
    enum class ParamType { Bool, Int, Float, Trigger };
    struct Parameter {
        ParamType type = ParamType::Bool;
        bool declared = false;
        bool boolValue = false;   // Bool and Trigger
        int intValue = 0;
        float floatValue = 0;
    };
    const AnimatorState* FindState(const std::string& name) const;
    void Enter(const AnimatorState* state);
    void Declare(const std::string& name, ParamType type, const Parameter& initial);
    Parameter* Writable(const std::string& name, ParamType type);   // null on a type mismatch
    const Parameter* Readable(const std::string& name, ParamType type) const;
    bool Holds(size_t transitionIndex);
    void FireClipEvents(float from, float to, bool includeFrom);
    bool TryTransitions();
    void FindCandidates();
    static const char* TypeName(ParamType type);

    std::deque<AnimatorState> _states;             // deque: references handed out stay valid
    std::deque<AnimatorTransition> _transitions;   // in authoring order
    std::map<std::string, Parameter> _parameters;
    int _defaultIndex = 0;
    const AnimatorState* _current = nullptr;       // null until the first entry
    float _stateTime = 0;                          // seconds in _current, scaled by _speed
    float _speed = 1;                              // >= 0
    bool _unscaledTime = false;
    bool _fresh = false;                           // entered, first update not yet run
    bool _clipEvents = false;                      // some state has a clip event
    unsigned _entryCount = 0;                      // bumped on every entry; detects re-entry in callbacks
    // The transitions that can leave _current (indices into _transitions, in authoring order):
    // from any state, then from _current. Found again when the state or the transitions change,
    // so a frame's check does not compare every transition's source name.
    std::vector<size_t> _anyCandidates, _stateCandidates;
    const AnimatorState* _candidatesFor = nullptr;
    size_t _candidatesOf = 0;                      // _transitions.size() when they were found
    // Per transition, its target state and its conditions with the parameter each reads (null: none
    // of that name yet), so a frame's check looks nothing up by name. Map nodes never move and
    // parameters are never removed, so a found pointer stays good; an entry is resolved again when
    // its transition gained conditions or the map gained parameters (a missing one may exist now).
    struct ResolvedCondition {
        AnimatorCondition::Kind kind;
        const Parameter* parameter;
        bool boolValue;
        int intValue;
        float threshold;
    };
    struct Resolved {
        const AnimatorTransition* source = nullptr;   // null until first resolved (deque: stays put)
        const AnimatorState* to = nullptr;
        std::vector<ResolvedCondition> conditions;
    };
    const Resolved& Resolve(size_t transitionIndex) {
        Resolved& r = _resolved[transitionIndex];
        if (!r.source || r.conditions.size() != r.source->Conditions().size()) ResolveAgain(transitionIndex);
        return r;
    }
    void ResolveAgain(size_t transitionIndex);
    std::vector<Resolved> _resolved;               // indexed like _transitions
    size_t _resolvedParameters = 0;                // _parameters.size() the entries were resolved with
};

}  // namespace engine

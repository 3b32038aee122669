// The Animator's authoring checks, parameter store, per-frame clock, clip events and transition
// evaluation. Authoring mistakes throw (they are template bugs to fix); run-time misuse by game code
// (an unknown state, a parameter of the wrong type) only logs, so the game carries on.
#include "engine/anim/Animator.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// DefaultState returns a reference, so the "no states" answer needs a string that outlives the
// call.
const std::string EMPTY_NAME;

// The fallback lets an error message be built even for a component that has no object.
std::string ObjectName(const Component& c) { return c.gameObject() ? c.gameObject()->Name() : std::string("?"); }
}  // namespace

// --- Authoring ---

AnimatorState& Animator::AddState(const std::string& name, float lengthSeconds, bool loop) {
    // ANY_STATE is reserved as the source of transitions that apply everywhere; a real state of
    // that name could not be told apart from it.
    if (name.empty() || name == ANY_STATE)
        throw std::invalid_argument("Animator on '" + ObjectName(*this) + "': a state needs a name other than \"" + name + "\"");
    // Unique names are relied on elsewhere: FindState returns the first match, and TryTransitions
    // compares states by address.
    if (FindState(name))
        throw std::invalid_argument("Animator on '" + ObjectName(*this) + "': state \"" + name + "\" is added twice");
    // Written as a negated comparison so that NaN is refused too. Zero is valid: such a state
    // reports a normalized time of 0 and meets any exit-time condition at once.
    if (!(lengthSeconds >= 0))
        throw std::invalid_argument("Animator on '" + ObjectName(*this) + "': state \"" + name + "\" has length " +
                                    std::to_string(lengthSeconds) + " (expected seconds >= 0)");
    // The caller receives a reference into _states, and _current and the resolved transitions
    // point into it as well, so its elements must stay in place when states are added.
    _states.push_back({name, lengthSeconds, loop, {}});
    return _states.back();
}

// The state must have been added before. This only records which state to start in; an animator
// that is already playing does not switch.
void Animator::SetDefaultState(const std::string& name) {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) {
            _defaultIndex = static_cast<int>(i);
            return;
        }
    throw std::invalid_argument("Animator on '" + ObjectName(*this) + "': default state \"" + name + "\" is not a state");
}

const std::string& Animator::DefaultState() const {
    return _states.empty() ? EMPTY_NAME : _states[static_cast<size_t>(_defaultIndex)].name;
}

// Both ends must exist already, so states are added before the transitions that use them.
// ANY_STATE is exempt because it is never a stored state.
AnimatorTransition& Animator::AddTransition(const std::string& from, const std::string& to) {
    if (from != ANY_STATE && !FindState(from))
        throw std::invalid_argument("Animator on '" + ObjectName(*this) + "': transition from unknown state \"" + from + "\"");
    if (!FindState(to))
        throw std::invalid_argument("Animator on '" + ObjectName(*this) + "': transition to unknown state \"" + to + "\"");
    // The order of adding is the order of priority in TryTransitions. A transition added during
    // play is noticed there through the changed count.
    _transitions.emplace_back(from, to);
    return _transitions.back();
}

void Animator::AddClipEvent(const std::string& state, float timeSeconds, std::function<void()> callback) {
    for (auto& s : _states)
        if (s.name == state) {
            // A state of length 0 has no clip end to check against, so it takes any time from 0
            // up. The negated test refuses NaN.
            if (!(timeSeconds >= 0) || (s.length > 0 && timeSeconds > s.length))
                throw std::invalid_argument("Animator on '" + ObjectName(*this) + "': clip event of \"" + state +
                                            "\" at " + std::to_string(timeSeconds) + " s (expected 0 to the clip length " +
                                            std::to_string(s.length) + " s)");
            s.events.push_back({timeSeconds, std::move(callback)});
            // One event on any state keeps the whole animator updating even when nothing is
            // presented, because its callback may affect the game.
            _clipEvents = true;
            return;
        }
    throw std::invalid_argument("Animator on '" + ObjectName(*this) + "': clip event for unknown state \"" + state + "\"");
}

// Type and declared mark are set here whatever initial holds, which is why DeclareTrigger can pass
// empty braces. Declaring an existing name replaces its value and fixes its type.
void Animator::Declare(const std::string& name, ParamType type, const Parameter& initial) {
    Parameter p = initial;
    p.type = type;
    p.declared = true;
    _parameters[name] = p;
}

// The braces fill type, declared, bool, int and float values, in that order.
void Animator::DeclareBool(const std::string& name, bool initial) { Declare(name, ParamType::Bool, {ParamType::Bool, true, initial, 0, 0}); }
void Animator::DeclareInt(const std::string& name, int initial) { Declare(name, ParamType::Int, {ParamType::Int, true, false, initial, 0}); }
void Animator::DeclareFloat(const std::string& name, float initial) { Declare(name, ParamType::Float, {ParamType::Float, true, false, 0, initial}); }
void Animator::DeclareTrigger(const std::string& name) { Declare(name, ParamType::Trigger, {}); }

bool Animator::HasState(const std::string& name) const { return FindState(name) != nullptr; }
bool Animator::HasParameter(const std::string& name) const { return _parameters.count(name) != 0; }

// A linear search by name that gives null for an unknown one. ANY_STATE is never found, since
// AddState refuses it.
const AnimatorState* Animator::FindState(const std::string& name) const {
    for (auto& s : _states)
        if (s.name == name) return &s;
    return nullptr;
}

// --- Playback ---

void Animator::Enter(const AnimatorState* state) {
    // The one place where the state changes. The entry count rises even when the same state is
    // entered again, which comparing _current would miss. Listeners are called last, so they see
    // the new state with its clock at 0 and may themselves call Play.
    _current = state;
    _stateTime = 0;
    _fresh = true;
    ++_entryCount;
    StateEntered.Invoke(state->name);
}

// Switches at once without consulting transitions, and restarts the state if it is already
// playing. Its time-0 events wait for the next Update that runs.
void Animator::Play(const std::string& stateName) {
    const AnimatorState* state = FindState(stateName);
    if (!state) {
        Log::Warning("Animator on '{}': no state \"{}\" to play; staying in \"{}\"", ObjectName(*this), stateName, CurrentState());
        return;
    }
    Enter(state);
}

// Before the first entry this names the state that Awake or Update would enter, or gives an empty
// string if there are none.
const std::string& Animator::CurrentState() const {
    if (_current) return _current->name;
    return DefaultState();
}

// A looping state counts its passes: 5 s into a 2 s clip gives 2.5, while a clip that does not
// loop stops at 1.
float Animator::NormalizedTime() const {
    if (!_current || _current->length <= 0) return 0;
    const float n = _stateTime / _current->length;
    return _current->loop ? n : std::min(n, 1.0f);
}

void Animator::SetSpeed(float speed) { _speed = (speed > 0) ? speed : 0; }   // also maps NaN to 0

void Animator::Awake() {
    // A state that code has played before Awake is kept.
    if (!_current && !_states.empty()) Enter(&_states[static_cast<size_t>(_defaultIndex)]);
}

void Animator::Update() {
    // In a run nobody sees, an animator that fires no clip events and has no listener only
    // decides what is drawn: it rests (a state played by code is still entered at once).
    if (!_clipEvents && StateEntered.Empty() && !Engine::Get().Presented()) return;
    if (!_current) {
        if (_states.empty()) return;
        Enter(&_states[static_cast<size_t>(_defaultIndex)]);   // states added after Awake
    }
    // Remembered so that a state change made by an event callback can be detected below.
    const unsigned entry = _entryCount;
    const float dt = _unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const float from = _stateTime;
    _stateTime += dt * _speed;
    const bool fresh = _fresh;
    // Cleared before the events fire. If a callback enters another state, Enter sets the flag
    // again, and clearing it afterwards would lose that state's time-0 events.
    _fresh = false;
    // With a speed or time step of 0 the window is empty, so nothing fires except on the first
    // update after an entry.
    if (fresh || _stateTime > from) FireClipEvents(from, _stateTime, fresh);
    if (_entryCount != entry) return;   // an event played another state: it starts next frame
    // Comes after the events, so a parameter set by a callback can already cause a transition in
    // this frame.
    TryTransitions();
}

// Fires the events whose time t (plus whole loops of a looping clip) lies in (from, to], or in
// [from, to] on the first update after an entry, so time-0 events fire once per entry even when
// the speed is 0. Stops as soon as a callback enters another state.
void Animator::FireClipEvents(float from, float to, bool includeFrom) {
    // Kept locally because a callback may change _current while the loops run.
    const AnimatorState* state = _current;
    const unsigned entry = _entryCount;
    const float length = state->length;
    const bool loops = state->loop && length > 0;
    // Example: a looping 2 s clip with an event at 0.5 s, moving from 1.8 to 4.6. The passes run
    // from 0 to 2 and give 0.5, 2.5 and 4.5; the last two lie in the window, so the event fires
    // twice in this update.
    const long firstPass = loops ? static_cast<long>(std::floor(from / length)) : 0;
    const long lastPass = loops ? static_cast<long>(std::floor(to / length)) : 0;
    for (long pass = firstPass; pass <= lastPass; ++pass) {
        // Within a pass, events fire in the order they were added, not sorted by time.
        for (size_t i = 0; i < state->events.size(); ++i) {
            const float t = state->events[i].time + (loops ? static_cast<float>(pass) * length : 0.0f);
            // The open start keeps an event that falls exactly on a frame boundary from firing
            // twice: it belongs to the update that reaches it, not to the next one.
            const bool inWindow = (includeFrom ? t >= from : t > from) && t <= to;
            if (!inWindow || !state->events[i].callback) continue;
            state->events[i].callback();
            if (_entryCount != entry) return;
        }
    }
}

// Narrows the transitions to those that can apply in the current state, keeping their order. The
// state and the transition count are stored so that TryTransitions knows when to rebuild the
// lists.
void Animator::FindCandidates() {
    _candidatesFor = _current;
    _candidatesOf = _transitions.size();
    _anyCandidates.clear();
    _stateCandidates.clear();
    for (size_t i = 0; i < _transitions.size(); ++i) {
        if (_transitions[i].From() == ANY_STATE) _anyCandidates.push_back(i);
        else if (_transitions[i].From() == _current->name) _stateCandidates.push_back(i);
    }
}

// Replaces the names in a transition with pointers, so that checking it each frame needs no
// lookups. The target is never null, as AddTransition checked it.
void Animator::ResolveAgain(size_t i) {
    Resolved& r = _resolved[i];
    const AnimatorTransition& t = _transitions[i];
    r.source = &t;
    r.to = FindState(t.To());
    r.conditions.clear();
    for (const auto& c : t.Conditions()) {
        auto it = c.kind == AnimatorCondition::Kind::ExitTime ? _parameters.end() : _parameters.find(c.parameter);
        // A missing parameter is stored as null and read as false or 0 by Holds. The pointers rely
        // on entries of _parameters staying in place; only a change in their number causes a new
        // lookup.
        r.conditions.push_back({c.kind, it == _parameters.end() ? nullptr : &it->second, c.boolValue, c.intValue, c.threshold});
    }
}

// Takes at most one transition per call: those from any state come first, then the current state's
// own, each in the order added, and the first that holds wins.
bool Animator::TryTransitions() {
    if (_candidatesFor != _current || _candidatesOf != _transitions.size()) FindCandidates();
    if (_resolved.size() != _candidatesOf) _resolved.resize(_candidatesOf);   // = _transitions.size()
    if (_resolvedParameters != _parameters.size()) {   // a parameter missing before may exist now
        for (Resolved& r : _resolved) r.source = nullptr;
        _resolvedParameters = _parameters.size();
    }
    auto take = [this](size_t i) {
        const AnimatorTransition& t = _transitions[i];
        // Uses up the triggers this transition depends on; others stay set. This precedes Enter so
        // that a trigger set again by a StateEntered listener is not wiped.
        for (auto& c : t.Conditions())
            if (c.kind == AnimatorCondition::Kind::Trigger)
                if (Parameter* p = Writable(c.parameter, ParamType::Trigger)) p->boolValue = false;
        Enter(Resolve(i).to);
    };
    for (size_t i : _anyCandidates) {
        // State names are unique, so "leads elsewhere" is a comparison of states.
        const Resolved& r = Resolve(i);
        // Without the self check, an any-state transition whose condition stays true would restart
        // its own target on every update.
        if ((r.source->SelfAllowed() || r.to != _current) && Holds(i)) {
            take(i);
            return true;
        }
    }
    for (size_t i : _stateCandidates)
        if (Holds(i)) {
            // Entering changes _current, so the candidate lists no longer apply and the loop must
            // not go on.
            take(i);
            return true;
        }
    return false;
}

// Reads each condition's parameter as the getters would (a missing or differently typed parameter
// reads false / 0), through the resolved pointers.
bool Animator::Holds(size_t transitionIndex) {
    // All conditions must hold. A transition without conditions therefore holds at its first
    // check.
    for (const ResolvedCondition& c : Resolve(transitionIndex).conditions) {
        const Parameter* p = c.parameter;
        switch (c.kind) {
            case AnimatorCondition::Kind::BoolEquals:
                // A missing parameter counts as false, so a condition that expects false is met by
                // it.
                if ((p && p->type == ParamType::Bool && p->boolValue) != c.boolValue) return false;
                break;
            case AnimatorCondition::Kind::IntEquals:
                if ((p && p->type == ParamType::Int ? p->intValue : 0) != c.intValue) return false;
                break;
            case AnimatorCondition::Kind::FloatAbove:
                // Strict, like the test below: a value equal to the threshold is neither above nor
                // below, and NaN fails both.
                if (!((p && p->type == ParamType::Float ? p->floatValue : 0.0f) > c.threshold)) return false;
                break;
            case AnimatorCondition::Kind::FloatBelow:
                if (!((p && p->type == ParamType::Float ? p->floatValue : 0.0f) < c.threshold)) return false;
                break;
            case AnimatorCondition::Kind::Trigger:
                if (!(p && p->type == ParamType::Trigger && p->boolValue)) return false;
                break;
            case AnimatorCondition::Kind::ExitTime:
                // The time is not wrapped for loops: a threshold of 1.5 on a 2 s clip is reached
                // after 3 s and stays met until the next entry.
                if (_current->length > 0 && _stateTime / _current->length < c.threshold) return false;
                break;
        }
    }
    return true;
}

// --- Parameters ---

const char* Animator::TypeName(ParamType type) {
    switch (type) {
        case ParamType::Bool: return "bool";
        case ParamType::Int: return "int";
        case ParamType::Float: return "float";
        case ParamType::Trigger: return "trigger";
    }
    return "?";
}

// A parameter never declared is remembered with the type it is first (or last) set with, silently:
// template code need not declare every key game code sets.
Animator::Parameter* Animator::Writable(const std::string& name, ParamType type) {
    // Returns the entry to write to, creating it if needed, or null when a declared type forbids
    // the write; the setters then do nothing.
    auto it = _parameters.find(name);
    if (it == _parameters.end()) {
        Parameter p;
        p.type = type;
        return &(_parameters[name] = p);
    }
    Parameter& p = it->second;
    if (p.type == type) return &p;
    if (p.declared) {
        Log::Warning("Animator on '{}': parameter \"{}\" is a {}, not a {}; left unchanged", ObjectName(*this), name,
                     TypeName(p.type), TypeName(type));
        return nullptr;
    }
    // An undeclared parameter changes type in place and starts from a blank value. Pointers held
    // by resolved conditions stay good, and Holds tests the type at each read.
    p = Parameter{};
    p.type = type;
    return &p;
}

const Animator::Parameter* Animator::Readable(const std::string& name, ParamType type) const {
    // Unlike Writable, this neither creates an entry nor logs: a wrong type is treated as a
    // missing parameter.
    auto it = _parameters.find(name);
    return (it != _parameters.end() && it->second.type == type) ? &it->second : nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Parameter* p = Writable(name, ParamType::Bool)) p->boolValue = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = Readable(name, ParamType::Bool);
    return p && p->boolValue;
}
void Animator::SetInt(const std::string& name, int value) {
    if (Parameter* p = Writable(name, ParamType::Int)) p->intValue = value;
}
int Animator::GetInt(const std::string& name) const {
    const Parameter* p = Readable(name, ParamType::Int);
    return p ? p->intValue : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Parameter* p = Writable(name, ParamType::Float)) p->floatValue = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Parameter* p = Readable(name, ParamType::Float);
    return p ? p->floatValue : 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
    // The trigger stays set until a transition that requires it is taken or ResetTrigger clears
    // it.
    if (Parameter* p = Writable(name, ParamType::Trigger)) p->boolValue = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Parameter* p = Writable(name, ParamType::Trigger)) p->boolValue = false;
}
bool Animator::IsTriggerSet(const std::string& name) const {
    // Reading does not use the trigger up.
    const Parameter* p = Readable(name, ParamType::Trigger);
    return p && p->boolValue;
}

}  // namespace engine

// Base of everything the engine owns (game objects and components) and the weak handle Ref<T>
// through which game code reaches them. An object reads as absent through every Ref from the
// moment its destruction takes effect (end of the frame of Destroy, or at once for scene unloads).
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when code dereferences an empty or destroyed handle. The frame loop catches it per
// callback, logs it and carries on with the next component, so one faulty component cannot stop
// the game.
class NullReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    uint64_t InstanceId() const { return _id; }
    bool IsDestroyed() const { return !*_alive; }
    const std::shared_ptr<bool>& AliveToken() const { return _alive; }

protected:
    void MarkDestroyed() { *_alive = false; }

private:
    std::string _name;
    uint64_t _id;
    std::shared_ptr<bool> _alive;   // shared with every Ref; false once destroyed
};

// Weak handle: never owns, reads as empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) : _ptr(ptr), _alive(ptr ? ptr->AliveToken() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return (_alive && *_alive) ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    void Reset() { _ptr = nullptr; _alive.reset(); }

    // Compares the live objects (a destroyed handle equals nullptr, like an empty one).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) throw NullReference(_ptr ? "a Ref points at a destroyed object" : "an empty Ref was dereferenced");
        return p;
    }
    T* _ptr = nullptr;
    std::shared_ptr<bool> _alive;
};

}  // namespace engine

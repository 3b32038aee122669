// Steers the zoo's walker: the floating joystick (a finger landing hides the movement hint, every
// drag hands the walker the stick's direction normalised to length 1, lifting the finger stops
// it) and, in the window, the arrow keys and WASD through the same UpdateVelocity / StopMove.
// Keys work only while the joystick is shown (the close-up hides it, so the walker stays put).
#pragma once
#include <set>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Joystick;
}  // namespace engine
class ZooPlayer;

class ZooStickInput : public engine::Component {
public:
    // A key press starts like a finger that lands a little off its line and settles on it within a
    // frame: the walker keeps a direction after it stops, and a wish equal to that direction would
    // not move it again (the walker moves while its direction settles).
    static constexpr float KEY_LANDING_DEGREES = 8.0f;

    // The direction the held keys ask for (x right, y forward), zero when none; for tests.
    glm::vec2 KeyDirection() const { return _keyDirection; }

    void Awake() override;       // subscribes to the joystick
    void Update() override;      // keys
    void OnDisable() override;   // held keys let go
    void OnDestroy() override;   // unsubscribes

    // What the zoo's screen builds for the steering, handed over once (Configure).
    struct Settings {
        engine::Ref<engine::Joystick> _joystick;
        engine::Ref<ZooPlayer> _player;
        engine::Ref<engine::GameObject> _hint;   // the movement hint (ZooManager's _tutorial)
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

private:
    void OnPressed();
    void OnDragged(glm::vec2 direction);
    void OnReleased();
    void SteerByKeys(glm::vec2 direction);

    Settings _settings;
    std::set<std::string> _heldKeys;
    glm::vec2 _keyDirection{0};
    bool _settleNextFrame = false;   // a key press's exact direction follows its landing
};

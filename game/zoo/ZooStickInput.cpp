/*
 * Feeds one ZooPlayer from two input sources. Stick events arrive through subscriptions and go
 * straight to the walker, while key events are gathered in Update into a set of held keys, reduced
 * to one unit wish and passed to SteerByKeys only when that wish differs from _keyDirection. A new
 * key direction is sent twice, first turned by KEY_LANDING_DEGREES and then exact on the next
 * Update, with _settleNextFrame linking the two. Configure has to come before Awake, which
 * subscribes to the joystick the settings hold at that moment.
 */
#include "zoo/ZooStickInput.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "zoo/ZooPlayer.h"

namespace {

// SDL key names and the direction each pushes (x right, y forward).
struct KeyPush {
    const char* key;
    glm::vec2 push;
};
constexpr KeyPush KEYS[] = {{"Up", {0, 1}},    {"W", {0, 1}},  {"Down", {0, -1}}, {"S", {0, -1}},
                            {"Left", {-1, 0}}, {"A", {-1, 0}}, {"Right", {1, 0}}, {"D", {1, 0}}};

// Near-zero input gives zero instead of a division by zero, so opposite keys that cancel out read
// as no wish.
glm::vec2 Normalised(glm::vec2 d) {
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 1e-6f ? d / length : glm::vec2(0);
}

// Positive degrees turn counterclockwise and keep the length: (0, 1) turned by 8 becomes about
// (-0.139, 0.990).
glm::vec2 Turned(glm::vec2 d, float degrees) {
    const float a = glm::radians(degrees);
    return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

}  // namespace

void ZooStickInput::Configure(const Settings& settings) { _settings = settings; }

void ZooStickInput::Awake() {
    if (engine::Joystick* stick = _settings._joystick.Get()) {
        stick->OnPressed.Subscribe(this, [this] { OnPressed(); });
        stick->OnDragged.Subscribe(this, [this](glm::vec2 d) { OnDragged(d); });
        stick->OnReleased.Subscribe(this, [this] { OnReleased(); });
    }
}

void ZooStickInput::OnDestroy() {
    if (engine::Joystick* stick = _settings._joystick.Get()) {
        stick->OnPressed.Unsubscribe(this);
        stick->OnDragged.Unsubscribe(this);
        stick->OnReleased.Unsubscribe(this);
    }
}

void ZooStickInput::OnPressed() {
    if (_settings._hint) _settings._hint->SetActive(false);
}

void ZooStickInput::OnDragged(glm::vec2 direction) {
    const glm::vec2 d = Normalised(direction);
    if (ZooPlayer* player = _settings._player.Get()) player->UpdateVelocity(d.x, d.y);
}

void ZooStickInput::OnReleased() {
    if (ZooPlayer* player = _settings._player.Get()) player->StopMove();
}

void ZooStickInput::Update() {
    const auto& events = engine::Engine::Get().GetInput().KeyEvents();
    for (const engine::KeyEvent& e : events) {
        for (const KeyPush& k : KEYS) {
            if (e.key != k.key) continue;
            if (e.down) _heldKeys.insert(e.key);
            else _heldKeys.erase(e.key);
        }
    }
    // Pushes add up before normalising: W with D gives (1, 1), then about (0.707, 0.707), while W
    // with Up gives (0, 2), then (0, 1).
    glm::vec2 wish{0};
    for (const KeyPush& k : KEYS)
        if (_heldKeys.count(k.key)) wish += k.push;
    // Keys steer only while the stick is on screen and no finger holds it.
    engine::Joystick* stick = _settings._joystick.Get();
    const bool allowed = stick && stick->gameObject()->activeInHierarchy() && !stick->IsPressed();
    if (!allowed) wish = {0, 0};
    wish = Normalised(wish);
    // This runs before the change check, so a wish that changed since the landing skips its
    // settling and gets a landing of its own.
    if (_settleNextFrame) {
        _settleNextFrame = false;
        if (wish == _keyDirection && wish != glm::vec2(0))
            if (ZooPlayer* player = _settings._player.Get()) player->UpdateVelocity(wish.x, wish.y);
    }
    if (wish != _keyDirection) SteerByKeys(wish);
}

void ZooStickInput::SteerByKeys(glm::vec2 direction) {
    const bool wasMoving = _keyDirection != glm::vec2(0);
    _keyDirection = direction;
    ZooPlayer* player = _settings._player.Get();
    if (!player) return;
    if (direction == glm::vec2(0)) {
        if (wasMoving) player->StopMove();
        return;
    }
    if (_settings._hint) _settings._hint->SetActive(false);
    const glm::vec2 landing = Turned(direction, KEY_LANDING_DEGREES);
    player->UpdateVelocity(landing.x, landing.y);
    _settleNextFrame = true;
}

void ZooStickInput::OnDisable() {
    // Update does not run while disabled and would miss key releases, which would leave keys stuck
    // as held.
    _heldKeys.clear();
    if (_keyDirection != glm::vec2(0)) SteerByKeys({0, 0});
    _settleNextFrame = false;
}

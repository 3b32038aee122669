/*
 * Turns script lines into zoo actions by queueing pointer events on the joystick, so the walker is
 * moved through the input path and never placed directly. Register ties the names to two kinds of
 * callback: conditions, which read the scene and give true or false, and activities, which set up
 * when `first` is true and are then called again until they return Done or Failed. Between those
 * calls their state lives in the globals `drag` and `walk`, both reset at each start. Both steer
 * through Finger, which has to Land before it can Push, and Lift last.
 */
#include "boot/ZooScriptHooks.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "core/Configs.h"
#include "core/GameManager.h"
#include "boot/ScriptRunner.h"
#include "core/UserData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "ui/SplashScreen.h"
#include "ui/UIManager.h"
#include "zoo/ZooInfoPanel.h"
#include "zoo/ZooItemInfo.h"
#include "zoo/ZooManager.h"
#include "zoo/ZooPlayer.h"

namespace {

using Progress = ScriptRunner::Progress;

constexpr float STICK_REACH = 0.8f;       // of the stick's range: a firm push, inside the rim
constexpr int LANDING_FRAMES = 6;         // a finger settles on its line over these frames...
constexpr float LANDING_DEGREES = 30.0f;  // ...from this far off it
constexpr double WALK_LIMIT = 20;         // s of the run's clock for walk-to
constexpr float WAYPOINT_REACHED = 0.06f; // world units

// Throws on an unknown name instead of returning a fallback, so callers can use the result
// unchecked.
Configs::ANIMAL_TYPE ParseAnimal(const std::string& name) {
    const auto type = Configs::ParseAnimal(name);
    if (!type)
        throw std::runtime_error("unknown animal \"" + name + "\" (expected MONKEY, HORSE, FISH, ELEPHANT, CHEETAH, EAGLE, RABBIT, SQUIRREL, WOLF, CAMEL)");
    return *type;
}

// Accepts only text that is a number as a whole: "1.5x" stops with used at 3 of 4 characters, and
// "inf" or "nan" parses but is not finite. These, like anything std::stof throws on, end at the
// one throw below.
float ParseFloat(const std::string& text, const char* usage) {
    try {
        size_t used = 0;
        const float v = std::stof(text, &used);
        if (used == text.size() && std::isfinite(v)) return v;
    } catch (...) {
    }
    throw std::runtime_error(fmt::format("\"{}\" is not a number (expected \"{}\")", text, usage));
}

// Relies on the enum values running from 0 to ANIMAL_COUNT - 1 without gaps. Register builds its
// argument checks from this list, so the accepted words follow the enum.
std::vector<std::string> AnimalNames() {
    std::vector<std::string> names;
    for (int i = 0; i < Configs::ANIMAL_COUNT; ++i) names.emplace_back(Configs::Name(static_cast<Configs::ANIMAL_TYPE>(i)));
    return names;
}

// The joystick line at load time: three finite numbers, a direction other than (0, 0), a hold
// within the script's limit.
std::string CheckJoystick(const std::vector<std::string>& args) {
    // Has to come first: the checks below index args[0] to args[2] and call std::stod, which
    // throws on text that is not a number. An empty return string means the line is good.
    if (std::string why = ScriptArgs::Numbers(3, "joystick X Y SECONDS")(args); !why.empty()) return why;
    double seconds = 0;
    if (!ScriptRunner::ParseSeconds(args[2], seconds)) return "joystick: SECONDS must be from 0 to " + std::to_string(static_cast<int>(ScriptRunner::MAX_SECONDS));
    if (std::stod(args[0]) == 0 && std::stod(args[1]) == 0) return "joystick: expected a direction other than (0, 0)";
    return {};
}

// The zoo's walker; none outside the zoo.
ZooPlayer* Walker() {
    // Null also when the zoo exists but its settings hold no player, so a non-null result implies
    // that ZooManager::Instance() was non-null.
    ZooManager* zoo = ZooManager::Instance();
    return zoo ? zoo->GetSettings()._player.Get() : nullptr;
}

// Gives the first match of a scan over the scene's enclosures, open or closed; WalkTo tests
// IsEnable itself to report the two cases differently.
ZooItemInfo* FindEnclosure(Configs::ANIMAL_TYPE type) {
    for (ZooItemInfo* item : engine::Engine::Get().FindObjectsOfType<ZooItemInfo>())
        if (item->GetSettings().AnimalType == type) return item;
    return nullptr;
}

// The finger on the joystick: where it landed and how far one unit of direction reaches, in
// screen pixels.
struct Finger {
    glm::vec2 origin{0};
    float range = 0;
    glm::vec2 last{0};
    int frames = 0;   // moves made since it landed

    // Lands on the lower middle of the joystick's area (clear of the panel and the buttons).
    bool Land(std::string& error) {
        engine::Joystick* stick = engine::Engine::Get().FindObjectOfType<engine::Joystick>();
        if (!stick) {
            error = "no joystick in this scene (is the zoo up? wait-for scene zoo)";
            return false;
        }
        auto* area = dynamic_cast<engine::RectTransform*>(stick->transform());
        engine::Canvas* canvas = engine::Canvas::RootCanvasOf(stick->transform());
        if (!area || !canvas || !canvas->IsScreenSpace()) {
            error = "the joystick is not on a screen canvas";
            return false;
        }
        canvas->Refresh();
        const engine::Rect r = area->GetRect();
        // A tenth of the area's height below its centre: with a height of 400 and the centre at y
        // 200, the finger lands at y 160 in canvas units.
        origin = canvas->LocalToScreen(area, {r.Center().x, r.Center().y - (r.max.y - r.min.y) * 0.1f});
        // A positive handleRange wins, then half the background's width, then 100 units. Scaling
        // makes it pixels: 100 units at a scale factor of 1.5 give a range of 150, of which a full
        // push uses 0.8, or 120 pixels.
        const float rangeUnits = stick->handleRange > 0 ? stick->handleRange
                                                        : (stick->background ? stick->background->Size().x * 0.5f : 100.0f);
        range = rangeUnits * canvas->ScaleFactor();
        last = origin;
        frames = 0;
        engine::Engine::Get().GetInput().QueuePointer({engine::PointerPhase::Down, origin, 0});
        return true;
    }
    // Moves toward direction `d` (x right, y forward); the first frames come in from a little off
    // the line, as a thumb does.
    void Push(glm::vec2 d) {
        // Only the direction counts, so (0, 5) pushes as far as (0, 1). A direction too short to
        // normalize moves nothing and does not count as a landing frame.
        const float length = glm::length(d);
        if (length < 1e-6f) return;
        d /= length;
        // Falls from 1 to 0 over the landing: the first move is 30 degrees off the line, the sixth
        // 5 degrees, and later ones lie exactly on it.
        const float settle = frames < LANDING_FRAMES ? 1.0f - static_cast<float>(frames) / LANDING_FRAMES : 0.0f;
        const float a = glm::radians(LANDING_DEGREES * settle);
        const glm::vec2 turned{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
        // Counts from frames + 1 so that the first move already leaves the origin, by a sixth of
        // the full reach; the sixth move gets all of it.
        const float reach = STICK_REACH * (frames < LANDING_FRAMES ? static_cast<float>(frames + 1) / LANDING_FRAMES : 1.0f);
        last = origin + glm::vec2(turned.x, -turned.y) * range * reach;   // screen y runs down
        ++frames;
        engine::Engine::Get().GetInput().QueuePointer({engine::PointerPhase::Move, last, 0});
    }
    // Releases at the last position moved to, so the lift itself adds no further movement.
    void Lift() { engine::Engine::Get().GetInput().QueuePointer({engine::PointerPhase::Up, last, 0}); }
};

// One scripted drag: press, settle on the direction, hold, lift.
struct StickDrag {
    Finger finger;
    glm::vec2 direction{0};
    double holdUntil = 0;
    bool lifted = false;
} drag;

// Runs in three stages over successive calls: press, then push and hold, then lift, with one more
// call to report Done. Bad arguments throw, while a joystick that cannot be pressed fails through
// `error`.
Progress Joystick(const std::vector<std::string>& args, bool first, std::string& error) {
    static const char* usage = "joystick X Y SECONDS";
    if (first) {
        if (args.size() != 3) throw std::runtime_error(std::string("expected \"") + usage + "\"");
        drag = StickDrag{};
        drag.direction = {ParseFloat(args[0], usage), ParseFloat(args[1], usage)};
        const float seconds = ParseFloat(args[2], usage);
        if (seconds < 0 || glm::length(drag.direction) < 1e-6f)
            throw std::runtime_error("joystick: expected a direction other than (0, 0) and SECONDS >= 0");
        if (!drag.finger.Land(error)) return Progress::Failed;
        // The hold is timed from the press, so the landing moves are part of SECONDS.
        drag.holdUntil = engine::Time::RealtimeSinceStartup() + seconds;
        return Progress::Running;
    }
    if (drag.lifted) return Progress::Done;   // the up went through this frame
    // Both conditions must be over before the lift, so SECONDS 0 still makes all six landing
    // moves. After those the finger rests where it is and no more moves are queued.
    if (drag.finger.frames < LANDING_FRAMES || engine::Time::RealtimeSinceStartup() < drag.holdUntil) {
        if (drag.finger.frames < LANDING_FRAMES) drag.finger.Push(drag.direction);
        return Progress::Running;
    }
    drag.finger.Lift();
    drag.lifted = true;
    return Progress::Running;
}

// One scripted walk: the stick pushed toward each waypoint in turn (out of the enclosure the
// walker stands in, along the path, in through the target's gate) until the enclosure opens.
struct Walk {
    Finger finger;
    engine::Ref<ZooItemInfo> target;
    std::vector<glm::vec3> waypoints;
    // Index of the waypoint being steered for; it only grows during a walk.
    size_t next = 0;
    double until = 0;
    bool lifted = false;
    bool reached = false;
} walk;

// The point on the path in front of an enclosure's gate, and just inside the gate.
glm::vec3 Outside(const ZooItemInfo* item) { return {0, 0, item->transform()->Position().z}; }
// Scaling x toward the path at x 0 works for enclosures on either side: 4 becomes 3.4 and -4
// becomes -3.4.
glm::vec3 Inside(const ZooItemInfo* item) {
    const glm::vec3 p = item->transform()->Position();
    return {p.x * 0.85f, 0, p.z};
}

// The first call checks the target and plans the route, later calls steer, and the call after the
// lift reports the outcome.
Progress WalkTo(const std::vector<std::string>& args, bool first, std::string& error) {
    if (first) {
        if (args.size() != 1) throw std::runtime_error("expected \"walk-to ANIMAL\"");
        const Configs::ANIMAL_TYPE type = ParseAnimal(args[0]);
        ZooItemInfo* target = FindEnclosure(type);
        if (!target) {
            error = fmt::format("walk-to: no {} enclosure in this scene (is the zoo up? wait-for scene zoo)", args[0]);
            return Progress::Failed;
        }
        if (!target->IsEnable()) {
            error = fmt::format("walk-to: the {} enclosure is closed (it opens at race level {}; the race level is {})", args[0],
                                target->GetSettings()._unlockedLevel, UserData::CurrentLevel());
            return Progress::Failed;
        }
        ZooManager* zoo = ZooManager::Instance();
        if (!Walker()) {
            error = "walk-to: the zoo has no walker";
            return Progress::Failed;
        }
        walk = Walk{};
        walk.target = target;
        walk.until = engine::Time::RealtimeSinceStartup() + WALK_LIMIT;
        // `zoo` needs no null test here, since Walker() above found a player through the same
        // instance. Already being in the target ends the command before any finger lands.
        if (zoo->CurrentItem() == target) {
            walk.reached = true;
            return Progress::Done;
        }
        // Out through the gate of the enclosure the walker stands in, if any.
        if (ZooItemInfo* here = zoo->CurrentItem()) {
            walk.waypoints.push_back(Inside(here));
            walk.waypoints.push_back(Outside(here));
        }
        // The route keeps to the path between gates. From an enclosure at x -2, z 4 to one at x 4,
        // z 10 the waypoints are (-1.7, 4), (0, 4), (0, 10), (3.4, 10) and (4, 10).
        walk.waypoints.push_back(Outside(target));
        walk.waypoints.push_back(Inside(target));
        walk.waypoints.push_back(target->transform()->Position());
        if (!walk.finger.Land(error)) return Progress::Failed;
        return Progress::Running;
    }
    // The outcome is reported only one call after the lift, so the up event is queued before the
    // script moves on or fails.
    if (walk.lifted) {
        if (walk.reached) return Progress::Done;
        const ZooPlayer* player = Walker();
        const glm::vec3 at = player ? player->transform()->Position() : glm::vec3(0);
        error = fmt::format("walk-to: the walker did not reach the {} enclosure in {} s (it stands at x {:.2f}, z {:.2f})", args[0],
                            WALK_LIMIT, at.x, at.z);
        return Progress::Failed;
    }
    ZooManager* zoo = ZooManager::Instance();
    ZooPlayer* player = Walker();
    if (!player || !walk.target) {
        error = "walk-to: the zoo closed during the walk";
        return Progress::Failed;
    }
    // Arrival and timeout share the same lift. `reached` is taken from the current enclosure and
    // not from the clock, so arriving just as the time runs out still counts as success.
    if (zoo->CurrentItem() == walk.target.Get() || engine::Time::RealtimeSinceStartup() >= walk.until) {
        walk.reached = zoo->CurrentItem() == walk.target.Get();
        walk.finger.Lift();
        walk.lifted = true;
        return Progress::Running;
    }
    const glm::vec3 at = player->transform()->Position();
    glm::vec2 aim{0};
    // Skips each waypoint already within reach, possibly several in one call. The last one is
    // never skipped, so the walker keeps heading for the enclosure's centre until the zoo reports
    // it as current.
    while (walk.next < walk.waypoints.size()) {
        const glm::vec3 to = walk.waypoints[walk.next] - at;
        // Height is ignored: world x and z become the stick's right and forward.
        aim = {to.x, to.z};
        if (glm::length(aim) > WAYPOINT_REACHED || walk.next + 1 == walk.waypoints.size()) break;
        ++walk.next;
    }
    walk.finger.Push(aim);
    return Progress::Running;
}

// A missing GameManager or UIManager does not hold the scene back, but a missing active scene
// does. The splash screen is tested last because a loaded scene may still be covered by it.
bool SceneIsUp(Configs::SCENE_INDEX index) {
    GameManager* gm = GameManager::Instance();
    if (gm && (gm->IsLoadingScene() || gm->IsWaitOpenAd)) return false;
    engine::Scene* scene = engine::Engine::Get().Scenes().ActiveScene();
    if (!scene || scene->BuildIndex() != static_cast<int>(index)) return false;
    UIManager* ui = UIManager::Instance();
    return !(ui && ui->SplashScreenRef() && ui->SplashScreenRef()->IsShowing());
}

}  // namespace

namespace ZooScriptHooks {

void Register() {
    ScriptRunner::RegisterCondition("scene", 1, ScriptArgs::OneOf({"main", "zoo"}, "scene main|zoo"), [](const std::vector<std::string>& args) {
        // Everything but "main" means the zoo here, which holds because the check beside it admits
        // just those two words.
        return SceneIsUp(args[0] == "main" ? Configs::SCENE_INDEX::MAIN : Configs::SCENE_INDEX::ZOO);
    });
    ScriptRunner::RegisterCondition("enclosure", 1, ScriptArgs::OneOf(AnimalNames(), "enclosure ANIMAL"), [](const std::vector<std::string>& args) {
        const Configs::ANIMAL_TYPE type = ParseAnimal(args[0]);
        ZooManager* zoo = ZooManager::Instance();
        ZooItemInfo* item = zoo ? zoo->CurrentItem() : nullptr;
        // With no zoo or no current enclosure `panel` stays null, and the test below stops there
        // before it touches `item`.
        const ZooInfoPanel* panel = item ? zoo->GetSettings()._infoPanel.Get() : nullptr;
        // The panel must be active and showing this same enclosure, so one still open for another
        // enclosure does not satisfy the wait.
        return panel && item->GetSettings().AnimalType == type && panel->gameObject()->activeInHierarchy() && panel->CurrentItem() == item;
    });
    ScriptRunner::RegisterActivity("joystick", CheckJoystick, Joystick);
    ScriptRunner::RegisterActivity("walk-to", ScriptArgs::OneOf(AnimalNames(), "walk-to ANIMAL"), WalkTo);
}

}  // namespace ZooScriptHooks

// The SDL platform: events become pointer, key, focus and quit input; the device id persists;
// unsafe URLs are refused; vibration without a haptic device says it is not supported.
#include <gtest/gtest.h>
#include <SDL.h>

#include <filesystem>
#include <cstdio>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"

using namespace engine;

namespace {

// Drives the SDL platform layer without a window or real hardware. Hand-built SDL events go
// straight to HandleEvent along with the fixture's Input, and BeginFrame must run before the
// resulting pointer, key and text events are read. Focus changes and quit bypass that step and
// show at once on the engine or the platform. One test uses SDL's own queue instead, so the
// engine's frame does the polling. The remaining tests cover state kept on disk, refused requests
// and the frame deadline arithmetic.
struct FocusRecorder : Component {
    std::vector<bool> calls;
    void OnApplicationFocus(bool hasFocus) override { calls.push_back(hasFocus); }
};

// Fills the button member of the event union, so it suits button presses and releases only. A
// `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL synthesised from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y are fractions of the screen from 0 to 1, as SDL reports touches, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

class SdlPlatformTest : public ::testing::Test {
protected:
    // The directory name carries the process id, so test processes running at once don't share a
    // stored device id. Removing it first clears what an aborted run with the same id may have
    // left.
    void SetUp() override {
        // Must be set before SDL's video starts, which reads the variable to choose its driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dir = std::filesystem::temp_directory_path() / ("wildlane-platform-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Starts a new input frame and returns the pointer events queued since the last one. Call it
    // once per batch: a second call would begin another frame and lose the first batch.
    std::vector<PointerEvent> Pointers() {
        input.BeginFrame();
        return input.PointerEvents();
    }
    std::filesystem::path dir;
    Input input;
};

}  // namespace

TEST_F(SdlPlatformTest, MouseAndTouchBecomePointerEventsInPixels) {
    SdlPlatform platform(nullptr, {dir.string(), NetworkReachability::ViaLocalArea, {540, 960}});
    EXPECT_EQ(platform.ScreenSize(), glm::ivec2(540, 960));
    platform.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), input);
    platform.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 100, 200), input);
    // Five events are sent but four are expected below, because this copy must be dropped or one
    // touch would count twice.
    platform.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), input);   // a touch's mouse copy
    platform.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), input);
    platform.HandleEvent(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f), input);
    const auto events = Pointers();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[0].position, glm::vec2(100, 200));
    EXPECT_EQ(events[1].phase, PointerPhase::Up);
    // On the 540 x 960 screen, 0.5 * 540 = 270 and 0.25 * 960 = 240.
    EXPECT_EQ(events[2].position, glm::vec2(270, 240));   // normalised touch -> pixels
    // SDL's finger id 77 comes out as pointer 0: raw ids are mapped to small ones.
    EXPECT_EQ(events[2].pointerId, 0);
    EXPECT_EQ(events[3].phase, PointerPhase::Up);
}

TEST_F(SdlPlatformTest, SecondFingerIsIgnoredWithoutMultiTouch) {
    // The platform is never handed this engine, yet the multi-touch flag set on it below decides
    // which fingers pass.
    Engine engine;
    SdlPlatform platform(nullptr, {dir.string()});
    struct Row {
        bool multiTouch;
        size_t events;
    };
    // With multi-touch, both fingers give a down and an up, so 4 events; without it only finger
    // 1's pair remains, so 2. The second row reuses the same finger ids, so the first must leave
    // no finger held.
    for (const Row row : {Row{true, 4}, Row{false, 2}}) {
        engine.multiTouchEnabled = row.multiTouch;
        platform.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), input);
        platform.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f), input);
        // Finger 2 lifts while finger 1 is still down, so without multi-touch its release must be
        // ignored as well as its press.
        platform.HandleEvent(Finger(SDL_FINGERUP, 2, 0.9f, 0.9f), input);
        platform.HandleEvent(Finger(SDL_FINGERUP, 1, 0.1f, 0.1f), input);
        const auto events = Pointers();
        EXPECT_EQ(events.size(), row.events) << "multi-touch " << row.multiTouch;
        // The size is checked again because EXPECT_EQ doesn't stop the test, and events[1] could
        // be out of range.
        if (row.multiTouch && events.size() == 4) {
            EXPECT_EQ(events[1].pointerId, 1);
        }
    }
}

TEST_F(SdlPlatformTest, KeysFocusAndQuit) {
    Engine engine;
    auto* recorder = GameObject::Create("Recorder")->AddComponent<FocusRecorder>();
    SdlPlatform platform(nullptr, {dir.string()});
    for (SDL_Keycode key : {SDLK_1, SDLK_SPACE, SDLK_ESCAPE}) platform.HandleEvent(Key(key, true), input);
    platform.HandleEvent(Key(SDLK_1, false), input);
    input.BeginFrame();
    // Still true although the key was released in the same frame: KeyDown reports a press during
    // the frame, not whether the key is held.
    EXPECT_TRUE(input.KeyDown("1"));
    EXPECT_TRUE(input.KeyDown("Space"));
    EXPECT_TRUE(input.KeyDown("Escape"));
    ASSERT_EQ(input.KeyEvents().size(), 4u);
    EXPECT_FALSE(input.KeyEvents()[3].down);

    platform.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST), input);
    EXPECT_FALSE(engine.HasFocus());
    platform.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED), input);
    // Exactly two calls, so neither starting up nor creating the component reports focus by
    // itself.
    EXPECT_EQ(recorder->calls, (std::vector<bool>{false, true}));

    EXPECT_FALSE(platform.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    platform.HandleEvent(quit, input);
    EXPECT_TRUE(platform.QuitRequested());
}

TEST_F(SdlPlatformTest, ControllerButtonsTypedTextAndMinimisingArriveAsInput) {
    Engine engine;
    SdlPlatform platform(nullptr, {dir.string()});
    for (Uint8 button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = button;
        platform.HandleEvent(e, input);
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "-5");
    platform.HandleEvent(text, input);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyDown("Pad A"));
    EXPECT_TRUE(input.KeyDown("Pad B"));
    // The button's name stays one word with only its first letter raised.
    EXPECT_TRUE(input.KeyDown("Pad Rightshoulder"));
    EXPECT_EQ(input.TextEvents(), std::vector<std::string>{"-5"});
    EXPECT_EQ(SdlPlatform::PadKeyName(SDL_CONTROLLER_BUTTON_INVALID), "");

    platform.HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED), input);   // away, even if the keys stay
    EXPECT_FALSE(engine.HasFocus());
}

TEST_F(SdlPlatformTest, PolledEventsReachTheEngineAndQuitEndsTheRun) {
    auto platform = std::make_unique<SdlPlatform>(nullptr, SdlPlatformSettings{dir.string()});
    // Taken before the move below empties the unique_ptr; usable while the engine keeps the
    // platform alive.
    SdlPlatform* raw = platform.get();
    EngineConfig config;
    config.platform = std::move(platform);
    Engine engine(std::move(config));
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    SDL_PushEvent(&down);
    // Frame polls SDL's queue and starts the input frame itself, so no BeginFrame is needed here.
    engine.Frame();
    ASSERT_EQ(engine.GetInput().PointerEvents().size(), 1u);
    EXPECT_EQ(engine.GetInput().PointerEvents()[0].position, glm::vec2(10, 20));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.RunFor(10);
    EXPECT_TRUE(engine.quitRequested);
    EXPECT_TRUE(raw->QuitRequested());
}

TEST_F(SdlPlatformTest, DeviceIdIsStableAndRepairedWhenCorrupt) {
    std::string first;
    {
        SdlPlatform platform(nullptr, {dir.string()});
        first = platform.DeviceId();
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(platform.DeviceId(), first);
    }
    {
        // The first platform is already destroyed, so the id can only match by being read back
        // from the directory.
        SdlPlatform again(nullptr, {dir.string()});
        EXPECT_EQ(again.DeviceId(), first);   // same id on the next run
    }
    // The temporary stream closes at the end of this statement, so the bad text is on disk before
    // the next platform reads it.
    std::ofstream(dir / SdlPlatform::DEVICE_ID_FILE) << "not an id";
    SdlPlatform repaired(nullptr, {dir.string()});
    const std::string fresh = repaired.DeviceId();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, first);
    // `repaired` is still alive here, so the new id must have been saved when it was made, not on
    // destruction.
    SdlPlatform later(nullptr, {dir.string()});
    EXPECT_EQ(later.DeviceId(), fresh);
}

TEST_F(SdlPlatformTest, ReachabilityFollowsTheSetting) {
    SdlPlatform platform(nullptr, {dir.string()});
    EXPECT_EQ(platform.Reachability(), NetworkReachability::ViaLocalArea);
    SdlPlatform offline(nullptr, {dir.string(), NetworkReachability::NotReachable});
    EXPECT_EQ(offline.Reachability(), NetworkReachability::NotReachable);
}

TEST_F(SdlPlatformTest, OnlyWebAndStoreLinksAreOpened) {
    SdlPlatform platform(nullptr, {dir.string()});
    for (const char* url : {"file:///etc/passwd", "--help", "javascript:alert(1)"}) {
        // Capturing anew for each URL ties the single expected line to that URL.
        Log::StartCapture();
        platform.OpenURL(url);
        const auto lines = Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u) << url;
        EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
    }
}

TEST_F(SdlPlatformTest, VibrationWithoutHapticsIsNotSupported) {
    SdlPlatform platform(nullptr, {dir.string()});
    // SDL counts haptic devices only while this subsystem is up; it is shut again so that Vibrate
    // starts from the usual state.
    SDL_InitSubSystem(SDL_INIT_HAPTIC);
    const bool haveHaptics = SDL_NumHaptics() > 0;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (haveHaptics) GTEST_SKIP() << "this machine has a haptic device";
    try {
        platform.Vibrate(50);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("not supported"), std::string::npos) << e.what();
    }
}

TEST(SdlPlatformFrameLimiter, DeadlinesAdvanceByWholePeriodsAndRestartAfterAStall) {
    using namespace std::chrono_literals;
    using T = SdlPlatform::TimePoint;
    const auto period = std::chrono::duration_cast<T::duration>(16ms);
    // Kept away from T(), which stands for "no previous deadline" in the first row.
    const T start = T() + 1000s;
    struct Row {
        T previous, now, expected;
        const char* what;
    };
    const Row rows[] = {
        {T(), start, start + period, "first frame: one period from now"},
        {start, start + 5ms, start + period, "early: wait for the deadline"},
        {start, start + 18ms, start + period, "a little over: no extra wait, the next frame catches up"},
        {start, start + 40ms, start + 40ms, "a stall: restart from now without waiting"},
    };
    // With a 16 ms period and the last deadline at 0, a frame at 18 still gets 16: that is already
    // past, so nothing waits and the next deadline can be 32. At 40 the schedule is dropped and 40
    // returned, or a burst of unpaced frames would follow.
    for (const Row& r : rows) EXPECT_EQ(SdlPlatform::NextFrameDeadline(r.previous, r.now, period), r.expected) << r.what;
}

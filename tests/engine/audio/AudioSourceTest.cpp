// AudioSource playback on the engine's fixed clock (1/60 s per frame): how long voices last,
// looping, pitch, one-shots, pause, and what deactivation, destruction and clip changes do.
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "AudioTestClips.h"

using namespace engine;
using audio_test::ToneClip;

namespace {

// Each test drives one source on the object "Speaker" by whole engine frames, then reads the
// outcome twice: from the source (playing, time, one-shot count) and from the device's voice list
// and start counters. The source has one main voice, set by SetClip and Play, and beside it any
// one-shots, which overlap freely. Lengths are chosen as frame counts, so a test can stop one
// frame short of an end and then step onto it. Googletest builds a new fixture for each test, so
// device counters begin afresh.
constexpr double FRAME = 1.0 / 60.0;

// Members are built in declaration order, so the engine must stay first: the object, the component
// and the device reference are all obtained once it exists.
struct SourceFixture : ::testing::Test {
    Engine engine;
    GameObject* object = GameObject::Create("Speaker");
    AudioSource* source = object->AddComponent<AudioSource>();
    AudioDevice& device = engine.GetSubsystem<AudioDevice>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
};

TEST_F(SourceFixture, NonLoopingClipPlaysForItsLengthOnTheFixedClock) {
    source->SetClip(ToneClip("half", 0.5));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 29 frames are 0.4833 s, one frame short of the clip's 0.5 s.
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->time(), 29 * FRAME, 1e-6);
    engine.Frame();   // the 30th frame reaches 0.5 s
    EXPECT_FALSE(source->IsPlaying());
    // A voice that ends by itself rewinds the source, so time reads 0 and not the clip's length.
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(device.PlaysStarted("half"), 1);
}

TEST_F(SourceFixture, DurationFollowsLoopAndPitch) {
    // A framesStopped of -1 marks a row whose voice must still be playing after framesPlaying
    // frames.
    struct Row { bool loop; float pitch; int framesPlaying; int framesStopped; };
    // The last frame is length / pitch x 60: at pitch 2, 0.5 / 2 = 0.25 s, or 15 frames, so 14
    // still play.
    const Row rows[] = {
        {false, 1.0f, 29, 30},
        {false, 2.0f, 14, 15},   // twice as fast: 0.25 s
        {false, 0.5f, 59, 60},   // half speed: 1 s
        {true, 1.0f, 600, -1},   // a loop never ends by itself
    };
    for (const Row& row : rows) {
        source->Stop();
        source->SetClip(ToneClip("clip", 0.5));
        source->loop = row.loop;
        source->pitch = row.pitch;
        source->Play();
        Frames(row.framesPlaying);
        EXPECT_TRUE(source->IsPlaying()) << "loop " << row.loop << " pitch " << row.pitch;
        if (row.framesStopped > 0) {
            Frames(row.framesStopped - row.framesPlaying);
            EXPECT_FALSE(source->IsPlaying()) << "pitch " << row.pitch;
        } else {
            // After 600 frames (10 s, twenty passes) time is the position within the clip, not the
            // total played.
            EXPECT_LT(source->time(), 0.5f);   // wrapped round
        }
    }
}

TEST_F(SourceFixture, OneShotsOverlapAndStopCutsThemAll) {
    auto bang = ToneClip("bang", 0.4);
    source->SetClip(ToneClip("music", 2.0, true));
    source->loop = true;
    source->Play();
    source->PlayOneShot(bang, 0.5f);
    // 6 frames are 0.1 s, so the two bangs overlap 0.1 s apart.
    Frames(6);
    source->PlayOneShot(bang);
    source->PlayOneShot(ToneClip("pop", 0.1));
    // The looping music is the main voice and is not counted here.
    EXPECT_EQ(source->ActiveOneShots(), 3);
    EXPECT_EQ(device.OneShotsPlayed("bang"), 2);
    EXPECT_EQ(device.OneShotsPlayed("pop"), 1);
    EXPECT_EQ(device.TotalOneShots(), 3);

    Frames(7);   // the pop (0.1 s) has ended, both bangs still ring
    EXPECT_EQ(source->ActiveOneShots(), 2);
    const auto voices = device.Voices();
    // The music and two bangs remain. Voices are listed in the order they started, so index 1 is
    // the first bang, played at scale 0.5.
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_EQ(voices[0].clipName, "music");
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.5f);   // volume 1 x scale 0.5

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->ActiveOneShots(), 0);
    EXPECT_TRUE(device.Voices().empty());
}

TEST_F(SourceFixture, PauseHoldsEveryVoiceAndUnPauseResumes) {
    source->SetClip(ToneClip("half", 0.5));
    source->Play();
    source->PlayOneShot(ToneClip("shot", 0.5));
    Frames(12);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    const float held = source->time();
    // 2 s of pause is four times either clip's length, so a voice that kept running would have
    // ended.
    Frames(120);
    EXPECT_FLOAT_EQ(source->time(), held);
    EXPECT_EQ(source->ActiveOneShots(), 1);

    // A one-shot fired during the pause plays at once.
    source->PlayOneShot(ToneClip("click", 0.05));
    // IsPlaying also covers one-shots: the main voice is still held, and only the click (3 frames)
    // makes it true.
    EXPECT_TRUE(source->IsPlaying());
    Frames(4);
    EXPECT_FALSE(source->IsPlaying());

    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Frames(17);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);   // 12 + 18 = 30 frames of play in all
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SourceFixture, AudioRunsOnTheUnscaledClock) {
    source->SetClip(ToneClip("half", 0.5));
    Time::SetTimeScale(0);
    source->Play();
    Frames(30);
    EXPECT_FALSE(source->IsPlaying());
    // Expectations that fail do not leave the test, so the scale is put back even then.
    Time::SetTimeScale(1);
}

TEST_F(SourceFixture, MutedVoicesRunSilentlyAndEnd) {
    source->SetClip(ToneClip("half", 0.5));
    source->mute = true;
    source->Play();
    // Muting sets the gain to 0 but keeps the voice listed, so it still ages and ends on time.
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_EQ(device.Voices()[0].gain, 0.0f);
    EXPECT_TRUE(source->IsPlaying());
    Frames(30);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SourceFixture, DeactivationStopsAndPlayOnAwakeRestartsOnActivation) {
    source->SetClip(ToneClip("loop", 1.0, true));
    source->loop = true;
    // The component is already awake here, so the flag first matters at the reactivation below;
    // the first start is the explicit Play.
    source->playOnAwake = true;
    source->Play();
    source->PlayOneShot(ToneClip("shot", 1.0));
    Frames(10);
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->ActiveOneShots(), 0);
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    // The voice starts afresh instead of resuming at the 10 frames already played.
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(device.PlaysStarted("loop"), 2);

    source->SetEnabled(false);   // disabling the component acts like deactivation
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SourceFixture, PlayOnAnInactiveSourceWarnsOnceAndDoesNothing) {
    source->SetClip(ToneClip("half", 0.5));
    object->SetActive(false);
    Log::StartCapture();
    source->Play();
    source->Play();
    source->PlayOneShot(ToneClip("shot", 0.2));
    const auto lines = Log::StopCapture();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device.TotalOneShots(), 0);
    // Three refused calls, two Play and one PlayOneShot, share a single warning, which names the
    // object.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Speaker"), std::string::npos);
}

TEST_F(SourceFixture, ChangingTheClipStopsTheMainVoiceOnly) {
    // Kept in a variable because ToneClip makes a new clip on each call, and the test must pass
    // the very same one twice.
    auto first = ToneClip("first", 1.0);
    source->SetClip(first);
    source->Play();
    source->PlayOneShot(ToneClip("shot", 1.0));
    source->SetClip(first);   // the same clip: nothing changes
    EXPECT_EQ(device.Voices().size(), 2u);
    source->SetClip(ToneClip("second", 1.0));
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_TRUE(device.Voices()[0].oneShot);
    source->SetClip(nullptr);
    source->Play();   // no clip: nothing to play
    // The one voice left is the earlier one-shot, which clearing the clip does not touch.
    EXPECT_EQ(device.Voices().size(), 1u);
}

TEST_F(SourceFixture, DestroyedSourceLeavesTheDevice) {
    source->SetClip(ToneClip("loop", 1.0, true));
    source->loop = true;
    source->Play();
    engine.Frame();
    Destroy(object);
    // Destroy takes effect at the end of a frame, so one more must run. After it the source is
    // gone and only the device may be asked.
    engine.Frame();
    EXPECT_TRUE(device.Voices().empty());
    EXPECT_FALSE(device.IsClipPlaying("loop"));
}

}  // namespace

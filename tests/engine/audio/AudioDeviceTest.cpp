// The audio device keeps its backend in line with the sources (checked on the silent backend,
// which records what it was told), counts plays, and falls back to silence when the SDL mixer
// cannot open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestClips.h"

using namespace engine;
using audio_test::ToneClip;

namespace {

// Runs real sources against the audio device and looks at what reached its backend. Play calls
// change the device's own counters straight away, while the backend is brought up to date when a
// frame runs, so the tests step the engine before reading the silent backend's voices. The engine
// is the first member because the device reference is taken from it. The last test makes the SDL
// mixer fail to open and expects play state to be kept on the silent backend.
struct DeviceFixture : ::testing::Test {
    Engine engine;
    AudioDevice& device = engine.GetSubsystem<AudioDevice>();
    // The cast is to a reference, so it throws std::bad_cast if another backend is in use.
    SilentAudioBackend& Silent() { return dynamic_cast<SilentAudioBackend&>(device.Backend()); }
    AudioSource* MakeSource(const std::string& name) {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }
};

TEST_F(DeviceFixture, BackendFollowsStartsGainsPausesAndEnds) {
    AudioSource* music = MakeSource("Music");
    music->SetClip(ToneClip("music", 2.0, true));
    music->loop = true;
    music->Play();
    AudioSource* sfx = MakeSource("Sfx");
    sfx->PlayOneShot(ToneClip("pop", 0.1));
    EXPECT_TRUE(Silent().Voices().empty());   // the backend hears about it at the end of the frame
    engine.Frame();
    ASSERT_EQ(Silent().Voices().size(), 2u);
    EXPECT_EQ(Silent().VoicesStarted(), 2);

    music->volume = 0.25f;
    music->Pause();
    engine.Frame();
    // The test counts on the music, which started first, being the first entry; the pop is still
    // listed, as two frames are under 0.1 s.
    const auto& voice = Silent().Voices().begin()->second;
    EXPECT_EQ(voice.clip->Name(), "music");
    EXPECT_TRUE(voice.loop);
    EXPECT_FLOAT_EQ(voice.gain, 0.25f);
    EXPECT_TRUE(voice.paused);

    engine.RunFor(0.2);   // the pop has ended
    ASSERT_EQ(Silent().Voices().size(), 1u);
    music->UnPause();
    music->volume = 3.0f;   // clamped when mixed
    engine.Frame();
    EXPECT_FALSE(Silent().Voices().begin()->second.paused);
    EXPECT_FLOAT_EQ(Silent().Voices().begin()->second.gain, 1.0f);
    EXPECT_TRUE(device.IsClipPlaying("music"));
}

TEST_F(DeviceFixture, LoopChangeOrSeekRestartsTheVoiceFromItsPosition) {
    AudioSource* s = MakeSource("Speaker");
    s->SetClip(ToneClip("tone", 1.0));
    s->Play();
    engine.RunFor(0.25);
    s->loop = true;
    engine.Frame();
    ASSERT_EQ(Silent().Voices().size(), 1u);
    EXPECT_TRUE(Silent().Voices().begin()->second.loop);
    // The new voice starts where the old one had got to: 15 frames give 0.25 s, and one more may
    // add 0.017 s, hence the tolerance of 0.02.
    EXPECT_NEAR(Silent().Voices().begin()->second.offset, 0.25, 0.02);
    s->SetTime(0.75f);
    engine.Frame();   // the frame plays 1/60 s before the backend is told
    EXPECT_NEAR(Silent().Voices().begin()->second.offset, 0.75 + 1.0 / 60.0, 1e-6);
    // One start from Play, one from the loop change and one from the seek.
    EXPECT_EQ(Silent().VoicesStarted(), 3);
}

TEST_F(DeviceFixture, DestroyingAnObjectStopsItsVoicesAtOnce) {
    AudioSource* s = MakeSource("Speaker");
    s->SetClip(ToneClip("loop", 1.0, true));
    s->loop = true;
    s->Play();
    engine.Frame();
    ASSERT_EQ(Silent().Voices().size(), 1u);
    Destroy(s->gameObject());
    engine.Frame();
    EXPECT_TRUE(Silent().Voices().empty());
    EXPECT_TRUE(device.Voices().empty());
}

TEST_F(DeviceFixture, CountersCountStartsUntilReset) {
    AudioSource* s = MakeSource("Sfx");
    auto click = ToneClip("click", 0.05);
    for (int i = 0; i < 3; ++i) s->PlayOneShot(click);
    s->SetClip(click);
    s->Play();
    s->Play();
    // No frame has run: the counts rise in the calls themselves, and a second Play counts again.
    EXPECT_EQ(device.OneShotsPlayed("click"), 3);
    EXPECT_EQ(device.PlaysStarted("click"), 2);
    EXPECT_EQ(device.OneShotsPlayed("other"), 0);
    device.ResetCounters();
    EXPECT_EQ(device.OneShotsPlayed("click"), 0);
    EXPECT_EQ(device.TotalOneShots(), 0);
}

TEST_F(DeviceFixture, MixerThatCannotOpenWarnsOnceAndStaysSilent) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may invalidate the pointer from getenv; later the pointer
    // is just tested for null.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    Log::StartCapture();
    const bool opened = device.OpenMixer();
    const auto lines = Log::StopCapture();
    // Put back before the first assertion, so a failed one cannot leave the bad driver name to
    // later tests.
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");

    EXPECT_FALSE(opened);
    EXPECT_FALSE(device.MixerOpen());
    EXPECT_EQ(device.BackendName(), "silent");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("SDL"), std::string::npos);

    AudioSource* s = MakeSource("Speaker");   // play state is still kept exactly
    s->SetClip(ToneClip("half", 0.5));
    s->Play();
    engine.RunFor(0.25);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(Silent().Voices().size(), 1u);
}

}  // namespace

// The audio device keeps its backend in line with the sources (checked on the silent backend,
// which records what it was told), counts plays, and falls back to silence when the SDL mixer
// cannot open.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "AudioTestClips.h"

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

namespace {

// The names of the clips made, in the order they were made (from whichever thread).
std::mutex g_madeMutex;
std::vector<std::string> g_madeOrder;

// A deferred clip that counts how often it is made.
struct CountedClip {
    std::shared_ptr<std::atomic<int>> made = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<AudioClip> clip;
    CountedClip(const std::string& name, double seconds) {
        auto tone = ToneClip(name, seconds);
        const AudioClipShape shape{tone->SampleRate(), 1, tone->Frames(), false};
        clip = AudioClip::Deferred(name, shape, [name, seconds, made = made] {
            ++*made;
            std::lock_guard lock(g_madeMutex);
            g_madeOrder.push_back(name);
            return ToneClip(name, seconds);
        });
    }
};

TEST_F(DeviceFixture, SilentRunKeepsPlayStateWithoutMakingAnyClip) {
    CountedClip music("music", 2.0);
    device.Prefetch(music.clip);
    AudioSource* s = MakeSource("Music");
    s->SetClip(music.clip);
    s->Play();
    engine.RunFor(1.0);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(Silent().Voices().size(), 1u);
    engine.RunFor(1.1);
    EXPECT_FALSE(s->IsPlaying());   // ended on the clock by its length alone
    EXPECT_EQ(*music.made, 0);
    EXPECT_EQ(device.Maker(), nullptr);
}

// A run nobody sees or hears (the sim's races) keeps the play state but tells the silent backend
// nothing; a recording opened in the middle still gets every voice that plays, from where it is.
TEST(UnpresentedDevice, KeepsPlayStateAndTellsOnlyWhatIsHeard) {
    EngineConfig config;
    config.presented = false;
    Engine engine(std::move(config));
    AudioDevice& device = engine.GetSubsystem<AudioDevice>();
    auto& silent = dynamic_cast<SilentAudioBackend&>(device.Backend());
    AudioSource* s = GameObject::Create("Music")->AddComponent<AudioSource>();
    s->SetClip(ToneClip("music", 2.0, true));
    s->loop = true;
    s->Play();
    engine.RunFor(0.5);
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_EQ(device.Voices().front().clipName, "music");
    EXPECT_EQ(device.PlaysStarted("music"), 1);
    EXPECT_TRUE(silent.Voices().empty());
    EXPECT_EQ(silent.VoicesStarted(), 0);

    const std::string path = (std::filesystem::temp_directory_path() / ("wildlane-unseen-" + std::to_string(::getpid()) + ".wav")).string();
    device.RecordTo(path);
    EXPECT_EQ(device.Recorder()->Mixer().VoiceCount(), 1u);
    s->Stop();
    engine.Frame();
    EXPECT_EQ(device.Recorder()->Mixer().VoiceCount(), 0u);
    device.StopRecording();
    std::filesystem::remove(path);
}

TEST_F(DeviceFixture, RecordingMakesAClipWhenFirstPlayedAndOnlyThen) {
    const std::string path = (std::filesystem::temp_directory_path() / ("wildlane-device-" + std::to_string(::getpid()) + ".wav")).string();
    device.RecordTo(path);
    CountedClip played("played", 0.5), never("never", 0.5);
    AudioSource* s = MakeSource("Speaker");
    s->SetClip(never.clip);   // held, never played
    engine.Frame();
    EXPECT_EQ(*played.made, 0);
    s->PlayOneShot(played.clip);
    engine.Frame();   // made at once at the frame's end: the file does not depend on a thread's timing
    EXPECT_EQ(*played.made, 1);
    EXPECT_EQ(device.Recorder()->Mixer().VoiceCount(), 1u);
    engine.RunFor(1.0);
    device.StopRecording();
    EXPECT_EQ(*played.made, 1);
    std::filesystem::remove(path);
}

TEST_F(DeviceFixture, AClipThatCannotBeMadeIsLoggedOnceAndStaysSilent) {
    const std::string path = (std::filesystem::temp_directory_path() / ("wildlane-broken-" + std::to_string(::getpid()) + ".wav")).string();
    device.RecordTo(path);
    int attempts = 0;
    auto broken = AudioClip::Deferred("broken", AudioClipShape{44100, 1, 4410, false}, [&attempts]() -> std::shared_ptr<AudioClip> {
        ++attempts;
        throw std::runtime_error("the recipe of \"broken\" failed");
    });
    AudioSource* s = MakeSource("Speaker");
    Log::StartCapture();
    s->PlayOneShot(broken);
    s->PlayOneShot(ToneClip("fine", 0.2));
    engine.RunFor(0.5);
    s->PlayOneShot(broken);
    engine.Frame();
    const auto lines = Log::StopCapture();
    EXPECT_EQ(attempts, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the recipe of \"broken\" failed"), std::string::npos) << lines[0];
    EXPECT_EQ(device.OneShotsPlayed("broken"), 2);   // the game's play state goes on as ever
    device.StopRecording();
    std::filesystem::remove(path);
}

TEST_F(DeviceFixture, SoundDeviceMakesClipsInTheBackgroundAfterTheFirstFrame) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!device.OpenMixer()) GTEST_SKIP() << "SDL audio cannot start on this machine even with the dummy driver";
    auto& mixer = dynamic_cast<MixerAudioBackend&>(device.Backend());
    ASSERT_NE(device.Maker(), nullptr);
    g_madeOrder.clear();
    CountedClip music("music", 3.0), click("click", 0.3), bed("bed", 1.0), hit("hit", 0.2);
    device.Prefetch(click.clip);
    device.Prefetch(hit.clip);
    AudioSource* musicSource = MakeSource("Music");
    musicSource->SetClip(music.clip);
    musicSource->loop = true;
    musicSource->Play();
    MakeSource("Bed")->SetClip(bed.clip);   // held by a source: made after what was asked for
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(*music.made + *click.made + *bed.made, 0) << "nothing is made before the first frame is out";
    engine.Frame();   // the music's voice cannot start yet: its clip goes to the front of the queue
    EXPECT_EQ(mixer.VoicesInMixer(), 0);
    EXPECT_TRUE(musicSource->IsPlaying());   // the game's play state does not wait
    while (!device.Maker()->Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The voice waiting first, then what was asked for in its order, then what sources hold.
    EXPECT_EQ(g_madeOrder, (std::vector<std::string>{"music", "click", "hit", "bed"}));
    engine.RunFor(0.5);
    EXPECT_EQ(mixer.VoicesInMixer(), 1);   // started, from where the clock had got to
    EXPECT_TRUE(mixer.VoiceSounding(1));
    device.UseSilent();
    EXPECT_EQ(device.Maker(), nullptr);
}

}  // namespace

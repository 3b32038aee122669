// SDL audio output. SDL calls Callback on its own audio thread (on the web, from the page's audio
// processing on the main thread); everything else runs on the main thread and holds the device
// lock while it touches the mixer. Tracks are made before the lock is taken, so the callback
// never waits for a conversion.
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool g_deviceOpen = false;   // one output per process

// While it lives, the process's stderr goes to /dev/null. The sound libraries under SDL (ALSA
// above all) print their own lines straight to stderr for every device they probe and miss; the
// one line that matters is the warning our caller logs from `error`.
class QuietStderr {
public:
    QuietStderr() {
        // Text buffered before this point still belongs on the real stderr, so it is flushed
        // before the switch.
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null < 0) return;
        _saved = ::dup(STDERR_FILENO);
        // If open or dup fails, `_saved` stays -1, stderr is left as it was and the destructor
        // does nothing.
        if (_saved >= 0) ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ~QuietStderr() {
        if (_saved < 0) return;
        // Flushed while stderr still points at /dev/null, so text buffered in the quiet period
        // does not appear after the restore.
        std::fflush(stderr);
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
    }
    // A copy would restore and close the same saved descriptor twice.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};

class DeviceLock {
public:
    explicit DeviceLock(uint32_t device) : _device(device) { SDL_LockAudioDevice(_device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(_device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    uint32_t _device;
};
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const MixerSettings& settings, std::string& error) {
    if (g_deviceOpen) {
        error = "the SDL audio device is already open in this process";
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = settings.frequency;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(settings.chunkSize);
    want.callback = &MixerAudioBackend::Callback;
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    want.userdata = backend.get();
    SDL_AudioDeviceID device = 0;
    bool initialised = false;
    {
        QuietStderr quiet;
        initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (initialised) device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (!initialised) {
        error = std::string("SDL audio init failed: ") + SDL_GetError();
        return nullptr;
    }
    if (device == 0 || have.freq <= 0) {
        error = std::string("SDL_OpenAudioDevice failed: ") + SDL_GetError();
        if (device) SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    g_deviceOpen = true;
    // The device opens paused: the callback runs only once the mixer exists.
    backend->_device = device;
    backend->_frequency = have.freq;
    backend->_mixer = std::make_unique<SoftwareMixer>(have.freq);
    SDL_PauseAudioDevice(device, 0);
    Log::Info("audio: SDL mixer open on '{}' at {} Hz, 2 channels", SDL_GetCurrentAudioDriver(), have.freq);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!_device) return;   // never opened
    SDL_CloseAudioDevice(_device);   // returns once the callback has finished
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

void MixerAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
    static_cast<MixerAudioBackend*>(self)->_mixer->Mix(reinterpret_cast<int16_t*>(stream),
                                                        static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
}

void MixerAudioBackend::StartVoice(const AudioVoiceStart& voice) {
    auto track = _mixer->TrackFor(voice.clip, voice.pitch);   // conversion outside the lock
    DeviceLock lock(_device);
    _mixer->Start(voice.id, std::move(track), voice.pitch, voice.offset, voice.loop, voice.gain);
}

void MixerAudioBackend::SetVoiceGain(uint64_t id, float gain) {
    DeviceLock lock(_device);
    _mixer->SetGain(id, gain);
}

void MixerAudioBackend::SetVoicePaused(uint64_t id, bool paused) {
    DeviceLock lock(_device);
    _mixer->SetPaused(id, paused);
}

void MixerAudioBackend::StopVoice(uint64_t id) {
    DeviceLock lock(_device);
    _mixer->Stop(id);
}

bool MixerAudioBackend::VoiceSounding(uint64_t id) const {
    DeviceLock lock(_device);
    return _mixer->Sounding(id);
}

int MixerAudioBackend::VoicesInMixer() const {
    DeviceLock lock(_device);
    return static_cast<int>(_mixer->VoiceCount());
}

}  // namespace engine

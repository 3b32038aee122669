// SDL2_mixer output. The mixer plays chunks on its own thread in real time; this class only starts,
// re-levels, pauses and halts channels, always from the main thread. Mix_HaltChannel returns once
// the mixer has let go of the chunk, so chunk memory is freed only after its channel is halted.
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool g_mixerOpen = false;             // SDL_mixer is process-global
constexpr int FIRST_CHANNELS = 32;    // grown by doubling when every channel is busy
constexpr int MAX_CHANNELS = 1024;
// The limit is soft because Convert evicts only entries whose clip is gone; with more live clips
// than this the cache keeps growing.
constexpr size_t CACHE_SOFT_LIMIT = 96;
}  // namespace

struct MixerAudioBackend::Converted {
    // Weak, so the cache does not keep a clip alive and Convert can tell a dead clip from a new
    // one at the same address.
    std::weak_ptr<const AudioClip> clip;
    std::vector<uint8_t> data;   // device format, whole frames
    Mix_Chunk* chunk = nullptr;  // views `data`; freeing it leaves `data` alone
    ~Converted() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {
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
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const MixerSettings& settings, std::string& error) {
    if (g_mixerOpen) {
        error = "the SDL mixer is already open in this process";
        return nullptr;
    }
    bool initialised = false, opened = false;
    {
        // The inner block ends the quiet period before any error is built or logged, so our own
        // messages get through.
        QuietStderr quiet;
        initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (initialised)
            opened = Mix_OpenAudioDevice(settings.frequency, MIX_DEFAULT_FORMAT, settings.channels, settings.chunkSize, nullptr,
                                         SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) == 0;
    }
    if (!initialised) {
        error = std::string("SDL audio init failed: ") + SDL_GetError();
        return nullptr;
    }
    if (!opened) {
        error = std::string("Mix_OpenAudio failed: ") + Mix_GetError();
        // SDL audio did start, so this failure path has to shut it down again; the one above has
        // nothing to undo.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The open call lets the device change rate and channel count, so the real values are read
    // back and used for every conversion.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        error = std::string("Mix_QuerySpec failed: ") + Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    g_mixerOpen = true;
    // Must match the initial size of `_channelVoice`, whose indexes are mixer channel numbers.
    Mix_AllocateChannels(FIRST_CHANNELS);
    Log::Info("audio: SDL mixer open on '{}' at {} Hz, {} channels", SDL_GetCurrentAudioDriver(), frequency, channels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels));
}

// A frame is one sample for each channel, so 16-bit stereo gives 2 x 2 = 4 bytes.
MixerAudioBackend::MixerAudioBackend(int frequency, unsigned short format, int channels)
    : _frequency(frequency), _format(format), _channels(channels),
      _frameBytes(static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels),
      _channelVoice(FIRST_CHANNELS, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    // Every channel is halted first, since the mixer thread may still be reading the chunks freed
    // below. Voices go before the cache because their own chunks can point into cached data, and
    // the mixer closes last.
    Mix_HaltChannel(-1);
    for (auto& [id, p] : _voices) Release(p);
    _voices.clear();
    _cache.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerOpen = false;
}

std::vector<float> MixerAudioBackend::Resample(const std::vector<float>& samples, int sourceChannels,
                                               double sourceRate, int targetRate, int targetChannels, bool wrap) {
    // Integer division drops an incomplete last frame. `sourceChannels` must not be 0.
    const size_t inFrames = samples.size() / static_cast<size_t>(sourceChannels);
    // From 22050 to 44100 Hz the step is 0.5, so 100 source frames become 200 output frames.
    const double step = sourceRate / targetRate;   // source frames per output frame
    const bool sameRate = std::abs(step - 1.0) < 1e-12;
    const size_t outFrames = sameRate ? inFrames : static_cast<size_t>(std::llround(inFrames / step));
    std::vector<float> out(outFrames * static_cast<size_t>(targetChannels), 0.0f);
    // Interpolating the last frame reads one past the end: a wrapping clip gets its first frame
    // there, others fade towards silence.
    auto at = [&](size_t frame, int channel) -> float {
        if (frame >= inFrames) {
            if (!wrap || inFrames == 0) return 0.0f;
            frame %= inFrames;
        }
        return samples[frame * sourceChannels + channel];
    };
    for (size_t i = 0; i < outFrames; ++i) {
        // With a step of 0.5, output frame 3 sits at 1.5, halfway between source frames 1 and 2.
        const double pos = sameRate ? static_cast<double>(i) : i * step;
        const size_t i0 = static_cast<size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        float l, r;
        auto lerp = [&](int channel) { return at(i0, channel) + (at(i0 + 1, channel) - at(i0, channel)) * frac; };
        if (sourceChannels == 1) {
            l = r = lerp(0);
        } else {
            l = lerp(0);
            // Source channels beyond the first two are not read.
            r = lerp(1);
        }
        float* o = &out[i * targetChannels];
        if (targetChannels == 1) {
            o[0] = sourceChannels == 1 ? l : 0.5f * (l + r);
        } else {
            o[0] = l;
            o[1] = r;   // any further channels (surround layouts) stay silent
        }
    }
    return out;
}

std::shared_ptr<MixerAudioBackend::Converted> MixerAudioBackend::Convert(const std::shared_ptr<const AudioClip>& clip,
                                                                         float pitch) {
    // Pitch is keyed to the nearest thousandth, so 1.0 and 1.0001 both give 1000 and share one
    // chunk.
    const int pitchKey = static_cast<int>(std::lround(pitch * 1000.0f));
    const auto key = std::make_pair(clip.get(), pitchKey);
    if (auto it = _cache.find(key); it != _cache.end()) {
        // The key holds a bare address, so a hit counts only if the entry's clip is still alive
        // and is this very clip.
        if (it->second->clip.lock() == clip) return it->second;
        _cache.erase(it);   // a freed clip's address was reused
    }
    // An evicted entry that a voice is still playing survives through that voice's shared pointer.
    if (_cache.size() >= CACHE_SOFT_LIMIT)
        std::erase_if(_cache, [](const auto& entry) { return entry.second->clip.expired(); });

    // Pitch is applied by pretending the source rate is higher: at pitch 2 a 44100 Hz clip is read
    // as 88200 Hz and gives half the frames. Wrapping follows the clip's own Loopable flag, not
    // the voice's loop, so one cached chunk serves both.
    std::vector<float> frames = Resample(clip->Samples(), clip->Channels(), clip->SampleRate() * static_cast<double>(pitch),
                                         _frequency, _channels, clip->Loopable());
    // Samples beyond full scale are cut here, before the format conversion.
    for (float& s : frames) s = std::clamp(s, -1.0f, 1.0f);
    auto converted = std::make_shared<Converted>();
    converted->clip = clip;
    const size_t floatBytes = frames.size() * sizeof(float);
    SDL_AudioCVT cvt;
    // Rate and channel count are the same on both sides because Resample has already settled them;
    // only the sample format changes. A result of 0 means no conversion is needed.
    const int build = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(_channels), _frequency, _format,
                                        static_cast<Uint8>(_channels), _frequency);
    if (build < 0) {
        Log::Warning("audio: clip \"{}\" cannot be converted to the device format: {}", clip->Name(), SDL_GetError());
        return nullptr;
    }
    if (build == 0) {
        converted->data.resize(floatBytes);
        if (floatBytes) std::memcpy(converted->data.data(), frames.data(), floatBytes);
    } else {
        cvt.len = static_cast<int>(floatBytes);
        // SDL converts in place and may need more room than the input on the way, so the buffer is
        // `len_mult` times as large and is cut to the real result afterwards.
        converted->data.resize(floatBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
        if (floatBytes) std::memcpy(converted->data.data(), frames.data(), floatBytes);
        cvt.buf = converted->data.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Warning("audio: clip \"{}\" conversion failed: {}", clip->Name(), SDL_GetError());
            return nullptr;
        }
        converted->data.resize(static_cast<size_t>(cvt.len_cvt));
    }
    // Whole frames only, because StartVoice divides this size by the frame size to place its
    // offsets.
    converted->data.resize(converted->data.size() - converted->data.size() % static_cast<size_t>(_frameBytes));
    if (converted->data.empty()) return nullptr;   // nothing to play
    // The chunk points into `data` without copying it, so `data` must not be resized from here on.
    converted->chunk = Mix_QuickLoad_RAW(converted->data.data(), static_cast<Uint32>(converted->data.size()));
    if (!converted->chunk) {
        Log::Warning("audio: clip \"{}\": Mix_QuickLoad_RAW failed: {}", clip->Name(), Mix_GetError());
        return nullptr;
    }
    // Only successes are cached; a clip that failed is tried again the next time it starts.
    _cache[key] = converted;
    return converted;
}

// Returns the lowest free channel, or doubles the pool and returns the first new one: with 32 busy
// it grows to 64 and gives 32. A channel whose chunk has run out still counts as busy until its
// voice is released.
int MixerAudioBackend::FreeChannel() {
    for (size_t i = 0; i < _channelVoice.size(); ++i)
        if (_channelVoice[i] == 0) return static_cast<int>(i);
    const int count = static_cast<int>(_channelVoice.size());
    if (count >= MAX_CHANNELS) return -1;
    const int grown = std::min(count * 2, MAX_CHANNELS);
    Mix_AllocateChannels(grown);
    _channelVoice.resize(static_cast<size_t>(grown), 0);
    return count;
}

// Halting comes before freeing so the mixer is done with the chunk. It also works for a voice that
// has no channel yet, which is how StartVoice cleans up after a failure.
void MixerAudioBackend::Release(Playing& p) {
    if (p.channel >= 0) {
        Mix_HaltChannel(p.channel);
        // 0 can mean free because the device hands out voice ids from 1.
        _channelVoice[static_cast<size_t>(p.channel)] = 0;
        p.channel = -1;
    }
    if (p.ownChunk) Mix_FreeChunk(p.ownChunk);
    p.ownChunk = nullptr;
}

void MixerAudioBackend::StartVoice(const AudioVoiceStart& voice) {
    // Starting an id that is already playing would overwrite its entry and lose its channel, so
    // the old voice is released first.
    StopVoice(voice.id);
    auto converted = Convert(voice.clip, voice.pitch);
    if (!converted) return;
    Playing p;
    // Holding the shared pointer keeps the sample data alive even if the cache drops the entry
    // while the voice plays.
    p.converted = converted;
    Mix_Chunk* chunk = converted->chunk;
    const size_t totalFrames = converted->data.size() / static_cast<size_t>(_frameBytes);
    // At pitch 2 and 44100 Hz each device frame covers 2/44100 s of clip, so an offset of 1 s
    // lands on frame 22050.
    const double secondsPerFrame = voice.pitch / static_cast<double>(_frequency);   // of the clip
    size_t offsetFrames = static_cast<size_t>(std::max(0.0, voice.offset) / secondsPerFrame);
    if (offsetFrames >= totalFrames) {
        if (!voice.loop) return;   // already at its end
        // A loop offset at or past the end wraps: frame 105 of 100 becomes frame 5. `totalFrames`
        // is not 0, since Convert returns null for empty data.
        offsetFrames %= totalFrames;
    }
    if (offsetFrames > 0) {
        const size_t offsetBytes = offsetFrames * static_cast<size_t>(_frameBytes);
        if (voice.loop) {
            // A loop resumed mid-way repeats from that point: play the loop rotated.
            p.ownData.reserve(converted->data.size());
            // With 10 frames and an offset of 4, the copy holds frames 4 to 9 and then 0 to 3, so
            // each repeat continues correctly.
            p.ownData.insert(p.ownData.end(), converted->data.begin() + static_cast<long>(offsetBytes), converted->data.end());
            p.ownData.insert(p.ownData.end(), converted->data.begin(), converted->data.begin() + static_cast<long>(offsetBytes));
            p.ownChunk = Mix_QuickLoad_RAW(p.ownData.data(), static_cast<Uint32>(p.ownData.size()));
        } else {
            // A one-shot needs no copy: its chunk is a view of the converted data from the offset
            // to the end.
            p.ownChunk = Mix_QuickLoad_RAW(converted->data.data() + offsetBytes,
                                           static_cast<Uint32>(converted->data.size() - offsetBytes));
        }
        if (!p.ownChunk) return;
        chunk = p.ownChunk;
    }
    const int channel = FreeChannel();
    if (channel < 0) {
        // One flag covers both failure warnings, so only the first dropped voice is logged.
        if (!_warnedPlayFailure) Log::Warning("audio: every mixer channel is busy; a voice is dropped");
        _warnedPlayFailure = true;
        Release(p);
        return;
    }
    // The level is set before playback starts, so the first buffer does not go out at the volume
    // left by the channel's previous voice.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(voice.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // A loop count of -1 repeats until halted; 0 plays the chunk once.
    if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) {
        if (!_warnedPlayFailure) Log::Warning("audio: Mix_PlayChannel failed: {}", Mix_GetError());
        _warnedPlayFailure = true;
        // `p.channel` is still -1, so this frees only the voice's own chunk; the channel was not
        // yet marked busy.
        Release(p);
        return;
    }
    p.channel = channel;
    _channelVoice[static_cast<size_t>(channel)] = voice.id;
    // Moving the vector keeps its heap buffer, so a chunk that views `ownData` stays valid.
    // Playing has no destructor that frees chunks, so the moved-from copy does no harm.
    _voices[voice.id] = std::move(p);
}

// The device may send changes for a voice that failed to start here; unknown ids are ignored in
// this and the next two methods.
void MixerAudioBackend::SetVoiceGain(uint64_t id, float gain) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return;
    Mix_Volume(it->second.channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::SetVoicePaused(uint64_t id, bool paused) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return;
    if (paused)
        Mix_Pause(it->second.channel);
    else
        Mix_Resume(it->second.channel);
}

void MixerAudioBackend::StopVoice(uint64_t id) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return;
    // Must run before the erase, which by itself would neither halt the channel nor free the
    // voice's own chunk.
    Release(it->second);
    _voices.erase(it);
}

bool MixerAudioBackend::VoiceSounding(uint64_t id) const {
    auto it = _voices.find(id);
    if (it == _voices.end()) return false;
    // SDL_mixer reports a paused channel as playing, so the pause has to be checked separately.
    return Mix_Playing(it->second.channel) != 0 && Mix_Paused(it->second.channel) == 0;
}

}  // namespace engine

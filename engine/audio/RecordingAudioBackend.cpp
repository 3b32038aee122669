/*
 * Advances on the engine's clock alone: voice commands go straight to the mixer and are heard from
 * the next frame rendered, so they must arrive before the Elapse call that covers them. Elapse
 * turns seconds into whole frames, and Render mixes those in blocks and passes them to the WAV
 * writer, less the bus's initial delay. Close renders the delayed tail, so it has to run before
 * the file is finished.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Upper bound of one mix, and so of _block. It also shapes fades, as the mixer ramps a gain change
// over one block: 10000 frames become blocks of 4096, 4096 and 1808, and the new gain is reached
// at the end of the first.
constexpr size_t BLOCK_FRAMES = 4096;
}

RecordingAudioBackend::RecordingAudioBackend(const std::string& path, int sampleRate)
    : _mixer(sampleRate), _wav(path, sampleRate, 2), _latencyToSkip(static_cast<size_t>(_mixer.Bus().LatencyFrames())) {}

RecordingAudioBackend::~RecordingAudioBackend() { Close(); }

void RecordingAudioBackend::StartVoice(const AudioVoiceStart& voice) {
    _mixer.Start(voice.id, _mixer.TrackFor(voice.clip, voice.pitch), voice.pitch, voice.offset, voice.loop, voice.gain);
}

void RecordingAudioBackend::SetVoiceGain(uint64_t id, float gain) { _mixer.SetGain(id, gain); }
void RecordingAudioBackend::SetVoicePaused(uint64_t id, bool paused) { _mixer.SetPaused(id, paused); }
void RecordingAudioBackend::StopVoice(uint64_t id) { _mixer.Stop(id); }

void RecordingAudioBackend::Elapse(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (_closed || !(seconds > 0)) return;
    _dueFrames += seconds * _mixer.SampleRate();
    // The fraction is carried over, or the file would drift behind the clock: at 44100 Hz a step
    // of 1/64 s is 689.0625 frames, so 689 are rendered and the 0.0625 left over adds a frame
    // every 16 steps.
    const auto frames = static_cast<size_t>(std::floor(_dueFrames));
    _dueFrames -= static_cast<double>(frames);
    Render(frames);
}

void RecordingAudioBackend::Render(size_t frames) {
    while (frames > 0) {
        const size_t n = std::min(frames, BLOCK_FRAMES);
        _block.resize(n * 2);
        _mixer.Mix(_block.data(), n);
        size_t skip = std::min(n, _latencyToSkip);
        _latencyToSkip -= skip;
        // A failed write does not stop the mixing: voices keep advancing, and the flag limits the
        // warning to one.
        if (n > skip && !_wav.Write(_block.data() + skip * 2, n - skip) && !_warnedWrite) {
            _warnedWrite = true;
            Log::Warning("audio: writing the recording {} failed (disk full?); it ends here", _wav.Path());
        }
        frames -= n;
    }
}

void RecordingAudioBackend::Close() {
    if (_closed) return;
    _closed = true;
    // The run's last LatencyFrames are still in the bus's delay line: the run is over, so its
    // voices stop and silence pushes them out.
    _mixer.StopAll();
    // As many frames as were skipped at the start, so the file is as long as the time elapsed.
    // With a delay of 200 and a run of 50 frames, 150 are still to skip here and the last 50 are
    // written. Render does not look at _closed, which is already set.
    Render(static_cast<size_t>(_mixer.Bus().LatencyFrames()));
    _wav.Close();
    const Limiter& bus = _mixer.Bus();
    Log::Info("audio: recorded {:.2f} s to {}; the limiter lowered the gain on {:.2f} % of it, to {:.3f} at the least",
              static_cast<double>(_wav.FramesWritten()) / _mixer.SampleRate(), _wav.Path(),
              bus.FramesProcessed() ? 100.0 * static_cast<double>(bus.FramesReduced()) / static_cast<double>(bus.FramesProcessed()) : 0.0,
              bus.LowestGain());
}

}  // namespace engine

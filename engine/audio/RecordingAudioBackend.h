// Records the mixed output of a run to a WAV file (16-bit stereo at the mixer's rate): the same
// SoftwareMixer and master bus the sound device uses, driven by the engine's clock instead of a
// sound card, so a headless run records too and the same run records the same bytes. The file's
// first frame is the moment the recording began; the master bus's look-ahead is taken out so
// file time is run time.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/WavFile.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    static constexpr int SAMPLE_RATE = 44100;   // every clip's rate: nothing is resampled

    // Throws std::runtime_error naming the path when the file cannot be created.
    explicit RecordingAudioBackend(const std::string& path, int sampleRate = SAMPLE_RATE);
    ~RecordingAudioBackend() override;   // Close()

    std::string Name() const override { return "recording"; }
    bool Audible() const override { return true; }
    void StartVoice(const AudioVoiceStart& voice) override;
    void SetVoiceGain(uint64_t id, float gain) override;
    void SetVoicePaused(uint64_t id, bool paused) override;
    void StopVoice(uint64_t id) override;
    void Elapse(double seconds) override;

    // Mixes out what the bus still holds and completes the file; later calls do nothing.
    void Close();
    const SoftwareMixer& Mixer() const { return _mixer; }
    const std::string& Path() const { return _wav.Path(); }
    uint64_t FramesWritten() const { return _wav.FramesWritten(); }

private:
    void Render(size_t frames);

    SoftwareMixer _mixer;
    WavWriter _wav;
    double _dueFrames = 0;       // the clock's time not yet mixed, in frames
    size_t _latencyToSkip;       // the bus's delay, dropped from the file's start
    std::vector<int16_t> _block;
    bool _closed = false;
    bool _warnedWrite = false;
};

}  // namespace engine

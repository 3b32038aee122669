// 16-bit PCM WAV files: a clip written whole, or a stream of frames written as it comes (the
// recording of a run), to listen to sounds or measure them with external tools (sox, audacity).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Throws std::runtime_error naming the path when the file cannot be written.
void WriteWav(const AudioClip& clip, const std::string& path);

// A 16-bit PCM WAV file read back whole (recordings, to measure them).
struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;   // interleaved
    double Seconds() const { return channels && sampleRate ? static_cast<double>(samples.size()) / channels / sampleRate : 0; }
};
// Throws std::runtime_error naming the path when the file is missing, not 16-bit PCM, or its
// header's sizes disagree with its length.
WavData ReadWav(const std::string& path);

// Writes interleaved 16-bit frames as they come. The header's sizes are brought up to date about
// once a second of audio and at Close, so a run that is killed still leaves a readable file.
class WavWriter {
public:
    // Throws std::runtime_error naming the path when the file cannot be created.
    WavWriter(const std::string& path, int sampleRate, int channels);
    ~WavWriter();   // Close()
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False (once logged by the caller) after a write failed: the disk is full or gone.
    bool Write(const int16_t* interleaved, size_t frames);
    void Close();
    uint64_t FramesWritten() const { return _frames; }
    const std::string& Path() const { return _path; }

private:
    void PatchHeader();

    std::string _path;
    std::FILE* _file = nullptr;
    int _rate, _channels;
    uint64_t _frames = 0;
    uint64_t _framesAtPatch = 0;
    bool _failed = false;
};

}  // namespace engine

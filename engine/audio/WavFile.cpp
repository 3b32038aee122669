// RIFF/WAVE writer: little-endian header fields, samples clamped to [-1, 1] and rounded to 16 bits.
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    // Low byte first by arithmetic, so the file is the same whatever the machine's byte order:
    // 0x1234 is stored as 34 12.
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    // Takes exactly four characters, hence the trailing space in "fmt ".
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// The 44-byte header of a 16-bit PCM file holding `dataBytes` of samples.
std::vector<uint8_t> Header(uint32_t rate, uint16_t channels, uint32_t dataBytes) {
    std::vector<uint8_t> out;
    out.reserve(44);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, plus the
    // samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // Length of the format fields that follow, up to the "data" tag.
    Put32(out, 16);
    Put16(out, 1);   // PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);   // bytes per second
    // Bytes per frame: 4 for stereo, which at 44100 Hz makes the 176400 bytes per second above.
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    return out;
}

// WAV sizes are 32-bit: a longer recording keeps its first 4 GB readable.
constexpr uint64_t MAX_DATA_BYTES = 0xFFFFFFFFull - 36;
}  // namespace

void WriteWav(const AudioClip& clip, const std::string& path) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.Pcm().size() * 2);
    std::vector<uint8_t> out = Header(static_cast<uint32_t>(clip.SampleRate()), static_cast<uint16_t>(clip.Channels()), dataBytes);
    out.reserve(44 + dataBytes);
    for (int16_t v : clip.Pcm()) Put16(out, static_cast<uint16_t>(v));
    // Opened, and an existing file truncated, only once the samples are encoded, so an exception
    // while getting them leaves the old file as it was.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot write WAV file " + path);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) throw std::runtime_error("writing WAV file " + path + " failed");
}

}  // namespace engine

namespace engine {

WavData ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read WAV file " + path);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fail = [&path](const std::string& why) { return std::runtime_error("WAV file " + path + ": " + why); };
    // The length is tested first, as the fixed offsets read below all lie within the first 44
    // bytes. They match the layout Header writes; a file with another chunk before its samples is
    // refused.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        throw fail("not a RIFF/WAVE file");
    // Widened to unsigned so that u32 can shift the upper half by 16 without running into an int's
    // sign bit.
    auto u16 = [&b](size_t at) { return static_cast<uint32_t>(b[at] | b[at + 1] << 8); };
    auto u32 = [&u16](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (u16(20) != 1 || u16(34) != 16) throw fail("not 16-bit PCM");
    if (std::string(b.begin() + 36, b.begin() + 40) != "data") throw fail("no data chunk after the format");
    // Both sizes must match exactly: a file of 1044 bytes has to state 1036 and 1000.
    if (u32(4) != b.size() - 8 || u32(40) != b.size() - 44)
        throw fail("the header's sizes do not match the file's " + std::to_string(b.size()) + " bytes");
    WavData w;
    w.channels = static_cast<int>(u16(22));
    w.sampleRate = static_cast<int>(u32(24));
    w.samples.resize((b.size() - 44) / 2);
    for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<int16_t>(static_cast<uint16_t>(u16(44 + 2 * i)));
    return w;
}

WavWriter::WavWriter(const std::string& path, int sampleRate, int channels)
    : _path(path), _rate(sampleRate), _channels(channels) {
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) throw std::runtime_error("cannot create WAV file " + path);
    // Writes a header for zero frames, which reserves the first 44 bytes; samples go in behind it.
    PatchHeader();
}

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Write(const int16_t* interleaved, size_t frames) {
    if (!_file || _failed) return false;
    const uint64_t frameBytes = 2ull * static_cast<uint64_t>(_channels);
    // Cut to the room left under the 32-bit limit, 1073741814 frames for stereo. Once that is
    // reached nothing more is written, yet the call still returns true. As _frames cannot pass the
    // limit, the subtraction does not wrap round.
    frames = static_cast<size_t>(std::min<uint64_t>(frames, MAX_DATA_BYTES / frameBytes - _frames));
    std::vector<uint8_t> bytes;
    bytes.reserve(frames * frameBytes);
    for (size_t i = 0; i < frames * static_cast<size_t>(_channels); ++i) Put16(bytes, static_cast<uint16_t>(interleaved[i]));
    if (std::fwrite(bytes.data(), 1, bytes.size(), _file) != bytes.size()) {
        // The failure is final, and _frames stays as it was, so the header never counts a block
        // that was only partly written.
        _failed = true;
        return false;
    }
    _frames += frames;
    // Checked once per call, so the interval is rounded up to whole blocks: at 44100 Hz with
    // blocks of 4096 the header is renewed every 11th block, after 45056 frames.
    if (_frames - _framesAtPatch >= static_cast<uint64_t>(_rate)) PatchHeader();
    return true;
}

void WavWriter::PatchHeader() {
    // Fits in 32 bits because Write caps the frame count.
    const auto dataBytes = static_cast<uint32_t>(_frames * 2ull * static_cast<uint64_t>(_channels));
    const std::vector<uint8_t> header = Header(static_cast<uint32_t>(_rate), static_cast<uint16_t>(_channels), dataBytes);
    // Remembers where the samples end, so that writing can go on there. On the constructor's call
    // this is 0 and there is no seek back: the position stays just behind the new header, where
    // the first sample belongs.
    const long end = std::ftell(_file);
    std::fseek(_file, 0, SEEK_SET);
    if (std::fwrite(header.data(), 1, header.size(), _file) != header.size()) _failed = true;
    if (end > 0) std::fseek(_file, end, SEEK_SET);
    // Hands header and samples to the operating system, so they outlast the process if it is
    // killed.
    std::fflush(_file);
    _framesAtPatch = _frames;
}

void WavWriter::Close() {
    // The null handle marks the writer as closed: a second Close, such as the destructor's, does
    // nothing, and Write returns false.
    if (!_file) return;
    // Needed before closing, as the frames since the last update are not yet in the header's
    // sizes.
    PatchHeader();
    std::fclose(_file);
    _file = nullptr;
}

}  // namespace engine

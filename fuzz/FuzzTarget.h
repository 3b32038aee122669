// One fuzz target per file: WILDLANE_FUZZ_TARGET(name) { ... data, size ... return 0; }
// With libFuzzer (the fuzz preset) each target file is its own fuzzer binary. In every other
// build the targets join one replay program that runs a folder of saved inputs through them, so
// the suite replays the corpus on every build, sanitizers included.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#ifdef WILDLANE_LIBFUZZER
#define WILDLANE_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
namespace FuzzRegistry {
using Target = int (*)(const uint8_t* data, size_t size);
bool Add(const char* name, Target target);
}  // namespace FuzzRegistry
#define WILDLANE_FUZZ_TARGET(name)                                                  \
    static int FuzzOne_##name(const uint8_t* data, size_t size);                    \
    [[maybe_unused]] static const bool s_registered_##name = FuzzRegistry::Add(#name, FuzzOne_##name); \
    static int FuzzOne_##name(const uint8_t* data, size_t size)
#endif

inline std::string_view FuzzText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

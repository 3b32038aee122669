// Costs of the key-value store on a real file: a cached read (goal: under 1 us) and a committed
// write (goal: under 1 ms), with a store holding about as many keys as a long-played game.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/storage/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// Opens a store in a fresh temp folder, filled with 300 keys; removes it on destruction.
class FilledStore {
public:
    FilledStore() {
        std::string pattern = (fs::temp_directory_path() / "wildlane-prefsbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _dir = pattern;
        engine::PlayerPrefs::Open(_dir.string());
        for (int i = 0; i < 300; ++i) engine::PlayerPrefs::SetInt(fmt::format("Stuck_level_{}", i), 1);
        engine::PlayerPrefs::SetInt("Level_HORSE", 2);
        engine::PlayerPrefs::SetString("remote_config_text", std::string(200, 'r'));
    }
    ~FilledStore() {
        engine::PlayerPrefs::Close();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

private:
    fs::path _dir;
};

void BM_GetIntCached(benchmark::State& state) {
    FilledStore store;
    const std::string key = "Level_HORSE";
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt(key, 0));
}
BENCHMARK(BM_GetIntCached);

void BM_GetStringCached(benchmark::State& state) {
    FilledStore store;
    const std::string key = "remote_config_text";
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetString(key, ""));
}
BENCHMARK(BM_GetStringCached);

void BM_SetIntCommitted(benchmark::State& state) {
    FilledStore store;
    const std::string key = "Coin";
    int value = 0;
    for (auto _ : state) engine::PlayerPrefs::SetInt(key, ++value);
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond);

}  // namespace

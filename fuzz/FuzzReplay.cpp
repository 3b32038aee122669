// The replay program of the fuzz targets (builds without libFuzzer): `fuzz_replay TARGET PATH...`
// runs every file (folders: every file in them, in name order) through the target. A crash or a
// sanitizer report fails the run; the targets' own verdicts on each input are not checked.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace FuzzRegistry {
std::map<std::string, Target>& Targets() {
    static std::map<std::string, Target> targets;
    return targets;
}
bool Add(const char* name, Target target) {
    Targets()[name] = target;
    return true;
}
}  // namespace FuzzRegistry

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    auto& targets = FuzzRegistry::Targets();
    if (argc < 3 || !targets.count(argv[1])) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET FILE_OR_FOLDER...\ntargets:");
        for (auto& [name, _] : targets) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i) {
        const fs::path p = argv[i];
        if (fs::is_directory(p)) {
            std::vector<fs::path> inside;
            for (auto& entry : fs::directory_iterator(p))
                if (entry.is_regular_file()) inside.push_back(entry.path());
            std::sort(inside.begin(), inside.end());
            files.insert(files.end(), inside.begin(), inside.end());
        } else if (fs::is_regular_file(p)) {
            files.push_back(p);
        } else {
            std::fprintf(stderr, "fuzz_replay: %s: no such file or folder\n", p.c_str());
            return 2;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "fuzz_replay: no inputs for %s\n", argv[1]);
        return 2;
    }
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        targets[argv[1]](reinterpret_cast<const uint8_t*>(data.data()), data.size());
    }
    std::printf("%s: %zu inputs replayed\n", argv[1], files.size());
    return 0;
}

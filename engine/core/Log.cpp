#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {

namespace {
std::unique_ptr<std::ofstream> g_file;
LogLevel g_consoleLevel = LogLevel::Info;
bool g_capturing = false;
std::vector<std::string> g_captured;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Silent: return "";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    if (g_capturing) g_captured.push_back(message);
    const std::string line = fmt::format("[{}] {}\n", Prefix(level), message);
    if (level >= g_consoleLevel) std::fputs(line.c_str(), stderr);
    if (g_file) {
        *g_file << line;
        g_file->flush();
    }
}

void Log::SetFile(const std::string& path) {
    if (path.empty()) { g_file.reset(); return; }
    g_file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*g_file) {
        g_file.reset();
        Write(LogLevel::Warning, "cannot open log file " + path);
    }
}

void Log::SetConsoleLevel(LogLevel level) { g_consoleLevel = level; }
void Log::StartCapture() { g_capturing = true; g_captured.clear(); }
std::vector<std::string> Log::StopCapture() { g_capturing = false; return std::move(g_captured); }
const std::vector<std::string>& Log::Captured() { return g_captured; }
bool Log::Contains(const std::string& fragment) {
    for (auto& m : g_captured)
        if (m.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine

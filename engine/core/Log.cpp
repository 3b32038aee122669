#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <system_error>

namespace engine {

namespace {
std::unique_ptr<std::ofstream> g_file;
std::string g_filePath;
uintmax_t g_fileBytes = 0;   // size of the open file, as far as this process wrote it
LogLevel g_consoleLevel = LogLevel::Warning;
LogLevel g_fileLevel = LogLevel::Info;
bool g_capturing = false;
std::vector<std::string> g_captured;
// Lines may come from a thread working at start-up (the saved data opened ahead): one at a time.
std::mutex g_lock;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Silent: return "";
    }
    return "";
}

// Moves a full file aside to "<path>.1" (replacing an older one) and opens a fresh one; a file
// that cannot be moved is started again rather than left to grow without bound.
void OpenFile(bool rotate) {
    std::error_code ec;
    g_file.reset();
    if (rotate) {
        std::filesystem::rename(g_filePath, g_filePath + ".1", ec);
        if (ec) std::filesystem::remove(g_filePath, ec);
    }
    g_file = std::make_unique<std::ofstream>(g_filePath, std::ios::app);
    if (!*g_file) {
        g_file.reset();
        return;
    }
    const uintmax_t size = std::filesystem::file_size(g_filePath, ec);
    g_fileBytes = ec ? 0 : size;
}

void WriteLine(LogLevel level, const std::string& message) {
    if (g_capturing) g_captured.push_back(message);
    if (level < g_consoleLevel && (!g_file || level < g_fileLevel)) return;
    const std::string line = fmt::format("[{}] {}\n", Prefix(level), message);
    if (level >= g_consoleLevel) std::fputs(line.c_str(), stderr);
    if (g_file && level >= g_fileLevel) {
        if (g_fileBytes + line.size() > Log::MAX_FILE_BYTES) OpenFile(true);
        if (!g_file) return;
        *g_file << line;
        g_file->flush();
        g_fileBytes += line.size();
    }
}

}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    const std::lock_guard<std::mutex> hold(g_lock);
    WriteLine(level, message);
}

void Log::SetFile(const std::string& path) {
    const std::lock_guard<std::mutex> hold(g_lock);
    g_file.reset();
    g_filePath = path;
    if (path.empty()) return;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    OpenFile(!ec && size > MAX_FILE_BYTES);
    if (!g_file) WriteLine(LogLevel::Warning, "cannot open log file " + path);
}

void Log::SetConsoleLevel(LogLevel level) { g_consoleLevel = level; }
LogLevel Log::ConsoleLevel() { return g_consoleLevel; }
void Log::SetFileLevel(LogLevel level) { g_fileLevel = level; }
LogLevel Log::ConsoleLevelForVerbosity(int verbosity) {
    return verbosity <= 0 ? LogLevel::Warning : verbosity == 1 ? LogLevel::Info : LogLevel::Debug;
}
void Log::StartCapture() { g_capturing = true; g_captured.clear(); }
// Moves the list out, so afterwards use the returned value, not Captured or Contains.
std::vector<std::string> Log::StopCapture() { g_capturing = false; return std::move(g_captured); }
const std::vector<std::string>& Log::Captured() { return g_captured; }
bool Log::Contains(const std::string& fragment) {
    for (auto& m : g_captured)
        if (m.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine

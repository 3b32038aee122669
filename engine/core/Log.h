// The engine's log: the console (stderr) plus, once configured, a log file in the data directory.
// The console shows warnings and errors unless asked for more; the file keeps information and
// above and is rotated once it passes MAX_FILE_BYTES (the previous one kept as "<file>.1").
// Messages use fmt's syntax ("{}" or positional "{0}").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace engine {

// Ordered: a level shows everything at or above it. Silent only as a threshold (nothing shown).
enum class LogLevel { Debug, Info, Warning, Error, Silent };

struct Log {
    static constexpr uintmax_t MAX_FILE_BYTES = 4u << 20;   // a log file past this is rotated

    static void Write(LogLevel level, const std::string& message);
    template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    // Also writes messages of the file level and above to this file (appended; rotated first if
    // it is already past MAX_FILE_BYTES). Empty path: the console only.
    static void SetFile(const std::string& path);
    // Minimum level printed to stderr (default Warning).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    // Minimum level written to the file (default Info).
    static void SetFileLevel(LogLevel level);
    // The console level for a count of -v flags: 0 warnings, 1 information, 2 or more debug.
    static LogLevel ConsoleLevelForVerbosity(int verbosity);

    // Tests can capture messages: every message since StartCapture, in order, whatever its level.
    static void StartCapture();
    static std::vector<std::string> StopCapture();
    static const std::vector<std::string>& Captured();
    static bool Contains(const std::string& fragment);   // in the capture
};

}  // namespace engine

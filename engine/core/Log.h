// The engine's log: stderr plus, once configured, a log file in the data directory.
// Messages use fmt's syntax ("{}" or positional "{0}").
#pragma once
#include <string>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error, Silent };   // Silent: only as a console level (nothing printed)

struct Log {
    static void Write(LogLevel level, const std::string& message);
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    // Also writes every message to this file (appended). Empty path: stderr only.
    static void SetFile(const std::string& path);
    // Minimum level printed to stderr (the file gets everything).
    static void SetConsoleLevel(LogLevel level);

    // Tests can capture messages: every message since StartCapture, in order.
    static void StartCapture();
    static std::vector<std::string> StopCapture();
    static const std::vector<std::string>& Captured();
    static bool Contains(const std::string& fragment);   // in the capture
};

}  // namespace engine

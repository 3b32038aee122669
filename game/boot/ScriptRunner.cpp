/*
 * Turns script text into checked lines, then plays them one after another against the running
 * game. Handlers live by name in two static tables shared by every runner; they must be registered
 * before Load, which looks each name up, and Step fetches them again with at(). Load stores the
 * parsed lines, and Step moves _pc through them, keeping the state of a line that spans frames in
 * _waitUntil and _activityStarted. Fail records the message and ends the run, after which Step
 * returns false at once.
 */
#include "boot/ScriptRunner.h"

#include "engine/platform/UserFiles.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// std::stod stops at the first character it cannot use, so the length used must match the whole
// text: "5s" uses 1 of 2 characters and is refused. It also reads "inf" and "nan", which isfinite
// rejects, and throws on non-numbers and overflow. `out` may have changed even when the answer is
// false.
bool ParseNumber(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Every line ending becomes "\n": "\r\n" (Windows) and a lone "\r" (old Mac files) too.
std::string NormalizeLineEndings(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Steps over the second half of a "\r\n" pair. Counted twice, it would put the second
            // line of a Windows file at number 3 in error messages.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

bool ScriptRunner::ParseSeconds(const std::string& text, double& out) {
    return ParseNumber(text, out) && out >= 0 && out <= MAX_SECONDS;
}

// A function-local static is built on first use, so registration works however early it is called.
std::map<std::string, ScriptRunner::ConditionEntry>& ScriptRunner::Conditions() {
    static std::map<std::string, ConditionEntry> c;
    return c;
}

std::map<std::string, ScriptRunner::CommandEntry>& ScriptRunner::Commands() {
    static std::map<std::string, CommandEntry> c;
    return c;
}

void ScriptRunner::RegisterCondition(const std::string& name, size_t arity, ArgsCheck check, Condition condition) {
    Conditions()[name] = ConditionEntry{arity, std::move(check), std::move(condition)};
}
void ScriptRunner::RegisterCommand(const std::string& name, ArgsCheck check, Command command) {
    Commands()[name] = CommandEntry{std::move(check), std::move(command), {}};
}
void ScriptRunner::RegisterActivity(const std::string& name, ArgsCheck check, Activity activity) {
    // Shares the table with plain commands, so a later registration of the same name replaces the
    // earlier one. The empty command slot is never called, because Step tests `activity` first.
    Commands()[name] = CommandEntry{std::move(check), {}, std::move(activity)};
}
bool ScriptRunner::HasCondition(const std::string& name) { return Conditions().count(name) > 0; }

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
    std::string text, why;
    if (!engine::ReadUserFile(path, MAX_SCRIPT_BYTES, text, why)) {
        error = path + ": " + why;
        return false;
    }
    if (!Load(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// "" when the line is good (filling in its parsed fields), else what is wrong with it.
std::string ScriptRunner::CheckLine(Line& line) {
    // quit, wait and wait-for are matched before the table, so a command registered under one of
    // those names is never reached.
    const std::string& c = line.command;
    const std::string secondsRule = "a number of seconds from 0 to " + std::to_string(static_cast<int>(MAX_SECONDS));
    if (c == "quit") return line.args.empty() ? "" : "expected \"quit\" alone";
    if (c == "wait") {
        if (line.args.size() != 1) return "expected \"wait SECONDS\"";
        if (!ParseSeconds(line.args[0], line.seconds)) return "wait: \"" + line.args[0] + "\" is not " + secondsRule;
        return {};
    }
    if (c == "wait-for") {
        if (line.args.empty()) return "expected \"wait-for CONDITION [ARGS] [SECONDS]\"";
        line.condition = line.args[0];
        auto it = Conditions().find(line.condition);
        if (it == Conditions().end()) {
            std::string known;
            for (auto& [name, _] : Conditions()) known += (known.empty() ? "" : ", ") + name;
            return "unknown condition \"" + line.condition + "\" (expected " + known + ")";
        }
        std::vector<std::string> args(line.args.begin() + 1, line.args.end());
        line.seconds = 30;
        // The condition's arity decides whether the last word is a limit. "wait-for popup EndView
        // 10" has two words for arity 1, so 10 becomes the limit; "wait-for level 3" has one, so 3
        // stays the level and the limit stays 30.
        if (args.size() == it->second.arity + 1) {
            if (!ParseSeconds(args.back(), line.seconds)) return "wait-for " + line.condition + ": limit \"" + args.back() + "\" is not " + secondsRule;
            args.pop_back();
        } else if (args.size() != it->second.arity) {
            return "wait-for " + line.condition + ": expected " + std::to_string(it->second.arity) + " argument(s) and an optional limit in seconds";
        }
        if (it->second.check)
            if (std::string why = it->second.check(args); !why.empty()) return "wait-for " + line.condition + ": " + why;
        // The limit is gone from here on, so the condition receives exactly `arity` arguments and
        // may index them without checking.
        line.args = std::move(args);
        return {};
    }
    if (c == "tap" && line.args.size() != 1) return "expected \"tap NAME\"";
    auto it = Commands().find(c);
    if (it == Commands().end()) return c == "tap" ? "tapping is not available in this build" : "unknown command \"" + c + "\"";
    if (it->second.check) return it->second.check(line.args);
    return {};
}

bool ScriptRunner::Load(const std::string& text, std::string& error) {
    _lines.clear();
    std::istringstream in(NormalizeLineEndings(text));
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank lines and comments count too, so the number matches what a text editor shows.
        ++number;
        auto words = Split(raw);
        if (words.empty() || words[0][0] == '#') continue;
        Line line{number, words[0], std::vector<std::string>(words.begin() + 1, words.end())};
        if (std::string why = CheckLine(line); !why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            // Drops the good lines before the bad one as well, so a script is never run in part.
            _lines.clear();
            return false;
        }
        _lines.push_back(std::move(line));
    }
    _pc = 0;
    return true;
}

// The false result lets Step return this call directly.
bool ScriptRunner::Fail(const Line& line, const std::string& message) {
    _failed = true;
    _finished = true;
    _error = "script line " + std::to_string(line.number) + ": " + message;
    engine::Log::Error("{}", _error);
    return false;
}

// True asks for another frame. Lines that finish without needing one, such as "wait 0" or a
// condition that already holds, are passed within the same call.
bool ScriptRunner::Step() {
    if (_finished) return false;
    const double now = engine::Time::RealtimeSinceStartup();
    while (_pc < _lines.size()) {
        const Line& line = _lines[_pc];
        const std::string& c = line.command;
        if (c == "quit") {
            _finished = true;
            _quit = true;
            return false;
        }
        if (c == "wait") {
            // A negative value means this line has no deadline yet. It is set when the line is
            // first reached and cleared when the line ends, so the next wait counts from its own
            // start.
            if (_waitUntil < 0) _waitUntil = now + line.seconds;
            // The small tolerance keeps a clock summed from rounded steps, landing a hair under
            // the deadline, from costing an extra frame.
            if (now + 1e-9 < _waitUntil) return true;
            _waitUntil = -1;
            ++_pc;
            continue;
        }
        if (c == "wait-for") {
            const ConditionEntry& entry = Conditions().at(line.condition);   // checked at load
            if (_waitUntil < 0) _waitUntil = now + line.seconds;
            bool holds = false;
            try {
                // Tested before the deadline, so a condition that comes true on the last frame
                // still passes, and a limit of 0 gets one test. Throwing ends the run at once
                // instead of waiting out the limit.
                holds = entry.condition(line.args);
            } catch (const std::exception& e) {
                return Fail(line, "condition \"" + line.condition + "\" failed: " + e.what());
            }
            if (holds) {
                _waitUntil = -1;
                ++_pc;
                continue;
            }
            if (now >= _waitUntil) return Fail(line, "timed out waiting for \"" + line.condition + "\"");
            return true;
        }
        const CommandEntry& entry = Commands().at(c);   // checked at load
        std::string error;
        if (entry.activity) {
            const bool first = !_activityStarted;
            _activityStarted = true;
            // Stays Failed if the activity throws, so an exception takes the same path as a
            // reported failure.
            Progress progress = Progress::Failed;
            try {
                progress = entry.activity(line.args, first, error);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (progress == Progress::Running) return true;
            // Cleared on both Done and Failed, so the next activity gets `first` as true.
            _activityStarted = false;
            if (progress == Progress::Failed) return Fail(line, error.empty() ? c + " failed" : error);
            ++_pc;
            return true;
        }
        if (!entry.command(line.args, error)) return Fail(line, error);
        ++_pc;
        return true;   // a command (a tap, a focus change) takes effect through the next frames
    }
    // Reached on the call after a final command, which has therefore had its frame. _quit stays
    // false, setting this end apart from a quit line.
    _finished = true;
    return false;
}

namespace ScriptArgs {

ScriptRunner::ArgsCheck Count(size_t n, std::string usage) {
    return [n, usage = std::move(usage)](const std::vector<std::string>& args) {
        return args.size() == n ? std::string() : "expected \"" + usage + "\"";
    };
}

// The comparison is exact, including case. No words or several words also give the usage text.
ScriptRunner::ArgsCheck OneOf(std::vector<std::string> words, std::string usage) {
    return [words = std::move(words), usage = std::move(usage)](const std::vector<std::string>& args) {
        if (args.size() == 1)
            for (const std::string& w : words)
                if (args[0] == w) return std::string();
        return "expected \"" + usage + "\"";
    };
}

ScriptRunner::ArgsCheck Integer(std::string usage) {
    return [usage = std::move(usage)](const std::vector<std::string>& args) {
        int n = 0;
        if (args.size() == 1) {
            // from_chars stops at the first character that does not fit, so "12x" fails the end
            // test, and 3000000000 overflows an int and sets ec. "-3" passes; "+3" does not.
            const auto [end, ec] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), n);
            if (ec == std::errc() && end == args[0].data() + args[0].size()) return std::string();
        }
        return "expected \"" + usage + "\" (N a whole number)";
    };
}

ScriptRunner::ArgsCheck Numbers(size_t n, std::string usage) {
    return [n, usage = std::move(usage)](const std::vector<std::string>& args) {
        double v = 0;
        bool ok = args.size() == n;
        // The loop stops at the first bad word. The parsed value is thrown away, so the handler
        // has to read its numbers again.
        for (size_t i = 0; ok && i < args.size(); ++i) ok = ParseNumber(args[i], v);
        return ok ? std::string() : "expected \"" + usage + "\" (finite numbers)";
    };
}

}  // namespace ScriptArgs

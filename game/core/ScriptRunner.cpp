/*
 * Runs a text script one line at a time, advanced by one Step call per frame. Load splits and
 * checks the lines, and Step resumes at `_pc`, which stays on a line until that line is complete.
 * Commands, conditions and activities sit in registries shared by all runners. Commands and
 * activities must be registered before Load, which refuses unknown names, while a condition is
 * looked up only when its line is reached.
 */
#include "core/ScriptRunner.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
// Any run of whitespace separates words and there is no quoting, so an argument cannot contain a
// space.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// The whole text must be a number: "5s" stops after one character and is refused, as are negative
// values and NaN. `out` may have been written even when the answer is false.
bool ParseSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0;
    } catch (...) {
        return false;
    }
}
}  // namespace

std::map<std::string, ScriptRunner::Condition>& ScriptRunner::Conditions() {
    // Built on first use, so registration works even from another file's static initialiser.
    static std::map<std::string, Condition> c;
    return c;
}

std::map<std::string, ScriptRunner::Command>& ScriptRunner::Commands() {
    static std::map<std::string, Command> c;
    return c;
}

std::map<std::string, ScriptRunner::Activity>& ScriptRunner::Activities() {
    static std::map<std::string, Activity> a;
    return a;
}

// Registering a name again replaces the earlier entry.
void ScriptRunner::RegisterActivity(const std::string& name, Activity activity) { Activities()[name] = std::move(activity); }
void ScriptRunner::RegisterCondition(const std::string& name, Condition condition) { Conditions()[name] = std::move(condition); }
void ScriptRunner::RegisterCommand(const std::string& name, Command command) { Commands()[name] = std::move(command); }
bool ScriptRunner::HasCondition(const std::string& name) { return Conditions().count(name) > 0; }

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Load(ss.str(), error);
}

bool ScriptRunner::Load(const std::string& text, std::string& error) {
    _lines.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank lines and comments are counted too, so errors give the line number of the script
        // text.
        ++number;
        auto words = Split(raw);
        // The empty test guards words[0]. Leading spaces are already gone, so an indented # also
        // starts a comment.
        if (words.empty() || words[0][0] == '#') continue;
        Line line{number, words[0], std::vector<std::string>(words.begin() + 1, words.end())};
        double s = 0;
        const std::string& c = line.command;
        if (c == "wait") {
            // The parsed value serves only as a check here; Step parses the argument again when it
            // runs the line.
            if (line.args.size() != 1 || !ParseSeconds(line.args[0], s)) {
                error = "line " + std::to_string(number) + ": expected \"wait SECONDS\"";
                return false;
            }
        } else if (c == "tap") {
            if (line.args.size() != 1) {
                error = "line " + std::to_string(number) + ": expected \"tap NAME\"";
                return false;
            }
        } else if (c == "wait-for") {
            if (line.args.empty()) {
                error = "line " + std::to_string(number) + ": expected \"wait-for CONDITION [ARGS] [SECONDS]\"";
                return false;
            }
        } else if (c != "quit" && !Commands().count(c) && !Activities().count(c)) {
            error = "line " + std::to_string(number) + ": unknown command \"" + c + "\"";
            return false;
        }
        _lines.push_back(std::move(line));
    }
    _pc = 0;
    return true;
}

// Ends the script as failed. It returns false so that Step can hand the result straight on.
bool ScriptRunner::Fail(const Line& line, const std::string& message) {
    _failed = true;
    _finished = true;
    _error = "script line " + std::to_string(line.number) + ": " + message;
    engine::Log::Error("{}", _error);
    return false;
}

bool ScriptRunner::Step() {
    if (_finished) return false;
    const double now = engine::Time::RealtimeSinceStartup();
    while (_pc < _lines.size()) {
        const Line& line = _lines[_pc];
        const std::string& c = line.command;
        if (c == "quit") {
            _finished = true;
            return false;
        }
        if (c == "wait") {
            double s = 0;
            ParseSeconds(line.args[0], s);
            // Only the first visit sets the deadline. Later frames find it set and keep it, and -1
            // marks that no wait is running.
            if (_waitUntil < 0) _waitUntil = now + s;
            // The small tolerance lets a frame that falls short of the deadline by rounding alone
            // count as on time.
            if (now + 1e-9 < _waitUntil) return true;
            _waitUntil = -1;
            ++_pc;
            // The next line starts in the same frame, so a finished wait costs no extra one.
            continue;
        }
        if (c == "wait-for") {
            auto it = Conditions().find(line.args[0]);
            if (it == Conditions().end()) return Fail(line, "unknown condition \"" + line.args[0] + "\"");
            std::vector<std::string> args(line.args.begin() + 1, line.args.end());
            double limit = 30;
            // A last argument that is a number is the time limit, but "popup" and "level" keep
            // their first argument. "wait-for racing 5" waits up to 5 s; "wait-for level 3" passes
            // 3 to the condition and waits 30 s; "wait-for level 3 10" waits 10 s. The other
            // branch restores 30, because parsing may already have overwritten it.
            if (!args.empty() && ParseSeconds(args.back(), limit) && args.size() > (line.args[0] == "popup" || line.args[0] == "level" ? 1u : 0u))
                args.pop_back();
            else
                limit = 30;
            if (_waitUntil < 0) _waitUntil = now + limit;
            bool holds = false;
            try {
                holds = it->second(args);
            } catch (const std::exception& e) {
                return Fail(line, "condition \"" + line.args[0] + "\" failed: " + e.what());
            }
            // Tested before the time limit, so a condition that comes true in the very frame of
            // the deadline still passes.
            if (holds) {
                _waitUntil = -1;
                ++_pc;
                continue;
            }
            if (now >= _waitUntil) return Fail(line, "timed out waiting for \"" + line.args[0] + "\"");
            return true;
        }
        if (c == "tap") {
            std::string error;
            // Load accepts "tap" without consulting the registry, so its handler has to be looked
            // up and checked here.
            auto it = Commands().find("tap");
            if (it == Commands().end()) return Fail(line, "tapping is not available in this build");
            if (!it->second(line.args, error)) return Fail(line, error);
            ++_pc;
            return true;   // the tap goes through the next frames' input
        }
        // Activities are looked up before commands, so a name registered as both runs as an
        // activity.
        if (auto activity = Activities().find(c); activity != Activities().end()) {
            std::string error;
            const bool first = !_activityStarted;
            _activityStarted = true;
            // Starts as Failed so that an exception from the activity ends in the failure path
            // below with its message.
            Progress progress = Progress::Failed;
            try {
                progress = activity->second(line.args, first, error);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (progress == Progress::Running) return true;
            // Cleared on success and on failure, so the next activity gets its own first call.
            _activityStarted = false;
            if (progress == Progress::Failed) return Fail(line, error.empty() ? c + " failed" : error);
            ++_pc;
            return true;
        }
        auto it = Commands().find(c);
        std::string error;
        // The iterator needs no check: Load let through only registered names, and nothing here
        // removes an entry.
        if (!it->second(line.args, error)) return Fail(line, error);
        ++_pc;
        return true;
    }
    // Running past the last line ends the script without failure, just as "quit" does.
    _finished = true;
    return false;
}

// Drives a headless run from a script, one command per line:
//   wait SECONDS            let the game run that long (real time of the run's clock)
//   tap NAME                tap the named control through the real pointer path
//   wait-for CONDITION [ARGS] [SECONDS]
//                           run until the condition holds (default limit 30 s); fails if it times out
//   quit                    end the run successfully
// Blank lines and lines starting with # are ignored; lines may end in LF, CRLF or CR. Every line
// is checked when the script is loaded — the command or condition must be registered, its
// arguments must pass its check, and every number of seconds must be finite and at most
// MAX_SECONDS — so a bad script fails before the game starts, naming the line.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

class ScriptRunner {
public:
    static constexpr double MAX_SECONDS = 3600;   // the longest wait or wait-for limit a script may ask for
    static constexpr size_t MAX_SCRIPT_BYTES = 1024 * 1024;   // a script file, read whole before the run

    using Condition = std::function<bool(const std::vector<std::string>& args)>;
    using Command = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
    // A command that lasts several frames (a drag, a walk): called once per frame from the frame it
    // is reached, `first` true on the first call, until it answers Done, or Failed with `error`.
    enum class Progress { Running, Done, Failed };
    using Activity = std::function<Progress(const std::vector<std::string>& args, bool first, std::string& error)>;
    // Checks a line's arguments at load time: "" when they are good, else what was expected
    // ("expected \"focus lost\" or \"focus gained\""). See ScriptArgs for the usual checks.
    using ArgsCheck = std::function<std::string(const std::vector<std::string>& args)>;

    // Parses the script; returns false with `error` naming the line on a problem.
    bool Load(const std::string& text, std::string& error);
    // A regular file of at most MAX_SCRIPT_BYTES (a FIFO, a device or a folder is refused);
    // `error` begins with the path.
    bool LoadFile(const std::string& path, std::string& error);

    // Called once per frame after Engine::Frame; false when the script is over (done or failed).
    bool Step();
    bool Finished() const { return _finished; }
    bool Failed() const { return _failed; }
    bool Quit() const { return _quit; }   // over by a `quit` line (not by its last line or a failure)
    const std::string& Error() const { return _error; }

    // A condition takes exactly `arity` arguments (a wait-for line may add its limit after them).
    static void RegisterCondition(const std::string& name, size_t arity, ArgsCheck check, Condition condition);
    // Extra commands ("autopilot", "screenshot", ...), run once when reached.
    static void RegisterCommand(const std::string& name, ArgsCheck check, Command command);
    static void RegisterActivity(const std::string& name, ArgsCheck check, Activity activity);
    static bool HasCondition(const std::string& name);

    // A number of seconds as scripts write them: finite, 0 to MAX_SECONDS.
    static bool ParseSeconds(const std::string& text, double& out);

private:
    struct Line {
        int number;
        std::string command;
        std::vector<std::string> args;   // for wait-for: the condition's own arguments
        std::string condition;           // wait-for only
        double seconds = 0;              // wait: its length; wait-for: its limit
    };
    struct ConditionEntry {
        size_t arity = 0;
        ArgsCheck check;
        Condition condition;
    };
    struct CommandEntry {
        ArgsCheck check;
        Command command;
        Activity activity;   // set instead of `command` for several-frame commands
    };
    bool Fail(const Line& line, const std::string& message);
    static std::string CheckLine(Line& line);
    static std::map<std::string, ConditionEntry>& Conditions();
    static std::map<std::string, CommandEntry>& Commands();

    std::vector<Line> _lines;
    size_t _pc = 0;
    double _waitUntil = -1;   // real time at which the current wait/wait-for ends
    bool _activityStarted = false;   // the current line's activity has had its first call
    bool _finished = false;
    bool _failed = false;
    bool _quit = false;
    std::string _error;
};

// The usual argument checks.
namespace ScriptArgs {
ScriptRunner::ArgsCheck Count(size_t n, std::string usage);                                   // exactly n words
ScriptRunner::ArgsCheck OneOf(std::vector<std::string> words, std::string usage);             // one of these words
ScriptRunner::ArgsCheck Integer(std::string usage);                                           // one 32-bit integer
ScriptRunner::ArgsCheck Numbers(size_t n, std::string usage);                                 // n finite numbers
}  // namespace ScriptArgs

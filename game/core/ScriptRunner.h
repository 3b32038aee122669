// Drives a headless run from a script, one command per line:
//   wait SECONDS            let the game run that long (real time of the run's clock)
//   tap NAME                tap the named control through the real pointer path
//   wait-for CONDITION [S]  run until the condition holds (default limit 30 s); fails if it times out
//   quit                    end the run successfully
// Blank lines and lines starting with # are ignored. Conditions are registered by name (the game
// registers "startable", "racing", ...); an unknown command or condition fails the script at once
// with its line number.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

class ScriptRunner {
public:
    using Condition = std::function<bool(const std::vector<std::string>& args)>;
    using Command = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
    // A command that lasts several frames (a drag, a walk): called once per frame from the frame it
    // is reached, `first` true on the first call, until it answers Done, or Failed with `error`.
    enum class Progress { Running, Done, Failed };
    using Activity = std::function<Progress(const std::vector<std::string>& args, bool first, std::string& error)>;

    // Parses the script; returns false with `error` naming the line on a syntax problem.
    bool Load(const std::string& text, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    // Called once per frame after Engine::Frame; false when the script is over (done or failed).
    bool Step();
    bool Finished() const { return _finished; }
    bool Failed() const { return _failed; }
    const std::string& Error() const { return _error; }

    static void RegisterCondition(const std::string& name, Condition condition);
    // Extra commands ("autopilot", "screenshot", ...), run once when reached.
    static void RegisterCommand(const std::string& name, Command command);
    static void RegisterActivity(const std::string& name, Activity activity);
    static bool HasCondition(const std::string& name);

private:
    struct Line {
        int number;
        std::string command;
        std::vector<std::string> args;
    };
    bool Fail(const Line& line, const std::string& message);
    static std::map<std::string, Condition>& Conditions();
    static std::map<std::string, Command>& Commands();
    static std::map<std::string, Activity>& Activities();

    std::vector<Line> _lines;
    size_t _pc = 0;
    double _waitUntil = -1;   // real time at which the current wait/wait-for ends
    bool _activityStarted = false;   // the current line's activity has had its first call
    bool _finished = false;
    bool _failed = false;
    std::string _error;
};

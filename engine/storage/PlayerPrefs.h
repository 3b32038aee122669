// The persistent key-value store: 32-bit integers and strings by key, each read with a default
// and written at once to SQLite (WAL) in the data directory, so every written value survives a
// crash of the process. Reads are served from an in-memory cache filled when the store opens.
// An int and a string never share a key: writing one kind replaces the other.
#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct PlayerPrefs {
    using Value = std::variant<int, std::string>;

    // Opens (creating if needed) <dataDir>/prefs.sqlite3. Throws std::runtime_error naming the
    // path when the store cannot be opened. Opening again closes the previous store first.
    static void Open(const std::string& dataDir);
    static void Close();
    static bool IsOpen();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);

    // Every key and value, sorted by key (for `wildlane prefs`).
    static std::vector<std::pair<std::string, Value>> All();
};

}  // namespace engine

// The persistent key-value store: 32-bit integers and strings by key, each read with a default
// and written at once to SQLite (WAL) in the data directory, so every written value survives a
// crash of the process. Reads are served from an in-memory cache filled when the store opens.
// An int and a string never share a key: writing one kind replaces the other.
//
// The Engine opens the store when it starts: <EngineConfig::dataDir>/prefs.sqlite3 (the folder
// is created if missing), or a fresh in-memory store when no data dir is set; it closes the
// store when it ends. Main thread only (OpenAhead's thread works alone until the next call).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct PlayerPrefs {
    using Value = std::variant<int, std::string>;

    static constexpr const char* FILE_NAME = "prefs.sqlite3";
    static constexpr const char* BACKUP_SUFFIX = ".backup";        // prefs.sqlite3.backup beside it
    static constexpr const char* DAMAGED_SUFFIX = ".damaged-";     // + UTC time, for files set aside

    // Opens (creating if needed) <dataDir>/prefs.sqlite3; `dataDir` itself must exist. A new
    // store is built beside it and renamed into place, so a kill during the very first launch
    // leaves no store rather than a zero-byte one; files a kill left half-made (a backup's or a
    // new store's temporary copy) are removed first. A store
    // whose content is unusable (not a database, corrupt, a foreign table, bad rows), a zero-byte
    // file, or a store that opens empty while the backup holds values, is set aside as
    // prefs.sqlite3.damaged-<time> (with its -wal and -shm), the last good backup is put in its
    // place (or a fresh store started when there is none) and the recovery is logged as an
    // error. An empty store beside a backup that cannot be read is said so too, and that backup
    // is set aside (prefs.sqlite3.backup.damaged-<time>) before a later backup would replace it. Throws std::runtime_error naming the path when the store cannot be opened at all
    // (read-only, no permission). Opening again closes the previous store first.
    static void Open(const std::string& dataDir);
    // Starts opening that store on a thread of its own, for a caller with other work meanwhile
    // (the game opens its window); the next Open of the same folder takes it, waiting for it and
    // throwing what opening threw. Any other call waits for it first. Where threads cannot start
    // (the web build) the next Open does the work.
    static void OpenAhead(const std::string& dataDir);
    // A fresh, empty store that lives until it is closed (tests, runs without a data dir).
    static void OpenInMemory();
    static void Close();
    static bool IsOpen();
    // The database file, or "" for the in-memory store (and when closed).
    static std::string Path();
    // Copies the open store to prefs.sqlite3.backup (a consistent snapshot, replaced atomically).
    // Nothing for the in-memory store; a failed copy is logged and answers false, the old backup
    // stays. BackupIfDue does the same unless the last backup of this run is younger than
    // `minSeconds` of real time.
    static bool Backup();
    static bool BackupIfDue(double minSeconds = 60);

    // Reading a key of the other kind, or a missing key, gives the default. Every call throws
    // std::logic_error when no store is open.
    //
    // A write that SQLite refuses (a full disk, an I/O error) never reaches the caller as an
    // error: the value is kept in memory, read back from there, and written with the next write
    // or retry, in one transaction with it (so what is on disk is always a state the game was in).
    // Each refusal is logged and reported to the write-failure listener; what was saved before
    // stays saved.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    // Writes every pair in one transaction: after a kill the store holds all of them or none.
    static void SetMany(const std::vector<std::pair<std::string, Value>>& values);

    // Values written but refused by the database, waiting for the next chance (0 when all is on disk).
    static size_t UnsavedCount();
    // Writes the waiting values now; true when nothing waits any more.
    static bool RetryUnsaved();
    // RetryUnsaved at most once per `intervalSeconds` of `now` (a clock in seconds; the engine
    // calls it every frame with its real time).
    static void RetryUnsavedIfDue(double now, double intervalSeconds = 2);
    // Called after every refused write (not after a refused retry): the database's reason and
    // whether the disk is full. One listener; an empty function removes it.
    using WriteFailureListener = std::function<void(const std::string& why, bool diskFull)>;
    static void SetWriteFailureListener(WriteFailureListener listener);
    static bool HasKey(const std::string& key);
    // The stored value and its kind, or nothing when the key was never written.
    static std::optional<Value> Get(const std::string& key);

    // Every key and value, sorted by key (for `wildlane prefs`); values waiting to be written included.
    static std::vector<std::pair<std::string, Value>> All();
};

}  // namespace engine

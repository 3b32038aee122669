// One open key-value database behind PlayerPrefs: a SQLite connection (a file in WAL mode, or an
// in-memory database), its prepared statements and the cache of every row, loaded at open.
// Reads never touch SQLite; every write is one committed statement before the cache changes,
// so the cache never holds a value the database does not.
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The file is there but its content cannot be used: not a database, corrupt pages, a table of
// another shape, rows that break the store's rules. Setting the file aside cures it; a read-only
// file or one that cannot be created is a plain std::runtime_error, which it would not.
struct PrefsDamaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A write SQLite refused; nothing of it was committed. `diskFull`: the disk (or quota) has no
// room, a state that passes when room is made, so the values are worth keeping to write later.
struct PrefsWriteFailed : std::runtime_error {
    PrefsWriteFailed(const std::string& what, bool full) : std::runtime_error(what), diskFull(full) {}
    bool diskFull;
};

// The store could not be opened or created for want of room (the disk or quota is full): a
// state that passes, unlike a damaged or read-only file.
struct PrefsNoRoom : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PrefsStore {
public:
    using Value = std::variant<int, std::string>;

    // Opens or creates the database at `file`; an empty path opens a fresh in-memory store.
    // Throws PrefsDamaged naming the file when its content is unusable, PrefsNoRoom when the disk
    // has no room even to read it, std::runtime_error when it is read-only or cannot be opened or
    // created.
    //
    // Reading a WAL database needs its shared-memory index (-shm), whose first page must be
    // written to disk before it is mapped; on a full disk that write fails and nothing could be
    // read. The store then opens with exclusive locking, which keeps the index in this process's
    // heap: every value reads as usual and writes are refused until there is room (WAL all the
    // same), but no other process can open the file until this one closes it.
    explicit PrefsStore(const std::string& file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    const std::string& File() const { return _file; }
    // Opened for this process alone, for want of room for the shared-memory index.
    bool Exclusive() const { return _exclusive; }
    // The cached value, or nullptr when the key was never written.
    const Value* Find(const std::string& key) const;
    // Writes and commits at once; throws PrefsWriteFailed naming the file and key on failure
    // (the cache then keeps the previous value).
    void Write(const std::string& key, const Value& value);
    // Writes every pair in one transaction: all of them are committed, or none (PrefsWriteFailed
    // naming the file and the first key that failed, the cache unchanged).
    void WriteAll(const std::vector<std::pair<std::string, Value>>& values);
    // Every key and value, sorted by key (bytewise).
    const std::map<std::string, Value>& Entries() const { return _cache; }
    // A consistent copy of the whole database into `file` (written beside it and renamed over
    // it, so a crash mid-way leaves the previous copy whole); throws std::runtime_error naming
    // the target on failure. Not for the in-memory store.
    void BackupTo(const std::string& file) const;

private:
    void Connect(bool exclusive);
    void Configure();
    void Disconnect();
    bool NoRoom() const;
    void Execute(const char* sql);
    void Step(const std::string& key, const Value& value);   // one upsert inside the open transaction
    void Prepare();
    void LoadCache();
    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] void FailDamaged(const std::string& what) const;
    [[noreturn]] void FailNoRoom(const std::string& what) const;

    std::string _file;                       // empty for the in-memory store
    bool _exclusive = false;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;         // (key, kind, int value, text value)
    std::map<std::string, Value> _cache;     // every row, mirrored after each committed write
};

}  // namespace engine

// SQLite side of the key-value store. Keys come from game data and may hold any text, so every
// key and value reaches SQLite as a bound parameter, never inside the SQL text.
#include "engine/storage/PrefsStore.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <stdexcept>

#include <fmt/format.h>
#include <sqlite3.h>

namespace engine {

namespace {
constexpr int KIND_INT = 0;
constexpr int KIND_STRING = 1;

constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"   // 0: int_value holds it, 1: text_value
    " int_value INTEGER,"
    " text_value TEXT)";
constexpr const char* UPSERT =
    "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value,"
    " text_value = excluded.text_value";
constexpr const char* SELECT_ALL = "SELECT key, kind, int_value, text_value FROM prefs";

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int bytes = sqlite3_column_bytes(stmt, column);   // after column_text: the UTF-8 length
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// The first column of the first row of a one-row pragma, e.g. "wal" or "ok".
std::string PragmaResult(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    *rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(stmt);
        if (*rc == SQLITE_ROW) {
            result = ColumnText(stmt, 0);
            *rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return result;
}
}  // namespace

PrefsStore::PrefsStore(const std::string& file) : _file(file) {
    try {
        Connect(false);
    } catch (const PrefsNoRoom&) {
        if (file.empty()) throw;
        Connect(true);   // still no room (a new file needs pages): PrefsNoRoom for the caller
    }
}

void PrefsStore::Connect(bool exclusive) {
    _exclusive = exclusive;
    const std::string target = _file.empty() ? ":memory:" : _file;
    const int rc = sqlite3_open_v2(target.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        Disconnect();
        Fail("cannot open: " + why);
    }
    try {
        // Before the first read: from then on the WAL index lives in this process's memory.
        if (exclusive) Execute("PRAGMA locking_mode = EXCLUSIVE");
        Configure();
    } catch (...) {
        Disconnect();
        throw;
    }
}

void PrefsStore::Disconnect() {
    sqlite3_finalize(_upsert);
    sqlite3_close_v2(_db);
    _upsert = nullptr;
    _db = nullptr;
}

bool PrefsStore::NoRoom() const {
    const int code = sqlite3_extended_errcode(_db);
    const int err = sqlite3_system_errno(_db);
    // Extending the -shm file is a write of one byte per page: it fails only for want of room.
    return (code & 0xFF) == SQLITE_FULL || code == SQLITE_IOERR_SHMSIZE || err == ENOSPC || err == EDQUOT;
}

void PrefsStore::Configure() {
    if (sqlite3_db_readonly(_db, "main") == 1) Fail("the file is read-only; written values could not be kept");
    sqlite3_busy_timeout(_db, 2000);   // ms; another process (the prefs command) may hold the lock briefly
    if (!_file.empty()) {
        // The first statement that reads the file: a file that is not a database fails here.
        int pragmaRc = SQLITE_OK;
        const std::string mode = PragmaResult(_db, "PRAGMA journal_mode = WAL", &pragmaRc);
        if (pragmaRc == SQLITE_NOTADB || pragmaRc == SQLITE_CORRUPT) FailDamaged(sqlite3_errmsg(_db));
        if (pragmaRc != SQLITE_OK && NoRoom()) FailNoRoom(sqlite3_errmsg(_db));
        if (pragmaRc != SQLITE_OK) Fail(sqlite3_errmsg(_db));
        if (mode != "wal") Fail("cannot switch to WAL journaling (got \"" + mode + "\")");
        // In WAL mode, NORMAL syncs at checkpoints only: a commit has reached the operating
        // system when it returns, so it survives a crash or kill of this process; only a power
        // loss could roll back the last commits (never corrupt the file). That is enough here.
        Execute("PRAGMA synchronous = NORMAL");
        const std::string check = PragmaResult(_db, "PRAGMA quick_check", &pragmaRc);
        if (pragmaRc == SQLITE_NOTADB || pragmaRc == SQLITE_CORRUPT) FailDamaged(sqlite3_errmsg(_db));
        if (pragmaRc != SQLITE_OK && NoRoom()) FailNoRoom(sqlite3_errmsg(_db));
        if (pragmaRc != SQLITE_OK) Fail(sqlite3_errmsg(_db));
        if (check != "ok") FailDamaged("the database is corrupt: " + check);
    }
    Execute(CREATE_TABLE);
    Prepare();
    LoadCache();
}

PrefsStore::~PrefsStore() {
    Disconnect();   // closing checkpoints the WAL into the main file
}

void PrefsStore::Fail(const std::string& what) const {
    throw std::runtime_error(fmt::format("PlayerPrefs: {}: {}", _file.empty() ? "in-memory store" : _file, what));
}

void PrefsStore::FailNoRoom(const std::string& what) const {
    throw PrefsNoRoom(fmt::format("PlayerPrefs: {}: no room to open: {}", _file.empty() ? "in-memory store" : _file, what));
}

void PrefsStore::FailDamaged(const std::string& what) const {
    throw PrefsDamaged(fmt::format("PlayerPrefs: {}: {}", _file.empty() ? "in-memory store" : _file, what));
}

void PrefsStore::BackupTo(const std::string& file) const {
    if (_file.empty()) throw std::logic_error("PlayerPrefs: the in-memory store has no backup");
    const std::string tmp = file + ".tmp";
    std::remove(tmp.c_str());
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string why;
    if (rc == SQLITE_OK) {
        // One step copies every page under one read transaction: the copy is of one moment.
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", _db, "main");
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        } else {
            rc = sqlite3_errcode(target);
        }
        if (rc != SQLITE_OK) why = sqlite3_errmsg(target);
        // A backup copies the WAL mode too; the copy's own WAL is folded in when it closes.
    } else {
        why = target ? sqlite3_errmsg(target) : sqlite3_errstr(rc);
    }
    if (sqlite3_close_v2(target) != SQLITE_OK && why.empty()) why = "cannot close the copy";
    if (why.empty() && std::rename(tmp.c_str(), file.c_str()) != 0) why = "cannot rename the copy into place";
    if (!why.empty()) {
        std::remove(tmp.c_str());
        throw std::runtime_error(fmt::format("PlayerPrefs: backup to {}: {}", file, why));
    }
}

void PrefsStore::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : sqlite3_errmsg(_db);
        sqlite3_free(error);
        if (NoRoom()) FailNoRoom(why);
        Fail(why);
    }
}

void PrefsStore::Prepare() {
    // The table exists (CREATE ... IF NOT EXISTS ran), so a failure here is a table of another shape.
    if (sqlite3_prepare_v3(_db, UPSERT, -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr) != SQLITE_OK)
        FailDamaged(std::string("cannot prepare the write statement: ") + sqlite3_errmsg(_db));
}

void PrefsStore::LoadCache() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, SELECT_ALL, -1, &stmt, nullptr) != SQLITE_OK)
        FailDamaged(std::string("cannot read the table: ") + sqlite3_errmsg(_db));
    std::map<std::string, Value> rows;
    int rc;
    try {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string key = ColumnText(stmt, 0);
            const int kind = sqlite3_column_int(stmt, 1);
            if (kind == KIND_INT) {
                const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                if (sqlite3_column_type(stmt, 2) != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX)
                    FailDamaged(fmt::format("key \"{}\": int value is not a 32-bit integer", key));
                rows.emplace(std::move(key), static_cast<int>(v));
            } else if (kind == KIND_STRING) {
                if (sqlite3_column_type(stmt, 3) != SQLITE_TEXT)
                    FailDamaged(fmt::format("key \"{}\": string value is missing", key));
                rows.emplace(std::move(key), ColumnText(stmt, 3));
            } else {
                FailDamaged(fmt::format("key \"{}\": unknown kind {}", key, kind));
            }
        }
        if (rc != SQLITE_DONE) FailDamaged(std::string("cannot read the table: ") + sqlite3_errmsg(_db));
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    sqlite3_finalize(stmt);
    _cache = std::move(rows);
}

const PrefsStore::Value* PrefsStore::Find(const std::string& key) const {
    auto it = _cache.find(key);
    return it == _cache.end() ? nullptr : &it->second;
}

void PrefsStore::Step(const std::string& key, const Value& value) {
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    // SQLITE_STATIC: the key and text outlive the step below, and the statement is reset after it.
    sqlite3_bind_text64(_upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(_upsert, 2, KIND_INT);
        sqlite3_bind_int(_upsert, 3, *i);
        sqlite3_bind_null(_upsert, 4);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(_upsert, 2, KIND_STRING);
        sqlite3_bind_null(_upsert, 3);
        sqlite3_bind_text64(_upsert, 4, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const int rc = sqlite3_step(_upsert);
    const int code = sqlite3_extended_errcode(_db);
    const std::string why = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(_db);
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    if (rc != SQLITE_DONE)
        throw PrefsWriteFailed(fmt::format("PlayerPrefs: {}: cannot write key \"{}\": {}", _file.empty() ? "in-memory store" : _file, key, why),
                               (code & 0xFF) == SQLITE_FULL);
}

void PrefsStore::Write(const std::string& key, const Value& value) { WriteAll({{key, value}}); }

void PrefsStore::WriteAll(const std::vector<std::pair<std::string, Value>>& values) {
    if (values.empty()) return;
    const bool single = values.size() == 1;   // one statement is its own transaction
    auto failed = [this](const std::string& what) {
        const bool full = (sqlite3_extended_errcode(_db) & 0xFF) == SQLITE_FULL;
        return PrefsWriteFailed(fmt::format("PlayerPrefs: {}: {}: {}", _file.empty() ? "in-memory store" : _file, what, sqlite3_errmsg(_db)), full);
    };
    auto rollback = [this] {
        // SQLite may have rolled back by itself (a full disk does); only an open one is ended.
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    };
    if (!single && sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) throw failed("cannot begin a write");
    try {
        for (const auto& [key, value] : values) Step(key, value);
    } catch (...) {
        if (!single) rollback();
        throw;
    }
    if (!single && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        PrefsWriteFailed error = failed("cannot commit " + std::to_string(values.size()) + " values");
        rollback();
        throw error;
    }
    for (const auto& [key, value] : values) _cache.insert_or_assign(key, value);
}

}  // namespace engine

// The static front of the key-value store: one PrefsStore at a time.
#include "engine/storage/PlayerPrefs.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"
#include "engine/storage/PrefsStore.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::unique_ptr<PrefsStore> g_store;
std::chrono::steady_clock::time_point g_lastBackup;
bool g_hasBackedUp = false;

std::string UtcStamp() {
    const std::time_t t = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::gmtime(&t));
    return buf;
}

bool IsZeroBytes(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec;
}

// Renames the store file and its WAL and shared-memory files to <file>.damaged-<time>[-wal|-shm],
// so nothing is lost and the pair can still be opened by hand. Answers the new name.
std::string SetAside(const fs::path& file) {
    std::string aside = file.string() + PlayerPrefs::DAMAGED_SUFFIX + UtcStamp();
    for (int n = 2; fs::exists(aside); ++n) aside = file.string() + PlayerPrefs::DAMAGED_SUFFIX + UtcStamp() + "-" + std::to_string(n);
    fs::rename(file, aside);
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code ec;
        const fs::path extra = file.string() + side;
        if (fs::exists(extra, ec)) fs::rename(extra, aside + side, ec);
    }
    return aside;
}

// Puts the backup in place of `file` and opens it; nullptr (the bad backup set aside too) when
// there is none or it does not open cleanly.
std::unique_ptr<PrefsStore> RestoreBackup(const fs::path& file, std::string& note) {
    const fs::path backup = file.string() + PlayerPrefs::BACKUP_SUFFIX;
    std::error_code ec;
    if (!fs::exists(backup, ec)) {
        note = "no backup: starting a fresh store";
        return nullptr;
    }
    try {
        fs::copy_file(backup, file, fs::copy_options::overwrite_existing);
        auto store = std::make_unique<PrefsStore>(file.string());
        note = "restored the last backup (" + std::to_string(store->Entries().size()) + " values)";
        return store;
    } catch (const std::exception& e) {
        fs::remove(file, ec);
        note = "the backup is unusable too (" + std::string(e.what()) + ", set aside as " + SetAside(backup) + "): starting a fresh store";
        return nullptr;
    }
}

std::unique_ptr<PrefsStore> Recover(const fs::path& file, const std::string& why) {
    const std::string aside = SetAside(file);
    std::string note;
    auto store = RestoreBackup(file, note);
    if (!store) store = std::make_unique<PrefsStore>(file.string());
    Log::Error("PlayerPrefs: {} {}; set it aside as {}; {}", file.string(), why, aside, note);
    return store;
}

// The backup's value count, or 0 when there is none or it cannot be read.
size_t BackupSize(const fs::path& file) {
    const fs::path backup = file.string() + PlayerPrefs::BACKUP_SUFFIX;
    std::error_code ec;
    if (!fs::exists(backup, ec)) return 0;
    try {
        // Opened from a scratch copy: opening switches a file to WAL and may write to it.
        const fs::path scratch = backup.string() + ".probe";
        fs::copy_file(backup, scratch, fs::copy_options::overwrite_existing);
        size_t n = 0;
        {
            PrefsStore probe(scratch.string());
            n = probe.Entries().size();
        }
        fs::remove(scratch, ec);
        return n;
    } catch (const std::exception&) {
        return 0;
    }
}

PrefsStore& Store() {
    if (!g_store)
        throw std::logic_error("PlayerPrefs: no store is open; create an engine::Engine (or call PlayerPrefs::Open) first");
    return *g_store;
}
}  // namespace

void PlayerPrefs::Open(const std::string& dataDir) {
    Close();
    g_hasBackedUp = false;
    const fs::path file = fs::path(dataDir) / FILE_NAME;
    // A zero-byte store with no WAL beside it held data once (SQLite writes a header with the
    // first value) and lost it to a disk or file-system fault.
    const fs::path wal = file.string() + "-wal";
    if (IsZeroBytes(file) && (!fs::exists(wal) || IsZeroBytes(wal))) {
        g_store = Recover(file, "is empty (0 bytes)");
        return;
    }
    try {
        g_store = std::make_unique<PrefsStore>(file.string());
    } catch (const PrefsDamaged& e) {
        g_store = Recover(file, std::string("is damaged (") + e.what() + ")");
        return;
    }
    // The game only ever adds keys, so an empty store beside a backup with values lost them.
    if (g_store->Entries().empty() && BackupSize(file) > 0) {
        g_store.reset();
        g_store = Recover(file, "opened empty while its backup holds values");
    }
}

bool PlayerPrefs::Backup() {
    if (!g_store || g_store->File().empty()) return false;
    try {
        g_store->BackupTo(g_store->File() + BACKUP_SUFFIX);
        g_lastBackup = std::chrono::steady_clock::now();
        g_hasBackedUp = true;
        FlushPersistentStorage();
        return true;
    } catch (const std::exception& e) {
        Log::Warning("{}", e.what());
        return false;
    }
}

bool PlayerPrefs::BackupIfDue(double minSeconds) {
    if (g_hasBackedUp && std::chrono::duration<double>(std::chrono::steady_clock::now() - g_lastBackup).count() < minSeconds) return false;
    return Backup();
}

void PlayerPrefs::OpenInMemory() {
    Close();
    g_store = std::make_unique<PrefsStore>("");
}

void PlayerPrefs::Close() { g_store.reset(); }
bool PlayerPrefs::IsOpen() { return g_store != nullptr; }
std::string PlayerPrefs::Path() { return g_store ? g_store->File() : std::string(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Value* v = Store().Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

// Every committed write and backup is flushed where files need it (the browser's IndexedDB).
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().Write(key, value);
    if (!g_store->File().empty()) FlushPersistentStorage();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Value* v = Store().Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().Write(key, value);
    if (!g_store->File().empty()) FlushPersistentStorage();
}

bool PlayerPrefs::HasKey(const std::string& key) { return Store().Find(key) != nullptr; }

std::optional<PlayerPrefs::Value> PlayerPrefs::Get(const std::string& key) {
    const Value* v = Store().Find(key);
    return v ? std::optional<Value>(*v) : std::nullopt;
}

std::vector<std::pair<std::string, PlayerPrefs::Value>> PlayerPrefs::All() {
    const auto& entries = Store().Entries();
    return {entries.begin(), entries.end()};
}

}  // namespace engine

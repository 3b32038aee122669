// The static front of the key-value store: one PrefsStore at a time.
#include "engine/storage/PlayerPrefs.h"

#include <chrono>
#include <ctime>
#include <future>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "engine/platform/PersistentStorage.h"
#include "engine/storage/PrefsStore.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::unique_ptr<PrefsStore> g_store;
std::chrono::steady_clock::time_point g_lastBackup;
bool g_hasBackedUp = false;
// Values the game wrote that the database refused: read from here first, written with the next
// write or retry. Cleared when they reach the disk (or the store is closed).
std::map<std::string, PlayerPrefs::Value> g_unsaved;
PlayerPrefs::WriteFailureListener g_onWriteFailure;
double g_lastRetry = -1e300;
// A first launch onto a full disk: the store's file that could not be created yet. Until it can,
// the store is an empty one in memory and every value waits in g_unsaved.
std::string g_deferredFile;

constexpr const char* NEW_SUFFIX = ".new";        // a store being built, renamed into place when whole
// Whether a first launch builds its store beside the file and renames it into place (a kill
// meanwhile must leave no half-made store). In the browser the folder lives in memory and
// reaches IndexedDB only through FS.syncfs, which runs between the page's tasks, never inside
// this synchronous opening, and a closed tab loses the memory copy whole: a half-made store
// cannot be saved there, so the store is made in place, once (a first visit's open is on the
// way to the first frame).
#ifdef __EMSCRIPTEN__
constexpr bool BUILD_NEW_STORE_ASIDE = false;
#else
constexpr bool BUILD_NEW_STORE_ASIDE = true;
#endif
constexpr const char* PROBE_SUFFIX = ".probe";    // a scratch copy of the backup, opened to count it
constexpr const char* TMP_SUFFIX = ".tmp";        // a backup being written (PrefsStore::BackupTo)

void RemoveQuietly(const fs::path& file) {
    std::error_code ec;
    for (const char* side : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + side, ec);
}

// A kill can leave a half-made copy beside the store; none of them holds anything the store or
// the backup does not, so they go before anything else is opened.
void RemoveLeftovers(const fs::path& file) {
    const std::string backup = file.string() + PlayerPrefs::BACKUP_SUFFIX;
    for (const std::string& leftover : {file.string() + NEW_SUFFIX, backup + TMP_SUFFIX, backup + PROBE_SUFFIX}) {
        std::error_code ec;
        if (!fs::exists(leftover, ec)) continue;
        Log::Info("PlayerPrefs: removing {}, left half-made when the app last closed", leftover);
        RemoveQuietly(leftover);
    }
}

// A new, empty store at `file`, built beside it and renamed into place once whole: a kill
// meanwhile leaves no store (the next launch starts fresh again), never a zero-byte one.
void CreateAside(const fs::path& file) {
    const fs::path building = file.string() + NEW_SUFFIX;
    RemoveQuietly(building);
    { PrefsStore fresh(building.string()); }   // closing folds its WAL into the file
    fs::rename(building, file);
}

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
        const fs::path copy = file.string() + NEW_SUFFIX;
        RemoveQuietly(copy);
        fs::copy_file(backup, copy, fs::copy_options::overwrite_existing);
        fs::rename(copy, file);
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
    if (!store) {
        CreateAside(file);
        store = std::make_unique<PrefsStore>(file.string());
    }
    Log::Error("PlayerPrefs: {} {}; set it aside as {}; {}", file.string(), why, aside, note);
    return store;
}

// What the backup beside `file` holds: nothing (there is none), a count of values, or why it
// cannot be read.
struct BackupProbe {
    bool exists = false;
    size_t values = 0;
    std::string unusable;   // empty when it could be read
};

BackupProbe ProbeBackup(const fs::path& file) {
    const fs::path backup = file.string() + PlayerPrefs::BACKUP_SUFFIX;
    BackupProbe probe;
    std::error_code ec;
    if (!fs::exists(backup, ec)) return probe;
    probe.exists = true;
    // Opened from a scratch copy: opening switches a file to WAL and may write to it.
    const fs::path scratch = backup.string() + PROBE_SUFFIX;
    try {
        fs::copy_file(backup, scratch, fs::copy_options::overwrite_existing);
        PrefsStore copy(scratch.string());
        probe.values = copy.Entries().size();
    } catch (const PrefsDamaged& e) {
        probe.unusable = e.what();
    } catch (const std::exception&) {
        // Not readable for another reason (no room for the scratch copy): nothing to judge it by.
    }
    RemoveQuietly(scratch);
    return probe;
}

// Creates the store's file that a full disk put off; false while there is still no room.
bool CreateDeferred() {
    if (g_deferredFile.empty()) return true;
    try {
        CreateAside(g_deferredFile);
        g_store = std::make_unique<PrefsStore>(g_deferredFile);
    } catch (const PrefsNoRoom&) {
        RemoveQuietly(g_deferredFile + NEW_SUFFIX);
        return false;
    }
    Log::Info("PlayerPrefs: created {} now that there is room", g_deferredFile);
    g_deferredFile.clear();
    return true;
}

// A store being opened on another thread (OpenAhead) and its folder; main thread only. Declared
// after the store, so at exit the opening is waited for while the store still exists.
std::future<void> g_ahead;
std::string g_aheadDir;

// Waits for an opening under way, if any; answers its folder ("" when there was none) and
// rethrows what it threw.
std::string FinishAhead() {
    if (!g_ahead.valid()) return {};
    std::future<void> ahead = std::move(g_ahead);
    const std::string folder = std::exchange(g_aheadDir, {});
    ahead.get();
    return folder;
}

// Waits for an opening under way, keeping what it gave for the Open that takes it: every entry
// point that reads the store's state without taking the store waits here first, so the opening
// thread works alone until the next call.
void WaitAhead() {
    if (g_ahead.valid()) g_ahead.wait();
}

void CloseStore() {
    if (g_store && !g_unsaved.empty() && !PlayerPrefs::RetryUnsaved())
        Log::Error("PlayerPrefs: {}: {} values could not be written before closing (the disk refused them) and are lost",
                   g_store->File(), g_unsaved.size());
    g_unsaved.clear();
    g_lastRetry = -1e300;
    g_deferredFile.clear();
    g_store.reset();
}

PrefsStore& Store() {
    FinishAhead();
    if (!g_store)
        throw std::logic_error("PlayerPrefs: no store is open; create an engine::Engine (or call PlayerPrefs::Open) first");
    return *g_store;
}

// Open's work, on whichever thread opens the store (the store is closed already when ahead).
void OpenFolder(const std::string& dataDir) {
    CloseStore();
    g_hasBackedUp = false;
    const fs::path file = fs::path(dataDir) / PlayerPrefs::FILE_NAME;
    RemoveLeftovers(file);
    // A zero-byte store with no WAL beside it held data once (a new store is renamed into place
    // only once whole) and lost it to a disk or file-system fault.
    const fs::path wal = file.string() + "-wal";
    if (IsZeroBytes(file) && (!fs::exists(wal) || IsZeroBytes(wal))) {
        g_store = Recover(file, "is empty (0 bytes)");
        return;
    }
    std::error_code ec;
    const bool firstLaunch = !fs::exists(file, ec) && fs::is_directory(dataDir, ec);
    // Nothing was saved before, so nothing can be lost: the game starts in memory.
    const auto startInMemory = [&](const PrefsNoRoom& e) {
        RemoveQuietly(file.string() + NEW_SUFFIX);
        if (!BUILD_NEW_STORE_ASIDE) RemoveQuietly(file);
        Log::Warning("{}; starting with the values in memory, the store is created when there is room", e.what());
        g_store = std::make_unique<PrefsStore>("");
        g_deferredFile = file.string();
    };
    if (firstLaunch && BUILD_NEW_STORE_ASIDE) {
        try {
            CreateAside(file);
        } catch (const PrefsNoRoom& e) {
            startInMemory(e);
            return;
        }
    }
    try {
        g_store = std::make_unique<PrefsStore>(file.string());
    } catch (const PrefsNoRoom& e) {
        if (!firstLaunch || BUILD_NEW_STORE_ASIDE) throw;
        startInMemory(e);
        return;
    } catch (const PrefsDamaged& e) {
        g_store = Recover(file, std::string("is damaged (") + e.what() + ")");
        return;
    }
    if (g_store->Exclusive())
        Log::Warning("PlayerPrefs: {}: the disk is full; opened for this process alone (others cannot read it until the game closes), "
                     "values are written when there is room", file.string());
    if (!g_store->Entries().empty()) return;
    // The game only ever adds keys, so an empty store beside a backup with values lost them.
    const BackupProbe backup = ProbeBackup(file);
    if (backup.values > 0) {
        g_store.reset();
        g_store = Recover(file, "opened empty while its backup holds values");
    } else if (!backup.unusable.empty()) {
        // Nothing to restore from; set the bad backup aside before the next backup replaces it.
        const std::string aside = SetAside(file.string() + PlayerPrefs::BACKUP_SUFFIX);
        Log::Error("PlayerPrefs: {} opened empty and its backup is unusable ({}); set the backup aside as {}; starting with an empty store",
                   file.string(), backup.unusable, aside);
    }
}
}  // namespace

void PlayerPrefs::OpenAhead(const std::string& dataDir) {
    Close();
    if (WorkerThreads(2) < 2) return;   // the next Open opens it
    g_aheadDir = dataDir;
    g_ahead = std::async(std::launch::async, [dataDir] { OpenFolder(dataDir); });
}

void PlayerPrefs::Open(const std::string& dataDir) {
    if (g_ahead.valid()) {
        if (g_aheadDir == dataDir) {
            FinishAhead();   // what opening it threw is this Open's failure
            return;
        }
        try {
            FinishAhead();
        } catch (const std::exception&) {}   // another folder's store: it is not wanted either way
    }
    OpenFolder(dataDir);
}

bool PlayerPrefs::Backup() {
    WaitAhead();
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
    WaitAhead();
    if (g_hasBackedUp && std::chrono::duration<double>(std::chrono::steady_clock::now() - g_lastBackup).count() < minSeconds) return false;
    return Backup();
}

void PlayerPrefs::OpenInMemory() {
    Close();
    g_store = std::make_unique<PrefsStore>("");
}

void PlayerPrefs::Close() {
    try {
        FinishAhead();
    } catch (const std::exception&) {}   // a store that did not open has nothing to close
    CloseStore();
}
bool PlayerPrefs::IsOpen() {
    FinishAhead();
    return g_store != nullptr;
}
std::string PlayerPrefs::Path() {
    FinishAhead();
    return g_store ? g_store->File() : std::string();
}

namespace {
const PlayerPrefs::Value* Find(const std::string& key) {
    PrefsStore& store = Store();
    auto it = g_unsaved.find(key);
    return it != g_unsaved.end() ? &it->second : store.Find(key);
}

// Every committed write and backup is flushed where files need it (the browser's IndexedDB).
// The values waiting since a refused write go in the same transaction, before the new ones.
void Commit(const std::vector<std::pair<std::string, PlayerPrefs::Value>>& values) {
    Store();
    std::vector<std::pair<std::string, PlayerPrefs::Value>> batch(g_unsaved.begin(), g_unsaved.end());
    batch.insert(batch.end(), values.begin(), values.end());
    try {
        if (!CreateDeferred()) throw PrefsWriteFailed("PlayerPrefs: " + g_deferredFile + ": no room to create the store", true);
        g_store->WriteAll(batch);
    } catch (const PrefsWriteFailed& e) {
        const bool first = g_unsaved.empty();   // one warning per spell of refusals, not per write
        for (const auto& [key, value] : values) g_unsaved.insert_or_assign(key, value);
        if (first) Log::Warning("{}; the values are kept in memory and written at the next chance", e.what());
        else Log::Debug("{}; {} values wait", e.what(), g_unsaved.size());
        if (g_onWriteFailure) g_onWriteFailure(e.what(), e.diskFull);
        return;
    }
    if (!g_unsaved.empty()) Log::Info("PlayerPrefs: {} values that had waited are written", g_unsaved.size());
    g_unsaved.clear();
    if (!g_store->File().empty()) FlushPersistentStorage();
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Commit({{key, value}}); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Commit({{key, value}}); }

void PlayerPrefs::SetMany(const std::vector<std::pair<std::string, Value>>& values) { Commit(values); }

size_t PlayerPrefs::UnsavedCount() {
    WaitAhead();
    return g_unsaved.size();
}

bool PlayerPrefs::RetryUnsaved() {
    WaitAhead();
    if (g_unsaved.empty()) return true;
    Store();
    try {
        if (!CreateDeferred()) return false;
        g_store->WriteAll({g_unsaved.begin(), g_unsaved.end()});
    } catch (const PrefsWriteFailed&) {
        return false;   // still no room: logged when the write was refused
    }
    Log::Info("PlayerPrefs: {} values that had waited are written", g_unsaved.size());
    g_unsaved.clear();
    if (!g_store->File().empty()) FlushPersistentStorage();
    return true;
}

void PlayerPrefs::RetryUnsavedIfDue(double now, double intervalSeconds) {
    WaitAhead();
    if (g_unsaved.empty() || !g_store || now - g_lastRetry < intervalSeconds) return;
    g_lastRetry = now;
    RetryUnsaved();
}

void PlayerPrefs::SetWriteFailureListener(WriteFailureListener listener) {
    WaitAhead();
    g_onWriteFailure = std::move(listener);
}

bool PlayerPrefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

std::optional<PlayerPrefs::Value> PlayerPrefs::Get(const std::string& key) {
    const Value* v = Find(key);
    return v ? std::optional<Value>(*v) : std::nullopt;
}

std::vector<std::pair<std::string, PlayerPrefs::Value>> PlayerPrefs::All() {
    std::map<std::string, Value> all = Store().Entries();
    for (const auto& [key, value] : g_unsaved) all.insert_or_assign(key, value);
    return {all.begin(), all.end()};
}

}  // namespace engine

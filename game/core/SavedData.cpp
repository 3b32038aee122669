/*
 * Reads and writes typed values in PlayerPrefs by way of a SavedEntry, which carries both the
 * concrete key and the row declaring it. The typed calls pass through Typed, so a mismatch between
 * row and call throws instead of misreading the store. Ranged integers take a further step that
 * repairs bad stored values on reading and leaves the store as it is. The calls at the end hand
 * over to PlayerPrefs unchanged.
 */
#include "core/SavedData.h"

#include <map>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "core/SavedKeys.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
// Returns the row so that readers can take its default in the same expression; writers call it for
// the check alone.
const SavedKey& Typed(const SavedEntry& key, SavedType type) {
    const SavedKey& row = key.Row();
    if (row.type != type) {
        // TypeName takes a row, so a copy with the requested type is made to get that type's name
        // for the message.
        SavedKey wanted = row;
        wanted.type = type;
        throw std::logic_error(fmt::format("saved key \"{}\" is declared {}, read or written as {}", key.Key(), SavedKeys::TypeName(row),
                                           SavedKeys::TypeName(wanted)));
    }
    return row;
}

// The last bad value warned about per key, so a value read every frame is warned about once.
void WarnOnce(const std::string& key, const std::string& shown, const std::string& message) {
    static std::map<std::string, std::string, std::less<>> warned;
    auto it = warned.find(key);
    // Only the last bad value is remembered per key: the same value stays quiet, a different one
    // warns again, and so does the first one if it comes back later.
    if (it != warned.end() && it->second == shown) return;
    warned.insert_or_assign(key, shown);
    engine::Log::Warning("{}", message);
}

// A value outside the range would break the readers: level 0 names no map, a huge level
// overflows the progress bar's sums, a negative balance buys nothing.
int ReadRanged(const std::string& key, const SavedRange& range, int defaultValue) {
    const auto stored = PlayerPrefs::Get(key);
    if (!stored) return defaultValue;
    if (const auto* text = std::get_if<std::string>(&*stored)) {
        // The "text:" prefix keeps a stored text "0" apart from a stored integer 0, so each gets
        // its own warning.
        WarnOnce(key, "text:" + *text,
                 fmt::format("UserData: saved {} is a text (\"{:.40}\"), not a whole number within {}..{}; using {}", key, *text, range.lo,
                             range.hi, defaultValue));
        return defaultValue;
    }
    // Relies on the store holding only integers and strings; the string case has returned above.
    const int value = std::get<int>(*stored);
    if (value >= range.lo && value <= range.hi) return value;
    // The nearest end: with a range of 1..100, a stored 0 reads as 1 and 250 as 100.
    const int clamped = value < range.lo ? range.lo : range.hi;
    WarnOnce(key, std::to_string(value), fmt::format("UserData: saved {} = {} is outside {}..{}; using {}", key, value, range.lo, range.hi, clamped));
    return clamped;
}
}  // namespace

int SavedData::GetInt(const SavedEntry& key) {
    const SavedKey& row = Typed(key, SavedType::INT);
    // A row without a range has nothing to clamp and reads straight from the store.
    return row.range ? ReadRanged(key.Key(), *row.range, row.defaultValue) : PlayerPrefs::GetInt(key.Key(), row.defaultValue);
}

void SavedData::SetInt(const SavedEntry& key, int value) {
    Typed(key, SavedType::INT);
    PlayerPrefs::SetInt(key.Key(), value);
}

void SavedData::SetInts(std::initializer_list<std::pair<SavedEntry, int>> values) {
    std::vector<std::pair<std::string, PlayerPrefs::Value>> pairs;
    for (const auto& [key, value] : values) {
        // The types are all checked before SetMany runs, so one wrong key throws with nothing
        // written.
        Typed(key, SavedType::INT);
        pairs.emplace_back(key.Key(), value);
    }
    PlayerPrefs::SetMany(pairs);
}

// Only 1 is true; a stored 2 reads as false, not as the default.
bool SavedData::GetBool(const SavedEntry& key) { return PlayerPrefs::GetInt(key.Key(), Typed(key, SavedType::BOOL).defaultValue) == 1; }

void SavedData::SetBool(const SavedEntry& key, bool on) {
    Typed(key, SavedType::BOOL);
    PlayerPrefs::SetInt(key.Key(), on ? 1 : 0);
}

bool SavedData::IsSet(const SavedEntry& flag) {
    Typed(flag, SavedType::FLAG);
    // The default is a fixed 0 and not the row's, so a flag never written is unset.
    return PlayerPrefs::GetInt(flag.Key(), 0) == 1;
}

void SavedData::Set(const SavedEntry& flag) {
    Typed(flag, SavedType::FLAG);
    PlayerPrefs::SetInt(flag.Key(), 1);
}

std::string SavedData::GetText(const SavedEntry& key) { return PlayerPrefs::GetString(key.Key(), Typed(key, SavedType::TEXT).defaultText); }

void SavedData::SetText(const SavedEntry& key, const std::string& value) {
    Typed(key, SavedType::TEXT);
    PlayerPrefs::SetString(key.Key(), value);
}

// The one keyed call without a type check, so it takes an entry of any type.
bool SavedData::Has(const SavedEntry& key) { return PlayerPrefs::HasKey(key.Key()); }

const char* SavedData::FileName() { return PlayerPrefs::FILE_NAME; }
bool SavedData::IsOpen() { return PlayerPrefs::IsOpen(); }
void SavedData::Open(const std::string& dataDir) { PlayerPrefs::Open(dataDir); }
void SavedData::Close() { PlayerPrefs::Close(); }
void SavedData::BackupIfDue() { PlayerPrefs::BackupIfDue(); }
size_t SavedData::UnsavedCount() { return PlayerPrefs::UnsavedCount(); }
void SavedData::SetWriteFailureListener(WriteFailureListener listener) { PlayerPrefs::SetWriteFailureListener(std::move(listener)); }

// The game's door to the key-value store: every read and write of saved data in game/ names a
// row of core/SavedKeys.h and goes through here, with the row's type, default and range. Apart
// from this file only the `wildlane prefs` command (any key) and the copy of remote values
// (services/) use engine::PlayerPrefs.
//
// Reads give the row's default for a missing key or a value of the other kind. A ranged integer
// outside its range reads as the nearest end, and a text where it belongs as the default, each
// with one warning per key and stored value. Writes store the value as given (no range check:
// the writers own their values) and are kept at once. Every call throws std::logic_error when
// the entry's row is of another type than the call's (GetInt of a flag) or no store is open.
#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/SavedKey.h"

struct SavedData {
    SavedData() = delete;

    static int GetInt(const SavedEntry& key);
    static void SetInt(const SavedEntry& key, int value);
    // Several integers in one transaction: after a kill the store holds all of them or none.
    static void SetInts(std::initializer_list<std::pair<SavedEntry, int>> values);
    static bool GetBool(const SavedEntry& key);
    static void SetBool(const SavedEntry& key, bool on);
    static bool IsSet(const SavedEntry& flag);
    static void Set(const SavedEntry& flag);   // writes 1
    static std::string GetText(const SavedEntry& key);
    static void SetText(const SavedEntry& key, const std::string& value);
    // Whether the key was ever written (of any kind).
    static bool Has(const SavedEntry& key);

    // The store itself (engine/storage/PlayerPrefs.h says how it behaves).
    static const char* FileName();                  // "prefs.sqlite3" in the data directory
    static bool IsOpen();
    static void Open(const std::string& dataDir);   // a player's store, e.g. for `sim --data-dir`
    static void Close();
    static void BackupIfDue();                      // a snapshot at most once a minute
    static size_t UnsavedCount();                   // values the disk refused, waiting in memory
    using WriteFailureListener = std::function<void(const std::string& why, bool diskFull)>;
    static void SetWriteFailureListener(WriteFailureListener listener);
};

// One row of the table of saved keys (core/SavedKeys.h): a key of the key-value store, or a
// pattern of keys made per item, with its type, default, range and meaning. A row says how its
// value is read; SavedData reads and writes it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/Configs.h"

// How a saved value is kept. The store holds 32-bit integers and strings only.
enum class SavedType {
    INT,    // an integer
    BOOL,   // an integer written 1 or 0, read true exactly when it is 1
    FLAG,   // an integer that counts as set exactly when it is 1; set by writing 1, never cleared
    TEXT,   // a string
};

// The integers a ranged key may hold: reads clamp into it, `wildlane prefs --set` refuses beyond it.
struct SavedRange {
    int lo;
    int hi;
};

class SavedEntry;

struct SavedKey {
    // The store's key ("CurrentLevel"), or a pattern with one placeholder for the item:
    // {ANIMAL} an ANIMAL_TYPE by its enumerator name (Level_HORSE), {N} a level number and {k} a
    // spirit animal's Index, both in decimal (completed_level_7, PetUsed_2).
    const char* name;
    SavedType type;
    int defaultValue = 0;                          // INT; BOOL: 1 for true, 0 for false; FLAG: 0
    const char* defaultText = "";                  // TEXT
    std::optional<SavedRange> range = std::nullopt;   // INT only
    const char* meaning = "";

    bool IsPattern() const { return !Placeholder().empty(); }
    // "{ANIMAL}", "{N}", "{k}", or "" for a single key.
    std::string_view Placeholder() const;
    // The pattern's key for one item: ZOO_LEVEL.At(HORSE) is "Level_HORSE". Throws
    // std::logic_error for a single key or a pattern of the other kind of item.
    SavedEntry At(Configs::ANIMAL_TYPE animal) const;
    SavedEntry At(int number) const;
    // Whether `key` is this row's key, or one of its pattern's (Level_HORSE for Level_{ANIMAL};
    // never Level_1).
    bool Matches(std::string_view key) const;
};

// One concrete key of the store and the row that declares it. A single key's row converts to
// its entry; a pattern's key comes from SavedKey::At or SavedKeys::Entry.
class SavedEntry {
public:
    // Throws std::logic_error when `row` is a pattern (it names no key by itself) or is not a
    // row of SavedKeys::ALL (an undeclared key would escape the table and its documentation).
    SavedEntry(const SavedKey& row);   // NOLINT(google-explicit-constructor): a key reads as its entry
    const SavedKey& Row() const { return *_row; }
    const std::string& Key() const { return _key; }

private:
    friend struct SavedKey;
    friend struct SavedKeys;
    SavedEntry(const SavedKey& row, std::string key);
    const SavedKey* _row;
    std::string _key;
};

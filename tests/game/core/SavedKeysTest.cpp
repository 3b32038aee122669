// The table of saved keys: the docs list exactly its rows, patterns name one key per item and
// nothing else, every row reads its default from a fresh store and writes the stored form
// saved data relies on, and misuse (an undeclared key, a read of the wrong type) fails loudly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/SavedData.h"
#include "core/SavedKeys.h"
#include "core/UserData.h"
#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/SDKManager.h"

namespace {

// The path climbs two folders up from the fixtures folder the build defines. The docs table and
// the scan of game/ below both depend on that depth.
std::string SourceRoot() { return std::string(WILDLANE_FIXTURES) + "/../.."; }

// The cells stay as the text written in the docs and are compared with the strings SavedKeys
// prints, so even a different spelling of the same range is a mismatch.
struct DocRow {
    std::string type, defaultValue, range;
};

// The rows of the "Every saved key" table of docs/saved-data.md, by key.
std::map<std::string, DocRow> DocumentedKeys() {
    // A file that cannot be opened yields no lines and so an empty map, which the caller has to
    // treat as a failure.
    std::ifstream in(SourceRoot() + "/docs/saved-data.md");
    std::map<std::string, DocRow> rows;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        // The flag is set anew at each second-level heading, so the table's section ends at the
        // next one. A "### " heading does not start with "## " and leaves the flag alone.
        if (line.starts_with("## ")) inSection = line == "## Every saved key";
        // Key cells open with a backtick, which keeps the table's header and its line of dashes
        // out.
        if (!inSection || !line.starts_with("| `")) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar makes the key cell 0 instead of an empty text: "| `Coin` | int
        // |" is cut into "`Coin`" and "int". A bar inside a cell would split it in two.
        std::stringstream cut(line.substr(1));
        for (std::string cell; std::getline(cut, cell, '|');) {
            // A cell of nothing but spaces has no first character to find; it becomes an empty
            // text, because substr from npos would throw.
            const size_t b = cell.find_first_not_of(' ');
            const size_t e = cell.find_last_not_of(' ');
            cells.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
        }
        // Cells 0 to 3 are indexed below, so a short row must be left here. The failure is not
        // fatal, and the remaining rows are still read.
        if (cells.size() < 4) {
            ADD_FAILURE() << "docs/saved-data.md: a row of the saved keys' table with fewer than 4 cells: " << line;
            continue;
        }
        const std::string key = cells[0].substr(1, cells[0].size() - 2);   // without the backticks
        // emplace keeps the first row of a key and reports the second, which a plain assignment
        // would silently overwrite.
        if (!rows.emplace(key, DocRow{cells[1], cells[2], cells[3]}).second) ADD_FAILURE() << "docs/saved-data.md lists " << key << " twice";
    }
    return rows;
}

// A row's own key, or its pattern's key for a sample item.
SavedEntry SampleEntry(const SavedKey& row) {
    // The animal placeholder is tested before the general pattern check, since an animal pattern
    // given a number throws. Other patterns get item 7, for example "completed_level_7".
    if (row.Placeholder() == "{ANIMAL}") return row.At(Configs::ANIMAL_TYPE::HORSE);
    if (row.IsPattern()) return row.At(7);
    return row;
}

}  // namespace

// The comparison runs both ways: each declared row looks up its docs row and removes it, and
// whatever is left in the map exists only in the docs.
TEST(SavedKeysTest, TheDocsListEveryKeyWithItsTypeDefaultAndRange) {
    std::map<std::string, DocRow> documented = DocumentedKeys();
    // Stops here, or a missing table would be reported once for every declared key.
    ASSERT_FALSE(documented.empty()) << "docs/saved-data.md has no \"## Every saved key\" table";
    std::set<std::string> names;
    for (const SavedKey* row : SavedKeys::ALL) {
        SCOPED_TRACE(row->name);
        EXPECT_TRUE(names.insert(row->name).second) << "declared twice";
        const auto doc = documented.find(row->name);
        // The message spells out the row to paste into the docs, with the type, default and range
        // as the later comparison expects them.
        if (doc == documented.end()) {
            ADD_FAILURE() << "docs/saved-data.md does not list " << row->name << " (add | `" << row->name << "` | " << SavedKeys::TypeName(*row)
                          << " | " << SavedKeys::DefaultShown(*row) << " | " << SavedKeys::RangeShown(*row) << " | ... |)";
            continue;
        }
        EXPECT_EQ(doc->second.type, SavedKeys::TypeName(*row));
        EXPECT_EQ(doc->second.defaultValue, SavedKeys::DefaultShown(*row));
        EXPECT_EQ(doc->second.range, SavedKeys::RangeShown(*row));
        documented.erase(doc);
    }
    for (const auto& [key, row] : documented) ADD_FAILURE() << "docs/saved-data.md lists " << key << ", which core/SavedKeys.h does not declare";
}

TEST(SavedKeysTest, APatternNamesOneKeyPerItemAndNothingElse) {
    EXPECT_EQ(SavedKeys::ZOO_LEVEL.At(Configs::ANIMAL_TYPE::HORSE).Key(), "Level_HORSE");
    EXPECT_EQ(SavedKeys::COMPLETED_LEVEL.At(7).Key(), "completed_level_7");
    EXPECT_EQ(SavedKeys::PET_USED.At(2).Key(), "PetUsed_2");
    EXPECT_EQ(SavedEntry(SavedKeys::CURRENT_LEVEL).Key(), "CurrentLevel");

    struct Row {
        const char* key;
        const SavedKey* declaredBy;   // null: no row declares it
    };
    // The expected values are addresses, so Find must return the table's own row and not an equal
    // copy. A pattern's row stands for all its items, while the entry built from it carries the
    // full key.
    const Row rows[] = {
        {"CurrentLevel", &SavedKeys::CURRENT_LEVEL},
        {"Level_HORSE", &SavedKeys::ZOO_LEVEL},
        {"Invested_CAMEL", &SavedKeys::INVESTED},
        {"IsVisited_MONKEY", &SavedKeys::IS_VISITED},
        {"completed_level_20", &SavedKeys::COMPLETED_LEVEL},
        {"Stuck_level_3", &SavedKeys::STUCK_LEVEL},
        {"IsShowNewPet_4", &SavedKeys::IS_SHOW_NEW_PET},
        {"First_boost", &SavedKeys::FIRST_BOOST},
        {"Level_1", nullptr},          // an animal by its number is never a key
        {"Level_horse", nullptr},
        {"Level_", nullptr},
        {"completed_level_", nullptr},
        {"completed_level_x", nullptr},
        {"CurrentLevel2", nullptr},
        {"currentlevel", nullptr},
        {"Level_{ANIMAL}", nullptr},   // the pattern itself names no key
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(SavedKeys::Find(row.key), row.declaredBy);
        // Find and Entry must agree on what is declared: where Find answers null, Entry throws.
        if (row.declaredBy) EXPECT_EQ(SavedKeys::Entry(row.key).Key(), row.key);
        else EXPECT_THROW(SavedKeys::Entry(row.key), std::logic_error);
    }
}

TEST(SavedKeysTest, AFreshStoreReadsEveryRowsDefaultAndWritesKeepTheStoredForm) {
    for (const SavedKey* row : SavedKeys::ALL) {
        SCOPED_TRACE(row->name);
        // A new engine for each row, made inside the loop, so no write of an earlier row can stand
        // in for a default.
        engine::Engine engine;
        const SavedEntry entry = SampleEntry(*row);
        // Every case reads before it writes, as the write would hide the default. The stored form
        // is then read from PlayerPrefs directly, so a matching error in SavedData's reader and
        // writer cannot cancel out.
        switch (row->type) {
            case SavedType::INT: {
                EXPECT_EQ(SavedData::GetInt(entry), row->defaultValue);
                // The upper end of the range is still inside it and must come back unchanged. A
                // row without a range gets a negative number, which must survive as well.
                const int value = row->range ? row->range->hi : -12;
                SavedData::SetInt(entry, value);
                EXPECT_EQ(engine::PlayerPrefs::Get(entry.Key()), engine::PlayerPrefs::Value(value));
                EXPECT_EQ(SavedData::GetInt(entry), value);
                break;
            }
            case SavedType::BOOL:
                EXPECT_EQ(SavedData::GetBool(entry), row->defaultValue == 1);
                // Writes the opposite of the default, so a write that did nothing would show: a
                // default of 1 must leave the number 0 in the store.
                SavedData::SetBool(entry, row->defaultValue != 1);
                EXPECT_EQ(engine::PlayerPrefs::Get(entry.Key()), engine::PlayerPrefs::Value(row->defaultValue == 1 ? 0 : 1));
                break;
            case SavedType::FLAG:
                EXPECT_FALSE(SavedData::IsSet(entry));
                // Goes around SavedData, whose Set takes no value, to put a number other than 1
                // under the flag's key.
                engine::PlayerPrefs::SetInt(entry.Key(), 2);
                EXPECT_FALSE(SavedData::IsSet(entry));   // only 1 counts as set
                SavedData::Set(entry);
                EXPECT_EQ(engine::PlayerPrefs::Get(entry.Key()), engine::PlayerPrefs::Value(1));
                EXPECT_TRUE(SavedData::IsSet(entry));
                break;
            case SavedType::TEXT:
                EXPECT_EQ(SavedData::GetText(entry), row->defaultText);
                SavedData::SetText(entry, "en");
                EXPECT_EQ(engine::PlayerPrefs::Get(entry.Key()), engine::PlayerPrefs::Value(std::string("en")));
                break;
        }
        EXPECT_TRUE(SavedData::Has(entry));
    }
}

TEST(SavedKeysTest, MisuseFailsNamingTheKey) {
    engine::Engine engine;
    // The type fits the Set call below, so being absent from the table is the only reason left to
    // refuse it. Being static lets the lambda use it without a capture.
    static constexpr SavedKey UNLISTED{.name = "NotInTheTable", .type = SavedType::FLAG};
    // The calls are wrapped so that they throw inside the try block and not while the rows are
    // being built.
    struct Row {
        const char* what;
        std::function<void()> call;
        const char* named;   // in the error
    };
    const Row rows[] = {
        {"an int read as a flag", [] { SavedData::IsSet(SavedKeys::COIN); }, "Coin"},
        {"a flag read as an int", [] { SavedData::GetInt(SavedKeys::IS_RATED); }, "IsRated"},
        {"a bool written as text", [] { SavedData::SetText(SavedKeys::IS_MUSIC, "on"); }, "IsMusic"},
        {"a pattern without its item", [] { SavedData::GetInt(SavedKeys::ZOO_LEVEL); }, "Level_{ANIMAL}"},
        {"an animal pattern given a number", [] { SavedKeys::ZOO_LEVEL.At(1); }, "Level_{ANIMAL}"},
        {"a number pattern given an animal", [] { SavedKeys::PET_USED.At(Configs::ANIMAL_TYPE::FISH); }, "PetUsed_{k}"},
        {"a row outside the table", [] { SavedData::Set(UNLISTED); }, "NotInTheTable"},
        {"an undeclared once-only flag", [] { UserData::SetUniqueKey("First_lava"); }, "First_lava"},
        {"an undeclared once-only event", [] { QuillmoorSDK::SDKManager::AddUniqueEvent("First_lava"); }, "First_lava"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // EXPECT_THROW would check only the type; the catch is needed to look for the key's name
        // in the message. An exception that is not a logic_error leaves the loop and fails the
        // test.
        try {
            row.call();
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(row.named), std::string::npos) << e.what();
        }
    }
    // One engine serves all the rows, so a single check at the end covers a write by any of them.
    EXPECT_TRUE(engine::PlayerPrefs::All().empty()) << "a refused call wrote nothing";
}

// Only the table's door, the `prefs` command (any key) and the remote values' copy and reads talk
// to the store; everything else in game/ names a row of core/SavedKeys.h.
TEST(SavedKeysTest, TheStoreIsReachedOnlyThroughTheTable) {
    namespace fs = std::filesystem;
    // Paths are relative to game/ with forward slashes, the form generic_string gives below on
    // every platform.
    const std::set<std::string> allowed{"core/SavedData.cpp", "boot/GameBoot.cpp", "services/FirebaseManager.cpp", "services/QM_Data.cpp"};
    const fs::path game = fs::path(SourceRoot()) / "game";
    ASSERT_TRUE(fs::is_directory(game));
    for (const auto& file : fs::recursive_directory_iterator(game)) {
        if (!file.is_regular_file() || (file.path().extension() != ".cpp" && file.path().extension() != ".h")) continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string relative = fs::relative(file.path(), game).generic_string();
        // The match is on the text of the include line, so the quotes and the path count exactly
        // as written.
        if (text.str().find("#include \"engine/storage/PlayerPrefs.h\"") != std::string::npos && !allowed.contains(relative))
            ADD_FAILURE() << "game/" << relative << " includes the store itself: read and write its keys through core/SavedData.h";
    }
}

// The spirit-animal catalogue: the committed file loads in order with its pictures, a bad file is
// refused whole naming the file, the field and the value, and `check-content` reports each seeded
// fault of assets/pets.json on its own line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "core/Strings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "pets/PetDataSO.h"
#include "boot/ContentCheck.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Checks the spirit-animal table from two sides: the loader that the game reads it through, and
// the content check that lists its faults. Each test gets its own copy of the asset tree; the
// fault tests damage the table in that copy, so the source assets stay untouched. One path points
// the resource root at the copy and reads the logged errors, the other hands the directory
// straight to the checker. Rows of faults call the fixture's set-up again, so that one row's
// damage doesn't reach the next.
struct PetsFile : ::testing::Test {
    engine::Engine engine;
    fs::path dir = fs::temp_directory_path() / ("wildlane_pets_" + std::to_string(::getpid()));
    // Taken before a test moves the resource root to the copy, so a repeated SetUp still copies
    // from the source and not from the directory it has just deleted.
    std::string root = engine::Resources::Root();
    void SetUp() override {
        fs::remove_all(dir);
        fs::copy(root, dir, fs::copy_options::recursive);
    }
    void TearDown() override {
        engine::Resources::Clear();
        fs::remove_all(dir);
    }
    void Edit(const std::function<void(json&)>& change) {
        std::ifstream in(dir / PetDataSO::FILE);
        json d = json::parse(in);
        change(d);
        // The temporary stream closes at the end of this statement, so the edited file is complete
        // before anything loads it.
        std::ofstream(dir / PetDataSO::FILE) << d.dump(1);
    }
};

}  // namespace

TEST_F(PetsFile, TheCatalogueLoadsInOrderWithItsPictures) {
    GameScenes::RegisterAll();
    const auto table = PetDataSO::Get();
    const auto data = table->Data();
    ASSERT_EQ(data.size(), 8u);
    for (size_t i = 0; i < data.size(); ++i) EXPECT_EQ(data[i].Index, static_cast<int>(i) + 1);
    EXPECT_EQ(data[0].Name, "pet.firefly");
    EXPECT_EQ(Strings::Get(data[0].Name), "萤火精灵");
    EXPECT_EQ(data[7].LevelRequired, 56);
    EXPECT_EQ(table->LookPath(4), "Prefabs/PetLooks/Fox");
    // Nine is past the eight rows: the answer is an empty path, not a failure.
    EXPECT_EQ(table->LookPath(9), "");
    for (const PetData& d : data) EXPECT_TRUE(d.Preview) << d.Name;
    EXPECT_TRUE(engine::Resources::HasTemplate("Prefabs/Pets/Pet_8"));
}

TEST_F(PetsFile, ABadRowIsRefusedWholeNamingTheFieldAndValue) {
    struct Row { std::function<void(json&)> change; const char* field; const char* text; };
    // Erasing element 2 moves the row with Index 4 into the third place, where 3 is expected; 61
    // is one above the upper limit.
    const Row rows[] = {
        {[](json& d) { d["_data"].erase(2); }, "_data[2].Index", "Index 4 out of order (expected 3"},
        {[](json& d) { d["_data"][1]["LevelRequired"] = 61; }, "_data[1].LevelRequired", "expected a whole number within 1..60, got 61"},
        {[](json& d) { d["_data"][0]["LevelRequired"] = "two"; }, "_data[0].LevelRequired", "expected a whole number within 1..60, got \"two\""},
        {[](json& d) { d["_data"][5].erase("model"); }, "_data[5].model", "missing"},
    };
    for (const Row& r : rows) {
        SetUp();
        Edit(r.change);
        engine::Resources::Clear();
        engine::Resources::SetRoot(dir.string());
        PetDataSO::RegisterLoader();
        // Capture starts before Get, because the table is loaded, and its errors logged, during
        // that call.
        engine::Log::StartCapture();
        // One bad row empties the whole table, the good rows included.
        EXPECT_TRUE(PetDataSO::Get()->Rows().empty()) << r.field;
        std::string errors;
        for (const auto& e : engine::Log::StopCapture()) errors += e + "\n";
        EXPECT_NE(errors.find(PetDataSO::FILE), std::string::npos) << errors;
        EXPECT_NE(errors.find(r.field), std::string::npos) << errors;
        EXPECT_NE(errors.find(r.text), std::string::npos) << errors;
    }
}

TEST_F(PetsFile, CheckContentReportsEachFaultOfTheCatalogue) {
    struct Row { std::function<void(json&)> change; const char* expected; };
    // Each change must cause exactly one problem. The model rows therefore change the preview too,
    // as a preview that doesn't match its model is a fault of its own.
    const Row rows[] = {
        {[](json& d) { d["_data"][3]["Index"] = 7; }, "pets.json: _data[3].Index: Index 7 out of order (expected 4: indices run 1..n without gaps)"},
        {[](json& d) { d["_data"][2]["LevelRequired"] = 0; }, "pets.json: _data[2].LevelRequired: expected a whole number within 1..60, got 0"},
        {[](json& d) { d["_data"][1]["model"] = "Kraken", d["_data"][1]["preview"] = "PetPreview/Kraken"; }, "pets.json: _data[1].model: expected a companion look (Firefly, Butterfly"},
        {[](json& d) { d["_data"][6]["model"] = "Fox", d["_data"][6]["preview"] = "PetPreview/Fox"; }, "pets.json: _data[6].model: \"Fox\" is already the look of an earlier spirit animal"},
        {[](json& d) { d["_data"][0]["preview"] = "PetPreview/Owl"; }, "pets.json: _data[0].preview: expected \"PetPreview/Firefly\", got \"PetPreview/Owl\""},
        {[](json& d) { d["_data"][4]["Name"] = ""; }, "pets.json: _data[4].Name: expected a text key of assets/strings"},
    };
    for (const Row& r : rows) {
        SetUp();
        Edit(r.change);
        const auto problems = ContentCheck(dir.string()).Run();
        // Stops the test unless there is exactly one problem, which also keeps problems[0] below
        // within bounds.
        ASSERT_EQ(problems.size(), 1u) << r.expected << (problems.empty() ? "" : "\n" + problems[0]);
        EXPECT_NE(problems[0].find(r.expected), std::string::npos) << problems[0];
    }
}

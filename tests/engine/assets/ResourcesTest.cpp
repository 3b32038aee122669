// Resources through the real engine: templates built in a build scope, data assets loaded from
// files under a temporary root, cached, added in code, and the one clear error per bad asset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Records what the builders and Tuned's callbacks do, in order. It outlives each test, so SetUp
// clears it.
std::vector<std::string> g_calls;

// Stands for a designer-filled component: Awake must already see the builder's values.
struct Tuned : Component {
    float speed = 0;           // set by the builder
    void Awake() override { g_calls.push_back("Awake speed=" + std::to_string(static_cast<int>(speed))); }
    void OnEnable() override { g_calls.push_back("OnEnable"); }
};

struct BotData {
    std::vector<std::string> names;
};

// A missing or mistyped field throws out of this function. Resources::Load turns that into one
// logged error and a null result.
BotData ReadBotData(const std::string&, JsonReader& reader) {
    BotData data;
    for (const JsonReader& name : reader.Array("names")) data.names.push_back(name.AsString());
    return data;
}

// Resources keeps its templates, loaders, cache and root in static state, so the fixture clears it
// before and after each test. Every test works on its own temporary folder.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        Resources::Clear();
        std::string pattern = (fs::temp_directory_path() / "wildlane-assets-XXXXXX").string();
        // mkdtemp writes the generated name over the X characters, so it needs a writable buffer.
        // A failure here is fatal and the test body does not run.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Root() is built from this member, so it has to be set before the folders below are
        // created.
        _tmp = pattern;
        // An ofstream does not create folders, so Write depends on these two being there.
        fs::create_directories(Root() / "botdata");
        fs::create_directories(Root() / "levels");
        Resources::SetRoot(Root().string());
        // Capture runs for the whole test, so Errors() can read the messages at any point without
        // stopping it.
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        Resources::Clear();
        fs::remove_all(_tmp);
    }
    // The folder is called "assets" because error messages show file paths starting with that
    // name.
    fs::path Root() const { return _tmp / "assets"; }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it.
    void Write(const std::string& file, const std::string& text) { std::ofstream(Root() / file) << text; }
    std::vector<std::string> Errors() const { return Log::Captured(); }

    Engine engine;
    fs::path _tmp;
};

}  // namespace

TEST_F(ResourcesTest, InstantiateWakesTheTemplateOnlyAfterItsBuilderSetTheFields) {
    Resources::RegisterTemplate("Prefabs/Models/Horse", [](Transform* parent) {
        auto* go = GameObject::Create("Horse", parent);
        go->AddComponent<Tuned>()->speed = 12;
        g_calls.push_back("built Horse");
        return go;
    });
    Resources::RegisterTemplate("Prefabs/Popups/EndView", [](Transform* parent) {
        auto* go = GameObject::Create("EndView", parent);
        auto* tuned = go->AddComponent<Tuned>();
        // Runs while the outer template is still being built, so the horse must not wake when its
        // own builder returns.
        Resources::Instantiate("Prefabs/Models/Horse", go->transform());   // a template inside a template
        // Set after the nested template is finished, which proves that the outer object is still
        // asleep at this point.
        tuned->speed = 3;
        g_calls.push_back("built EndView");
        return go;
    });
    auto* canvas = GameObject::Create("Canvas");

    GameObject* view = Resources::Instantiate("Prefabs/Popups/EndView", canvas->transform());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform()->Parent(), canvas->transform());
    ASSERT_NE(view->transform()->Find("Horse"), nullptr);
    // Both builders finish first, the inner one before the outer. Waking then goes from parent to
    // child, each object getting Awake and OnEnable before the next one starts.
    const std::vector<std::string> expected = {"built Horse", "built EndView", "Awake speed=3", "OnEnable",
                                               "Awake speed=12", "OnEnable"};
    EXPECT_EQ(g_calls, expected);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ResourcesTest, PrefixTemplatesGetThePathAndMissingTemplatesLogOneError) {
    std::string builtFor;
    // The builder receives the full path, not just the part after the prefix, so one builder can
    // serve every level.
    Resources::RegisterTemplatePrefix("Prefabs/Levels/", [&](const std::string& path, Transform* parent) {
        builtFor = path;
        return GameObject::Create("Level", parent);
    });
    EXPECT_TRUE(Resources::HasTemplate("Prefabs/Levels/Level07"));
    EXPECT_NE(Resources::Instantiate("Prefabs/Levels/Level07"), nullptr);
    EXPECT_EQ(builtFor, "Prefabs/Levels/Level07");

    EXPECT_FALSE(Resources::HasTemplate("Prefabs/Popups/Foo"));
    EXPECT_EQ(Resources::Instantiate("Prefabs/Popups/Foo"), nullptr);
    // Exactly one message also shows that HasTemplate, asked about the same path just before, logs
    // nothing.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Resources: no template \"Prefabs/Popups/Foo\""});
}

TEST_F(ResourcesTest, AFailedBuildLeavesNothingAwakeOrAlive) {
    Resources::RegisterTemplate("Prefabs/Pets/Pet_1", [](Transform* parent) -> GameObject* {
        auto* go = GameObject::Create("Pet_1", parent);
        go->AddComponent<Tuned>();
        JsonReader::Parse(R"({"speed": "fast"})").Float("speed");   // throws
        return go;
    });
    // The builder's exception does not reach the caller. Instantiate returns null and logs the
    // error with the template path in front.
    EXPECT_EQ(Resources::Instantiate("Prefabs/Pets/Pet_1"), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], R"(Prefabs/Pets/Pet_1: speed: expected a number, got "fast")");
    // Gives a leftover object the chance to wake, so the empty call list below means something.
    engine.Frame();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(engine.FindGameObject("Pet_1"), nullptr);
}

TEST_F(ResourcesTest, LoaderReadsTheFileOnceAndCachesThePath) {
    int loads = 0;
    // The braces in the file pattern stand for the part of the asset path after the prefix:
    // "BotData/CHN" becomes "botdata/CHN.json".
    Resources::RegisterLoader<BotData>("BotData/", "botdata/{}.json", [&](const std::string& path, JsonReader& r) {
        ++loads;
        return ReadBotData(path, r);
    });
    Write("botdata/CHN.json", R"({"names": ["小明", "阿强"]})");
    EXPECT_EQ(Resources::FileFor<BotData>("BotData/CHN"), "botdata/CHN.json");

    auto first = Resources::Load<BotData>("BotData/CHN");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->names, (std::vector<std::string>{"小明", "阿强"}));
    // Compares pointers: the second load hands back the same shared object, and the loader has run
    // once.
    EXPECT_EQ(Resources::Load<BotData>("BotData/CHN"), first);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ResourcesTest, ABadAssetLoadsAsNothingWithOneErrorNamingPathFileAndField) {
    Resources::RegisterLoader<BotData>("BotData/", "botdata/{}.json", ReadBotData);
    Resources::RegisterLoader<std::vector<int>>("Prefabs/Levels/", "levels/{}.json", [](const std::string&, JsonReader& r) {
        std::vector<int> kinds;
        for (const JsonReader& s : r.Array("segments")) kinds.push_back(s.EnumIndex("kind", {"LAND", "WATER", "SNOW"}));
        return kinds;
    });
    // The text is 16 characters long and ends inside the array, so the parser reports column 17,
    // just past the end.
    Write("botdata/BAD.json", R"({"names": ["a", )");
    Write("botdata/TYP.json", R"({"names": ["a", 7]})");
    Write("botdata/NON.json", R"({"people": []})");
    Write("levels/Level07.json", R"({"segments": [{"kind": "LAND"}, {"kind": "LAVA"}]})");

    struct Row {
        const char* path;
        // Load is a template, so the type cannot be a value in the table. This flag picks between
        // the two registered types.
        bool level;
        const char* message;   // exact, or the start of it for parser messages
    };
    // The rows cover a missing file, malformed text, a wrong element type, a missing field, paths
    // refused for their form, a prefix without a loader and an unknown enumeration name. Errors
    // from a file name the asset path, then the file, then the field.
    const Row rows[] = {
        {"BotData/USA", false, "BotData/USA (assets/botdata/USA.json): file not found"},
        {"BotData/BAD", false, "BotData/BAD (assets/botdata/BAD.json): malformed JSON: line 1, column 17"},
        {"BotData/TYP", false, "BotData/TYP (assets/botdata/TYP.json): names[1]: expected a string, got 7"},
        {"BotData/NON", false, "BotData/NON (assets/botdata/NON.json): names: missing (expected an array)"},
        {"BotData/../../secret", false, "Resources: invalid asset path \"BotData/../../secret\""},
        {"BotData/", false, "Resources: invalid asset path \"BotData/\""},
        {"Bots/CHN", false, "Resources: no asset \"Bots/CHN\""},
        {"Prefabs/Levels/Level07", true,
         "Prefabs/Levels/Level07 (assets/levels/Level07.json): segments[1].kind: unknown kind \"LAVA\" "
         "(expected LAND, WATER, SNOW)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const auto load = [&] {
            return row.level ? Resources::Load<std::vector<int>>(row.path) != nullptr
                             : Resources::Load<BotData>(row.path) != nullptr;
        };
        // Starting capture again empties the list, so each row counts its own errors only.
        Log::StartCapture();
        EXPECT_FALSE(load());
        // Fatal on a wrong count, because the next check reads the first entry.
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_TRUE(Errors()[0].starts_with(row.message)) << Errors()[0];
        EXPECT_FALSE(load());   // asking again does not repeat the error
        EXPECT_EQ(Errors().size(), 1u);
    }
}

TEST_F(ResourcesTest, AssetsAddedInCodeLoadByTypeAndPath) {
    auto skin = std::make_shared<Material>("Lit");
    skin->SetFloat("_Percent", 0.5f);
    Resources::Add("Materials/M_Horse2", skin);
    auto loaded = Resources::Load<Material>("Materials/M_Horse2");
    // The same object comes back, not a copy, so a change made through one pointer is seen through
    // the other.
    EXPECT_EQ(loaded.get(), skin.get());

    Resources::SetRoot((_tmp / "elsewhere").string());   // a new root keeps what code added
    EXPECT_EQ(Resources::Load<Material>("Materials/M_Horse2").get(), skin.get());

    auto replacement = std::make_shared<Material>("Unlit");
    // Adding under a path already in use replaces the asset for later loads.
    Resources::Add("Materials/M_Horse2", replacement);
    EXPECT_EQ(Resources::Load<Material>("Materials/M_Horse2").get(), replacement.get());
    EXPECT_TRUE(Errors().empty());

    // Assets are looked up by type as well as path. The material does not satisfy a request for a
    // texture, and the error names the type asked for.
    EXPECT_EQ(Resources::Load<Texture>("Materials/M_Horse2"), nullptr);   // same path, other type
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Errors()[0].starts_with("Resources: no asset \"Materials/M_Horse2\" of type engine::Texture")) << Errors()[0];
}

TEST_F(ResourcesTest, TheRootComesFromSetRootThenTheEnvironmentThenTheSourceTree) {
    // SetUp has called SetRoot, which takes priority over the other two sources.
    EXPECT_EQ(Resources::Root(), Root().string());
    // Clear also drops the root that was set, so the next call to Root has to look further.
    Resources::Clear();
    setenv("WILDLANE_ASSETS", "/opt/wildlane/assets", 1);
    EXPECT_EQ(Resources::Root(), "/opt/wildlane/assets");
    // The environment belongs to the whole process, so the variable is removed before the last
    // case and before other tests run.
    unsetenv("WILDLANE_ASSETS");
    Resources::Clear();
    // From build/<preset>/tests the lookup climbs to the source tree.
    EXPECT_EQ(fs::path(Resources::Root()).lexically_normal(), (fs::path(WILDLANE_SOURCE_DIR) / "assets").lexically_normal());
}

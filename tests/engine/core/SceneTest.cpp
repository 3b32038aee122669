// Scenes by build index: asynchronous single-mode loads over frames and objects kept across loads.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
// Two registered scenes each create one Marker whose value equals the scene's build index, so
// finding a Marker tells which scene is loaded. The test loads scene 0 directly, then scene 1
// asynchronously, and checks the state after each frame.
struct Marker : Component {
    int value = 0;
};
}  // namespace

TEST(SceneTest, AsyncLoadReplacesTheSceneOnALaterFrameAndKeepsPersistentObjects) {
    Engine engine;
    engine.Scenes().Register(0, "Load", [](Scene&) { GameObject::Create("loadThing")->AddComponent<Marker>()->value = 0; });
    engine.Scenes().Register(1, "Main", [](Scene&) { GameObject::Create("mainThing")->AddComponent<Marker>()->value = 1; });
    engine.Scenes().LoadScene(0);
    auto* keeper = GameObject::Create("keeper");
    // Without this call the keeper, created while scene 0 is active, would go away with it.
    DontDestroyOnLoad(keeper);
    // A Ref tests false once its object is destroyed, where a raw pointer would dangle.
    Ref<Marker> loadMarker(engine.FindObjectOfType<Marker>());
    ASSERT_TRUE(loadMarker);

    auto op = engine.Scenes().LoadSceneAsync(1);
    EXPECT_FALSE(op->isDone);
    engine.Frame();
    EXPECT_FALSE(op->isDone);   // a load always spans frames
    EXPECT_TRUE(loadMarker);
    engine.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(loadMarker);
    EXPECT_EQ(engine.Scenes().ActiveScene()->BuildIndex(), 1);
    ASSERT_NE(engine.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Marker>()->value, 1);
    EXPECT_EQ(engine.FindGameObject("keeper"), keeper);
}

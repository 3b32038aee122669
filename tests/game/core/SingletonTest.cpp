// Scene-wide managers found on demand. Instance() skips the search while no T exists at all, so it
// must find one as soon as it is created, activated or moved into an active tree.
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Like the managers with their own Awake: nothing but Instance()'s search finds it.
struct ProbeManager : Singleton<ProbeManager> {
    void Awake() override {}
};

}  // namespace

TEST(SingletonTest, AManagerIsFoundOnceItExistsAndIsActive) {
    engine::Engine engine;
    ProbeManager::Reset();
    EXPECT_EQ(ProbeManager::Instance(), nullptr);

    auto* added = engine::GameObject::Create("added")->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), added);
    engine::Destroy(added->gameObject());
    engine.Frame();
    EXPECT_EQ(ProbeManager::Instance(), nullptr);

    // Built inactive: not findable until its object (here: its parent) becomes active.
    auto* parent = engine::GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = engine::GameObject::Create("child", parent->transform());
    auto* inactive = child->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(ProbeManager::Instance(), inactive);
    engine::Destroy(child);
    engine.Frame();

    // Moved from an inactive tree into an active one.
    auto* moved = engine::GameObject::Create("moved", parent->transform());
    parent->SetActive(false);
    auto* found = moved->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    moved->transform()->SetParent(nullptr);
    EXPECT_EQ(ProbeManager::Instance(), found);
}

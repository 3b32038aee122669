// The analytics front before and after the service is ready: queued events are delivered first,
// in order, and once-only events go out once per install even when their first send was queued.
#include <gtest/gtest.h>

#include "../GameTestScene.h"
#include "HeldRemoteConfig.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/FirebaseManager.h"
#include "services/SDKManager.h"

using namespace QuillmoorSDK;

namespace {
std::vector<std::string> AnalyticsNames() {
    std::vector<std::string> out;
    for (auto& e : Services::Analytics().Sent())
        if (e.channel == AnalyticsChannel::Analytics) out.push_back(e.name);
    return out;
}
}  // namespace

TEST(AnalyticsEventsTest, EventsBeforeReadinessAreDeliveredFirstAndUniqueOnesOnce) {
    GameTestScene game(false);
    auto remote = std::make_shared<HeldRemoteConfig>();
    Services::SetRemoteConfig(remote);
    FirebaseManager::Instance();
    game.engine.RunFor(0.5);
    ASSERT_FALSE(FirebaseManager::IsReady);

    SDKManager::AddTrackingEvent("start_level_1");
    SDKManager::AddUniqueEvent("First_boost");
    SDKManager::AddUniqueEvent("First_boost");
    SDKManager::PushAFEvent("completed_level_1");   // attribution does not wait
    EXPECT_TRUE(AnalyticsNames().empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("First_boost", 0), 1);   // the flag is written before the send
    ASSERT_EQ(Services::Analytics().Sent().size(), 1u);

    remote->Release();
    ASSERT_TRUE(FirebaseManager::IsReady);
    SDKManager::AddTrackingEvent("win_level_1");
    SDKManager::AddUniqueEvent("First_boost");
    EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"start_level_1", "First_boost", "win_level_1"}));
}

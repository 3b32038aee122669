// The analytics front: events sent before the service is ready wait and go out first, in order;
// once-only events are sent once; attribution and design events go straight out.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/FirebaseManager.h"
#include "services/SDKManager.h"
#include "services/platform/Services.h"

using namespace QuillmoorSDK;

TEST(AnalyticsQueue, EventsBeforeReadinessAreSentFirstInOrder) {
    engine::Engine engine;
    Services::Reset();
    auto recorder = MakeMemoryAnalyticsService();
    Services::SetAnalytics(recorder);
    engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    SDKManager::AddTrackingEvent("early_1");
    SDKManager::AddUniqueEvent("First_boost");
    SDKManager::AddUniqueEvent("First_boost");   // once per install
    SDKManager::PushAFEvent("completed_level_1");   // attribution is not queued
    EXPECT_FALSE(FirebaseManager::IsReady);
    ASSERT_TRUE(engine.RunUntil([] { return FirebaseManager::IsReady; }, 10));
    SDKManager::AddTrackingEvent("later");
    std::vector<std::string> analytics, attribution;
    for (const RecordedEvent& e : recorder->Sent())
        (e.channel == AnalyticsChannel::Analytics ? analytics : attribution).push_back(e.name);
    EXPECT_EQ(analytics, (std::vector<std::string>{"early_1", "First_boost", "later"}));
    EXPECT_EQ(attribution, std::vector<std::string>{"completed_level_1"});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("First_boost", 0), 1);
    Services::Reset();
}

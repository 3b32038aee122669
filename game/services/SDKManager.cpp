/*
 * Passes event names on to analytics without parameters. Tracking events go through
 * FirebaseManager and are dropped when it is null, while attribution and design events go straight
 * to the analytics service on their own channels. Once-only events are first checked against a
 * saved flag.
 */
#include "services/SDKManager.h"

#include "core/SavedKeys.h"
#include "core/UserData.h"
#include "engine/core/Log.h"
#include "services/FirebaseManager.h"
#include "services/QM_Utils.h"
#include "services/platform/Services.h"

namespace QuillmoorSDK {

void SDKManager::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void SDKManager::Start() {
    QM_Utils::Log("Game analytics initialised");
    QM_Utils::Log("Attribution ad revenue module started");
}

void SDKManager::AddTrackingEvent(const std::string& name) {
    if (FirebaseManager* fm = FirebaseManager::Instance()) fm->LogEvent(name);
}

void SDKManager::AddUniqueEvent(const SavedEntry& flag) {
    if (UserData::CheckUniqueKey(flag)) return;
    // The flag is saved before the event is sent, so a repeat call returns early whatever became
    // of the first send. The flag's key doubles as the event name.
    UserData::SetUniqueKey(flag);
    AddTrackingEvent(flag.Key());
}

void SDKManager::AddUniqueEvent(const std::string& name) { AddUniqueEvent(SavedKeys::Entry(name)); }

void SDKManager::PushAFEvent(const std::string& name) {
    Services::Analytics().Send(AnalyticsChannel::Attribution, name, {});
    engine::Log::Debug("af_sendEvent {}", name);
}

void SDKManager::CheckFirebaseStatus() {
    if (FirebaseManager* fm = FirebaseManager::Instance()) fm->CheckState();
}

void SDKManager::SendDesignEvent(const std::string& name) {
    Services::Analytics().Send(AnalyticsChannel::GameAnalytics, name, {});
}

}  // namespace QuillmoorSDK

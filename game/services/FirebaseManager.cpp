/*
 * Brings remote values into the local store and holds back analytics events until the service is
 * ready. Start loads the declarations, announces the stored values, then checks dependencies;
 * success sets IsReady, replays queued events, starts a fetch and the session timers. The fetch
 * ends in a second fetch and an activation, after which CopyIntoStore checks each declared row and
 * writes the accepted ones to PlayerPrefs. OnCheckRemoteConfig can therefore fire more than once
 * per launch, first with stored values and later with fresh ones.
 */
#include "services/FirebaseManager.h"

#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "engine/assets/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/QM_Data.h"
#include "services/SDKManager.h"
#include "services/QM_Utils.h"
#include "services/platform/Services.h"

namespace QuillmoorSDK {

namespace {

// Truncates toward zero into a 32-bit integer, saturating at the limits (NaN reads 0).
int TruncateToInt(double v) {
    if (std::isnan(v)) return 0;
    // The limits are tested before the cast because converting an out-of-range double to int is
    // undefined in C++. So 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647.
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(v));
}

RemoteValueKind KindOf(DATA_TYPE type) {
    switch (type) {
        case DATA_TYPE::NUMBER: return RemoteValueKind::Number;
        case DATA_TYPE::BOOLEAN: return RemoteValueKind::Boolean;
        case DATA_TYPE::STRING: return RemoteValueKind::Text;
    }
    // Reached only by a type value outside the enum's three names.
    return RemoteValueKind::Other;
}

const char* Expected(DATA_TYPE type) {
    switch (type) {
        case DATA_TYPE::NUMBER: return "a number";
        case DATA_TYPE::BOOLEAN: return "true or false";
        case DATA_TYPE::STRING: return "a text";
    }
    return "?";
}

// The fetched value as the log shows it: short, whatever the server sent.
std::string Shown(const std::string& text) { return text.size() > 80 ? text.substr(0, 77) + "..." : text; }

}  // namespace

void FirebaseManager::Awake() { engine::DontDestroyOnLoad(gameObject()); }

// IsReady is static and outlives the object, so it is lowered here; otherwise LogEvent and the ad
// code would go on treating the service as ready.
void FirebaseManager::OnDestroy() {
    IsReady = false;
    QM_Singleton<FirebaseManager>::OnDestroy();
}

void FirebaseManager::Start() {
    IsReady = false;
    InitRemoteConfigData();
    // Listeners get usable values at once and do not depend on the network; they must expect a
    // second call after CopyIntoStore.
    if (_remoteConfigData) OnCheckRemoteConfig.Invoke();   // stored values (or defaults) first
    CheckFirebaseDependencies();
}

void FirebaseManager::InitRemoteConfigData() {
    // Set before the load, so GetRemoteConfigData does not retry a missing declaration asset on
    // every read.
    _declarationsLoaded = true;
    _remoteConfigData = engine::Resources::Load<QM_RemoteConfig>(QM_RemoteConfig::PATH);
    if (!_remoteConfigData) {
        QM_Utils::Log("Remote Config not set", LogKind::Warning);
        return;
    }
    QM_Utils::Log("Remote Config setup success");
    // The service serves the declared defaults for keys its source does not set.
    std::map<std::string, std::string> defaults;
    // If a name is declared twice, the last row's default wins here, while GetRemoteConfigData
    // returns the first row.
    for (auto& row : _remoteConfigData->Data()) defaults[row.VariableName] = row.DefaultValue;
    Services::RemoteConfig().SetDefaults(defaults);
}

// The result points into the loaded declarations and is not the caller's to free; null means an
// unknown key or no declarations.
const RemoteConfigData* FirebaseManager::GetRemoteConfigData(const std::string& key) {
    if (!_declarationsLoaded) InitRemoteConfigData();   // a read before our first frame
    if (!_remoteConfigData) return nullptr;
    for (auto& row : _remoteConfigData->Data())
        if (row.VariableName == key) return &row;
    return nullptr;
}

void FirebaseManager::CheckFirebaseDependencies() {
    FetchStatus = STATUS::NONE;
    engine::Ref<FirebaseManager> self(this);
    Services::RemoteConfig().CheckAndFixDependencies([self](int status) {
        if (!self) return;
        // On a bad status IsReady stays false, so events keep queueing and nothing is fetched.
        if (status != 0) {
            QM_Utils::Log(fmt::format("Could not resolve all Firebase dependencies: {}", status), LogKind::Warning);
            return;
        }
        self->_appHandle = true;
        // Queued events are replayed before the session timers start and before
        // OnFirebaseInitSuccess tells listeners.
        self->InitFirebase();
        self->LogSession();
        OnFirebaseInitSuccess.Invoke();
    });
}

void FirebaseManager::InitFirebase() {
    // Raised before the replay on the next line; a replayed event that reaches LogEvent while this
    // is still false would go back into the queue.
    IsReady = true;
    StartLoggingEventFirebaseTemp();
    Services::RemoteConfig().SetSessionTimeout(30 * 60);
    FetchDataAsync();
}

void FirebaseManager::FetchDataAsync() {
    QM_Utils::Log("Fetching data...");
    engine::Ref<FirebaseManager> self(this);
    Services::RemoteConfig().Fetch(0, [self] {
        if (self) self->FetchComplete();
    });
}

// Status 0 is a finished fetch, 1 a failed one, 2 one still pending. SUCCESS is set only once
// activation completes, so FetchStatus may still hold its old value when this method returns.
// Whatever the status, control goes on to GetRemoteConfig, so the copy is attempted after a failed
// fetch too.
void FirebaseManager::FetchComplete() {
    auto& service = Services::RemoteConfig();
    const FetchInfo info = service.LastFetch();
    engine::Ref<FirebaseManager> self(this);
    switch (info.status) {
        case 0:
            service.Activate([self, info] {
                if (!self) return;
                self->FetchStatus = STATUS::SUCCESS;
                QM_Utils::Log(fmt::format("Remote data loaded and ready (last fetch time {}).", info.fetchTime));
            });
            break;
        case 1:
            FetchStatus = STATUS::FAIL;
            if (info.failureReason == 1) QM_Utils::Log("Fetch throttled until " + info.throttleEndTime);
            else if (info.failureReason == 2) QM_Utils::Log("Fetch failed for unknown reason");
            break;
        case 2: QM_Utils::Log("Latest Fetch call still pending."); break;
        default: break;
    }
    GetRemoteConfig();
}

// The steps are nested because each depends on the one before: fetched values take effect through
// Activate, and CopyIntoStore must read them only after that.
void FirebaseManager::GetRemoteConfig() {
    QM_Utils::Log("==========> Get Remote Config");
    engine::Ref<FirebaseManager> self(this);
    Services::RemoteConfig().Fetch(0, [self] {
        if (!self) return;
        Services::RemoteConfig().Activate([self] {
            if (self) self->CopyIntoStore();
        });
    });
}

void FirebaseManager::CopyIntoStore() {
    if (!_remoteConfigData) {
        QM_Utils::Log("Remote Config not set", LogKind::Warning);
        return;
    }
    auto& service = Services::RemoteConfig();
    // Each row is judged alone: a refused value skips its own key and the rest are still copied. A
    // key of kind Unset passes the type check and gets what the service serves for it, the
    // declared default.
    for (auto& row : _remoteConfigData->Data()) {
        const std::string& name = row.VariableName;
        // A value of another kind than declared (an object, null, "false" for a boolean) means
        // nothing here: it is refused like a failed fetch of this key, and the stored value stays.
        if (const RemoteValueKind kind = service.Kind(name); kind != RemoteValueKind::Unset && kind != KindOf(row.Type)) {
            QM_Utils::Log(fmt::format("Remote Config value of the wrong type, kept the stored one: variable: {}, expected {}, got {}", name,
                                      Expected(row.Type), Shown(kind == RemoteValueKind::Text ? "\"" + service.GetString(name) + "\"" : service.GetString(name))),
                          LogKind::Warning);
            continue;
        }
        switch (row.Type) {
            case DATA_TYPE::NUMBER: {
                // With a range of 0 to 600, -5 is refused, 900 is stored as 600 and 12.7 as 12.
                // The second half of the condition lets values that are too high through to the
                // clamp further down.
                double v = service.GetDouble(name);
                // Below the lowest meaningful value (a negative duration): refused, the stored value
                // stays. Above the highest: used as the highest (a very long ad interval means
                // "as few ads as allowed", not "the old pacing").
                if (!row.InRange(v) && !(row.Max && v > *row.Max)) {
                    QM_Utils::Log(fmt::format("Remote Config value below its range, kept the stored one: variable: {}, value: {}, range [{}, {}]",
                                              name, v, row.Min.value_or(-INFINITY), row.Max.value_or(INFINITY)),
                                  LogKind::Warning);
                    // Leaves the switch, not the loop, so the next row follows.
                    break;
                }
                if (row.Max && v > *row.Max) {
                    QM_Utils::Log(fmt::format("Remote Config value above its range, used as {}: variable: {}, value: {}", *row.Max, name, v),
                                  LogKind::Warning);
                    v = *row.Max;
                }
                // The store holds whole numbers, so fractions are lost here; the log line reads
                // the value back through QM_Data and so shows what the game will see.
                engine::PlayerPrefs::SetInt(name, TruncateToInt(v));
                QM_Utils::Log(fmt::format("Remote Config fetch success! variable: {}, value: {}, type Number", name, QM_Data::GetIntData(name)), LogKind::Debug);
                break;
            }
            case DATA_TYPE::BOOLEAN:
                // Booleans share the integer slot type with numbers and are read back with
                // GetBoolData.
                engine::PlayerPrefs::SetInt(name, QM_Utils::BoolToInt(service.GetBool(name)));
                QM_Utils::Log(fmt::format("Remote Config fetch success! variable: {}, value: {}, type Boolean", name,
                                          QM_Data::GetBoolData(name) ? "True" : "False"), LogKind::Debug);
                break;
            case DATA_TYPE::STRING:
                engine::PlayerPrefs::SetString(name, service.GetString(name));
                QM_Utils::Log("Remote Config fetch success! variable: " + name + ", value: " + QM_Data::GetStringData(name).value_or("") +
                              ", type String", LogKind::Debug);
                break;
        }
    }
    // Fired once after the loop, so listeners see the whole set updated, never half of it; it
    // fires even if rows were refused.
    OnCheckRemoteConfig.Invoke();
}

// Does nothing unless the last fetch failed. A retry of the fetch leaves FetchStatus at FAIL until
// an activation succeeds.
void FirebaseManager::CheckState() {
    QM_Utils::Log(fmt::format("Firebase ready: {}, fetch status: {}", IsReady, static_cast<int>(FetchStatus)));
    if (IsReady && FetchStatus == STATUS::FAIL) FetchDataAsync();
    else if (!IsReady && FetchStatus == STATUS::FAIL) CheckFirebaseDependencies();
}

}  // namespace QuillmoorSDK

namespace QuillmoorSDK {

// Before readiness only the name is kept, without the time of the event, so a replayed event is
// sent as if it happened at replay.
void FirebaseManager::LogEvent(const std::string& name) {
    if (!IsReady) {
        _listTempEventFirebase.push_back(name);
        return;
    }
    Services::Analytics().Send(AnalyticsChannel::Analytics, name, {});
    QM_Utils::Log("Log event: " + name, LogKind::Debug);
}

void FirebaseManager::StartLoggingEventFirebaseTemp() {
    // The queue is moved out and emptied before the loop, so an event queued during the replay
    // cannot disturb the list being walked.
    auto queued = std::move(_listTempEventFirebase);
    _listTempEventFirebase.clear();
    for (auto& name : queued) SDKManager::AddTrackingEvent(name);
}

void FirebaseManager::LogSession() {
    static const std::pair<double, const char*> marks[] = {{2, "2m"}, {5, "5m"}, {10, "10m"}, {15, "15m"}, {20, "20m"}, {30, "30m"}};
    // Six independent timers, all counted from the finished dependency check and not from each
    // other: session_2m comes after 120 seconds, session_30m after 1800.
    for (auto& [minutes, label] : marks) StartRoutine(DelayForSession(minutes, std::string("session_") + label));
}

// The name is taken by value because the caller's temporary string is gone long before the wait
// ends.
engine::Routine FirebaseManager::DelayForSession(double minutes, std::string name) {
    co_await engine::WaitForSeconds(minutes * 60);   // game time: the time scale applies
    SDKManager::AddTrackingEvent(name);
}

}  // namespace QuillmoorSDK

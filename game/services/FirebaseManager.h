// The remote-configuration half of the analytics/remote-configuration front: launch, dependency
// check, fetch, activation, and the copy of every declared value into the key-value store, which
// is where the game reads remote values (QM_Data). Also carries the readiness flag and the queue
// of analytics events sent before the service was ready.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "services/QM_RemoteConfig.h"
#include "services/QM_Singleton.h"

namespace QuillmoorSDK {

enum class STATUS : int { NONE = 0, SUCCESS = 1, FAIL = 2 };

class FirebaseManager : public QM_Singleton<FirebaseManager> {
public:
    static const char* TypeName() { return "FirebaseManager"; }

    engine::Event<> OnCheckRemoteConfig;               // values are available (stored or fresh)
    static inline bool IsReady = false;
    static inline engine::Event<> OnFirebaseInitSuccess;
    STATUS FetchStatus = STATUS::NONE;

    // Retry entry after a connection problem.
    void CheckState();
    void FetchDataAsync();
    // The declaration row of `key` (first match), or null.
    const RemoteConfigData* GetRemoteConfigData(const std::string& key);

    // An analytics event without parameters: sent when ready, else queued until then.
    void LogEvent(const std::string& name);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitRemoteConfigData();
    void CheckFirebaseDependencies();
    void InitFirebase();
    void FetchComplete();
    void GetRemoteConfig();
    void CopyIntoStore();
    void StartLoggingEventFirebaseTemp();
    void LogSession();
    engine::Routine DelayForSession(double minutes, std::string name);

    std::vector<std::string> _listTempEventFirebase;   // events sent before IsReady, replayed in order once it is
    std::shared_ptr<const QM_RemoteConfig> _remoteConfigData;
    bool _declarationsLoaded = false;
    bool _appHandle = false;   // the service application is held after a good dependency check
};

}  // namespace QuillmoorSDK

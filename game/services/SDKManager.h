// The service layer's event front: analytics events (once-only where asked), attribution events
// and game-analytics design events. Game code only names events; it never talks to the services.
#pragma once
#include <string>

#include "core/SavedKey.h"
#include "services/QM_Singleton.h"

namespace QuillmoorSDK {

class SDKManager : public QM_Singleton<SDKManager> {
public:
    static const char* TypeName() { return "SDKManager"; }

    static void AddTrackingEvent(const std::string& name);
    // An event sent once per install: it is named after its saved flag (SavedKeys::FIRST_BOOST,
    // STUCK_LEVEL.At(n)), which records that it was sent. By name, the flag must be declared in
    // core/SavedKeys.h (std::logic_error otherwise).
    static void AddUniqueEvent(const SavedEntry& flag);
    static void AddUniqueEvent(const std::string& name);
    static void PushAFEvent(const std::string& name);
    static void CheckFirebaseStatus();
    // A game-analytics design event (name only).
    static void SendDesignEvent(const std::string& name);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace QuillmoorSDK

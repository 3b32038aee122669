// Who and what an uploaded event belongs to, without saying who the player is: the install id is
// random, made once per install and kept in the saved store; session and event ids are random per
// run and per event. The game's seeded random stream is never used here (every install would
// draw the same ids).
#pragma once
#include <string>

#include "core/SavedKeys.h"

namespace QuillmoorSDK {

struct AnalyticsIdentity {
    static constexpr const char* INSTALL_ID_KEY = SavedKeys::ANALYTICS_INSTALL_ID.name;   // saved store key

    // 32 lowercase hex digits from the system's random source.
    static std::string RandomId();
    // The saved install id, made and saved on first use; with no store open (tools, some tests)
    // one random id for the life of the process.
    static std::string InstallId();
    // "web" in the browser build, else "desktop".
    static const char* Platform();
};

}  // namespace QuillmoorSDK

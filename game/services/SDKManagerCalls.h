// The retry entry of the analytics front, used after a connection problem: it retries the start
// of the remote-configuration service.
#pragma once
#include "services/FirebaseManager.h"

inline void CheckFirebaseStatus() {
    if (auto* fm = QuillmoorSDK::FirebaseManager::Instance()) fm->CheckState();
}

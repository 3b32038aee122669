#include "core/StorageNotice.h"

#include "core/IScreens.h"
#include "core/Strings.h"
#include "core/TextKeys.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"

namespace StorageNotice {

namespace {
double g_lastShown = -1e300;
const IScreens* g_shownOn = nullptr;   // the screens of the last toast; a new scene's are told anew
}

void Install() {
    g_lastShown = -1e300;
    g_shownOn = nullptr;
    engine::PlayerPrefs::SetWriteFailureListener([](const std::string&, bool diskFull) {
        IScreens* screens = IScreens::Find();
        if (!screens) return;   // no screens yet: the next refusal tries again
        const double now = engine::Time::RealtimeSinceStartup();
        // A toast under the launch's cover, or in a scene since left, was not seen.
        if (screens == g_shownOn && now - g_lastShown < REPEAT_SECONDS) return;
        g_lastShown = now;
        g_shownOn = screens;
        screens->ShowToast(Strings::Get(diskFull ? TextKeys::TOAST_STORAGE_FULL : TextKeys::TOAST_STORAGE_FAILED));
    });
}

void Remove() { engine::PlayerPrefs::SetWriteFailureListener({}); }

}  // namespace StorageNotice

#include "core/StorageNotice.h"

#include "core/IScreens.h"
#include "core/SavedData.h"
#include "core/Strings.h"
#include "core/TextKeys.h"
#include "engine/core/Time.h"

namespace StorageNotice {

namespace {
double g_lastShown = -1e300;
const IScreens* g_shownOn = nullptr;   // the screens of the last toast; a new scene's are told anew
bool g_lastFull = true;                // the last refusal was for want of room
}

void Show(bool diskFull) {
    IScreens* screens = IScreens::Find();
    if (!screens) return;
    g_lastShown = engine::Time::RealtimeSinceStartup();
    g_shownOn = screens;
    screens->ShowToast(Strings::Get(diskFull ? TextKeys::TOAST_STORAGE_FULL : TextKeys::TOAST_STORAGE_FAILED));
}

void Install() {
    g_lastShown = -1e300;
    g_shownOn = nullptr;
    SavedData::SetWriteFailureListener([](const std::string&, bool diskFull) {
        g_lastFull = diskFull;
        IScreens* screens = IScreens::Find();
        if (!screens) return;   // no screens yet: the next refusal tries again
        // A toast under the launch's cover, or in a scene since left, was not seen.
        if (screens == g_shownOn && engine::Time::RealtimeSinceStartup() - g_lastShown < REPEAT_SECONDS) return;
        Show(diskFull);
    });
}

void RemindIfUnsaved() {
    if (SavedData::UnsavedCount() > 0) Show(g_lastFull);
}

void Remove() { SavedData::SetWriteFailureListener({}); }

}  // namespace StorageNotice

// Tells the player when progress could not be written: the key-value store keeps refused values
// in memory and writes them when it can (engine::PlayerPrefs), and this shows a short toast, at
// the first refusal in each scene and again at most every REPEAT_SECONDS while refusals go on,
// so a full disk is never silent and never a stream of toasts. The game manager installs it for the whole run.
#pragma once

namespace StorageNotice {

inline constexpr double REPEAT_SECONDS = 60;   // real time between two toasts about the same trouble

void Install();
void Remove();
// At a moment that matters (a race's finish): the toast now, whatever the pacing, when values
// still wait to be written.
void RemindIfUnsaved();

}  // namespace StorageNotice

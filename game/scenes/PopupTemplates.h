// Registration of the popup and overlay templates with the resources.
#pragma once

namespace PopupTemplates {
void RegisterOverlay();   // toast, connection popup
void RegisterScreens();   // start, end, rate, reward, settings, spirit-animal screens
}  // namespace PopupTemplates

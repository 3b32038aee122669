// What the floors under the screens ask of the scene's screens, and nothing more: the splash
// cover, the connection popup and the toasts. The scene's UIManager answers; a scene without one
// (the zoo's tests, a racer alone) has no screens, and the askers carry on without them.
#pragma once
#include <functional>
#include <string>

class IScreens {
public:
    virtual ~IScreens() = default;
    // Raises (true) or lifts (false) the splash cover; `callBack` runs when it is up or gone,
    // at once when the scene has no cover.
    virtual void ShowSplash(bool isEnable, std::function<void()> callBack) = 0;
    // True while a splash cover hides the screen: the scene's own, else the load scene's.
    virtual bool IsCoverShowing() const = 0;
    // True while the connection popup is up (it must not be opened again).
    virtual bool IsConnectionBlocked() const = 0;
    virtual void ShowConnectionView() = 0;
    virtual void ShowToast(const std::string& message) = 0;

    // The screens of the running engine: the first active component that implements this
    // interface, re-found after that one was destroyed; nullptr when there is none.
    static IScreens* Find();
};

#pragma once
// What the engine tells the application: launch, going to the background, coming back, and the end.

#include <string>

namespace eng {

class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The app is about to end while its window is still up. A non-empty answer is a problem the player
    // must hear of; the host shows it before the window goes.
    virtual std::string applicationWillExit() { return {}; }
};

} // namespace eng

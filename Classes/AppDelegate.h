#pragma once
// The application's answers to the engine's notifications.

#include "engine/director/AppDelegate.h"

class AppDelegate : public eng::AppDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The app's end: what was staged is committed once more.
    ~AppDelegate() override;
};

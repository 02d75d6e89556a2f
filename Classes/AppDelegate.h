#pragma once
// The application's answers to the engine's notifications, and the window it asks for.

#include "engine/director/Application.h"

#include <string>

class AppDelegate : public eng::Application {
public:
    static constexpr float kDesignWidth = 540, kDesignHeight = 960;
    static constexpr const char* kWindowTitle = "托尔瓦 Tolva";
    // The folder of saved progress under the user's data folder.
    static constexpr const char* kAppName = "tolva";

    // Gives the director the game's view (title, design size, exact fit) unless it has one.
    static void installView();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The app's end: what was staged is committed once more, and again if that fails. False, with the
    // reason, when progress could not be saved; the caller tells the player.
    bool saveAtExit(std::string& reason);
    // The same at a window's end: the answer is what the player is told, empty when progress was saved.
    std::string applicationWillExit() override;
    // Commits unless saveAtExit already did.
    ~AppDelegate() override;

private:
    bool m_savedAtExit = false;
};

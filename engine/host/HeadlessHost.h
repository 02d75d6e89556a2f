#pragma once
// Runs the game with no window on virtual time: each step() is one 1/60 s frame, as fast as the
// machine goes. Screenshots draw the running scene offscreen with the software renderer.

#include "engine/director/Application.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace eng {

class HeadlessHost {
public:
    // Initialises what SDL needs without a display; false with a log line when that fails.
    bool start();
    bool launch(Application& app);
    void step(int frames = 1);
    bool screenshot(const std::string& pngPath);
    void goToBackground(Application& app);
    void comeToForeground(Application& app);
    void shutdown();
    ~HeadlessHost();

private:
    std::unique_ptr<Renderer> m_renderer;
    bool m_started = false;
};

} // namespace eng

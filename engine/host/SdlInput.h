#pragma once
// Turns SDL's pointer and key events into the engine's touches and keys, for every host with an SDL
// window: the mouse is finger 0 (touch-made mouse events are dropped, the fingers already count),
// touch fingers are further touches, Esc / Backspace / AC Back are the back key.

#include "engine/base/Geometry.h"

union SDL_Event;

namespace eng {

class SdlInput {
public:
    // frame: the window's size in SDL's window units, which mouse positions use. Other events pass.
    void feed(const SDL_Event& e, Size frame);

private:
    bool m_mouseDown = false;
};

} // namespace eng

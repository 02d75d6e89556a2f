/*
 * Translates SDL mouse, finger and key events into calls on the shared EventDispatcher. Each
 * pointer position is first turned into design points with the y axis pointing up. The only state
 * kept between events is whether the left button is held, which ties mouse moves and the release
 * to an earlier press.
 */
#include "engine/host/SdlInput.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

#include <SDL.h>

namespace eng {

namespace {
// SDL's finger 0 becomes id 1, which keeps it apart from the mouse's id 0.
constexpr int kFingerBase = 1; // finger ids start after the mouse

bool isBackKey(SDL_Keycode k) {
    return k == SDLK_ESCAPE || k == SDLK_AC_BACK || k == SDLK_BACKSPACE;
}
} // namespace

void SdlInput::feed(const SDL_Event& e, Size frame) {
    EventDispatcher& input = EventDispatcher::instance();
    // Scales window units to design points and flips y, since SDL counts down from the top. With
    // an 800x600 frame and a 400x300 design, (200, 150) becomes (100, 225).
    auto toDesign = [&](float px, float py) {
        const Size d = Director::instance().getWinSize();
        return Vec2{px * d.width / frame.width, d.height - py * d.height / frame.height};
    };
    // SDL gives finger positions as fractions of the window, so they are scaled to window units
    // before toDesign.
    const float fw = frame.width, fh = frame.height;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            m_mouseDown = true;
            input.touchBegan(0, toDesign(float(e.button.x), float(e.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion without a held button is mere hovering and starts no touch.
        if (m_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
            input.touchMoved(0, toDesign(float(e.motion.x), float(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
            m_mouseDown = false;
            input.touchEnded(0, toDesign(float(e.button.x), float(e.button.y)));
        }
        break;
    case SDL_FINGERDOWN:
        input.touchBegan(kFingerBase + int(e.tfinger.fingerId), toDesign(e.tfinger.x * fw, e.tfinger.y * fh));
        break;
    case SDL_FINGERMOTION:
        input.touchMoved(kFingerBase + int(e.tfinger.fingerId), toDesign(e.tfinger.x * fw, e.tfinger.y * fh));
        break;
    case SDL_FINGERUP:
        input.touchEnded(kFingerBase + int(e.tfinger.fingerId), toDesign(e.tfinger.x * fw, e.tfinger.y * fh));
        break;
    case SDL_KEYDOWN:
        // A held key sends repeated downs; only the first counts as a press.
        if (isBackKey(e.key.keysym.sym) && !e.key.repeat)
            input.keyPressed(KeyCode::Back);
        break;
    case SDL_KEYUP:
        if (isBackKey(e.key.keysym.sym))
            input.keyReleased(KeyCode::Back);
        break;
    default:
        break;
    }
}

} // namespace eng

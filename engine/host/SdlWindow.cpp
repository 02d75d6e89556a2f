/*
 * Creates the renderer for a window, falling back from accelerated to software, and later takes
 * renderer and window down together.
 */
#include "engine/host/SdlWindow.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>

namespace eng {

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    SDL_Renderer* device =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!device)
        device = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_RendererInfo info{};
    if (device && SDL_GetRendererInfo(device, &info) == 0)
        log("drawing with SDL's %s renderer", info.name);
    return device;
}

void destroyWindow(SDL_Window*& window, SDL_Renderer*& device) {
    if (device) {
        // SDL_DestroyRenderer also frees the textures made with it, so the engine has to let go of
        // them beforehand.
        Texture::forgetDevice(device);
        SDL_DestroyRenderer(device);
    }
    if (window)
        SDL_DestroyWindow(window);
    device = nullptr;
    window = nullptr;
}

} // namespace eng

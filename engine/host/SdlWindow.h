#pragma once
// What every host with an SDL window does with it: draw into it and let it go.

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

// An accelerated renderer where the machine has one, else SDL's software one, with a log line naming
// it; null (SDL's error says why) when neither works.
SDL_Renderer* createWindowRenderer(SDL_Window* window);
// Destroys both (the textures made for the renderer are forgotten first) and clears them.
void destroyWindow(SDL_Window*& window, SDL_Renderer*& device);

} // namespace eng

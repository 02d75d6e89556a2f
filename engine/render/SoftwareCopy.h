#pragma once
// An unscaled copy of a rectangle of an RGBA32 picture into an RGBA32 surface, pixel for pixel as SDL's
// software renderer makes it for SDL_RenderCopyF without tint, fade or flip: the target rectangle cut to
// whole pixels, clipped as SDL clips a blit, opaque pictures copied, others blended with SDL's
// per-pixel alpha arithmetic. SDL's own copy and fill write past the cache; frames then read the
// target back from memory.

#include <SDL.h>

namespace eng {

enum class CopyBlend { Replace, Blend };

struct ScaledRows;

// False, drawing nothing, when SDL would stretch the copy instead (the whole-pixel sizes differ).
// `runs`, when given, are the runs of `from` (ScaledRows::runsOf), which must lie within the source.
bool copySoftware(SDL_Surface* target, const SDL_Surface* source, SDL_Rect from, const SDL_FRect& to,
                  const SDL_Rect& clip, CopyBlend blend, const ScaledRows* runs = nullptr);

// A rectangle of an RGBA32 surface into the same place of a surface whose pixels are 32-bit RGB888
// or ARGB8888 (a window's own), as SDL_BlitSurface makes it without blending, which converts each
// pixel through its generic path. False, copying nothing, for other formats.
bool convertSoftware(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r);

// The whole surface filled with one colour, as SDL_RenderClear does.
void clearSoftware(SDL_Surface* target, SDL_Color color);

} // namespace eng

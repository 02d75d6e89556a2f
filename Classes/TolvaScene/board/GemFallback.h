#pragma once
// The plain look of a gem whose art cannot be built: its colour and its shape (the seven colours are
// seven shapes, so the board still reads without colour vision), drawn flat, so the board plays on.

#include "engine/scene/DrawNode.h"

eng::Ptr<eng::DrawNode> makeGemFallback(int kind);

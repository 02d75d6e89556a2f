#pragma once
// How the program asks the C library to handle memory.

namespace eng {

// Big blocks (decoded pictures, a story's atlas) go straight back to the system when freed. Left alone,
// the C library raises its threshold for that after the first big block is freed, and later pictures
// stay resident after a screen lets them go.
void returnLargeBlocksToSystem();

} // namespace eng

#pragma once
// Byte arithmetic of the software drawing loops.

namespace eng {

// a * b / 255, rounded, without a division.
inline int mul255(int a, int b) {
    const int v = a * b + 128;
    return (v + (v >> 8)) >> 8;
}

// x / 255 truncated, as SDL's blitters divide, for 0 <= x <= 255 * 255.
inline unsigned div255(unsigned x) {
    return (x * 0x8081u) >> 23;
}

} // namespace eng

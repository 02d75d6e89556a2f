#pragma once
// What a replay checks after every frame: the running screen and, in a battle, the board (kind and special
// of every cell) and the fight (hero, monster, moves, end), as one short line and its checksum.

#include <string>

std::string replayState();
// FNV-1a of the state, 16 hex digits.
std::string replayChecksum(const std::string& state);

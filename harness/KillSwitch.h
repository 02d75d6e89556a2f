#pragma once
// --kill-at-frame N: the run dies by SIGKILL at the end of frame N, as a phone kills a game, with no
// exit notification and no commit. Before it dies, and when it starts, it prints the saved progress the
// store holds (one JSON line each), so that a kill run can check a restart lost nothing committed.

// Prints "committed at start: {...}" and arms the kill for the end of `frame`.
void armKillSwitch(unsigned long frame);

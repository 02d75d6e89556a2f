#pragma once
// The layouts without which a player has no way on (the title's start button, the preparation's go,
// the results' buttons, the message box and the yes/no dialog): checked at start, so that a broken one
// ends the program with a clear message instead of a screen with no way on.

#include <string>

// The first fault found ("Res/UI/ui_start.json has no widget \"start_0\""); empty when every layout
// loads and holds the widgets the game leaves it by.
std::string checkRequiredLayouts();

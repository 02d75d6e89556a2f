#pragma once
// A successful share pays the chosen stage's share reward, once over the whole game, and raises the
// layer manager's share flag that the results screen reads each frame. Main thread only.

// True when it paid; false when the stage was paid before or has no share reward.
bool payShareReward();

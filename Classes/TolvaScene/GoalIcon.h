#pragma once
// The picture of one collection goal, as the battle's goal panel and the preparation screen show it:
// a gem or ice skeleton playing, the blood-drop bottle, or an item's icon.

#include "engine/scene/Node.h"

// Goal keys: 1000 + colour for gems, 1008 the blood drop, 1009 ice, an item id below 1000.
enum GoalKey { kGoalKeyGem = 1000, kGoalKeyBottle = 1008, kGoalKeyIce = 1009 };

// Null, with a report from the loader, when the picture cannot be read.
eng::Ptr<eng::Node> createGoalIcon(int key);

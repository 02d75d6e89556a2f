// Every game test draws and lays out in the game's own view, as the program gives it at launch.
#include "AppDelegate.h"

#include <gtest/gtest.h>

namespace {

class GameViewEnvironment : public ::testing::Environment {
public:
    void SetUp() override { AppDelegate::installView(); }
};

const ::testing::Environment* const kGameView = ::testing::AddGlobalTestEnvironment(new GameViewEnvironment);

} // namespace

#pragma once
// The fixture of the UI tests: a fresh running scene, empty caches, log lines captured, and an asset
// folder holding the fixture layouts beside pictures drawn for them (see UiTest.cpp for the colours).

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

// Colours of the drawn fixture pictures.
constexpr eng::Color3B kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kCyan{0, 255, 255}, kBlack{0, 0, 0};
// Cell i of digits.png (6 x 8 cells, 4 columns, 3 rows, characters from '0').
eng::Color3B digitCellColor(int i);

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    eng::Scene* scene() const;
    void frames(int n) const;
    bool logged(const std::string& part) const;
    int loggedCount(const std::string& part) const;
    // Writes a layout into the asset folder (beside the fixtures) and returns its asset name.
    static std::string writeLayout(const std::string& name, const std::string& json);

    static void touchDown(eng::Vec2 p);
    static void touchMove(eng::Vec2 p);
    static void touchUp(eng::Vec2 p);

    // Draws the running scene on a small offscreen target (1 point = 1 pixel) and reads it back.
    struct Picture {
        int width = 0, height = 0;
        std::vector<eng::Color4B> pixels;
        eng::Color3B at(float x, float y) const; // design point, y up
    };
    static Picture draw(int width, int height);

    std::vector<std::string> m_log;

private:
    eng::LogSink m_previousSink;
};

} // namespace uitest

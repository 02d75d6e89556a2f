// Durations in frames and end values of the single actions, and the curves of the eased and Bezier
// moves. At 1/60 s a step, an action of D seconds run before frame 1 ends in frame round(D * 60).
#include "EngineFixture.h"

#include "engine/action/ActionMath.h"
#include "engine/action/BezierBy.h"
#include "engine/action/BezierTo.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseBounceOut.h"
#include "engine/action/EaseIn.h"
#include "engine/action/EaseOut.h"
#include "engine/action/EaseSineInOut.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/Hide.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Repeat.h"
#include "engine/action/RotateBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Show.h"
#include "engine/action/Spawn.h"
#include "engine/action/TintTo.h"

#include <functional>
#include <ostream>

using namespace eng;

namespace {

// What the actions change on a node. Every node starts at (10, 20), unscaled, unrotated, opaque,
// white and visible; the builders say what a case ends with.
struct Look {
    Vec2 position{10, 20};
    float scaleX = 1, scaleY = 1, rotation = 0;
    uint8_t opacity = 255;
    Color3B color = Color3B::white();
    bool visible = true;
    // The floats compare exactly, so a case passes when its action lands on the very end value,
    // not merely close to it.
    bool operator==(const Look&) const = default;

    Look at(float x, float y) const {
        return with([&](Look& l) { l.position = {x, y}; });
    }
    Look scaled(float x, float y) const {
        return with([&](Look& l) { l.scaleX = x, l.scaleY = y; });
    }
    Look turned(float degrees) const {
        return with([&](Look& l) { l.rotation = degrees; });
    }
    Look faded(uint8_t o) const {
        return with([&](Look& l) { l.opacity = o; });
    }
    Look tinted(Color3B c) const {
        return with([&](Look& l) { l.color = c; });
    }
    Look hidden() const {
        return with([](Look& l) { l.visible = false; });
    }

private:
    // Works on a copy, so a builder leaves its base as it was and calls chain: Look{}.at(0,
    // 20).faded(0) differs from the start in both position and opacity.
    template <class F> Look with(F change) const {
        Look l = *this;
        change(l);
        return l;
    }
};

// The getters must stay in the order of Look's fields, since the list fills them by position.
// Swapped scales would still compile and show up just in rows with unequal ones, such as ScaleTo x
// y.
Look lookOf(const Node& n) {
    return {n.getPosition(), n.getScaleX(), n.getScaleY(), n.getRotation(),
            n.getOpacity(),  n.getColor(),  n.isVisible()};
}

// Lets a failed comparison print both looks. The int casts matter: a uint8_t would go out as a
// character.
std::ostream& operator<<(std::ostream& os, const Look& l) {
    return os << "pos (" << l.position.x << ", " << l.position.y << ") scale (" << l.scaleX << ", "
              << l.scaleY << ") rot " << l.rotation << " opacity " << int(l.opacity) << " color ("
              << int(l.color.r) << ", " << int(l.color.g) << ", " << int(l.color.b) << ") visible "
              << l.visible;
}

struct DurationCase {
    const char* name;
    // Called inside the test, so each run gets a fresh action and none is made while the table is
    // being initialised.
    std::function<Ptr<Action>()> make;
    // Steps until the action ends, counting the last: 0.1 s is 6, 0.7 s is 42. An action of no
    // time takes 1 by itself but adds none inside a sequence, so hide, wait 0.1 s, show is 6 as
    // well.
    int frames;
    Look end;
    bool idle = false; // changes nothing on the way, so only its running state tells it ends
};

// Two control points and the end. BezierTo takes them as places and BezierBy as offsets from the
// start, so from (10, 20) the first ends at (100, 0) and the second at (110, 20).
const BezierConfig kArch = {{0, 100}, {100, 100}, {100, 0}};

// clang-format off
const DurationCase kDurations[] = {
    {"MoveTo", [] { return MoveTo::create(0.5f, Vec2(100, -40)); }, 30, Look{}.at(100, -40)},
    {"MoveBy", [] { return MoveBy::create(0.1f, Vec2(30, 5)); }, 6, Look{}.at(40, 25)},
    {"MoveTo of no time", [] { return MoveTo::create(0, Vec2(1, 2)); }, 1, Look{}.at(1, 2)},
    {"ScaleTo", [] { return ScaleTo::create(1.0f / 3, 0.25f); }, 20, Look{}.scaled(0.25f, 0.25f)},
    {"ScaleTo x y", [] { return ScaleTo::create(0.25f, 2, 3); }, 15, Look{}.scaled(2, 3)},
    {"ScaleBy", [] { return ScaleBy::create(0.7f, 1.5f, 0.5f); }, 42, Look{}.scaled(1.5f, 0.5f)},
    {"RotateTo", [] { return RotateTo::create(0.05f, -45); }, 3, Look{}.turned(-45)},
    {"RotateBy", [] { return RotateBy::create(1, 720); }, 60, Look{}.turned(720)},
    {"FadeOut", [] { return FadeOut::create(0.5f); }, 30, Look{}.faded(0)},
    {"FadeTo", [] { return FadeTo::create(0.2f, 100); }, 12, Look{}.faded(100)},
    {"TintTo", [] { return TintTo::create(0.1f, Color3B{100, 52, 16}); }, 6, Look{}.tinted({100, 52, 16})},
    {"Hide", [] { return Hide::create(); }, 1, Look{}.hidden()},
    {"BezierTo", [] { return BezierTo::create(0.5f, kArch); }, 30, Look{}.at(100, 0)},
    {"BezierBy", [] { return BezierBy::create(0.5f, kArch); }, 30, Look{}.at(110, 20)},
    {"EaseBounceOut", [] { return EaseBounceOut::create(MoveTo::create(0.3f, Vec2(0, 0))); }, 18,
     Look{}.at(0, 0)},
    {"Sequence of moves",
     [] { return Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.2f, Vec2(0, 10))}); },
     18, Look{}.at(20, 30)},
    {"Sequence hide wait show", [] { return Sequence::create({Hide::create(), wait(0.1f), Show::create()}); },
     6, Look{}},
    {"Spawn lasts its longest child",
     [] { return Spawn::create({MoveBy::create(0.5f, Vec2(-10, 0)), FadeOut::create(0.25f)}); },
     30, Look{}.at(0, 20).faded(0)},
    {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), 3); }, 18, Look{}.at(40, 20)},
    {"DelayTime", [] { return wait(0.25f); }, 15, Look{}, true},
    {"empty Sequence", [] { return Sequence::create({}); }, 1, Look{}, true},
};
// clang-format on

using ActionEnd = EngineFixture;

class ActionDuration : public EngineFixture, public ::testing::WithParamInterface<DurationCase> {};

// Pins the length from both sides: still running after frames - 1 steps, gone after one more. A
// 30-frame action is checked after steps 29, 30 and 35.
TEST_P(ActionDuration, EndsOnItsLastFrameWithItsEndValue) {
    const DurationCase& c = GetParam();
    Node* n = addNode();
    n->setPosition(10, 20);
    n->runAction(c.make());
    step(c.frames - 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1) << "ended early";
    // A one-frame action has not run yet at this point, and an idle one ends looking as it
    // started, so the check would say nothing or fail. The hide, wait, show row also ends as it
    // started but passes, being hidden at this moment.
    if (c.frames > 1 && !c.idle) {
        EXPECT_NE(lookOf(*n), c.end) << "reached its end value early";
    }
    step();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0) << "still running after its last frame";
    EXPECT_EQ(lookOf(*n), c.end);
    step(5);
    EXPECT_EQ(lookOf(*n), c.end) << "changed after it ended";
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionDuration, ::testing::ValuesIn(kDurations), CaseName());

TEST(Curves, BounceOutFollowsItsFourArcs) {
    // One sample inside each arc, at 0.2, 0.5, 0.8 and 0.95, plus the ends and the first two
    // joins, where the curve touches 1. For example 7.5625 * 0.2 * 0.2 = 0.3025.
    const struct {
        float t, value;
    } cases[] = {{0, 0},         {0.2f, 0.3025f}, {1 / 2.75f, 1},       {0.5f, 0.765625f},
                 {2 / 2.75f, 1}, {0.8f, 0.94f},   {0.95f, 0.98453125f}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(tween::bounceOut(c.t), c.value, 1e-5) << "t = " << c.t;
}

// Compared exactly, as a curve ending a hair below 1 could leave an eased move short of its
// target.
TEST(Curves, EasingsStartAtZeroAndEndExactlyAtOne) {
    const struct {
        const char* name;
        float (*curve)(float);
    } curves[] = {{"bounce out", tween::bounceOut},
                  {"sine in out", tween::sineInOut},
                  {"in 2.5", [](float t) { return tween::powerIn(t, 2.5f); }},
                  {"out 3", [](float t) { return tween::powerOut(t, 3); }}};
    for (const auto& c : curves) {
        EXPECT_EQ(c.curve(0), 0) << c.name;
        EXPECT_EQ(c.curve(1), 1) << c.name;
    }
}

TEST(Curves, CubicBezierPassesThroughItsEnds) {
    // The configuration holds three points; the start is put in front as p[0].
    const Vec2 p[4] = {{0, 0}, kArch.controlPoint1, kArch.controlPoint2, kArch.endPosition};
    EXPECT_EQ(tween::cubicBezier(p, 0), p[0]);
    EXPECT_EQ(tween::cubicBezier(p, 1), p[3]);
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x = 37.5 + 12.5 = 50 and y = 37.5 +
    // 37.5 = 75.
    const Vec2 mid = tween::cubicBezier(p, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 50);
    EXPECT_FLOAT_EQ(mid.y, 75);
}

// A place on the way rather than at the end. The eased moves cover 100 points in x over 60 frames,
// so x reads as the curve's value in percent.
struct CurveCase {
    const char* name;
    Ptr<Action> (*make)(); // over one second, from (0, 0)
    int frame;
    Vec2 position;
};

Ptr<Action> bounceOut() {
    return EaseBounceOut::create(MoveTo::create(1, {100, 0}));
}
Ptr<Action> sineInOut() {
    return EaseSineInOut::create(MoveTo::create(1, {100, 0}));
}
// The rate is the exponent: half-way in time, 0.5 squared gives 25 of the 100 points.
Ptr<Action> squareIn() {
    return EaseIn::create(MoveTo::create(1, {100, 0}), 2);
}
// Easing out raises to the inverse of the rate: at t = 0.25 the square root gives 0.5, hence 50
// points after 15 frames.
Ptr<Action> squareOut() {
    return EaseOut::create(MoveTo::create(1, {100, 0}), 2);
}
Ptr<Action> arch() {
    return BezierTo::create(1, kArch);
}

// Frames are whole, so the peak and dip rows sit just beside the extremes. The peak at t = 1 /
// 2.75 falls at frame 21.8, and frame 22 already reads 99.17 instead of 100.
const CurveCase kCurves[] = {
    {"bounce out t=0.2", bounceOut, 12, {30.25f, 0}},
    {"bounce out peak", bounceOut, 22, {99.1736f, 0}},
    {"bounce out t=0.5", bounceOut, 30, {76.5625f, 0}},
    {"bounce out dip", bounceOut, 33, {75.0156f, 0}},
    {"bounce out t=0.8", bounceOut, 48, {94, 0}},
    {"sine in out t=0.25", sineInOut, 15, {14.6447f, 0}},
    {"sine in out t=0.5", sineInOut, 30, {50, 0}},
    {"ease in 2 t=0.5", squareIn, 30, {25, 0}},
    {"ease out 2 t=0.25", squareOut, 15, {50, 0}},
    {"bezier to t=0.25", arch, 15, {15.625f, 56.25f}},
    {"bezier to t=0.5", arch, 30, {50, 75}},
};

class ActionCurve : public EngineFixture, public ::testing::WithParamInterface<CurveCase> {};

// The tolerance leaves room for the table's rounded values and for float error summed over the
// frames.
TEST_P(ActionCurve, PositionOnTheCurve) {
    const CurveCase& c = GetParam();
    Node* n = addNode();
    n->runAction(c.make());
    step(c.frame);
    EXPECT_NEAR(n->getPositionX(), c.position.x, 2e-3) << c.name;
    EXPECT_NEAR(n->getPositionY(), c.position.y, 2e-3) << c.name;
    // Plays the rest of the second; every action in the table has to be over by frame 60.
    step(60 - c.frame);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Curves, ActionCurve, ::testing::ValuesIn(kCurves), CaseName());

// The curve's middle (50, 75) and its end (100, 0) are both added to the start (10, 20), giving
// (60, 95) and (110, 20).
TEST_F(ActionEnd, BezierByIsRelativeToTheStart) {
    Node* n = addNode();
    n->setPosition(10, 20);
    n->runAction(BezierBy::create(1, kArch));
    step(30);
    EXPECT_NEAR(n->getPositionX(), 60, 2e-3);
    EXPECT_NEAR(n->getPositionY(), 95, 2e-3);
    step(30);
    EXPECT_EQ(n->getPosition(), (Vec2{110, 20}));
}

// Each move has to add its own progress to the position instead of writing an absolute one, or the
// last to run would wipe out the others. The Bezier ends at offset (0, 0), so it swings y out and
// back and leaves the sum at (60, 30).
TEST_F(ActionEnd, MovesRunningTogetherAddUp) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1, {60, 0}));
    n->runAction(MoveBy::create(0.5f, {0, 30}));
    n->runAction(BezierBy::create(1, {{0, 50}, {0, 50}, {0, 0}}));
    step(60);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 30, 1e-4);
}

// The move has no way to go in y, so the 100 set at frame 30 must survive. Recomputing the
// position from the remembered start would pull y back to 0.
TEST_F(ActionEnd, AMoveCarriesAPositionSetMeanwhile) {
    Node* n = addNode();
    n->runAction(MoveTo::create(1, {60, 0}));
    step(30);
    n->setPositionY(100);
    step(30);
    EXPECT_EQ(n->getPosition(), (Vec2{60, 100}));
}

// Half-way, 55 + (255 - 55) / 2 = 155; a fade that started from 0 would be near 128 there.
TEST_F(ActionEnd, FadeInGoesFromTheCurrentOpacityToFull) {
    Node* n = addNode();
    n->setOpacity(55);
    n->runAction(FadeIn::create(0.5f));
    step(15);
    EXPECT_EQ(n->getOpacity(), 155);
    step(15);
    EXPECT_EQ(n->getOpacity(), 255);
}

} // namespace

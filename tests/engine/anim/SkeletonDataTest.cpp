/*
 * Checks how skeleton JSON becomes bones, slots and animations, and how bad input is reported. The
 * fixture loads one atlas, which the tests lend to the reader as a raw pointer so that region
 * names can be looked up in it. One test reads the hero file at scale 2; the others parse inline
 * JSON at scale 1, so a case's input stands beside its expected result. A failed load gives a null
 * result and leaves its reason in the error string.
 */
#include "AnimTestSupport.h"

#include "engine/anim/SkeletonData.h"

namespace {

class SkeletonDataTest : public AnimTest {
protected:
    void SetUp() override {
        // The override hides the base SetUp, so that one runs only because it is called here. A
        // failed ASSERT in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // null atlas.
        AnimTest::SetUp();
        std::string error;
        atlas = eng::Atlas::read("hero/hero.atlas", &error);
        ASSERT_TRUE(atlas) << error;
    }
    eng::Ptr<eng::Atlas> atlas;
};

TEST_F(SkeletonDataTest, ReadsBonesSlotsAndAnimationsScaled) {
    std::string error;
    eng::Ptr<eng::SkeletonData> data = eng::SkeletonData::read("hero/hero.json", atlas.get(), 2, &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->getSize(), eng::Size(80, 120));
    ASSERT_EQ(data->bones().size(), 3u);
    // findBone gives an index into bones(). A bone's parent and a slot's bone are indices of the
    // same kind, so they are compared with findBone results and not with fixed numbers.
    const eng::BoneData& hand = data->bones()[data->findBone("hand")];
    EXPECT_EQ(hand.parent, data->findBone("arm"));
    EXPECT_FLOAT_EQ(hand.setup.x, 10); // lengths scale, scales do not
    EXPECT_FLOAT_EQ(hand.setup.scaleX, 1);

    const eng::SlotData& glow = data->slots()[data->findSlot("glow")];
    EXPECT_EQ(glow.bone, data->findBone("hand"));
    EXPECT_EQ(glow.blend, eng::BlendMode::Additive);
    EXPECT_EQ(glow.setup.region, atlas->findRegion("blue"));
    EXPECT_NEAR(glow.setup.color[3], 128 / 255.0f, 1e-6);
    EXPECT_EQ(data->slots()[data->findSlot("body")].blend, eng::BlendMode::Normal);

    const eng::Animation* walk = data->findAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->duration(), 1);
    ASSERT_EQ(walk->events().size(), 2u);
    EXPECT_EQ(walk->events()[0].name, "step"); // listed after "mid", kept in time order
    EXPECT_TRUE(walk->keysBone(data->findBone("hand")));
    EXPECT_FALSE(walk->keysBone(data->findBone("root")));
    EXPECT_EQ(data->findAnimation("run"), nullptr);
}

TEST_F(SkeletonDataTest, DurationDefaultsToTheLastKeyOrEvent) {
    std::string error;
    // Neither animation gives a "duration", so it comes from the latest time found: the second
    // rotate key of "a" at 0.75, and the lone event of "b" at 1.5, which has no bone keys.
    auto data = eng::SkeletonData::parse(R"({"bones": [{"name": "root"}], "animations": {
        "a": {"bones": {"root": {"rotate": [{"time": 0.25, "angle": 1}, {"time": 0.75, "angle": 2}]}}},
        "b": {"events": [{"time": 1.5, "name": "e"}]}}})",
                                         "inline", atlas.get(), 1, &error);
    ASSERT_TRUE(data) << error;
    EXPECT_FLOAT_EQ(data->findAnimation("a")->duration(), 0.75f);
    EXPECT_FLOAT_EQ(data->findAnimation("b")->duration(), 1.5f);
}

TEST_F(SkeletonDataTest, FaultsAreErrorTexts) {
    const std::string bones = R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root"}])";
    // Puts the case's text after two valid bones, "root" and "arm", so that the fault can only lie
    // in the part the case adds.
    auto withBones = [&](const std::string& rest) { return "{" + bones + ", " + rest + "}"; };
    const struct {
        std::string json;
        const char* error;
    } cases[] = {
        {"{\"bones\": [", "not JSON"},
        {"[1, 2]", "expected an object"},
        {"{}", "bones: expected a non-empty array"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "listed twice"},
        {R"({"bones": [{"name": "arm", "parent": "root"}, {"name": "root"}]})",
         "parent is not an earlier bone"},
        {R"({"bones": [{"name": "root", "x": "ten"}]})", "\"x\" is not a number"},
        {R"({"bones": [{"name": "root", "x": 1e300}]})", "out of range"},
        {withBones(R"("slots": [{"name": "s", "bone": "leg"}])"), "\"bone\" names no bone"},
        {withBones(R"("slots": [{"name": "s", "bone": "arm", "region": "green"}])"),
         "region \"green\" is not in the atlas"},
        {withBones(R"("slots": [{"name": "s", "bone": "arm", "color": "fff"}])"), "colour"},
        {withBones(R"("slots": [{"name": "s", "bone": "arm", "blend": "multiply"}])"), "\"blend\""},
        {withBones(R"("animations": {"a": {"bones": {"leg": {}}}})"), "bone \"leg\": no such bone"},
        {withBones(R"("animations": {"a": {"bones": {"arm": {"shear": []}}}})"),
         "unknown timeline \"shear\""},
        {withBones(R"("animations": {"a": {"bones": {"arm": {"rotate": [{"time": -1}]}}}})"),
         "negative time"},
        {withBones(R"("animations": {"a": {"bones": {"arm": {"rotate": [{"curve": "bezier"}]}}}})"),
         "\"curve\""},
        {withBones(R"("slots": [{"name": "s", "bone": "arm"}],
                      "animations": {"a": {"slots": {"s": {"region": [{"time": 0, "name": "green"}]}}}})"),
         "region \"green\" is not in the atlas"},
        {withBones(R"("animations": {"a": {"events": [{"time": 0}]}})"), "event 0"},
        {withBones(R"("animations": {"a": {"duration": -1}})"), "negative duration"},
    };
    // The error string is new for each case, so text left by an earlier one cannot satisfy the
    // checks. Only a fragment of the message is compared, but it must also name the source passed
    // to parse.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::SkeletonData::parse(c.json, "case.json", atlas.get(), 1, &error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << "\ngave: " << error;
        EXPECT_NE(error.find("case.json"), std::string::npos) << error;
    }
    std::string error;
    // A "slots" key needs an atlas even when its list is empty and no region would be looked up.
    EXPECT_FALSE(eng::SkeletonData::parse(withBones("\"slots\": []"), "case.json", nullptr, 1, &error));
    EXPECT_NE(error.find("no atlas"), std::string::npos) << error;
}

} // namespace

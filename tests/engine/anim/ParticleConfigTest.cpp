/*
 * Checks how a parsed property list becomes a particle configuration: which values are taken over,
 * what absent keys give, how the blend mode is chosen and how bad entries are reported. Most cases
 * supply just the dict entries, which a helper wraps, parses and converts. No scene or asset file
 * is needed, so these are plain tests without the fixture.
 */
#include "AnimTestSupport.h"

#include "engine/anim/ParticleConfig.h"

namespace {

// Gives nullopt either when the text does not parse or when the conversion refuses it; error is
// filled here in the first case and by fromPlist in the second.
std::optional<eng::ParticleConfig> readConfig(const std::string& entries, std::string* error) {
    auto plist = eng::parsePlist("<plist version=\"1.0\"><dict>" + entries + "</dict></plist>", "case.plist");
    // This text lacks the file name, so a fault case with broken markup would fail the check for
    // case.plist below.
    if (!plist) {
        *error = "not a property list";
        return std::nullopt;
    }
    return eng::ParticleConfig::fromPlist(*plist, "case.plist", error);
}

// A configuration without this key is refused, so cases put it first to get past that check to the
// entry they are about.
const std::string kTexture = "<key>textureFileName</key><string>spark.png</string>";

TEST(ParticleConfig, ReadsKeysWithTheirDefaults) {
    std::string error;
    auto c = readConfig(kTexture + "<key>maxParticles</key><integer>30</integer>"
                                   "<key>particleLifespan</key><real>1.5</real>"
                                   "<key>finishParticleSize</key><real>-1</real>"
                                   "<key>tangentialAccelerationVariance</key><real>6</real>"
                                   "<key>startColorVarianceGreen</key><real>0.25</real>",
                        &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->maxParticles, 30);
    // The rate is derived, not read: 30 particles over a lifespan of 1.5 s make 20 a second.
    EXPECT_FLOAT_EQ(c->emissionRate(), 20);
    EXPECT_FLOAT_EQ(c->duration, 0); // absent keys read as 0
    // The negative size is kept as written, not clamped to 0.
    EXPECT_FLOAT_EQ(c->finishSize.value, -1);
    EXPECT_FLOAT_EQ(c->tangentialAcceleration.variance, 6);
    EXPECT_FLOAT_EQ(c->startColor.g.variance, 0.25f);
    EXPECT_EQ(c->blend, eng::BlendMode::Normal);
    EXPECT_EQ(c->textureFileName, "spark.png");
}

TEST(ParticleConfig, DestinationOneBlendsAdditively) {
    // Each destination is paired with both sources to show that the source does not change the
    // result.
    const struct {
        const char* source;
        const char* destination;
        eng::BlendMode blend;
    } cases[] = {{"770", "1", eng::BlendMode::Additive},
                 {"1", "1", eng::BlendMode::Additive},
                 {"770", "771", eng::BlendMode::Normal},
                 {"1", "771", eng::BlendMode::Normal}};
    for (const auto& c : cases) {
        std::string error;
        auto config = readConfig(kTexture + "<key>blendFuncSource</key><integer>" + c.source +
                                     "</integer><key>blendFuncDestination</key><integer>" + c.destination +
                                     "</integer>",
                                 &error);
        ASSERT_TRUE(config) << error;
        EXPECT_EQ(config->blend, c.blend) << c.source << "/" << c.destination;
    }
}

TEST(ParticleConfig, FaultsAreErrorTexts) {
    // The first case leaves the texture out on purpose. Of the number cases, nan parses to a value
    // that is not finite and 1e999 is beyond the range of a double.
    const struct {
        std::string entries;
        const char* error;
    } cases[] = {
        {"<key>maxParticles</key><integer>10</integer>", "no \"textureFileName\""},
        {kTexture + "<key>maxParticles</key><integer>-3</integer>", "\"maxParticles\" must be"},
        {kTexture + "<key>maxParticles</key><integer>99999999</integer>", "\"maxParticles\" must be"},
        {kTexture + "<key>speed</key><string>fast</string>", "\"speed\" is not a finite number"},
        {kTexture + "<key>gravityy</key><real>nan</real>", "\"gravityy\" is not a finite number"},
        {kTexture + "<key>angle</key><real>1e999</real>", "\"angle\" is not a finite number"},
        {kTexture + "<key>emitterType</key><integer>1</integer>", "gravity"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(readConfig(c.entries, &error)) << c.entries;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.entries << " gave: " << error;
        EXPECT_NE(error.find("case.plist"), std::string::npos) << error;
    }
    // The helper always wraps its entries in a dict, so a list with another root has to be parsed
    // and converted by hand.
    auto array = eng::parsePlist("<plist version=\"1.0\"><array/></plist>", "case.plist");
    ASSERT_TRUE(array);
    std::string error;
    EXPECT_FALSE(eng::ParticleConfig::fromPlist(*array, "case.plist", &error));
    EXPECT_NE(error.find("not a dict"), std::string::npos) << error;
}

} // namespace

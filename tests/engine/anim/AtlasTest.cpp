/*
 * Checks that an atlas text file is read into named regions plus the texture beside it, and that
 * malformed input yields null with an explanatory text. The good case reads a fixture directly.
 * The faulty ones are written to a scratch folder that becomes the asset root, so their image
 * names resolve there.
 */
#include "AnimTestSupport.h"

#include "engine/anim/Atlas.h"

#include <fstream>

namespace {

class AtlasTest : public AnimTest {
protected:
    // Writes an atlas beside a copy of the fixture image in a scratch asset root.
    void TearDown() override {
        // A test that wrote no atlas has no such folder, and remove_all accepts that without an
        // error.
        std::filesystem::remove_all(scratchPath("atlas"));
        AnimTest::TearDown();
    }
    // Returns a path relative to the new asset root, which stays in force until the next SetUp.
    // Overwriting matters because one test calls this repeatedly, and copy_file would otherwise
    // throw on the second call.
    std::string writeAtlas(const std::string& text) {
        const std::filesystem::path dir = std::filesystem::path(scratchPath("atlas")) / "art";
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(std::string(ANIM_FIXTURES) + "/hero/hero.png", dir / "hero.png",
                                   std::filesystem::copy_options::overwrite_existing);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anyone reads it.
        std::ofstream(dir / "case.atlas") << text;
        eng::FileUtils::instance().setAssetRoot(dir.parent_path().string());
        return "art/case.atlas";
    }
};

TEST_F(AtlasTest, ReadsRegionsAndTheImageBesideIt) {
    std::string error;
    eng::Ptr<eng::Atlas> atlas = eng::Atlas::read("hero/hero.atlas", &error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_NE(atlas->getTexture(), nullptr);
    EXPECT_EQ(atlas->getTexture()->name(), "hero/hero.png");
    ASSERT_EQ(atlas->regions().size(), 2u);
    const int blue = atlas->findRegion("blue");
    ASSERT_GE(blue, 0);
    EXPECT_EQ(atlas->region(blue).rect, eng::Rect(16, 0, 16, 16)); // the trailing comment is not part of it
    EXPECT_EQ(atlas->findRegion("green"), -1);
}

TEST_F(AtlasTest, FaultsAreErrorTexts) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"region red 0 0 16 16\n", "names no image"},
        {"image missing.png\nregion red 0 0 16 16\n", "cannot load image \"art/missing.png\""},
        {"image hero.png\nregion red 0 0 16\n", "line 2: expected \"region NAME X Y WIDTH HEIGHT\""},
        {"image hero.png\nregion red 0 0 sixteen 16\n", "line 2"},
        {"image hero.png\nregion red 0 0 0 16\n", "empty size"},
        {"image hero.png\nregion red 0 0 16 16\nregion red 16 0 16 16\n", "listed twice"},
        {"image hero.png\nregion red 20 0 16 16\n", "outside the image"},
        {"image hero.png\nframe red 0 0 16 16\n", "unknown entry \"frame\""},
        {"image hero.png\nimage hero.png\n", "second image line"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::Atlas::read(writeAtlas(c.text), &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
    // The scratch root is still set here, so the art folder exists and just the atlas is absent.
    std::string error;
    EXPECT_FALSE(eng::Atlas::read("art/none.atlas", &error));
    EXPECT_NE(error.find("cannot read atlas"), std::string::npos) << error;
}

} // namespace

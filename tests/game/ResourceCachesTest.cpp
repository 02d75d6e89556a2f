/*
 * Builds skeletons and UI layouts twice, with their files deleted or a cache cleared in between,
 * to tell a cached build from one that goes back to the disk. SetUp copies the assets into a
 * temporary root and points the file system at it, so deletions do not touch the real ones. The
 * caches, asset root and log sink are shared by the whole process, so TearDown empties or restores
 * them before it deletes the root. Log lines collect in m_log, where the failure tests look at the
 * last one.
 */
#include "TolvaTools/SpineHelper.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A private asset root with one real gem skeleton and the title layout copied in, so files can be
// taken away to see whether a second build reads them again.
class ResourceCachesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        m_root = fs::temp_directory_path() / ("tolva-caches-" + std::to_string(getpid()));
        fs::create_directories(m_root / "Diamond");
        fs::create_directories(m_root / "Res");
        // Without options, copy takes the directory's own files but no subdirectories; the UI tree
        // below needs recursive.
        fs::copy(fs::path(TOLVA_TEST_ASSETS) / "Diamond/stone0_iphone", m_root / "Diamond/stone0_iphone");
        fs::copy(fs::path(TOLVA_TEST_ASSETS) / "Res/UI", m_root / "Res/UI", fs::copy_options::recursive);
        eng::FileUtils::instance().setAssetRoot(m_root.string());
        eng::TextureCache::instance().removeAllTextures();
        // The sink captures this, so TearDown has to put the old one back before the fixture is
        // destroyed.
        m_oldSink = eng::setLogSink([this](const std::string& l) { m_log.push_back(l); });
    }
    void TearDown() override {
        SpineHelper::autoClear();
        SpineHelper::clearCache();
        UiLayoutCache::getInstance()->clearAll();
        eng::Director::instance().reset();
        eng::TextureCache::instance().removeAllTextures();
        eng::setLogSink(m_oldSink);
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        fs::remove_all(m_root);
    }
    void removeGemFiles() { fs::remove_all(m_root / "Diamond/stone0_iphone"); }

    const std::string m_skeleton = "Diamond/stone0_iphone/skeleton.json";
    const std::string m_atlas = "Diamond/stone0_iphone/stone0_iphone.atlas";
    fs::path m_root;
    std::vector<std::string> m_log;
    eng::LogSink m_oldSink;
};

TEST_F(ResourceCachesTest, SkeletonFilesAreReadOncePerPairUntilTheCacheIsCleared) {
    ASSERT_TRUE(SpineHelper::createWithHelper(m_skeleton, m_atlas));
    removeGemFiles();
    EXPECT_TRUE(SpineHelper::createWithHelper(m_skeleton, m_atlas)) << "the second build must use the cache";
    EXPECT_EQ(SpineHelper::cachedCount(), 1u);

    SpineHelper::clearCache();
    EXPECT_FALSE(SpineHelper::createWithHelper(m_skeleton, m_atlas))
        << "after clearing, the files are read again";
    ASSERT_FALSE(m_log.empty());
    EXPECT_NE(m_log.back().find("Error reading atlas file."), std::string::npos);
    EXPECT_NE(m_log.back().find("Classes/TolvaTools/SpineHelper"), std::string::npos);
    EXPECT_EQ(SpineHelper::cachedCount(), 0u) << "a failed read stores nothing";
}

TEST_F(ResourceCachesTest, ClearingOnePairForgetsOnlyThatPair) {
    ASSERT_TRUE(SpineHelper::createWithHelper(m_skeleton, m_atlas));
    // The pair is forgotten while its files still exist; they go afterwards, so the build below
    // can fail only by trying to read again.
    SpineHelper::clearWithHelper(m_skeleton, m_atlas);
    removeGemFiles();
    EXPECT_FALSE(SpineHelper::createWithHelper(m_skeleton, m_atlas));
}

TEST_F(ResourceCachesTest, ABadSkeletonReportsTheReadersReason) {
    fs::create_directories(m_root / "bad");
    // A good atlas with its picture beside it lets the atlas step pass, so the failure comes from
    // the skeleton.
    fs::copy(m_root / "Diamond/stone0_iphone/stone0_iphone.atlas", m_root / "bad/a.atlas");
    fs::copy(m_root / "Diamond/stone0_iphone/stone0_iphone.png", m_root / "bad/stone0_iphone.png");
    std::FILE* f = std::fopen((m_root / "bad/skeleton.json").c_str(), "w");
    // The array is left open, which no JSON reader accepts.
    std::fputs("{\"bones\": [", f);
    std::fclose(f);
    EXPECT_FALSE(SpineHelper::createWithHelper("bad/skeleton.json", "bad/a.atlas"));
    ASSERT_FALSE(m_log.empty());
    EXPECT_NE(m_log.back().find("Assert failed"), std::string::npos);
    EXPECT_EQ(m_log.back().find("Error reading atlas file."), std::string::npos);
}

TEST_F(ResourceCachesTest, ParkedAnimationsLiveUntilAutoClear) {
    // The raw pointer carries a reference the caller must give up; free takes it over and
    // autoClear ends the parking.
    eng::SkeletonAnimation* held = SpineHelper::create(m_skeleton, m_atlas);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->refCount(), 1) << "one reference is the caller's";
    EXPECT_EQ(SpineHelper::free(held), held);
    SpineHelper::free(held); // parking twice keeps one entry
    EXPECT_EQ(SpineHelper::parkedCount(), 1u);
    SpineHelper::autoClear();
    EXPECT_EQ(SpineHelper::parkedCount(), 0u);
    EXPECT_EQ(SpineHelper::free(nullptr), nullptr);
}

TEST_F(ResourceCachesTest, LayoutsAreSharedUntilTheCacheIsCleared) {
    UiLayoutCache* cache = UiLayoutCache::getInstance();
    eng::ui::Widget* first = cache->createUi("Res/UI/ui_start.json");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->createUi("Res/UI/ui_start.json"), first);
    // Holding a reference keeps the first widget alive through clearAll. Otherwise its memory
    // could be reused for the second build, and two different widgets would compare equal by
    // address.
    eng::Ptr<eng::ui::Widget> keep(first);
    cache->clearAll();
    EXPECT_NE(cache->createUi("Res/UI/ui_start.json"), first);
    EXPECT_EQ(cache->createUi("Res/UI/none.json"), nullptr);
    EXPECT_EQ(cache->size(), 1u) << "a layout that cannot be read is not cached";
}

} // namespace

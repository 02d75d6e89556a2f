/*
 * Runs particle systems in a live scene and checks emission rate, the end of finite and stopped
 * systems, seeding, drawing, failed loading and the sharing of parsed files. Systems are built
 * from a configuration made in code or from a fixture file, then advanced frame by frame, 60
 * frames to a second. Counts, callbacks and rendered pixels show the outcome. With zero variances
 * the expected counts follow from rate and lifespan alone.
 */
#include "AnimTestSupport.h"

#include "engine/anim/ParticleConfigCache.h"
#include "engine/anim/ParticleSystem.h"

#include <fstream>
#include <regex>

namespace {

using eng::ParticleConfig;
using eng::ParticleSystem;
using eng::Ptr;

class ParticleSystemTest : public AnimTest {
protected:
    // Variances are 0, so particles are alike and the rate is maxParticles / lifespan. A duration
    // of -1 means endless. Start and finish colours are equal, so a particle keeps its tint for
    // life.
    static ParticleConfig config(int maxParticles, float lifespan, float duration) {
        ParticleConfig c;
        c.maxParticles = maxParticles;
        c.lifespan = {lifespan, 0};
        c.duration = duration;
        c.startSize = {12, 0};
        c.finishSize = {-1, 0};
        c.startColor = {{1, 0}, {1, 0}, {1, 0}, {1, 0}};
        c.finishColor = c.startColor;
        c.textureFileName = "spark.png";
        return c;
    }
    // The texture is passed in directly, so the file name in the configuration is not what loads
    // it here. The scene is running, so the system starts to advance with the next frame.
    Ptr<ParticleSystem> add(const ParticleConfig& c) {
        Ptr<ParticleSystem> p =
            ParticleSystem::create(c, eng::TextureCache::instance().addImage("particles/spark.png"));
        scene->addChild(p.get());
        return p;
    }
    // Counts on the background having no red, while the white particles do.
    static int lit(const Picture& p) {
        return static_cast<int>(
            std::count_if(p.pixels.begin(), p.pixels.end(), [](eng::Color4B c) { return c.r > 0; }));
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToMax) {
    Ptr<ParticleSystem> slow = add(config(20, 2, -1));      // 10 a second
    // 5 / 0.001 s is 5000 a second, about 83 a frame, so the cap of 5 is met from the first frame
    // on.
    Ptr<ParticleSystem> flood = add(config(5, 0.001f, -1)); // far more a frame than it may hold
    int most = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        frames(1);
        most = std::max(most, slow->getParticleCount());
        ASSERT_LE(slow->getParticleCount(), 20) << frame;
        ASSERT_EQ(flood->getParticleCount(), 5) << frame;
        // One second at 10 a second gives 10 births, and with a lifespan of 2 s none has died yet.
        if (frame == 60) {
            EXPECT_EQ(slow->getParticleCount(), 10);
        }
        // From 2 s on, deaths balance births near the cap; 18 leaves room for births and deaths
        // falling on different frames.
        if (frame > 120) {
            ASSERT_GE(slow->getParticleCount(), 18) << frame;
        }
    }
    EXPECT_EQ(most, 20);
}

// burst.plist: 10 particles a second for 0.5 s, each living 1 s.
TEST_F(ParticleSystemTest, FiniteSystemReportsItsEndOnceAndRemovesItself) {
    Ptr<ParticleSystem> burst = ParticleSystem::create("particles/burst.plist");
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->getConfig().blend, eng::BlendMode::Additive);
    scene->addChild(burst.get());
    int calls = 0;
    unsigned long finishedAt = 0;
    burst->setOnFinished([&] {
        ++calls;
        finishedAt = eng::Director::instance().frameCount() + 1;
        // The end is reported when the last particle is gone, not when emission stops.
        EXPECT_EQ(burst->getParticleCount(), 0);
    });
    burst->setAutoRemoveOnFinish(true);
    // Emission lasts 0.5 s, which is 30 frames: after 29 it is still active, and the next one ends
    // it with 0.5 * 10 = 5 particles alive.
    frames(29);
    EXPECT_TRUE(burst->isActive());
    frames(1);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParticleCount(), 5);
    // Runs to frame 150, well past the end near frame 90, so a second report would be counted.
    frames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(static_cast<double>(finishedAt), 90, 1); // the last one, born at 0.5 s, lives until 1.5 s
    // The Ptr held by the test keeps the system alive after it has left the scene, so it can still
    // be asked.
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(ParticleSystemTest, EndlessSystemKeepsGoingUntilStopped) {
    Ptr<ParticleSystem> stream = add(config(10, 0.5f, -1));
    int calls = 0;
    stream->setOnFinished([&] { ++calls; });
    frames(600);
    EXPECT_TRUE(stream->isActive());
    EXPECT_GT(stream->getParticleCount(), 5);
    EXPECT_EQ(calls, 0);

    stream->stopSystem();
    frames(1);
    EXPECT_GT(stream->getParticleCount(), 0); // live particles play out
    // One second is twice the lifespan of 0.5 s, so the last particle born before the stop is
    // gone.
    frames(60);
    EXPECT_EQ(stream->getParticleCount(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stream->getParent(), scene.get()); // no auto-removal asked for

    // A reset also rearms the finish callback: the second stop brings the count to 2.
    stream->resetSystem();
    EXPECT_TRUE(stream->isActive());
    frames(60);
    stream->stopSystem();
    frames(60);
    EXPECT_EQ(calls, 2);
}

TEST_F(ParticleSystemTest, SameSeedSamePicture) {
    // Each run starts from a new scene, so the picture holds its own system and nothing of the run
    // before.
    auto run = [&](uint32_t seed) {
        eng::Director::instance().reset();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        ParticleConfig c = config(40, 1, -1);
        c.positionVariance = {200, 300};
        c.speed = {50, 50};
        c.angle = {0, 180};
        c.lifespan.variance = 0.5f;
        Ptr<ParticleSystem> p = add(c);
        p->setPosition(270, 480);
        // Set before the first frame, so that the births are drawn from this seed. 45 frames at 40
        // a second give about 30 of them.
        p->setSeed(seed);
        frames(45);
        return render();
    };
    const Picture first = run(7);
    // A failed render returns an empty picture, and two empty ones would compare equal; this rules
    // that out.
    ASSERT_GT(lit(first), 0);
    EXPECT_TRUE(first.pixels == run(7).pixels);
    EXPECT_FALSE(first.pixels == run(8).pixels);
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereBornWhenTheNodeMoves) {
    Ptr<ParticleSystem> one = add(config(1, 1, -1)); // the first is born at 1 s and lives 1 s, standing still
    one->setPosition(100, 100);
    // One frame past the birth at 1 s, so that rounding of the summed frame times cannot leave the
    // system still empty.
    frames(61);
    ASSERT_EQ(one->getParticleCount(), 1);
    one->setPosition(300, 300);
    const Picture p = render();
    EXPECT_GT(p.at(100, 100).r, 250);
    EXPECT_EQ(p.at(300, 300).r, 0);
}

TEST_F(ParticleSystemTest, MissingFilesGiveNullAndAReport) {
    const struct {
        const char* file;
        const char* report;
    } cases[] = {
        {"particles/none.plist", "cannot read particles \"particles/none.plist\""},
        {"hero/hero.atlas", "is not a property list"},
        {"particles/nospark.plist", "no texture \"missing.png\""},
    };
    for (const auto& c : cases) {
        // Without this, a report from an earlier case could satisfy the checks of the next.
        logs.clear();
        EXPECT_FALSE(ParticleSystem::create(c.file)) << c.file;
        EXPECT_TRUE(logged("Assert failed: ")) << c.file;
        EXPECT_TRUE(logged(c.report)) << c.file;
    }
}

// A battle starts the same burst many times: the file is parsed once and every system shares it, while
// the same name under another asset root is another file.
TEST_F(ParticleSystemTest, AFileIsParsedOnceAndSharedByEverySystemMadeFromIt) {
    // The cache is one instance for the whole process, so entries left by earlier tests would
    // spoil the size check below.
    eng::ParticleConfigCache::instance().removeAll();
    Ptr<ParticleSystem> first = ParticleSystem::create("particles/burst.plist");
    Ptr<ParticleSystem> second = ParticleSystem::create("particles/burst.plist");
    ASSERT_TRUE(first && second);
    // Compares addresses: equal values in two copies would not do.
    EXPECT_EQ(&first->getConfig(), &second->getConfig());
    EXPECT_EQ(eng::ParticleConfigCache::instance().size(), 1u);

    namespace fs = std::filesystem;
    const fs::path root = scratchPath("other_root");
    // The other root needs its own spark.png, since creating a system from a file fails when its
    // texture is missing.
    fs::create_directories(root / "particles");
    fs::copy_file(fs::path(ANIM_FIXTURES) / "particles/spark.png", root / "particles/spark.png",
                  fs::copy_options::overwrite_existing);
    std::ifstream in(fs::path(ANIM_FIXTURES) / "particles/burst.plist");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The changed maximum, 3 instead of 10, tells which of the two files a configuration came
    // from.
    std::ofstream(root / "particles/burst.plist")
        << std::regex_replace(text, std::regex("<key>maxParticles</key><integer>10</integer>"),
                              "<key>maxParticles</key><integer>3</integer>");
    eng::FileUtils::instance().setAssetRoot(root.string());
    Ptr<ParticleSystem> other = ParticleSystem::create("particles/burst.plist");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->getConfig().maxParticles, 3);
    EXPECT_EQ(first->getConfig().maxParticles, 10);
    fs::remove_all(root);
}

} // namespace

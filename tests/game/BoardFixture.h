#pragma once
// A battle scene on a real stage, running headless, with helpers to build boards by hand and to check
// the board after it settles. The tables are loaded once per process: their loaders append rows.

#include "FreshStoreTest.h"
#include "TolvaData/CGameData.h"
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/SpineHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

#include <cstdlib>
#include <string>
#include <vector>

class BoardFixture : public FreshStoreTest {
protected:
    static constexpr long kSeed = 20261223;

    void SetUp() override {
        FreshStoreTest::SetUp();
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        eng::AudioEngine::instance().setBackend(std::make_unique<eng::SilentAudioBackend>());
        CGameData* data = CGameData::getInstance();
        if (CSingleton<CStageInfo>::getInstance()->getStageInfo().empty()) {
            data->loadStageInfo();
            data->loadItemInfo();
            data->loadMonsterInfo();
            data->loadMusicInfo();
            data->loadTalentTreeInfo();
            data->loadSkillInfo();
        }
        CGameTools::getInstance();
        srand48(kSeed);
        CGameTools::getInstance()->clearAddRiskList();
        CSingleton<CItemInfo>::getInstance()->clearUsedItemList(2);
    }

    void TearDown() override {
        eng::Director::instance().reset();
        SpineHelper::clearCache();
        eng::AudioEngine::instance().setBackend(nullptr);
        FreshStoreTest::TearDown();
    }

    // The battle of a stage index, on screen; null when it could not be built.
    MainClearScene* start(int stage) {
        CSingleton<CStageInfo>::getInstance()->setClickStage(stage);
        auto scene = MainClearScene::createScene();
        if (!scene)
            return nullptr;
        eng::Director::instance().runWithScene(scene);
        frames(1);
        return dynamic_cast<MainClearScene*>(scene->getChildren().front().get());
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::instance().mainLoop();
    }
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // Fills every cell with a pattern of kinds 0..3 that holds no pair, then lays the fixture over it:
    // rows from the top (y = 7) down, '.' keeps the pattern, a digit is a kind, 'I' ice, ' ' empty.
    static void lay(MainClearScene* board, const std::vector<std::string>& rows) {
        board->clearBoard();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 7; ++x) {
                const std::string& row = rows[7 - y];
                const char c = x < static_cast<int>(row.size()) ? row[x] : '.';
                if (c == ' ')
                    continue;
                const int kind = c == '.' ? (x % 2) + 2 * (y % 2) : c == 'I' ? kBallIce : c - '0';
                board->placeGem(x, y, static_cast<KBallType>(kind));
            }
    }

    // Kind of every cell, -1 for empty.
    static int kindAt(const MainClearScene* board, int x, int y) {
        const DiamondNode* g = board->gemAt(x, y);
        return g ? g->getType() : -1;
    }

    static bool hasLine(const MainClearScene* board) {
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 8; ++y) {
                const int k = kindAt(board, x, y);
                if (k < 0 || k == kBallIce || k == kBallItem)
                    continue;
                if (x <= 4 && kindAt(board, x + 1, y) == k && kindAt(board, x + 2, y) == k)
                    return true;
                if (y <= 5 && kindAt(board, x, y + 1) == k && kindAt(board, x, y + 2) == k)
                    return true;
            }
        return false;
    }

    // After a settled board: every cell holds a gem that stands in it, and the logic map agrees.
    static void expectSettled(const MainClearScene* board) {
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 8; ++y) {
                const DiamondNode* g = board->gemAt(x, y);
                ASSERT_TRUE(g) << "empty cell " << x << "," << y;
                EXPECT_FALSE(g->getIsRemove()) << x << "," << y;
                EXPECT_EQ(g->getRow(), x);
                EXPECT_EQ(g->getCol(), y);
                EXPECT_EQ(board->logicAt(x, y), 1) << x << "," << y;
                EXPECT_TRUE(g->getParent() == board->getBoardLayer());
                const eng::Vec2 c = DiamondNode::cellCentre(x, y);
                EXPECT_NEAR(g->getPositionX(), c.x, 0.5f) << x << "," << y;
                EXPECT_NEAR(g->getPositionY(), c.y, 0.5f) << x << "," << y;
            }
    }

    // The grid and the logic map agree cell by cell; gems stand where the grid holds them. Ice stages may
    // keep holes under wide ice, which no path reaches until the ice breaks.
    static void expectConsistent(const MainClearScene* board) {
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 8; ++y) {
                const DiamondNode* g = board->gemAt(x, y);
                EXPECT_EQ(board->logicAt(x, y), g ? 1 : 0) << x << "," << y;
                if (!g)
                    continue;
                EXPECT_FALSE(g->getIsRemove()) << x << "," << y;
                EXPECT_EQ(g->getRow(), x);
                EXPECT_EQ(g->getCol(), y);
                const eng::Vec2 c = DiamondNode::cellCentre(x, y);
                EXPECT_NEAR(g->getPositionX(), c.x, 0.5f) << x << "," << y;
                EXPECT_NEAR(g->getPositionY(), c.y, 0.5f) << x << "," << y;
            }
    }

    // Runs frames until the resolution has ended and stayed ended for 1.5 s (the last gems of a refill
    // may still be landing when the pass that finds nothing runs), at most `limit` seconds.
    static bool settle(MainClearScene* board, float limit = 20) {
        int quiet = 0;
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            frames(1);
            const bool idle =
                board->getBoardStable() && board->getCombNum() == 0 && !board->getColorClearLock();
            quiet = idle ? quiet + 1 : 0;
            if (quiet >= 90)
                return true;
        }
        return false;
    }

    // Where the gem of a cell is drawn, in touch coordinates.
    static eng::Vec2 drawnCentre(MainClearScene* board, int x, int y) {
        return board->getBoardLayer()->convertToWorldSpace(DiamondNode::cellCentre(x, y));
    }

    // A drag from the centre of a cell by (dx, dy) points, eight moves, a frame each.
    static void drag(MainClearScene* board, int x, int y, float dx, float dy) {
        const eng::Vec2 c = drawnCentre(board, x, y);
        auto& input = eng::EventDispatcher::instance();
        input.touchBegan(0, c);
        frames(1);
        for (int i = 1; i <= 8; ++i) {
            input.touchMoved(0, {c.x + dx * i / 8, c.y + dy * i / 8});
            frames(1);
        }
        input.touchEnded(0, {c.x + dx, c.y + dy});
        frames(1);
    }

    static void tap(MainClearScene* board, int x, int y) {
        const eng::Vec2 c = drawnCentre(board, x, y);
        eng::EventDispatcher::instance().touchBegan(0, c);
        frames(1);
        eng::EventDispatcher::instance().touchEnded(0, c);
        frames(1);
    }
};

// The battle of a plain stage (index 1) on screen, its deal landed.
class PlainBoardFixture : public BoardFixture {
protected:
    MainClearScene* board = nullptr;
    void SetUp() override {
        BoardFixture::SetUp();
        board = start(1);
        ASSERT_TRUE(board);
        frames(2);
    }
};

#pragma once
// A battle scene on a real stage, running headless, with helpers to build boards by hand and to check
// the board after it settles. The tables are loaded once per process: their loaders append rows.

#include "FreshStoreTest.h"
#include "TolvaData/CGameData.h"
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaScene/BoardCheck.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/SpineHelper.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "harness/Autoplay.h"

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

class BoardFixture : public FreshStoreTest {
protected:
    static constexpr long kSeed = 20261223;
    // Board tests fight a monster that neither falls nor hurts, on a stage without a move limit and with
    // goals out of reach, so that no battle ends under them. The table rows are put back at the end.
    static constexpr int kSparringHP = 100000000;
    bool m_sparring = true;

    void spar() {
        CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
        _MonsterInfo* monster = monsters->getMonsterInfoById(monsters->getNowMonsterID());
        _StageInfo* stage = CSingleton<CStageInfo>::getInstance()->getStageInfoById(
            CSingleton<CStageInfo>::getInstance()->getClickStage());
        if (!monster || !stage)
            return;
        m_restore.push_back([monster, saved = *monster] { *monster = saved; });
        m_restore.push_back([stage, limit = stage->stepLimit, goals = stage->goals] {
            stage->stepLimit = limit;
            stage->goals = goals;
        });
        monster->hp = kSparringHP;
        monster->atk = 0;
        stage->stepLimit = -1;
        for (auto& goal : stage->goals)
            if (goal.size() > 1 && goal[0] >= 0)
                goal[1] = kSparringHP; // the board reads the goal keys, never the counts
    }
    std::vector<std::function<void()>> m_restore;

    // Changes a table value for this test only.
    template <class T> void tweak(T& value, T to) {
        m_restore.push_back([&value, was = value] { value = was; });
        value = to;
    }
    // Puts back every table value changed so far, the latest first.
    void restoreTables() {
        for (auto it = m_restore.rbegin(); it != m_restore.rend(); ++it)
            (*it)();
        m_restore.clear();
    }

    void SetUp() override {
        FreshStoreTest::SetUp();
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        eng::AudioEngine::instance().setBackend(std::make_unique<eng::SilentAudioBackend>());
        CGameData::getInstance()->loadBattleTables();
        loadTutorial();
        // The fight's shared state as a new battle finds it.
        CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
        hero->setPlayerHP(hero->getPlayerAllHP());
        hero->setWinGame(false);
        hero->setPlayerDie(false);
        CLayerManager::getInstance()->reset();
        CGameTools::getInstance()->setGamePause(false);
        srand48(kSeed);
        CGameTools::getInstance()->clearAddRiskList();
        CSingleton<CItemInfo>::getInstance()->clearUsedItemList(2);
    }

    void TearDown() override {
        eng::Director::instance().reset();
        SpineHelper::clearCache();
        restoreTables();
        eng::AudioEngine::instance().setBackend(nullptr);
        FreshStoreTest::TearDown();
    }

    // The battle of a stage index, on screen; null when it could not be built.
    MainClearScene* start(int stage) {
        CSingleton<CStageInfo>::getInstance()->setClickStage(stage);
        // As the loading run into a battle does: the battle layout tree is shared by every battle built
        // from the cache, and would keep the tiles and gems of the battle before.
        UiLayoutCache::getInstance()->clearAll();
        auto scene = MainClearScene::createScene();
        if (!scene)
            return nullptr;
        eng::Director::instance().runWithScene(scene);
        if (m_sparring)
            spar();
        frames(1);
        return dynamic_cast<MainClearScene*>(scene->getChildren().front().get());
    }

    // The children of a node that are of one kind (panels, dialogs), in drawing order.
    template <class T> static std::vector<T*> childrenOfKind(const eng::Node* parent) {
        std::vector<T*> found;
        for (const auto& child : parent->getChildren())
            if (auto* kind = dynamic_cast<T*>(child.get()))
                found.push_back(kind);
        return found;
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

    static bool hasLine(const MainClearScene* board) { return boardHasLine(*board); }

    // After a settled board: every cell holds a gem that stands in it, and the logic map agrees.
    static void expectSettled(const MainClearScene* board) { expectNoProblems(checkBoard(*board, true)); }

    // The grid and the logic map agree cell by cell; gems stand where the grid holds them. Ice stages may
    // keep holes under wide ice, which no path reaches until the ice breaks.
    static void expectConsistent(const MainClearScene* board) { expectNoProblems(checkBoard(*board, false)); }

    static void expectNoProblems(const std::vector<std::string>& problems) {
        for (const std::string& p : problems)
            ADD_FAILURE() << p;
    }

    // Runs frames until the resolution has ended and stayed ended, at most `limit` seconds.
    static bool settle(MainClearScene* board, float limit = 20) {
        return settleBoard(*board, static_cast<int>(limit * 60)) >= 0;
    }

    // Where the gem of a cell is drawn, in touch coordinates.
    static eng::Vec2 drawnCentre(MainClearScene* board, int x, int y) {
        return drawnCellCentre(*board, x, y);
    }

    // A drag from the centre of a cell by (dx, dy) points, eight moves, a frame each.
    static void drag(MainClearScene* board, int x, int y, float dx, float dy) {
        dragOnBoard(*board, x, y, dx, dy);
    }

    // Drags the move the board bot would choose; false when it finds none.
    static bool dragBotMove(MainClearScene* board) {
        std::ostringstream log;
        const AutoplayMove move = Autoplay(*board, kSeed, log).chooseMove();
        if (!move.found())
            return false;
        const eng::Vec2 d = MainClearScene::dirOffset(move.dir);
        drag(board, move.x, move.y, kCellSize * d.x, kCellSize * d.y);
        return true;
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

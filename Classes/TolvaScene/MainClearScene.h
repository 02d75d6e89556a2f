#pragma once
// The battle scene: the 7 x 8 match board (deal, swaps, matching, specials, gravity, hints) inside the
// battle layout. The code is spread over MainClearScene*.cpp by concern.

#include "TolvaData/ItemInfoRecord.h"
#include "TolvaData/StageInfoRecord.h"
#include "TolvaScene/StateReporter.h"
#include "TolvaScene/board/BoardTypes.h"
#include "TolvaScene/board/DiamondListener.h"
#include "TolvaScene/board/DiamondNode.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace eng {
class Touch;
namespace ui {
class ImageView;
}
} // namespace eng

using GemPtr = eng::Ptr<DiamondNode>;
using GemList = std::vector<GemPtr>;
// Outer key 0: excluded colours (keys only); outer key 1: colour weights.
using RandTable = std::map<int, std::map<int, int>>;

// A move restriction of the guided first stage: when free is false only dir is accepted.
struct MoveLimit {
    bool free = true;
    MOVEDIR dir = kMoveNone;
};

// The cell a line or shape turns into a special gem.
struct ShapeResult {
    int id = -1;
    int x = -1;
    int y = -1;
    KBallType type = kBallNone;
    kBallSpecialType special = kSpecialNone;
};

// The first activatable special of a clear group.
struct SpecialFound {
    bool found = false;
    int x = -1;
    int y = -1;
    KBallType type = kBallNone;
    kBallSpecialType special = kSpecialNone;
};

// Gems cleared under one clear key in the current step.
struct clearData {
    int key = 0;
    std::vector<int> ids;
};

class MainClearScene : public eng::Layer, public DiamondListener, public StateReporter {
    friend class BattleView;

public:
    static constexpr int kWidth = kBoardWidth;
    static constexpr int kHeight = kBoardHeight;
    static constexpr int kGemDepth = 3;
    // Where the layout puts the board area when the layout cannot be read.
    static constexpr float kBoardX = 24, kBoardY = 40;
    static constexpr float kSwapCheckDelay = 0.15f;
    // Draws per cell before a deal or refill gives up avoiding a line: with too few colours left (items
    // that remove colours) no colour may fit, and the deal must still end.
    static constexpr int kMaxDrawsPerCell = 64;
    // The HUD button numbers, in the buttons' user data.
    static constexpr int kHudPause = 0;
    static constexpr int kHudSkill = 1;
    // Tags of the battle's own nodes.
    static constexpr int kHurtFlashTag = 1028;
    static constexpr int kGuideTag = 1000;
    static constexpr int kGuideDepth = 1000;
    static constexpr int kResultsTag = 1579;
    static constexpr int kFighterTag = 150;
    static constexpr int kRedealWordTag = 360, kRedealBgTag = 361;
    static constexpr float kActionTick = 0.1f;
    static constexpr float kEndCheckInterval = 0.5f;
    static constexpr float kGuideDelay = 1.0f;
    // Where the hero and the monster stand; each one's sword light on the other lands at the other's x.
    static constexpr eng::Vec2 kHeroAt{140, 710}, kMonsterAt{360, 710};
    static constexpr float kDealLandedDelay = 1.5f;
    // An open dialog the back key closes instead of pausing.
    static constexpr int kDialogTag = 555;
    static constexpr int kPauseDepth = 20000;

    static eng::Ptr<eng::Scene> createScene();

    bool init();
    std::string describe() const override { return "MainClearScene"; }
    nlohmann::json reportState() const override;

    // Battle state the board reads and writes.
    void setMyTouchEnabled(bool on) { m_touchEnabled = on; }
    bool getMyTouchEnabled() const { return m_touchEnabled; }
    void pauseMyGame();
    void resumeMyGame(bool keepBoard);
    void initUIData();
    void initUIView();
    void initBackGround();
    // The per-frame step: resume after the pause screen, the sword-light chain, restart from the
    // results, the revive hand-back.
    void update(float dt) override;
    void ClickButtonBackmjc(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void onKeyReleased(eng::KeyCode code);
    void restartGame();
    void initCombatData();
    // One tick of the fight, every 0.1 s from the first damage.
    void playerActionUpdate(float dt);

    // HUD.
    void initSpine();
    void UIUpdate();
    void updateGuide(float dt);

    // Monster.
    int monsterHurtCount();
    void monster_StateEvent(eng::SkeletonAnimation* s, int track, eng::SkeletonEventType type,
                            const std::string& event, int loops);
    void MonsterDG_StateEvent(eng::SkeletonAnimation* s, int track, eng::SkeletonEventType type,
                              const std::string& event, int loops);
    void PlayerDG_StateEvent(eng::SkeletonAnimation* s, int track, eng::SkeletonEventType type,
                             const std::string& event, int loops) {}
    void bloodDiamondUp();

    // Hero, energy and skills.
    void player_StateEvent(eng::SkeletonAnimation* s, int track, eng::SkeletonEventType type,
                           const std::string& event, int loops);
    void playCGAction();
    void getSkillRandom();
    void skillUpdate();
    void updateSkill1(float dt);
    void gameStartTalent();

    // Goals and the end.
    void gameEndUpdate(float dt);
    void doubleHitInGameOver();
    void doubleHitInGameOverUpdate(float dt);
    void doubleHitUpdate(float dt);
    void doubleHitClearUpdate(float dt);
    void RandSurplusStepDiam(int remaining);
    void clearSurplusStepDiam(float dt);
    void gameOverUpdate(float dt);

    // Deal and board model.
    static int getDiamondNumByPos(int x, int y) { return x + 7 * y + 1; }
    // The cell step of a direction: up (0, 1), left (-1, 0), right (1, 0), down (0, -1).
    static eng::Vec2 dirOffset(MOVEDIR d);
    static DiamondPos getDiamondPosByNum(int n) { return {(n - 1) % 7, (n - 1) / 7}; }
    void setLogicMap(int x, int y, int value) override;
    void changeDiamondMapPos(int fromX, int fromY, int toX, int toY) override;
    void onDiamondRemoved(DiamondNode* node) override {}
    int getDiamondNumWithType(KBallType t) const;
    std::vector<int> getBallsType() const;
    void setRandExcept(const std::vector<int>& protectedGoals);
    std::map<int, int> getExceptList(int k);
    bool checkBox(int x, int y, KBallType t) const;
    void initDiamind();
    void initDiamondInFirstLevel();
    // The stage's deal: the guided layout of the first stage, a random one elsewhere.
    void dealBoard();
    void getDimdType();

    // Input and swap.
    void onClickCallBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void onLogicTouchBegin(eng::Vec2 point);
    void onLogicTouchMoved(eng::Vec2 point);
    void onLogicTouchEnded(eng::Vec2 point);
    // A touch while the recolouring skill picks gems.
    void recolourTouch(DiamondNode* gem);
    void doMoveCard(eng::Vec2 offset, eng::Vec2 point);
    void moveCard(MOVEDIR dir, int x, int y);
    void changeDiamond(MOVEDIR dir, int x, int y, bool click);
    void updateChangeDiamond(float dt);
    void changeBack(TempDiamondInfo info);
    bool checkMoveNowCanDo(DiamondNode* node, MOVEDIR dir) const;
    bool removeCard(DiamondNode* node, MOVEDIR dir);

    // Matching and special creation.
    bool markDiamond(int minLinks);
    bool getEmptyVect(DiamondNode* node, MOVEDIR dir);
    void addToEmptyVect(DiamondNode* gem);
    void clearCard();
    SpecialFound getClearSpecial(const GemList& group) const;
    std::pair<GemList, GemList> separateVector(const GemList& group) const;
    std::pair<bool, GemList> checkAllDiamondNeedClear(const GemList& group) const;
    ShapeResult calculateShape(const GemList& group) const;
    void getDiamondTogether(const GemList& group);
    void makeSpecial(const GemList& group, DiamondNode* target, kBallSpecialType s);
    static DiamondNode* getMinPosDiamond(const GemList& list);
    static DiamondNode* getMaxPosDiamond(const GemList& list);
    void clearDiamond(const GemList& group);
    void removeCardDo(DiamondNode* gem, bool unused, bool breakIce);

    // Special clears.
    void clearDiamondSpecial(int group, DiamondNode* gem, kBallSpecialType s);
    void clearByBomb(DiamondNode* gem);
    void clearByTen(DiamondNode* gem);
    void clearByRow(DiamondNode* gem);
    void clearByCol(DiamondNode* gem);
    void clearByBigBomb(DiamondNode* gem);
    void clearByBombLine(DiamondNode* gem);
    void clearByColor(DiamondNode* gem);
    void clearByColorBomb(DiamondNode* gem);
    void clearByColorLine(DiamondNode* gem);
    void clearByAll(DiamondNode* gem);
    void clearIce(DiamondNode* gem);
    void makeRandemSpecialDiamond(DiamondPos pos, kBallSpecialType s);

    // Gravity and refill.
    void autoDownCallBack(float dt);
    void resetDiamond();
    void autoDownDiamond();
    void diamondDown(int pathMode);
    void fallenBlock(block target);
    block getFallenBlockAbove(block cell, DownPath& path);
    block getFallenBlockOnNotMove(block b, DownPath& path);
    block getFallenBlockAsideNotMove(block s, DownPath& path);
    void startFall(block from, DownPath& path);
    void createNewBlock(block target, DownPath& path);
    bool isEmpty(block b) const;
    bool isGood(block b) const;
    bool isNotMove(block b) const;
    void updateOnceCallBack(float dt);

    // Hints and reshuffle.
    void startTipsUpdate();
    // Runs the hint search once a new deal has landed, unless a move has been made on it by then.
    void searchLandedDeal();
    void showRedealBanner();
    void getGameTipsVect();
    bool addTipsVect(DiamondNode* p);
    bool addGapTips(DiamondNode* p);
    bool addSpecialSwapTips(DiamondNode* p);
    void clearTips();
    void reloadDiamond();
    void updateGame(float dt);

    // Clear accounting the board reports to.
    void clearNum_ordinary();
    void clearNum_special(DiamondNode* gem);
    std::map<int, int> RecordClearDiamondNum();
    void playerHurtCount(int hurt, int comb, const std::map<int, int>& counts);
    void showCombNum(const GemList& group, int comb);
    int calculateHurt(int comb);
    int calculateHurtSpecial(kBallSpecialType s) const;
    void getGameModel(int hurt, const std::map<int, int>& goalClears);
    void maxCombNum(int comb) { m_maxComb = std::max(m_maxComb, comb); }
    void itemDown(int x, int y);

    // The board as the game's screens and hand-built boards in tests use it; the rest is read through
    // BattleView.
    DiamondNode* gemAt(int x, int y) const { return inBoard(x, y) ? m_diamondGrid[x][y].get() : nullptr; }
    int logicAt(int x, int y) const { return inBoard(x, y) ? m_logicMap[x][y] : -1; }
    eng::Node* getBoardLayer() const { return m_boardLayer; }
    int getCombNum() const { return m_combNum; }
    bool getBoardStable() const { return m_boardStable; }
    bool getColorClearLock() const { return m_colorClearLock; }
    void setRecolorIndex(int i) { m_recolorIndex = i; }
    void setClearColor(int c) { m_clearColor = c; }
    void setSkillArmed(bool armed) { m_skillArmed = armed; }
    void setSwapPair(DiamondNode* p, DiamondNode* q) { m_selectDiamond = p, m_swapDiamond = q; }
    // Puts a gem of kind t in an empty cell at once (boards built by hand).
    DiamondNode* placeGem(int x, int y, KBallType t, kBallSpecialType s = kSpecialNone);
    // Removes every gem and empties both grids.
    void clearBoard();

    ~MainClearScene() override;

private:
    static bool inBoard(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }
    static void playSound(int id, int variant = -1);
    bool sameKind(int x, int y, KBallType k) const;
    DiamondNode* addDealtGem(int x, int y, KBallType t, int downType, int delayIndex);
    int drawColour();
    void installTouchListener(eng::Node* area);
    // The pause button's path, also taken by the back key.
    void openPause();
    void pressSkill();
    // Gems the chosen recolouring skill may change.
    std::size_t recolourCount() const;
    void startActionTicker();
    // Both fighters back to their idle loops and the board's dark mask off.
    void fightersAtRest();
    using FighterListener = void (MainClearScene::*)(eng::SkeletonAnimation*, int, eng::SkeletonEventType,
                                                     const std::string&, int);
    // A fighter on the HUD at its standing point, looping its idle animation, its events going to onEvent.
    eng::SkeletonAnimation* placeFighter(const eng::Ptr<eng::SkeletonAnimation>& fighter, eng::Vec2 at,
                                         const char* idle, FighterListener onEvent);
    void stopActionTicker();
    void startEndCheck();
    // The move limit L, or 0 for a stage that does not count moves (a limit of 0 counts none either).
    int moveLimit() const;
    bool hasGoals() const { return !getBallsType().empty(); }
    bool monsterDead() const;
    bool battleWon() const;
    bool heroDead() const;
    int goalLabelIndex(std::size_t goal) const { return static_cast<int>(goal) + (moveLimit() > 0 ? 1 : 0); }
    void showGoalLabel(int index, int value);
    static constexpr int kEndReasonBloodAtTop = 4;
    void reviveOrDefeat(int reason);
    // No pass, fall, colour sequence or sweep of a resolution is running or pending.
    bool boardSettled() const;
    // A stage that counts moves without goals owes the answer to its last move, which ends the fight: it
    // waits for the board to settle, so that every pass of that move counts.
    bool lastMoveAnswerPending() const;
    // A revive after a drop reached the top: the drops there start again from the row drops are planted
    // in, or the next pass would end the new life at once.
    void lowerTopDrops();
    void monsterAttack();
    // Shows a sword light at x: a drawn angle, then the height heights[heightIndex], or a drawn one.
    void showSlash(eng::SkeletonAnimation* light, float x, const std::vector<int>& heights,
                   const std::vector<int>& angles, int heightIndex = -1);
    void talentTick();
    void firstStageGuide();
    bool guidedFirstStage() const;
    MoveLimit stageMoveLimit() const;
    // Replaces the guide layer on parent by this step.
    void showGuideStep(int step, eng::Node* parent);
    void removeGuideStep();
    void removeSkillGuide();
    void recolourGuide();
    // A guided step whose spot holds no move in its direction (the refills after the earlier moves
    // differ from run to run) frees the board rather than leave the player without a move.
    void releaseStuckGuide();
    bool guidedMoveLeft(const eng::Rect& spot, MOVEDIR dir) const;
    bool makesLine(int x, int y, KBallType kind, int skipX, int skipY) const;
    void showBanner(const char* word, int wordTag, int bgTag);
    // The first gem, in cell order, that is a plain gem (draws give up after a bound; then a scan).
    DiamondNode* pickPlainGem();
    // Sets off the first special of the given kinds in cell order; false when there is none.
    bool fireFirstSpecial(std::initializer_list<kBallSpecialType> kinds);
    void buildGoalPanel();
    void buildStarLine();
    void updateStarLine();
    // The score a win now would bring, the one the stars are counted from.
    int winScore() const;
    void buildStageTip();
    eng::Ptr<eng::SkeletonAnimation> makeSlash(float x, const std::vector<int>& heights,
                                               const std::vector<int>& angles, bool onMonster);
    void hideHurtFlash();
    void scheduleAfter(float delay, std::function<void()> fn);
    void scheduleFall(float delay);
    void areaWalk(int x, int y, bool colourChains, bool crossChains, bool newColour);
    void comboReset();
    void clearLine(DiamondNode* gem, bool row);
    void explodeArea(DiamondNode* gem, int xa, int xb, int ya, int yb, float fallDelay);
    void startColourChain(DiamondNode* gem, bool lines);
    void rebound(int x0, int x1, int topY);
    void colourClearStep();
    void colourClearFinish();
    void colourChainStep(std::size_t index, std::vector<kBallSpecialType> given);
    void colourAccounting();
    // Unlocks the colour sequence and takes its glows and bolts off the board.
    void endColourSequence();
    void showCombPraise(int level);
    void addCollectEnetgyEffect(const GemList& group);
    // A battle effect on the board layer; null when its files cannot be read.
    eng::Ptr<eng::Node> addBoardEffect(int effectType, eng::Vec2 pos, int depth, float rotation, int a = -1,
                                       int b = -1);
    void showBloodLimitPrompt();
    bool tipsFromSide(const GemList& base, int tx, int ty, int ax, int ay, int sideX, int sideY, KBallType k);
    bool tipsFromBeyond(const GemList& base, int tx, int ty, bool vertical, KBallType k);
    void storeTips(int kind, GemList list);

    int m_gameModel = 0;
    const _StageInfo* m_stageInfo = nullptr;
    GemPtr m_diamondGrid[kWidth][kHeight];
    GemPtr m_selectDiamond, m_lastSelectDiamond, m_swapDiamond;
    TempDiamondInfo m_swapInfo;
    // The two gems of the swap waiting for its check: the touched one, now in the target cell, and its
    // partner; and whether they made a line where they landed, for a check that finds them moved on.
    GemPtr m_swapMoved, m_swapPartner;
    bool m_swapMadeLine = false;
    int m_touchStartX = 0, m_touchStartY = 0;
    int m_stepCount = 0;
    int m_iceRoundNum = 0, m_iceTotalNum = 0;
    int m_combNum = 0;
    int m_roundHurt = 0;
    int m_idleTicks = 0;
    int m_colorCount = 7;
    bool m_fallEnabled = true;
    bool m_boardStable = false;
    bool m_touchActive = true, m_canSwap = true;
    bool m_tipsShown = false;
    bool m_touchEnabled = false;
    bool m_surplusPending = true, m_surplusReady = false, m_endBonusDone = false, m_endBannerPending = true;
    bool m_endSpecialsDone = false;
    bool m_boardSweeping = false; // a whole-board clear is sweeping; its refill comes at its end
    bool m_swapMatched = false;
    GemList m_clearGroups[8];
    std::map<int, GemList> m_tipsMap;
    std::vector<eng::Ptr<eng::Node>> m_tipsEffects;
    eng::Vec2 m_boardOrigin;
    eng::Size m_boardSize;
    std::map<int, int> m_clearTotals;
    std::map<int, clearData> m_clearRecord;
    int m_clearColor = -1;
    RandTable m_randTable, m_emptyRandTable;
    int m_randType = 0;
    int m_randExcept = 0;
    int m_colorStep = 0;
    GemList m_colorTargets;
    std::vector<eng::Ptr<eng::Node>> m_colorGlows, m_colorBolts;
    bool m_colorClearLock = false;
    int m_recolorIndex = 0;
    bool m_touchedBoard = false;
    MoveLimit m_moveLimit;
    bool m_monsterAtkDue = false;
    int m_maxComb = 0;
    bool m_skillArmed = false, m_skillDone = false;
    std::vector<int> m_skillCells;
    eng::Node* m_skillMarker = nullptr; // the skill's own node, on the board while the skill runs
    int m_skillTick = 10;
    eng::Node* m_boardLayer = nullptr;
    eng::Ptr<eng::Node> m_boardHolder; // the board layer when no layout gives one
    int m_fallRow = 0, m_pathBaseY = -1;
    int m_logicMap[kWidth][kHeight] = {};

    // The fight around the board; the combat set-up sets them again at every start and restart.
    bool m_heroToWait = false, m_monsterToWait = false;
    int m_actionTick = -1;
    int m_playerDieCount = -1, m_monsterDieCount = -1;
    int m_hurtCount = -1;
    int m_endReason = -1;
    bool m_lineSkillFiring = false, m_lineSkillPicking = false;
    std::vector<int> m_lineSkillCells;
    int m_skillDoneTick = 0;
    int m_goalDoneCount = -1;
    int m_battleSeconds = 0;
    bool m_clockRunning = true;
    bool m_winAnimStarted = false, m_endPausePending = false, m_winAfterSkill = false;
    bool m_skillBusy = false;
    bool m_resumePending = false;
    bool m_actionOn = false;
    bool m_gameOver = false;
    bool m_fewStepsShown = false;
    int m_gradeNum = 0;
    bool m_endHandled = false;
    int m_startHP = 0;
    int m_atkState = 0;
    bool m_talent9Armed = false;
    int m_rageStacks = 0, m_rageBaseHP = 0;
    bool m_humbleOn = false, m_shieldOn = false;
    int m_shieldMoves = 0;
    bool m_nextAtkState2 = false;
    int m_overflowCount = -1;
    bool m_monsterSlashPending = true, m_heroSlashPending = true, m_slashStepReady = true;
    int m_slashYIndex = -1, m_slashIndex = -1;
    bool m_slashChain = false;
    const _ItemInfo* m_expItem = nullptr;
    const _ItemInfo* m_reviveItem = nullptr;
    bool m_reviveUsed = false;

    // The HUD.
    eng::ui::Widget* m_uiRoot = nullptr;
    eng::ui::Widget* m_goalPanel = nullptr;
    std::vector<eng::ui::Text*> m_goalLabels;
    eng::ui::Widget* m_starLine = nullptr;
    eng::ui::Text* m_scoreLabel = nullptr;
    eng::ui::ProgressBar* m_scoreBar = nullptr;
    eng::ui::ImageView* m_starMarks[2] = {};
    // The score at the bar's right end, a little past the second star's threshold.
    int m_scoreTop = 0;
    eng::SkeletonAnimation* m_heroSpine = nullptr;
    eng::SkeletonAnimation* m_monsterSpine = nullptr;
    eng::SkeletonAnimation* m_monsterSlash = nullptr;
    std::vector<eng::SkeletonAnimation*> m_heroSlashes;
    std::vector<int> m_monsterSlashY, m_heroSlashY, m_monsterSlashAngles, m_heroSlashAngles;
    eng::ui::ProgressBar* m_heroHpBar = nullptr;
    eng::ui::ProgressBar* m_heroMpBar = nullptr;
    eng::ui::ProgressBar* m_monsterHpBar = nullptr;
    eng::LayerColor* m_darkMask = nullptr;
    eng::ui::Widget* m_stageTip = nullptr;
    int m_timerSerial = 0;
    // Counts the boards dealt by a restart: a resolution's timer left from the board before does nothing.
    int m_boardGeneration = 0;
};

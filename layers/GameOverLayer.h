#pragma once
// The results panel over the battle when a stage ends. A win shows the stars, the stage reward (with a
// random bonus for three stars), a level-up when the hero's experience allows, and buttons to retry or go
// on; a loss shows the two revive items with their counts, offers to buy a missing one for vampire blood,
// and lets the player revive or leave. Leaving goes back to the main menu through a loading run, which
// applies what this panel staged; a revive or a retry closes the panel and the battle goes on.

#include "TolvaScene/StateReporter.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <string>

class GameOverLayer : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_jiesuan.json";
    static constexpr const char* kLevelUpPicture = "Image/level-up.png";
    static constexpr const char* kCannotShare = "本设备无法分享";
    // Main button numbers carried in the buttons' user data. Number 1 is "next stage" after a win and
    // "leave" after a loss: both go back to the menu.
    enum ButtonId { kClose = 0, kNextOrLeave = 1, kRetry = 2, kRevive = 3, kShareFriend = 4, kShareFeed = 5 };
    // The revive item buttons and the purchase answers.
    enum ItemButtonId { kChooseHalf = 0, kChooseFull = 1 };
    enum AnswerId { kYes = 0, kNo = 1 };
    // Item 10 revives with half the HP and half the moves, item 11 with all; the battle reads the choice
    // as the item id minus 10.
    static constexpr int kReviveHalfItem = 10;
    static constexpr int kReviveFullItem = 11;
    static constexpr int kVampireBlood = 2;
    static constexpr float kCloseDelay = 0.1f;
    static constexpr float kMenuLoadingSeconds = 0.8f;
    static constexpr float kLevelUpSeconds = 2.0f;
    static constexpr int kTopDepth = 2000;
    static constexpr float kQuestionBelowCentre = 150;
    static constexpr float kOffScreen = -1000;

    static eng::Ptr<GameOverLayer> create();
    // stars is the star result 0..2 of a win (0 after a loss); whether the stage was won is the hero's
    // win flag.
    void showLayer(int stars);
    void ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void ClickItemButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void ClickTiShiButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    // The share-result check: a share that paid its reward is announced.
    void update(float dt) override;
    // The level-up check.
    void updateScrollView();
    void _RemoveFromParent(float dt);
    void _RemoveLayer(float dt);

    std::string describe() const override { return "GameOverLayer"; }
    nlohmann::json reportState() const override;

private:
    GameOverLayer() = default;
    eng::ui::Widget* find(const char* name, eng::ui::Widget* under = nullptr) const;
    void bind(eng::ui::Widget* button, int number,
              void (GameOverLayer::*listener)(eng::ui::Widget*, eng::ui::TouchEventType));
    void showLoss();
    void showWin(int stars);
    // The captions of the two main buttons: retry and next stage after a win, leave and revive after a loss.
    void captionButtons(eng::ui::Widget* body, bool won);
    // Stages the reward of the star result and, for three stars, the bonus; reports both.
    void stageRewards(int stars);
    void selectReviveItem(int item);
    void refreshCounts();
    void revive();
    // Opens the purchase question for a missing item when the vampire blood covers its price; closes it
    // otherwise, so it never asks about an item other than the chosen one.
    void askToBuy(int item);
    void closeQuestion();
    // The price of the shop entry that sells the item; -1 when no entry sells it.
    static int priceOf(int item);
    // A guarded message box: only when no other guarded box shows. True when it opened.
    bool promptOnce(const std::string& text);
    void leaveLater();

    eng::Ptr<eng::ui::Widget> m_root;
    eng::Ptr<eng::Sprite> m_levelUpImage;
    eng::ui::Text* m_shareText = nullptr;
    eng::ui::Widget* m_frameA = nullptr;
    eng::ui::Widget* m_frameB = nullptr;
    eng::ui::Text* m_countA = nullptr;
    eng::ui::Text* m_countB = nullptr;
    eng::ui::Widget* m_buyPanel = nullptr;
    eng::ui::Text* m_buyText = nullptr;
    eng::ui::Widget* m_buyYes = nullptr;
    eng::ui::Widget* m_buyNo = nullptr;
    bool m_canClick = true;
    int m_reviveItemId = 0;
    bool m_won = false;
    int m_stars = 0;
};

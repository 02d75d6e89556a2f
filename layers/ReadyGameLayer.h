#pragma once
// The screen between the map and the battle: the chosen stage, its goals, the skill to take, the items
// to spend, a health refill, and the way into the stage.

#include "TolvaData/ItemInfoRecord.h"
#include "TolvaData/SkillInfoRecord.h"
#include "TolvaScene/StateReporter.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

class ReadyGameLayer : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_prepare.json";
    // Button numbers carried in the buttons' user data.
    enum ButtonId { kClose = 0, kGo = 1, kRestoreHealth = 2 };
    enum AnswerId { kYes = 0, kNo = 1 };
    // What the dialog's "yes" does.
    enum DialogMode {
        kDialogNone = -1,
        kDialogRefill = 0,
        kDialogNotice = 1,
        kDialogReplace = 2,
        kDialogUse = 3
    };
    static constexpr int kGoalIconTag = 222;
    static constexpr int kDialogDepth = 3000;
    static constexpr int kPromptDepth = 2000;
    static constexpr int kVampireBlood = 2;
    static constexpr int kRefillCost = 100;
    static constexpr int kLowHealthPercent = 30;
    static constexpr int kStaminaGift = 3;
    // Items are offered from this stage index on (the 11th stage).
    static constexpr int kFirstItemStage = 10;
    // The second and third skills are offered above these stage indices.
    static constexpr int kSecondSkillAfter = 32;
    static constexpr int kThirdSkillAfter = 65;
    static constexpr int kMaxSkills = 3;
    static constexpr float kCloseDelay = 0.1f;
    static constexpr float kBattleLoadingSeconds = 0.1f;
    static constexpr float kSkillViewMargin = 25;
    static constexpr float kIconLift = 2;
    static constexpr float kSelectedScale = 1.05f;
    static constexpr float kDialogDrop = 80;
    static constexpr float kDialogAwayX = -900;
    static constexpr const char* kLockText = "第11关以后解锁道具";
    // Tutorial: the step shown on the first visit, the one that points at "go" (pressing it moves the
    // tutorial on), and the item lesson's two flags (shown, done) with the item it teaches.
    static constexpr int kGuideAtPreparation = 1;
    static constexpr int kGuideAtGo = 18;
    static constexpr int kGuideItemShown = 2;
    static constexpr int kGuideItemDone = 3;
    static constexpr int kGuideItem = 18;
    static constexpr int kGuideDepth = 100;
    static constexpr int kGuideStepDepth = 1000;

    static eng::Ptr<ReadyGameLayer> create();
    // Fills the screen for the chosen stage; the map calls it each time it opens the screen.
    void upDateUI();
    void ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void SkillButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void ItemButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void TiShiButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void XinXiKuangBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    // The chosen skill's frame and whether the items show.
    void updateScrollView();
    void _RemoveFromParent(float dt);
    static bool ItemSort(const _ItemInfo* a, const _ItemInfo* b);

    void update(float dt) override;
    std::string describe() const override { return "ReadyGameLayer"; }
    nlohmann::json reportState() const override;

private:
    ReadyGameLayer() = default;
    bool init();
    eng::ui::Widget* find(const char* name, eng::ui::Widget* in = nullptr) const;
    // The system-font label that shows a layout text's words; the layout text itself stays empty.
    eng::Label* overlay(const char* name, eng::ui::Widget* in, eng::TextHAlignment align, eng::Vec2 anchor);
    void bindButtons();
    // A clone of the slot template showing an icon of the icon frame set.
    eng::Ptr<eng::ui::Widget> makeSlot(const std::string& icon, int userData) const;
    void buildSkills();
    void refreshStage();
    void refreshGoals();
    void refreshItems();
    bool itemsUnlocked() const;
    // Every item slot at rest with its count; those in use framed.
    void markItemsInUse();
    void openDialog(const std::string& first, const std::string& second, DialogMode mode, bool yesShown,
                    eng::Vec2 at);
    void closeDialog();
    bool dialogOpen() const;
    void pressGo();
    void pressRestoreHealth();
    void answerYes();
    void answerNo();
    void useChosenItem();
    void startBattle();
    void startBattleAtOnce();
    void prompt(const std::string& text);
    void removeGuide();
    // Replaces the menu's guide layer by this step.
    void showGuide(int step, int depth);
    void showGuideSteps();

    eng::ui::Widget* m_root = nullptr;
    eng::ui::Widget* m_stageInfo = nullptr;
    eng::ui::Widget* m_slotTemplate = nullptr;
    eng::ui::Widget* m_dialog = nullptr;
    eng::ui::Widget* m_yes = nullptr;
    eng::ui::Widget* m_infoBox = nullptr;
    eng::ui::ScrollView* m_skillView = nullptr;
    eng::ui::ScrollView* m_itemView = nullptr;
    eng::Label* m_stageText = nullptr;
    eng::Label* m_stageNumber = nullptr;
    eng::Label* m_lockLabel = nullptr;
    eng::Label* m_dialogTitle = nullptr;
    eng::Label* m_dialogMessage = nullptr;
    eng::Label* m_skillName = nullptr;
    eng::Label* m_skillDesc = nullptr;

    std::vector<_SkillInfo*> m_skills;
    std::vector<_ItemInfo*> m_items;
    std::vector<eng::ui::Widget*> m_skillSlots;
    std::vector<eng::ui::Widget*> m_itemSlots;
    float m_slotWidth = 0;
    int m_selectedSkill = 0;
    int m_infoSkill = -1;
    int m_selectedItem = -1;
    int m_dialogMode = kDialogNone;
    bool m_startAnyway = false;
    bool m_starting = false;
};

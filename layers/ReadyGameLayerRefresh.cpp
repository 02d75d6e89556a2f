// The refresh each time the map opens the screen: the stage's number, text and goals.
#include "layers/ReadyGameLayer.h"

#include "TolvaData/CStageInfo.h"
#include "TolvaScene/GoalIcon.h"
#include "TolvaTools/CSingleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kGoalSlots = 3;
// Gem skeletons draw from their centre's left; the other pictures sit on the slot.
constexpr float kSkeletonShift = -20;

} // namespace

// The stage steps read the clicked stage from CStageInfo, so the click must be stored there before
// this runs.
void ReadyGameLayer::upDateUI() {
    refreshStage();
    refreshGoals();
    refreshItems();
    markItemsInUse();
    updateScrollView();
    showGuideSteps();
}

// The number is the stage index plus one, so index 0 reads "1". An index without a table row
// empties the text but still writes the number.
void ReadyGameLayer::refreshStage() {
    const CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    const _StageInfo* stage = stages->getStageInfoById(stages->getClickStage());
    if (m_stageText)
        m_stageText->setString(stage ? stage->desc : std::string());
    if (m_stageNumber)
        m_stageNumber->setString(std::to_string(stages->getClickStage() + 1));
}

// Hides every slot first and then shows only what the clicked stage needs, so a stage with one
// goal leaves nothing of an earlier stage with three.
void ReadyGameLayer::refreshGoals() {
    if (!m_stageInfo)
        return;
    // All the pictures share one tag and getChildByTag gives one at a time, hence the loop until
    // none is left.
    while (eng::Node* earlier = m_stageInfo->getChildByTag(kGoalIconTag))
        m_stageInfo->removeChild(earlier);
    std::vector<eng::ui::Widget*> icons, numbers;
    for (int k = 1; k <= kGoalSlots; ++k) {
        const std::string n = std::to_string(k);
        icons.push_back(find(("icon" + n).c_str(), m_stageInfo));
        numbers.push_back(find(("number" + n).c_str(), m_stageInfo));
    }
    eng::ui::Widget* collect = find("collect", m_stageInfo);
    for (eng::ui::Widget* w : icons)
        if (w)
            w->setVisible(false);
    for (eng::ui::Widget* w : numbers)
        if (w)
            w->setVisible(false);
    if (collect)
        collect->setVisible(false);

    const CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    const _StageInfo* stage = stages->getStageInfoById(stages->getClickStage());
    // Only the first goal decides whether there are any: a negative first value, or an empty
    // entry, leaves the whole goal area hidden.
    if (!stage || stage->goals.empty() || stage->goals.front().empty() || stage->goals.front()[0] < 0)
        return;
    if (collect)
        collect->setVisible(true);
    // Goals past the third are dropped, and an empty goal is skipped without moving the later ones
    // to other slots.
    for (std::size_t k = 0; k < stage->goals.size() && k < icons.size(); ++k) {
        const std::vector<int>& goal = stage->goals[k];
        if (goal.empty())
            continue;
        if (auto* number = dynamic_cast<eng::ui::Text*>(numbers[k])) {
            // A goal of {5, 20} draws the picture for 5 with the number 20; {5} alone reads 0.
            number->setString(std::to_string(goal.size() > 1 ? goal[1] : 0));
            number->setVisible(true);
        }
        if (!icons[k])
            continue;
        icons[k]->setVisible(true);
        eng::Ptr<eng::Node> picture = createGoalIcon(goal[0]);
        if (!picture)
            continue;
        eng::Vec2 at = icons[k]->getPosition();
        if (dynamic_cast<eng::SkeletonAnimation*>(picture.get()))
            at.x += kSkeletonShift;
        picture->setPosition(at);
        // One step above the slot's own order, so the picture is drawn over the slot.
        m_stageInfo->addChild(picture.get(), icons[k]->getLocalZOrder() + 1, kGoalIconTag);
    }
}

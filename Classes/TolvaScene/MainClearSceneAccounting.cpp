// What the board reports to the battle: cleared gems by clear key, the pass damage, the praise banner
// and the blood-drop limit prompt. The damage figures themselves are the battle's.
#include "TolvaScene/MainClearScene.h"
#include "effects/CombCongratulations.h"
#include "layers/PromptBoxLayer.h"
#include "platform/AndroidCallBack.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kKeyColour = 1000, kKeyBlood = 1008;

int clearKey(const DiamondNode* gem) {
    if (gem->getDiamondSType() == kSpecialBlood)
        return kKeyBlood;
    if (gem->getDiamondSType() == kSpecialItem)
        return gem->getItemId();
    return kKeyColour + gem->getType();
}
} // namespace

void MainClearScene::clearNum_ordinary() {
    for (const GemList& group : m_clearGroups)
        for (const GemPtr& g : group)
            clearNum_special(g.get());
}

void MainClearScene::clearNum_special(DiamondNode* gem) {
    if (!gem)
        return;
    const int key = clearKey(gem);
    clearData& record = m_clearRecord[key];
    record.key = key;
    const int id = getDiamondNumByPos(gem->getRow(), gem->getCol());
    if (std::find(record.ids.begin(), record.ids.end(), id) == record.ids.end())
        record.ids.push_back(id);
}

std::map<int, int> MainClearScene::RecordClearDiamondNum() {
    std::map<int, int> counts;
    for (const auto& [key, record] : m_clearRecord) {
        counts[key] = static_cast<int>(record.ids.size());
        m_clearTotals[key] += counts[key];
    }
    m_clearRecord.clear();
    return counts;
}

// Until the battle's damage model is in, a pass deals no damage and shows no combo number: the board
// only needs these to be called at the right moments.
void MainClearScene::playerHurtCount(int hurt, int comb, const std::map<int, int>& counts) {}

void MainClearScene::showCombNum(const GemList& group, int comb) {}

int MainClearScene::calculateHurt(int comb) const {
    return 0;
}

int MainClearScene::calculateHurtSpecial(kBallSpecialType s) const {
    return 0;
}

void MainClearScene::itemDown(int x, int y) {
    if (DiamondNode* g = gemAt(x, y))
        clearNum_special(g);
}

// The energy-collecting effect belongs to the hero's skills.
void MainClearScene::addCollectEnetgyEffect(const GemList& group) {}

void MainClearScene::showCombPraise(int level) {
    const eng::Size size = m_boardLayer->getContentSize();
    auto banner = CombCongratulations::createCombShow(level);
    banner->setPosition(size.width / 2, size.height / 2);
    m_boardLayer->addChild(banner.get(), 1000);
}

void MainClearScene::showBloodLimitPrompt() {
    AndroidCallBack* host = AndroidCallBack::getInstance();
    if (!host->getCanPrompt())
        return;
    host->setCanPrompt(false);
    auto box = PromptBoxLayer::create();
    if (!box)
        return;
    char text[128];
    std::snprintf(text, sizeof text, "超出上限 %d 个，不能生成新血滴块！！", 14);
    box->showLayer(text, 0);
    addChild(box.get(), 2000);
}

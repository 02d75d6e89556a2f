// The hero screen's talent tab: one row per talent, lit ones first, then those still to light, then the
// sealed ones, each with what it needs.

#include "TolvaData/CItemInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "layers/RoleLayer.h"
#include "layers/ScreenText.h"

namespace {

constexpr const char* kLitBackground = "TalentBG1.png";
// Sealed rows use this background too.
constexpr const char* kUnlitBackground = "TalentBG2.png";
// setTalentActivate hides all of these before showing the ones a talent needs. A new condition
// widget belongs in this list, or it would keep the template's visibility.
constexpr const char* kConditionWidgets[] = {"star", "starNum", "prop", "propNum", "yihuode", "condition"};

void show(eng::ui::Widget* widget) {
    if (widget)
        widget->setVisible(true);
}

// A widget that is null or not an ImageView is neither loaded nor shown, so it stays hidden if it
// was hidden before.
void showFrame(eng::ui::Widget* widget, const std::string& frame) {
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(widget)) {
        image->loadTexture(frame, eng::ui::TextureResType::Frame);
        image->setVisible(true);
    }
}

// The digits carry a leading colon: a count of 5 is written as ":5".
void showCount(eng::ui::Widget* widget, int count) {
    if (auto* digits = dynamic_cast<eng::ui::TextAtlas*>(widget)) {
        digits->setString(":" + std::to_string(count));
        digits->setVisible(true);
    }
}

std::string itemIcon(int item) {
    const _ItemInfo* info = CSingleton<CItemInfo>::getInstance()->getInfoById(item);
    return info ? info->icon + ".png" : std::string();
}

} // namespace

// Sorts the talents into three lists and then builds the rows from them in that order. It only
// adds rows, so clearTalent has to come first when the tab is already filled; showLayer takes care
// of that.
void RoleLayer::setTalentInfoShow() {
    eng::ui::Widget* panel = m_panels[kTalentTab];
    if (!panel)
        return;
    // Written before the template is checked, so the star count appears even when no rows can be
    // built.
    ScreenText::write(dynamic_cast<eng::ui::Text*>(find("starInfo", panel)),
                      "点亮星数：" + std::to_string(CSingleton<CStageInfo>::getInstance()->getStageAllStar()),
                      eng::TextHAlignment::Center);
    CTalentTreeInfo* tree = CSingleton<CTalentTreeInfo>::getInstance();
    m_talentsOn.clear();
    m_talentsOff.clear();
    m_talentsClosed.clear();
    for (_TalentTreeInfo* talent : tree->getTalentTreeInfo()) {
        // Tested before getTalentOn, so a talent with layout 0 is sealed even if it is recorded as
        // on. Within each list the talents keep the tree's order.
        if (talent->layout == 0)
            m_talentsClosed.push_back(talent);
        else if (tree->getTalentOn(static_cast<_TalentID>(talent->id)))
            m_talentsOn.push_back(talent);
        else
            m_talentsOff.push_back(talent);
    }
    // It must be an ImageView because its background is exchanged for each group.
    auto* templ = dynamic_cast<eng::ui::ImageView*>(m_talentTemplate);
    if (!templ || !m_talentScroll)
        return;
    const eng::Size row = templ->getContentSize();
    const std::size_t count = m_talentsOn.size() + m_talentsOff.size() + m_talentsClosed.size();
    const eng::Size inner{row.width, row.height * static_cast<float>(count)};
    m_talentScroll->setInnerContainerSize(inner);
    // The container is never smaller than the view; rows hang from its top.
    const eng::Size shown = m_talentScroll->getInnerContainerSize();
    const std::pair<const std::vector<_TalentTreeInfo*>*, int> groups[] = {
        {&m_talentsOn, kTalentLit}, {&m_talentsOff, kTalentUnlit}, {&m_talentsClosed, kTalentSealed}};
    // Runs on across the three groups, so each group continues below the one before.
    int index = 0;
    for (const auto& [talents, mode] : groups) {
        // Clones keep the background the template has when they are made.
        templ->loadTexture(mode == kTalentLit ? kLitBackground : kUnlitBackground,
                           eng::ui::TextureResType::Frame);
        // Restores the measured size in case loading the picture changed it; the positions below
        // rely on every row having this height.
        templ->setContentSize(row);
        for (const _TalentTreeInfo* talent : *talents) {
            eng::Ptr<eng::ui::Widget> clone = templ->clone();
            clone->setVisible(true);
            clone->setAnchorPoint({0, 0});
            // The anchor is the lower left corner, hence index + 1. In a container 960 high with
            // rows of 80, row 0 stands at 880 and row 11 at 0.
            clone->setPosition((shown.width - row.width) / 2,
                               shown.height - static_cast<float>(index + 1) * row.height);
            m_talentScroll->addChild(clone.get());
            setTalentActivate(clone.get(), talent, mode, index);
            // The widget is kept for clearTalent, the id and mode for reportState.
            m_talentRows.push_back({clone.get(), talent->id, mode});
            ++index;
        }
    }
}

// Fills one cloned row according to its mode. The row's user data is its place in the list, not
// the talent's id.
void RoleLayer::setTalentActivate(eng::ui::Widget* row, const _TalentTreeInfo* talent, int mode, int index) {
    if (!row || !talent)
        return;
    row->setUserData(index);
    ScreenText::write(dynamic_cast<eng::ui::Text*>(find("instruction", row)), talent->desc,
                      eng::TextHAlignment::Center);
    for (const char* name : kConditionWidgets)
        if (eng::ui::Widget* w = find(name, row))
            w->setVisible(false);
    // Sealed rows show no condition at all, so everything hidden above stays hidden.
    if (mode != kTalentSealed) {
        // A negative number means no star condition; 0 still counts as one and is shown as ":0".
        const bool needsStars = talent->starNeed >= 0;
        // itemNeed holds the item and then its count: {2, 10} asks for 10 of item 2. Fewer than
        // two entries or a negative item means no item is needed.
        const bool needsItem = talent->itemNeed.size() >= 2 && talent->itemNeed[0] >= 0;
        if (needsStars && needsItem) {
            show(find("star", row));
            showCount(find("starNum", row), talent->starNeed);
            showFrame(find("prop", row), itemIcon(talent->itemNeed[0]));
            showCount(find("propNum", row), talent->itemNeed[1]);
        } else if (needsStars) {
            show(find("star", row));
            showCount(find("starNum", row), talent->starNeed);
        } else if (needsItem) {
            // The star's place shows the item instead.
            showFrame(find("star", row), itemIcon(talent->itemNeed[0]));
            showCount(find("starNum", row), talent->itemNeed[1]);
        } else {
            eng::log("talent %d is in the tree without a condition", talent->id);
        }
        show(find("condition", row));
        // The only condition widget that sets a lit row apart from an unlit one.
        if (mode == kTalentLit)
            show(find("yihuode", row));
    }
    const std::string grey = "g_";
    // The two pictures follow different rules. A lit talent has both without the prefix and an
    // unlit one has both with "g_", while a sealed one has "g_" on the name but not on the icon.
    showFrame(find("name", row), (mode == kTalentLit ? "" : grey) + talent->icon + ".png");
    showFrame(find("icon", row), (mode == kTalentUnlit ? grey : "") + talent->image + ".png");
}

// Removal can free the widgets, so the rows are dropped right after. The three talent lists stay
// and are refilled by the next setTalentInfoShow.
void RoleLayer::clearTalent() {
    for (const TalentRow& row : m_talentRows)
        row.widget->removeFromParent();
    m_talentRows.clear();
    if (eng::ui::Widget* panel = m_panels[kTalentTab])
        ScreenText::clear(dynamic_cast<eng::ui::Text*>(find("starInfo", panel)));
}

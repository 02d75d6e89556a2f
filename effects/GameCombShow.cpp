/*
 * Lays the picture and the count side by side under one node and animates that node, so both swell
 * and leave together. build() reads the count once, so it is set first.
 */
#include "effects/GameCombShow.h"

#include "TolvaTools/CGameTools.h"
#include "effects/PopupFrames.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/TextAtlas.h"

eng::Ptr<GameCombShow> GameCombShow::createCombShow(int comb) {
    eng::Ptr<GameCombShow> show(new GameCombShow);
    show->setCombNum(comb);
    show->build();
    return show;
}

void GameCombShow::build() {
    PopupFrames::load();
    eng::Ptr<eng::Sprite> picture = eng::Sprite::createWithSpriteFrameName("combo.png");
    picture->setAnchorPoint({0, 0.5f});
    picture->setScale(0.5f);
    addChild(picture.get());
    if (m_combNum > 1) {
        const std::string map = CGameTools::getInstance()->getResRealUrl(kRealUrlUi, "digital_1.png");
        eng::Ptr<eng::ui::TextAtlas> number =
            eng::ui::TextAtlas::create(std::to_string(m_combNum), map, 25, 38, '0');
        number->setAnchorPoint({0, 0.5f});
        // Content size ignores scale, so half the width is where the half-size picture ends: a
        // 100-point picture ends at 50 and the number starts at 51.
        number->setPositionX(picture->getPositionX() + picture->getContentSize().width / 2 + 1);
        number->setScale(0.6f);
        addChild(number.get());
    }
    // The popup leaves about 0.6 seconds after it starts (0.1 + 0.5).
    runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.1f, 1.5f), eng::DelayTime::create(0.5f), eng::RemoveSelf::create()}));
}

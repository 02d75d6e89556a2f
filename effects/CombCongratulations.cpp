/*
 * Builds the praise banner in one go: the level is stored first because build() reads it to pick
 * the word's frame, and a later setCongratulation leaves the picture as it is.
 */
#include "effects/CombCongratulations.h"

#include "effects/PopupFrames.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/sprite/Sprite.h"

eng::Ptr<CombCongratulations> CombCongratulations::createCombShow(int level) {
    eng::Ptr<CombCongratulations> praise(new CombCongratulations);
    praise->setCongratulation(level);
    praise->build();
    return praise;
}

void CombCongratulations::build() {
    PopupFrames::load();
    eng::Ptr<eng::Sprite> plate = eng::Sprite::createWithSpriteFrameName("Congratulation_BG.png");
    addChild(plate.get());
    eng::Ptr<eng::Sprite> word =
        eng::Sprite::createWithSpriteFrameName("Congratulation_" + std::to_string(m_level) + ".png");
    addChild(word.get());
    // The zero-length fade-out hides the word before it fades in. The closing callback removes the
    // whole banner, plate included, about 1.2 seconds after the start (0.2 + 1.0).
    word->runAction(eng::Sequence::create(
        {eng::FadeOut::create(0),
         eng::Spawn::create({eng::FadeIn::create(0.2f), eng::ScaleTo::create(0.2f, 1.5f)}),
         eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { removeFromParent(); })}));
}

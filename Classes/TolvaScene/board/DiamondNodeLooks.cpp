/*
 * Builds and swaps what a gem looks like. The base is a skeleton chosen by kind, or a plain
 * fallback when that cannot be loaded; a special kind either adds an effect on top or replaces the
 * base. setDiamondSType drives this and also changes state the board rules read, such as the gem's
 * type and removal flag. A base look must be dropped before another is built, because initSpine
 * does nothing while one exists.
 */
#include "TolvaScene/board/DiamondNode.h"
#include "TolvaScene/board/GemFallback.h"

#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "TolvaTools/SpineHelper.h"
#include "effects/EffectFactory.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace {
constexpr float kSkeletonScale = 0.9f;
constexpr int kSkeletonZOrder = 1;
// The colour gem's rays shine from behind it, so the orb keeps its colours.
constexpr int kGlowZOrder = 0;
constexpr int kItemIconZOrder = 1;
// The carried item's icon is drawn no larger than a gem.
constexpr float kItemIconSize = 60;

// Depths are relative to the skeleton at 1: the bomb's effect lies behind it, the cross and line
// effects in front.
constexpr int kBombLookZOrder = 0;
constexpr int kCrossLookZOrder = 2;
constexpr int kLineLookZOrder = 9;

// The ice block borrows the skeleton folder numbered 8.
constexpr int kIceSkeleton = 8;
constexpr int kNoSkeletonKind = 8;

std::string stoneName(int n) {
    return "stone" + std::to_string(n) + "_iphone";
}
} // namespace

void DiamondNode::buildSkeleton(const std::string& folder, const std::string& atlas,
                                const std::string& animation) {
    CGameTools* tools = CGameTools::getInstance();
    m_skeleton =
        SpineHelper::createWithHelper(tools->getResRealUrl(kRealUrlDiamond, folder + "/skeleton.json"),
                                      tools->getResRealUrl(kRealUrlDiamond, folder + "/" + atlas));
    // The fallback is chosen by m_type, so callers set the type before they build.
    if (!m_skeleton) {
        m_fallback = makeGemFallback(m_type);
        addChild(m_fallback.get(), kSkeletonZOrder);
        return;
    }
    m_skeleton->setScale(kSkeletonScale);
    m_skeleton->setAnimation(0, animation, true);
    addChild(m_skeleton.get(), kSkeletonZOrder);
}

// Only one of the two looks normally exists. Both references are cleared so that initSpine can
// build again.
void DiamondNode::dropSkeleton() {
    for (eng::Node* look : {static_cast<eng::Node*>(m_skeleton.get()), m_fallback.get()})
        if (look)
            look->removeFromParent();
    m_skeleton.reset();
    m_fallback.reset();
}

void DiamondNode::initSpine() {
    // A colourless gem gets its skeleton from setDiamondSType instead.
    if (m_type == kBallColourless || m_type == kNoSkeletonKind || m_skeleton || m_fallback)
        return;
    const std::string name = stoneName(m_type == kBallIce ? kIceSkeleton : m_type);
    buildSkeleton(name, name + ".atlas", "action1");
}

// Replaces the colour and the base look only; the special kind and its effect stay. For the
// colourless kind initSpine builds nothing, so the gem is left without a base look.
void DiamondNode::changeDiamond(KBallType type) {
    m_type = type;
    dropSkeleton();
    initSpine();
}

void DiamondNode::playSound(int id) const {
    CSingleton<CMusicInfo>::getInstance()->playEngine(static_cast<MusicId>(id), 0);
}

eng::Ptr<eng::Node> DiamondNode::addGemEffect(int kind, int colour, int depth, float rotation) {
    eng::Ptr<eng::Node> effect =
        EffectFactory::getInstance()->getEffectWithType(static_cast<EffectType>(kind), colour, -1);
    // Without its effect files the gem still shows that it is special.
    if (!effect) {
        // The skeleton switches to its second animation, and the null result leaves the gem with
        // no effect node to remove later.
        if (m_skeleton)
            m_skeleton->setAnimation(0, "action2", true);
        return nullptr;
    }
    effect->setRotation(rotation);
    addChild(effect.get(), depth);
    return effect;
}

// Turns the gem into a special kind, or back into a plain one with kSpecialNone. The test for a
// blood drop must come first, since it needs the old kind. The kinds it excludes drop or rebuild
// the skeleton themselves in the switch.
void DiamondNode::setDiamondSType(bool special, kBallSpecialType s) {
    // A blood drop's skeleton holds only the drops: a drop made into a line gem or a bomb is a gem again.
    if (m_diamondSType == kSpecialBlood && s != kSpecialBlood && s != kSpecialColour &&
        s != kSpecialAllClear && s != kSpecialItem) {
        dropSkeleton();
        initSpine();
    }
    m_isSpecail = special;
    // areaWalk reads this flag, so a gem that was flagged and then became special counts as
    // standing again.
    m_isRemove = false;
    m_diamondSType = s;
    // The old effect goes before the switch adds a new one, so effects do not pile up when kinds
    // change.
    if (m_lookEffect) {
        m_lookEffect->removeFromParent();
        m_lookEffect.reset();
    }
    switch (s) {
    case kSpecialBomb:
        playSound(kSoundBombMade);
        m_lookEffect = addGemEffect(kEffectBombLook, -1, kBombLookZOrder, 0);
        break;
    case kSpecialCross:
    case kSpecialBombLine:
        playSound(kSoundCrossMade);
        m_lookEffect = addGemEffect(kEffectCrossLook, m_type, kCrossLookZOrder, 0);
        break;
    case kSpecialColour: {
        playSound(kSoundColourGemMade);
        // The gem loses its colour here. Code that needs the old colour must read it before the
        // change.
        m_type = kBallColourless;
        dropSkeleton();
        const std::string name = stoneName(kBallColourless);
        buildSkeleton(name, name + ".atlas", "action2");
        CGameTools* tools = CGameTools::getInstance();
        m_glow = SpineHelper::createWithHelper(
            tools->getResRealUrl(kRealUrlDiamond, "stone7_Effect/skeleton.json"),
            tools->getResRealUrl(kRealUrlDiamond, "stone7_Effect/stone7_guang.atlas"));
        // The glow is optional: without its files the gem keeps its orb alone.
        if (m_glow) {
            m_glow->setScale(kSkeletonScale);
            m_glow->setAnimation(0, "action2", true);
            addChild(m_glow.get(), kGlowZOrder);
        }
        break;
    }
    case kSpecialRowLine:
        playSound(kSoundLineGemMade);
        m_lookEffect = addGemEffect(kEffectLineLook, -1, kLineLookZOrder, 0);
        break;
    // The same effect as for a row, turned by 90 degrees.
    case kSpecialColumnLine:
        playSound(kSoundLineGemMade);
        m_lookEffect = addGemEffect(kEffectLineLook, -1, kLineLookZOrder, 90);
        break;
    case kSpecialBlood: {
        dropSkeleton();
        // One skeleton holds the blood drop of every colour, one animation each.
        const std::string name = stoneName(9);
        // The animation carries the name of the colour's own folder: a drop of colour 2 plays
        // "stone2_iphone" from the folder numbered 9.
        buildSkeleton(name, name + ".atlas", stoneName(m_type));
        break;
    }
    case kSpecialAllClear: {
        dropSkeleton();
        const std::string name = stoneName(kBallColourless);
        buildSkeleton(name, name + ".atlas", "action2");
        break;
    }
    case kSpecialItem: {
        m_removeFlag = false;
        m_type = kBallItem;
        dropSkeleton();
        // The item id must have been set before the gem takes this kind. With an unknown id the
        // gem has already become an item and lost its skeleton, and it stays without an icon.
        const _ItemInfo* item = CSingleton<CItemInfo>::getInstance()->getInfoById(m_itemId);
        if (item == nullptr)
            break;
        m_itemIcon = eng::Sprite::createWithSpriteFrameName(item->icon + ".png");
        m_itemIcon->setAnchorPoint({0.5f, 0.5f});
        const eng::Size size = m_itemIcon->getContentSize();
        // An icon of 120 by 80 is scaled by 60 / 120 = 0.5 to 60 by 40; smaller icons keep their
        // size.
        if (const float most = std::max(size.width, size.height); most > kItemIconSize)
            m_itemIcon->setScale(kItemIconSize / most);
        addChild(m_itemIcon.get(), kItemIconZOrder);
        break;
    }
    default:
        break;
    }
}

void DiamondNode::setClickIconVisibal(bool visible) {
    // Colour gems and blood drops are left out because they run animations of their own, which
    // this switch would replace. A gem that cannot move keeps its animation too, but its ring
    // still changes.
    if (m_diamCanMove && m_skeleton && m_diamondSType != kSpecialColour && m_diamondSType != kSpecialBlood)
        m_skeleton->setAnimation(0, visible ? "action2" : "action1", true);
    if (m_clickIcon)
        m_clickIcon->setVisible(visible);
}

void DiamondNode::setClickFlag(bool selected) {
    setMyZorder(selected ? kSelectedZOrder : kIdleZOrder);
    m_clickFlag = selected;
}

// Unlike setClickFlag this does not touch the z order, so the caller can apply the returned value
// when it suits, for example after a move.
int DiamondNode::deselect() {
    m_clickFlag = false;
    return kIdleZOrder;
}

void DiamondNode::diamondClickActoin() {
    setClickFlag(!m_clickFlag);
}

void DiamondNode::setMyZorder(int z) {
    setLocalZOrder(z);
}

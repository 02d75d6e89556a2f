/*
 * Puts one guide step over a screen: a spot around the place to touch, a moving hand that points
 * at it, and the talk panel. showLayer reads the step's record, and makeSpot turns it into m_spot,
 * which the later steps build on, so it must run first. The record's shape then decides how
 * touches are handled: either four buttons block everything around the spot, or one button closes
 * the step. Closing runs through a delayed callback, which can also put the next step of the menu
 * chain on the parent.
 */
#include "layers/PlayerGuideLayer.h"

#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "layers/NewbieGuideLayer.h"

#include <algorithm>

namespace {
constexpr const char* kCloseKey = "_RemoveFromParent";
// Orders the touch buttons among this layer's children, while kChainDepth is a depth in the
// parent, so the two are not compared with each other.
constexpr int kShieldDepth = 1100;
constexpr int kMenuChainIndex = 1;
constexpr int kChainDepth = 1000;
constexpr float kRectHandGap = 30;
constexpr int kFirstSwipeStep = 5;
constexpr int kLastSwipeStep = 8;
constexpr float kHighSpot = 300;
// A swipe shows a move across two gems, however wide the spot.
constexpr float kSwipeReach = 140;

eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}

// The move each guided step of the first stage asks for, as a unit step on the screen.
eng::Vec2 swipeOf(int step) {
    switch (step) {
    case 5:
        return {-1, 0};
    case 6:
        return {0, -1};
    default:
        return {1, 0};
    }
}

// The second move undoes the first, so the hand doesn't drift when this is repeated forever.
eng::Ptr<eng::FiniteTimeAction> bounce(eng::Vec2 by) {
    return eng::Sequence::create({eng::MoveBy::create(PlayerGuideLayer::kBounceSeconds, by),
                                  eng::MoveBy::create(PlayerGuideLayer::kBounceSeconds, {-by.x, -by.y})});
}
} // namespace

eng::Ptr<PlayerGuideLayer> PlayerGuideLayer::create() {
    return eng::Ptr<PlayerGuideLayer>(new PlayerGuideLayer);
}

// The clip must exist before makeSpot gives it a stencil, and m_step must be set before placeHand
// reads it.
void PlayerGuideLayer::showLayer(int step) {
    const _PlayerGuideInfo* r = CSingleton<CPlayerGuideInfo>::getInstance()->getInfoById(step);
    if (!r) // reported by the model; a screen without its step goes on untouched
        return;
    m_step = step;
    const eng::Size win = winSize();
    m_clip = eng::ClippingNode::create();
    // Inverted, the clip draws its children outside the stencil. The shade has an alpha of 0, so
    // it doesn't darken the screen.
    m_clip->setInverted(true);
    m_clip->addChild(eng::LayerColor::create({0, 0, 0, 0}, win).get());
    addChild(m_clip.get(), kClipDepth);
    // The last argument turns off the talk panel's own touches, which leaves them to this layer's
    // buttons.
    if (eng::Ptr<NewbieGuideLayer> talk = NewbieGuideLayer::createLayer(step, true, false))
        addChild(talk.get(), kTalkDepth);
    m_hand = eng::Sprite::create(kHandImage);
    if (m_hand)
        m_clip->addChild(m_hand.get(), kHandDepth);
    makeSpot(*r);
    placeHand(*r);
    if (r->shape == kCircle || r->shape == kRect)
        makeShield();
    else
        makeCloseButton(*r);
}

// Draws the stencil and keeps its bounding box in m_spot. A circle of diameter 100 around (320,
// 400) gives a spot from (270, 350), 100 wide and 100 high. Other shapes leave both empty.
void PlayerGuideLayer::makeSpot(const _PlayerGuideInfo& r) {
    const eng::Vec2 focus{static_cast<float>(r.focusX), static_cast<float>(r.focusY)};
    eng::Ptr<eng::DrawNode> stencil = eng::DrawNode::create();
    const eng::Color4B ink{255, 255, 255, 255};
    if (r.shape == kCircle || r.shape == kCircleClose) {
        const float radius = r.diameter / 2.0f;
        stencil->drawSolidCircle(focus, radius, ink, kCircleSegments);
        m_spot = {focus.x - radius, focus.y - radius, 2 * radius, 2 * radius};
    } else if (r.shape == kRect || r.shape == kRectClose) {
        const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
        stencil->drawSolidRect({focus.x - w / 2, focus.y - h / 2}, {focus.x + w / 2, focus.y + h / 2}, ink);
        m_spot = {focus.x - w / 2, focus.y - h / 2, w, h};
    } else {
        m_spot = {};
    }
    if (r.shield >= 0)
        stencil->setVisible(false);
    m_clip->setStencil(stencil);
}

void PlayerGuideLayer::placeHand(const _PlayerGuideInfo& r) {
    if (!m_hand)
        return;
    const eng::Vec2 focus{static_cast<float>(r.focusX), static_cast<float>(r.focusY)};
    const float handH = m_hand->getContentSize().height, handW = m_hand->getContentSize().width;
    if (r.shape == kCircle || r.shape == kCircleClose) {
        const float radius = r.diameter / 2.0f;
        // Above y 300 the hand goes under the circle and points up, otherwise over it and points
        // down. With the focus at y 400, a diameter of 100 and a hand 60 high, it stands at 400 -
        // 60 - 50 = 290.
        const bool below = focus.y > kHighSpot;
        m_hand->setPosition(focus.x, below ? focus.y - handH - radius : focus.y + handH + radius);
        m_hand->setRotation(below ? -90 : 90);
        m_hand->runAction(eng::RepeatForever::create(bounce({0, below ? -kBounce : kBounce})));
        // Step 0 shows no hand at a circle.
        m_hand->setVisible(m_step != 0);
    } else if (r.shape == kRect || r.shape == kRectClose) {
        if (r.shield >= 0 && m_step >= kFirstSwipeStep && m_step <= kLastSwipeStep) {
            swipeHand(r);
            return;
        }
        // A rectangle is judged against the middle of the window instead. The hand is turned by 90
        // degrees, so half its width is what reaches towards the spot: with the lower edge at 560
        // and a hand 100 wide it stands at 560 - 30 - 50 = 480.
        const bool high = focus.y > winSize().height / 2;
        const float edge =
            high ? m_spot.minY() - kRectHandGap - handW / 2 : m_spot.maxY() + kRectHandGap + handW / 2;
        m_hand->setPosition(focus.x, edge);
        m_hand->setRotation(high ? -90 : 90);
        m_hand->runAction(eng::RepeatForever::create(bounce({0, high ? -kBounce : kBounce})));
    } else {
        m_hand->setVisible(false);
    }
}

// The guided move drawn by the hand: from the gem to move, across its partner, fading as it goes.
void PlayerGuideLayer::swipeHand(const _PlayerGuideInfo& r) {
    const eng::Vec2 dir = swipeOf(m_step);
    // Steps 7 and 8 swipe right. In a spot 200 wide the reach is cut to 140, so the hand runs from
    // 35 left of the focus to 105 right of it; in a spot 100 wide it runs from 25 left to 75
    // right.
    const float extent =
        std::min(kSwipeReach, dir.x != 0 ? static_cast<float>(r.width) : static_cast<float>(r.height));
    const eng::Vec2 by{dir.x * extent, dir.y * extent};
    m_hand->setPosition(r.focusX - by.x / 4, r.focusY - by.y / 4);
    m_hand->setRotation(dir.x < 0 ? 180 : dir.y < 0 ? 90 : 0);
    // The hand fades out on its way and fades in while it returns to its start, so each round
    // begins at the same place.
    m_hand->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveBy::create(kSwipeSeconds, by), eng::FadeOut::create(kSwipeSeconds)}),
         eng::Spawn::create({eng::MoveBy::create(kSwipeBackSeconds, {-by.x, -by.y}),
                             eng::FadeIn::create(kSwipeBackSeconds)})})));
}

// Stretches the shield image over the area from its lower left corner. An image of 50 by 50 over
// 640 by 100 is scaled by 12.8 and 2. A negative area size counts as 0, and an empty image gets
// scale 0 instead of a division by zero.
eng::Ptr<eng::ui::Button> PlayerGuideLayer::invisibleButton(eng::Rect area) {
    eng::Ptr<eng::ui::Button> b =
        eng::ui::Button::create(CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kShieldImage));
    const eng::Size image = b->getContentSize();
    b->setAnchorPoint({0, 0});
    b->setPosition(area.origin);
    b->setScale(image.width > 0 ? std::max(0.0f, area.size.width) / image.width : 0,
                image.height > 0 ? std::max(0.0f, area.size.height) / image.height : 0);
    b->setTouchEnabled(true);
    return b;
}

// Lays four buttons around the spot and leaves the spot itself open to touches. In a window of 640
// by 960 with the spot from (270, 350) to (370, 450), the side strips are 270 wide and full
// height, and between them lie one 350 high below and one 510 high above. Clamping keeps the
// strips inside the window when the spot reaches past its edge. For a circle the opening is its
// bounding square.
void PlayerGuideLayer::makeShield() {
    const eng::Size win = winSize();
    const float left = std::clamp(m_spot.minX(), 0.0f, win.width);
    const float right = std::clamp(m_spot.maxX(), 0.0f, win.width);
    const float bottom = std::clamp(m_spot.minY(), 0.0f, win.height);
    const float top = std::clamp(m_spot.maxY(), 0.0f, win.height);
    const eng::Rect parts[] = {{0, 0, left, win.height},
                               {right, 0, win.width - right, win.height},
                               {left, 0, right - left, bottom},
                               {left, top, right - left, win.height - top}};
    for (const eng::Rect& part : parts) {
        eng::Ptr<eng::ui::Button> b = invisibleButton(part);
        b->addTouchEventListener(
            [this](eng::ui::Widget* sender, eng::ui::TouchEventType type) { buttonCallback(sender, type); });
        addChild(b.get(), kShieldDepth);
        m_shield.push_back(b.get());
    }
}

// Without a spot the button covers the whole window, so a tap anywhere closes the step; with one,
// only a tap inside the spot does.
void PlayerGuideLayer::makeCloseButton(const _PlayerGuideInfo& r) {
    const eng::Size win = winSize();
    const bool whole = r.shape == kNoSpot;
    eng::Ptr<eng::ui::Button> b = invisibleButton(whole ? eng::Rect{0, 0, win.width, win.height} : m_spot);
    // A spot's closing button also lets the touch reach what it points at, so one tap both closes the
    // step and does what the step asked for.
    b->setSwallowTouches(whole);
    b->addTouchEventListener(
        [this](eng::ui::Widget* sender, eng::ui::TouchEventType type) { touchCallBack(sender, type); });
    addChild(b.get(), kShieldDepth);
    m_close = b.get();
}

void PlayerGuideLayer::buttonCallback(eng::ui::Widget*, eng::ui::TouchEventType type) {
    // The count goes up inside the log call, so removing the log would also stop the counting.
    if (type == eng::ui::TouchEventType::ENDED)
        eng::log("截取到touch事件了呀~~~~~~~~~~~~~~~%d", ++m_intercepted);
}

void PlayerGuideLayer::touchCallBack(eng::ui::Widget*, eng::ui::TouchEventType type) {
    // m_closing keeps further taps during the delay from scheduling the removal again.
    if (type != eng::ui::TouchEventType::ENDED || m_closing)
        return;
    m_closing = true;
    eng::log("被裁掉了啊~~~~~~~~~~");
    scheduleOnce([this](float dt) { _RemoveFromParent(dt); }, kCloseDelay, kCloseKey);
}

void PlayerGuideLayer::_RemoveFromParent(float) {
    // Holds the layer until this method returns, because removeFromParent may release the last
    // other reference to it.
    eng::Ptr<PlayerGuideLayer> keep(this);
    eng::Node* parent = getParent();
    CPlayerGuideInfo* guide = CSingleton<CPlayerGuideInfo>::getInstance();
    // The chain goes on only while the guide index is that of the menu step. The index moves to
    // the following step before its layer is made, so when that one closes it finds another index
    // and simply goes away, unless the record points back to itself. A negative nextIndex ends the
    // chain.
    if (parent && guide->getGuideIndex() == kMenuChainIndex) {
        if (const _PlayerGuideInfo* first = guide->getInfoById(kMenuChainIndex);
            first && first->nextIndex >= 0) {
            guide->setGuideIndex(first->nextIndex);
            eng::Ptr<PlayerGuideLayer> next = create();
            next->showLayer(first->nextIndex);
            // The next step joins the parent before this one leaves, so there is no moment without
            // a guide layer between them.
            parent->addChild(next.get(), kChainDepth, kGuideTag);
        }
    }
    removeFromParent();
}

nlohmann::json PlayerGuideLayer::reportState() const {
    return {{"step", m_step},
            {"spot", {m_spot.minX(), m_spot.minY(), m_spot.size.width, m_spot.size.height}},
            {"shield", m_shield.size()},
            {"close", m_close != nullptr},
            {"hand", m_hand && m_hand->isVisible()}};
}

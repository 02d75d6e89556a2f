/*
 * Drives EventCenter through dispatch and delivery on the shared eng::Clock. Events wait in the
 * center after dispatchEvent, and a later handleEvents pass hands them to the callback registered
 * for their type. Callbacks record what arrives as {type, tag} pairs, while static counters in the
 * payload show when the center drops its last reference. Since the clock and the counters belong
 * to the whole process, each test starts by resetting both.
 */
#include "TolvaManager/EventCenter.h"
#include "engine/base/Clock.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace marzenevents;

namespace {

// A payload that counts its lives, to see when the center lets go of it.
struct Tagged : IEventData {
    // Only this constructor counts a birth. A copied payload would add a destruction without one,
    // so payloads are handed around by shared_ptr.
    explicit Tagged(int t) : tag(t) { ++constructed; }
    ~Tagged() override { ++destroyed; }
    int tag;
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static int alive() { return constructed - destroyed; }
};

// Keeps no reference of its own: the payload lives just as long as some Event holds it, which is
// what lets alive() tell when the center lets go.
Event tagged(int type, int tag, float delay = 0) {
    return Event(type, std::make_shared<Tagged>(tag), delay);
}

// A dynamic_cast of null gives null, so an event without data, such as Event(1), reads as -1, just
// like one with another payload class.
int tagOf(const Event& e) {
    const auto* t = dynamic_cast<const Tagged*>(e.data.get());
    return t ? t->tag : -1;
}

using Seen = std::vector<std::pair<int, int>>; // {type, tag} in delivery order

class EventCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Clock::instance().reset();
        Tagged::constructed = Tagged::destroyed = 0;
    }
    // The center is a parameter because some tests use a local one, but the callback writes to the
    // fixture's m_seen in either case. Tests that loop over cases therefore clear that list first.
    void listen(EventCenter& center, int type, int mode, int priority = 0) {
        center.registerEventType(
            {type, mode},
            [this](const Event& e) {
                m_seen.push_back({e.type, tagOf(e)});
            },
            priority);
    }
    // One frame: the pass, then the clock moves on by a frame.
    void frame() {
        // The pass runs before the clock moves, so an event dispatched just before frame() is
        // handled at the same clock reading as its dispatch.
        m_center.handleEvents();
        eng::Clock::instance().advance(1.0 / 60);
    }

    Seen m_seen;
    // Declared after m_seen and so destroyed before it: the callbacks that write to the list are
    // gone by the time the list is.
    EventCenter m_center;
};

TEST_F(EventCenterTest, DeliveredOnceInThePassAfterTheDispatch) {
    listen(m_center, 1, 4);
    m_center.dispatchEvent(tagged(1, 7));
    m_center.dispatchEvent(Event(1));
    EXPECT_TRUE(m_seen.empty());
    frame();
    EXPECT_EQ(m_seen, (Seen{{1, 7}, {1, -1}}));
    frame();
    frame();
    EXPECT_EQ(m_seen.size(), 2u);
}

TEST_F(EventCenterTest, DispatchesFromCallbacksWaitForTheNextPass) {
    // Type 1 comes first in a pass; it feeds type 2, visited later in the same pass, and itself.
    listen(m_center, 2, 4, 1);
    m_center.registerEventType(
        {1, 4},
        [this](const Event& e) {
            const int tag = tagOf(e);
            m_seen.push_back({1, tag});
            m_center.dispatchEvent(tagged(2, tag));
            // Ends the self-feeding at tag 2. Without a limit, each pass would queue another type
            // 1 event and the sequence would have no end.
            if (tag < 2)
                m_center.dispatchEvent(tagged(1, tag + 1));
        },
        5);
    m_center.dispatchEvent(tagged(1, 0));
    frame();
    EXPECT_EQ(m_seen, (Seen{{1, 0}}));
    frame();
    // {2, 0} was dispatched during the first pass, before type 2 had its turn there, yet it
    // arrives only now. It follows {1, 1} because priority 5 goes before priority 1.
    EXPECT_EQ(m_seen, (Seen{{1, 0}, {1, 1}, {2, 0}}));
    frame();
    EXPECT_EQ(m_seen, (Seen{{1, 0}, {1, 1}, {2, 0}, {1, 2}, {2, 1}}));
    // The first of these two passes delivers {2, 2}. The second has nothing to deliver, but it
    // makes the center release the payload of the one before.
    frame();
    frame();
    EXPECT_EQ(m_seen, (Seen{{1, 0}, {1, 1}, {2, 0}, {1, 2}, {2, 1}, {2, 2}}));
    // Type 1 runs with tags 0, 1 and 2, and each run feeds one type 2 event: three and three make
    // six.
    EXPECT_EQ(Tagged::constructed, 6);
    EXPECT_EQ(Tagged::alive(), 0);
}

TEST_F(EventCenterTest, DelayedEventArrivesInTheFirstPassAfterItsDelayFromTheFirstDispatch) {
    struct Case {
        float delay;
        double dispatchAt; // clock when dispatched
        double step;       // clock advance before each pass
        int passes;        // passes until delivery, the first pass after the dispatch counting 1
    };
    // The expected pass is the first whose clock has reached the delay. With 0.5 s and steps of
    // 0.2 s, the pass at 0.4 is too early and the one at 0.6, the third, delivers. With 0.001 s
    // and steps of 0.0006 s, the second pass delivers, at 0.0012.
    const Case cases[] = {
        {0.5f, 0.7, 1.0 / 60, 30}, // crosses a whole second between stamp and delivery
        {0.5f, 0.0, 0.2, 3},       {0.5f, 0.0, 0.499999, 2},
        {0.5f, 0.3, 2.0, 1}, // never before the pass after the dispatch, however late that is
        {0.001f, 0.0, 0.0006, 2},  {0.0f, 0.0, 0.0, 1},
        {-1.0f, 0.0, 0.0, 1}, // negative: never delayed, even with the clock standing still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " step " << c.step);
        EventCenter center;
        Seen seen;
        int pass = 0;
        int deliveredAt = 0;
        center.registerEventType(
            {3, 1},
            [&](const Event& e) {
                seen.push_back({e.type, tagOf(e)});
                // The loop below is inside handleEvents when this runs, so pass holds the number
                // of the delivering pass.
                deliveredAt = pass;
            },
            0);
        eng::Clock::instance().reset();
        eng::Clock::instance().advance(c.dispatchAt);
        center.dispatchEvent(tagged(3, 9, c.delay));
        // Here the clock advances before the pass, unlike in frame(), so pass n runs at dispatchAt
        // + n * step. If nothing arrives in 100 passes, deliveredAt stays 0, which no case
        // expects.
        for (pass = 1; pass <= 100 && seen.empty(); ++pass) {
            eng::Clock::instance().advance(c.step);
            center.handleEvents();
        }
        EXPECT_EQ(deliveredAt, c.passes);
        // Further passes show that the event does not come twice, and they give the center the
        // chance to free the delivered payload before alive() is checked.
        for (int more = 0; more < 3; ++more)
            center.handleEvents();
        EXPECT_EQ(seen, (Seen{{3, 9}}));
        EXPECT_EQ(Tagged::alive(), 0);
    }
    EXPECT_EQ(Tagged::constructed, static_cast<int>(std::size(cases)));
}

TEST_F(EventCenterTest, QueueingModesKeepFirstLastAllOrNone) {
    struct Case {
        int mode;
        std::vector<int> delivered; // of tags 1, 2, 3 dispatched in one frame
    };
    // Modes 1 and 2 keep the first pending event, 3 the latest and 4 all of them. The other
    // numbers tried, 0, 5 and -1, accept nothing.
    const Case cases[] = {{1, {1}}, {2, {1}}, {3, {3}}, {4, {1, 2, 3}}, {0, {}}, {5, {}}, {-1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        EventCenter center;
        std::vector<int> seen;
        center.registerEventType(
            {9, c.mode}, [&](const Event& e) { seen.push_back(tagOf(e)); }, 0);
        for (int tag = 1; tag <= 3; ++tag)
            center.dispatchEvent(tagged(9, tag));
        // Counted before any pass, so refused events must already be gone. In mode 3 tags 1 and 2
        // have been destroyed by the time tag 3 is in, leaving one alive.
        EXPECT_EQ(Tagged::alive(), static_cast<int>(c.delivered.size()))
            << "refused events are freed at once";
        center.handleEvents();
        EXPECT_EQ(seen, c.delivered);

        // Only pending events count: the next frame starts afresh.
        center.dispatchEvent(tagged(9, 4));
        center.handleEvents();
        // The list seen is not cleared between the frames, so the second result is the first with
        // 4 added: {3, 4} for mode 3, and still nothing for mode 0.
        std::vector<int> expected = c.delivered;
        if (c.mode >= 1 && c.mode <= 4)
            expected.push_back(4);
        EXPECT_EQ(seen, expected);
        center.handleEvents();
        EXPECT_EQ(Tagged::alive(), 0);
    }
}

TEST_F(EventCenterTest, TypesAreDeliveredByPriorityThenRegistrationOrder) {
    struct Case {
        std::vector<OrderedEventType> registrations; // in registration order
        std::vector<int> expected;
    };
    // Higher priority goes first and ties keep registration order: types 4 and 5 share priority 5
    // and precede 3 and 6 at priority 1. The order 12, 10, 11 shows that the type number does not
    // decide ties.
    const Case cases[] = {
        {{{2, 1}, {1, 5}}, {1, 2}},
        {{{1, 5}, {2, 1}}, {1, 2}},
        {{{12, 0}, {10, 0}, {11, 0}}, {12, 10, 11}},
        {{{3, 1}, {4, 5}, {5, 5}, {6, 1}}, {4, 5, 3, 6}},
    };
    for (const Case& c : cases) {
        EventCenter center;
        m_seen.clear();
        for (const OrderedEventType& r : c.registrations)
            listen(center, r.type, 4, r.priority);
        // Dispatched in the reverse of the expected order, so delivery by order of dispatch would
        // fail each case.
        for (auto type = c.expected.rbegin(); type != c.expected.rend(); ++type)
            center.dispatchEvent(tagged(*type, 0));
        center.handleEvents();
        std::vector<int> types;
        for (const auto& s : m_seen)
            types.push_back(s.first);
        EXPECT_EQ(types, c.expected);
    }
}

TEST_F(EventCenterTest, RegisteringATypeAgainReplacesItsModeCallbackAndPlace) {
    int first = 0;
    m_center.registerEventType(
        {1, 4}, [&](const Event&) { ++first; }, 0);
    listen(m_center, 2, 4, 1);
    m_center.dispatchEvent(tagged(1, 0));
    frame();
    frame(); // type 1 now has a holder waiting in the incoming map
    EXPECT_EQ(first, 1);

    m_center.registerEventType(
        {1, 1},
        [&](const Event& e) {
            m_seen.push_back({1, tagOf(e)});
        },
        5);
    // Type 2 is dispatched first and its priority 1 beats type 1's old 0, so type 1 can lead only
    // through its new priority 5. Of its two events, mode 1 keeps tag 1.
    m_center.dispatchEvent(tagged(2, 0));
    m_center.dispatchEvent(tagged(1, 1));
    m_center.dispatchEvent(tagged(1, 2));
    frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(m_seen, (Seen{{1, 1}, {2, 0}})) << "new mode, new priority, one delivery per event";
}

TEST_F(EventCenterTest, CallbackMayRegisterTypesWhileItRuns) {
    const std::string marker(64, 'x'); // large enough that the callback lives on the heap
    m_center.registerEventType(
        {1, 4},
        [this, marker](const Event& e) {
            for (int type = 10; type < 20; ++type)
                listen(m_center, type, 4);
            m_center.registerEventType(
                {1, 4},
                [this](const Event& later) {
                    m_seen.push_back({0, tagOf(later)});
                },
                0);
            // Reads the capture after the registration above has replaced this very callback. The
            // 64 in the result shows that the running callback and its string outlived the
            // replacement.
            m_seen.push_back({static_cast<int>(marker.size()), tagOf(e)});
        },
        0);
    listen(m_center, 2, 4, -1);
    m_center.dispatchEvent(tagged(1, 1));
    m_center.dispatchEvent(tagged(1, 2));
    m_center.dispatchEvent(tagged(2, 5));
    // Both type 1 events still reach the old callback, though the first run already replaced it.
    // The new one, which records 0, first hears tag 3 in the following pass.
    frame();
    m_center.dispatchEvent(tagged(1, 3));
    frame();
    EXPECT_EQ(m_seen, (Seen{{64, 1}, {64, 2}, {2, 5}, {0, 3}}))
        << "a pass keeps the types and callbacks it began with";
}

TEST_F(EventCenterTest, MutexPairsSuppressPendingEvents) {
    struct Case {
        std::vector<std::pair<int, int>> pairs; // in registration order
        std::vector<int> pending;
        std::vector<int> delivered;
    };
    // A pair {a, b} drops b when a is pending too, and does nothing when only b is. In the third
    // case 1 drops 3 but no longer 2. In the last, 1 drops 2, so nothing is left to drop 3.
    const Case cases[] = {
        {{{1, 2}}, {1, 2}, {1}},
        {{{1, 2}}, {2}, {2}},
        {{{1, 2}, {1, 3}}, {1, 2, 3}, {1, 2}}, // a later pair for 1 replaces the earlier one
        {{{2, 3}, {1, 2}}, {1, 2, 3}, {1, 3}}, // ascending order of a: 2 is gone before it is looked at
    };
    for (const Case& c : cases) {
        EventCenter center;
        m_seen.clear();
        for (int type = 1; type <= 3; ++type)
            listen(center, type, 4);
        for (const auto& [a, b] : c.pairs)
            center.registerMutexEventTypes(a, b);
        for (int type : c.pending)
            center.dispatchEvent(tagged(type, 0));
        center.handleEvents();
        std::vector<int> types;
        for (const auto& s : m_seen)
            types.push_back(s.first);
        EXPECT_EQ(types, c.delivered);
        // Delivered payloads are still held after their pass while suppressed ones are already
        // freed, so the two counts match until the next pass.
        EXPECT_EQ(Tagged::alive(), static_cast<int>(c.delivered.size()));
        center.handleEvents();
        EXPECT_EQ(Tagged::alive(), 0);
    }
}

TEST_F(EventCenterTest, CenterLetsGoOfEveryPayloadItDoesNotDeliver) {
    m_center.dispatchEvent(tagged(42, 0));
    EXPECT_EQ(Tagged::alive(), 0) << "unregistered type";
    m_center.registerEventType({5, 4}, {}, 0);
    m_center.dispatchEvent(tagged(5, 0));
    frame();
    frame();
    EXPECT_EQ(Tagged::alive(), 0) << "type without a callback";

    // Kept while pending, through the pass that delivers it, and freed by the next one.
    listen(m_center, 1, 4);
    m_center.dispatchEvent(tagged(1, 1));
    frame();
    EXPECT_EQ(m_seen, (Seen{{1, 1}}));
    EXPECT_EQ(Tagged::alive(), 1);
    frame();
    EXPECT_EQ(Tagged::alive(), 0);

    {
        // Holds one payload in each state when the scope ends: tag 2 delivered, tag 3 waiting out
        // its 10 seconds, tag 4 dispatched after the pass.
        EventCenter center;
        listen(center, 1, 4);
        center.dispatchEvent(tagged(1, 2));
        center.dispatchEvent(tagged(1, 3, 10.0f));
        center.handleEvents();
        center.dispatchEvent(tagged(1, 4));
        EXPECT_EQ(Tagged::alive(), 3);
    }
    EXPECT_EQ(Tagged::alive(), 0) << "delivered, delayed and pending events die with the center";
}

} // namespace

#pragma once
// Per-frame updates and timers, run in a fixed order every frame: node updates in the order they were
// scheduled, then timers in the order they were created. Entries added during a frame first run in the
// next one. A timer fires when its elapsed time reaches its interval (within kTimeEpsilon, so that
// whole numbers of 1/60 s steps meet their intervals exactly).

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    static constexpr double kTimeEpsilon = 1e-4;
    static constexpr unsigned kRepeatForever = ~0u;

    static Scheduler& instance();

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    // interval 0 runs every frame; repeat counts extra runs after the first (kRepeatForever for ever).
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                  unsigned repeat, float delay);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void setPaused(Node* target, bool paused);

    // A node whose next `frames` updates of step `dt` would only count themselves can leave the counting
    // here: those updates are not called. An update of another step is called as usual, and the node
    // takes what was skipped first; an entry that goes hands it over through Node::takeSkippedUpdates.
    // False when the node has no update entry.
    bool skipUpdates(const Node* target, int frames, float dt);
    // The updates skipped since the last call, now the node's to count; `stop` ends the skipping too.
    int takeSkipped(const Node* target, bool stop);

    // Safe from any thread: fn runs on the main thread at the start of the next update, in the order
    // posted. How a host thread hands work to the game, which is touched on the main thread only.
    void performInMainThread(std::function<void()> fn);

    // Marks the start of a frame: entries added from now on wait for the next frame.
    void beginFrame();
    void update(float dt);
    void clear();
    std::size_t timerCount() const;

private:
    struct Entry {
        Node* target = nullptr;
        std::string key; // empty for a node's per-frame update
        std::function<void(float)> fn;
        double interval = 0, delay = 0, elapsed = 0;
        unsigned repeat = 0, runs = 0;
        bool delayed = false, paused = false, dead = false, fresh = true;
    };
    // A node's per-frame update: small, since every frame walks them all.
    struct UpdateEntry {
        Node* target = nullptr;
        int skip = 0, skipped = 0; // updates of skipDt still to skip, and those skipped so far
        float skipDt = 0;
        bool paused = false, dead = false, fresh = true;
    };
    Entry* findTimer(const Node* target, const std::string& key);
    // The node's live update entry, looked for first where it was last put.
    UpdateEntry* findUpdate(const Node* target);
    // Hands the skipped updates to the node of an entry that goes.
    static void endSkipping(UpdateEntry& e);
    void sweep();

    std::vector<UpdateEntry> m_updates;
    std::vector<Entry> m_timers;
    bool m_inUpdate = false;
    bool m_anyDead = false; // an entry is marked dead and not yet swept
    std::mutex m_postedLock;
    std::vector<std::function<void()>> m_posted;
};

} // namespace eng

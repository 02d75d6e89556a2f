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
        bool paused = false, dead = false, fresh = true;
    };
    // A node the scheduler never held has no entry to look for.
    static bool neverScheduled(const Node* target);
    Entry* findTimer(const Node* target, const std::string& key);
    UpdateEntry* findUpdate(const Node* target);
    void sweep();

    std::vector<UpdateEntry> m_updates;
    std::vector<Entry> m_timers;
    bool m_inUpdate = false;
    bool m_anyDead = false; // an entry is marked dead and not yet swept
    std::mutex m_postedLock;
    std::vector<std::function<void()>> m_posted;
};

} // namespace eng

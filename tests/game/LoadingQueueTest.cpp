/*
 * Drives loading queues frame by frame through an event center of its own. A sequential queue
 * sends a task as an event; the handler runs it and calls done(), which lets the queue report
 * progress and send the next, until the listener sees done reach total and raises the completion
 * event. A non-sequential queue runs its tasks inside start() and sends no task events.
 * Dispatcher, log sink and clock are shared by the process, so the fixture swaps or resets them
 * before each test and gives the first two back afterwards. The last tests cover single tasks
 * without a queue.
 */
#include "TolvaManager/EventCenter.h"
#include "TolvaManager/FunctionPtrCallLoadingTask.h"
#include "TolvaManager/LamdaCallLoadingTask.h"
#include "TolvaManager/LoadingEventType.h"
#include "TolvaManager/LoadingTaskEventData.h"
#include "TolvaManager/LoadingTaskQueune.h"
#include "TolvaManager/SpineAnimationLoadingTask.h"
#include "TolvaManager/SpriteLoadingTask.h"
#include "TolvaTools/SpineHelper.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using marzenevents::Event;

namespace {

constexpr double kFrame = 1.0 / 60;
using Progress = std::vector<std::pair<int, int>>;

// Counts through pointers to the test's own variables, so the numbers can still be read once the
// task is freed.
struct CountedTask : LoadingTask {
    CountedTask(int* runs, int* destroyed) : m_runs(runs), m_destroyed(destroyed) {}
    ~CountedTask() override { ++*m_destroyed; }
    bool doTask() override {
        ++*m_runs;
        return true;
    }
    int* m_runs;
    int* m_destroyed;
};

// Runs queues as the game manager does: one event-center pass per frame; a task event runs its task
// and reports it done; the listener raises the completion event on (n, n).
class LoadingRun : public ::testing::Test {
protected:
    struct Ran {
        int frame;
        double time;
    };

    void SetUp() override {
        m_oldSink = eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
        // The dispatcher is static, one for all tasks; the call returns the former one, which
        // TearDown() puts back.
        m_oldDispatcher = LoadingTask::setDispatcher([this](const Event& e) { m_center.dispatchEvent(e); });
        m_center.registerEventType(
            {kEventLoadingTask, 4},
            [this](const Event& e) {
                auto* data = dynamic_cast<LoadingTaskEventData*>(e.data.get());
                if (!data)
                    return;
                // A false result is only counted. done() follows either way, because without it
                // the queue would wait for this task and stop there.
                if (!data->getTask()->doTask())
                    ++m_failures;
                data->getTask()->done();
            },
            0);
        m_center.registerEventType(
            {kEventLoadingComplete, 1}, [this](const Event&) { m_completed.push_back(m_frame); }, 0);
        restart();
    }
    void TearDown() override {
        LoadingTask::setDispatcher(m_oldDispatcher); // the game manager's, when a test before set it up
        eng::setLogSink(m_oldSink);
    }
    // Also used between the cases of one test: frames and seconds start at 0 again, so each case
    // can be compared with fixed numbers. Events still waiting in the center and the log are left
    // alone.
    void restart() {
        eng::Clock::instance().reset();
        m_frame = 0;
        m_failures = 0;
        m_ran.clear();
        m_progress.clear();
        m_completed.clear();
    }
    std::unique_ptr<LoadingTask> recordingTask(bool result = true) {
        return std::make_unique<LamdaCallLoadingTask>([this, result] {
            m_ran.push_back({m_frame, eng::Clock::instance().now()});
            return result;
        });
    }
    void listenTo(LoadingTaskQueune& queue) {
        // The comparison below also holds for (0, 0), so an empty queue raises the completion
        // event too.
        queue.addTaskEventListener([this](int done, int total) {
            m_progress.push_back({done, total});
            if (done >= total)
                m_center.dispatchEvent(Event(kEventLoadingComplete, nullptr, -1.0f));
        });
    }
    // The reports expected from a sequential queue: for n = 3 they are (1, 3), (2, 3), (3, 3).
    static Progress fullProgress(int n) {
        Progress p;
        for (int i = 1; i <= n; ++i)
            p.push_back({i, n});
        return p;
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // Events are handled before the clock moves, so the first pass is frame 0 at time 0
            // and frame n runs at n / 60 s.
            m_center.handleEvents();
            ++m_frame;
            eng::Clock::instance().advance(kFrame);
        }
    }

    marzenevents::EventCenter m_center;
    int m_frame = 0;
    int m_failures = 0;
    std::vector<Ran> m_ran;
    Progress m_progress;
    std::vector<int> m_completed; // frames in which the completion arrived
    std::vector<std::string> m_log;
    eng::LogSink m_oldSink;
    LoadingTask::Dispatcher m_oldDispatcher;
};

TEST_F(LoadingRun, TasksRunOnePerFrameAndNoFasterThanTheirShareOfTheDelay) {
    struct Case {
        int tasks;
        float totalDelay;
    };
    // The shares are 0.1, 0, 0.16 and 0.1 s. A share of 0.16 s is 9.6 frames, so such a task has
    // to wait for the tenth frame, at about 0.167 s.
    for (const Case c : {Case{3, 0.3f}, Case{3, 0.0f}, Case{5, 0.8f}, Case{1, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << c.tasks << " tasks over " << c.totalDelay << " s");
        restart();
        LoadingTaskQueune queue(true, c.totalDelay);
        for (int i = 0; i < c.tasks; ++i)
            queue.append(recordingTask());
        listenTo(queue);
        queue.start();
        // 120 frames are 2 s, well beyond the longest total of 0.8 s even if each task comes up to
        // a frame late.
        runFrames(120);

        ASSERT_EQ(m_ran.size(), static_cast<std::size_t>(c.tasks));
        const double share = c.totalDelay / c.tasks;
        // Frame -1 lets a task without delay run in frame 0 and still count as later than the
        // start.
        Ran previous{-1, 0.0}; // the start, before the first frame
        for (const Ran& run : m_ran) {
            EXPECT_GT(run.frame, previous.frame);
            // The small margin absorbs rounding, since the clock is a sum of many steps of 1/60.
            EXPECT_GE(run.time - previous.time, share - 1e-6);
            EXPECT_LT(run.time - previous.time, share + kFrame + 1e-6) << "late by more than a frame";
            previous = run;
        }
        EXPECT_EQ(m_progress, fullProgress(c.tasks));
        // The listener raises the completion during the pass that ran the last task, and it
        // arrives one pass later.
        EXPECT_EQ(m_completed, std::vector<int>{m_ran.back().frame + 1});
        EXPECT_TRUE(queue.isDisposed());
        EXPECT_EQ(queue.getCurrentTask(), nullptr);
    }
}

TEST_F(LoadingRun, EmptyQueueReportsZeroOfZeroAtItsStart) {
    LoadingTaskQueune queue(true, 0.1f);
    listenTo(queue);
    queue.start();
    // Reported inside start(), before a single frame has run.
    EXPECT_EQ(m_progress, (Progress{{0, 0}}));
    // The queue is already finished, so this must not bring a second report.
    queue.taskDone(nullptr);
    EXPECT_EQ(m_progress, (Progress{{0, 0}}));
    runFrames(3);
    EXPECT_EQ(m_completed, std::vector<int>{0});
}

TEST_F(LoadingRun, FailingTaskStillMovesTheQueueOn) {
    LoadingTaskQueune queue(true, 0.0f);
    queue.append(recordingTask());
    queue.append(recordingTask(false));
    queue.append(recordingTask());
    listenTo(queue);
    queue.start();
    runFrames(10);
    EXPECT_EQ(m_failures, 1);
    EXPECT_EQ(m_ran.size(), 3u);
    EXPECT_EQ(m_progress, fullProgress(3));
    // Without a delay the tasks run in frames 0, 1 and 2, the failing one included, and the
    // completion follows in frame 3.
    EXPECT_EQ(m_completed, std::vector<int>{3});
}

TEST_F(LoadingRun, OnlyTheCurrentTaskMovesTheQueueOn) {
    LoadingTaskQueune queue(true, 0.0f);
    queue.append(recordingTask());
    std::unique_ptr<LoadingTask> task = recordingTask();
    // append() takes ownership, so the address is kept beforehand; it stays valid as long as the
    // queue holds the task.
    LoadingTask* second = task.get();
    queue.append(std::move(task));
    listenTo(queue);
    queue.start();
    // The first task is current at this point. If the queue accepted a report from another task or
    // from null, it would count a step that had not run.
    queue.taskDone(second);
    queue.taskDone(nullptr);
    EXPECT_TRUE(m_progress.empty());
    runFrames(5);
    EXPECT_EQ(m_ran.size(), 2u);
    EXPECT_EQ(m_progress, fullProgress(2));
    EXPECT_EQ(m_completed, std::vector<int>{2});
}

TEST_F(LoadingRun, NonSequentialQueueRunsEverythingAtOnce) {
    LoadingTaskQueune queue(false, 0.3f);
    for (int i = 0; i < 3; ++i)
        queue.append(recordingTask());
    listenTo(queue);
    queue.start();
    // The three tasks have run within start(), despite the total delay of 0.3 s, and there is one
    // report for the whole queue instead of one per task.
    EXPECT_EQ(m_ran.size(), 3u);
    EXPECT_EQ(m_progress, (Progress{{3, 3}}));
    queue.taskDone(queue.getCurrentTask());
    runFrames(30);
    EXPECT_EQ(m_ran.size(), 3u) << "no task event was sent";
    EXPECT_EQ(m_progress, (Progress{{3, 3}}));
    // The completion was raised before the first pass, so frame 0 already delivers it.
    EXPECT_EQ(m_completed, std::vector<int>{0});
}

TEST_F(LoadingRun, DisposedQueueIgnoresEverythingButOwnsItsTasks) {
    int runs = 0;
    int destroyed = 0;
    {
        LoadingTaskQueune queue(true, 0.0f);
        queue.append(std::make_unique<CountedTask>(&runs, &destroyed));
        queue.append(std::make_unique<CountedTask>(&runs, &destroyed));
        // A null task is not queued: the total below is 2, not 3.
        queue.append(nullptr);
        Progress kept;
        queue.addTaskEventListener([&](int done, int total) { kept.push_back({done, total}); });
        queue.dispose();

        queue.append(std::make_unique<CountedTask>(&runs, &destroyed));
        EXPECT_EQ(destroyed, 1) << "a refused task is freed";
        EXPECT_EQ(queue.getTotal(), 2);
        // Refused after dispose(): m_progress stays empty to the end, while the listener added
        // earlier is still held.
        listenTo(queue);
        queue.start();
        runFrames(5);
        queue.taskDone(queue.getCurrentTask());
        // A disposed queue keeps its current task, but that task has no reporter, so done()
        // reaches nobody.
        queue.getCurrentTask()->done();
        EXPECT_EQ(queue.getCurrentTask()->getReporter(), nullptr);
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(kept.empty());

        queue.allAtOnce(); // not guarded, so it shows which listener the queue kept
        EXPECT_EQ(kept, (Progress{{2, 2}}));
        EXPECT_EQ(runs, 2);
        EXPECT_TRUE(m_progress.empty());
        EXPECT_EQ(destroyed, 1);
    }
    // One refused task, freed at once, and the two queued ones, freed with the queue at the end of
    // the block.
    EXPECT_EQ(destroyed, 3);
}

TEST_F(LoadingRun, TaskRequestIsOneLoadingEventCarryingTheTask) {
    std::vector<Event> sent;
    // Records the events instead of delivering them, so the task is requested here but not run.
    LoadingTask::setDispatcher([&](const Event& e) { sent.push_back(e); });
    LamdaCallLoadingTask task([] { return true; });
    EXPECT_TRUE(task.doTaskReq(0.25f));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kEventLoadingTask);
    EXPECT_FLOAT_EQ(sent[0].delay, 0.25f);
    auto* data = dynamic_cast<LoadingTaskEventData*>(sent[0].data.get());
    ASSERT_NE(data, nullptr);
    // The event points at the task itself, not at a copy, so the task has to outlive the event.
    EXPECT_EQ(data->getTask(), &task);
    task.done(); // no reporter: nothing to tell

    LoadingTask::setDispatcher(nullptr);
    // With no dispatcher the request is not sent; it returns false and leaves a log line.
    EXPECT_FALSE(task.doTaskReq(0.25f));
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_FALSE(m_log.empty());
}

// A global, because a plain function pointer cannot carry a counter with it.
int g_calls = 0;
void countCall() {
    ++g_calls;
}

TEST_F(LoadingRun, TaskKindsReportWhetherTheirStepSucceeded) {
    const std::string oldRoot = eng::FileUtils::instance().assetRoot();
    eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);

    g_calls = 0;
    EXPECT_TRUE(FunctionPtrCallLoadingTask(countCall).doTask());
    EXPECT_EQ(g_calls, 1);
    // A null function pointer counts as a step done, while the null callable further down counts
    // as a failed one.
    EXPECT_TRUE(FunctionPtrCallLoadingTask(nullptr).doTask());
    EXPECT_TRUE(LamdaCallLoadingTask([] { return true; }).doTask());
    EXPECT_FALSE(LamdaCallLoadingTask([] { return false; }).doTask());
    EXPECT_FALSE(LamdaCallLoadingTask(nullptr).doTask());

    EXPECT_TRUE(SpriteLoadingTask("Image/logo.png").doTask());
    EXPECT_FALSE(SpriteLoadingTask("Image/no_such_image.png").doTask());

    // Empties the caches so that the load below starts from nothing; the check on the picture
    // confirms that no one else keeps it alive.
    SpineHelper::clearCache();
    SpineHelper::autoClear();
    eng::TextureCache::instance().removeUnusedTextures();
    const std::string picture = "Diamond/stone0_iphone/stone0_iphone.png";
    ASSERT_FALSE(eng::TextureCache::instance().get(picture)) << "another test still holds the picture";
    // Compared as a difference, because animations from earlier tests may still be parked.
    const std::size_t parked = SpineHelper::parkedCount();
    auto loadGem = [] {
        return SpineAnimationLoadingTask("Diamond/stone0_iphone/skeleton.json",
                                         "Diamond/stone0_iphone/stone0_iphone.atlas")
            .doTask();
    };
    EXPECT_TRUE(loadGem());
    EXPECT_EQ(SpineHelper::cachedCount(), 1u) << "the skeleton data stays cached";
    // Holding the texture lets the same object be checked again after the second load, made with
    // decoding ahead switched on.
    const eng::Ptr<eng::Texture> loaded = eng::TextureCache::instance().get(picture);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->hasPixelsInMemory()) << "headless decodes only what it draws";
    EXPECT_EQ(SpineHelper::parkedCount(), parked + 1) << "the animation was given back";
    eng::TextureCache::instance().setDecodeAhead(true);
    EXPECT_TRUE(loadGem());
    eng::TextureCache::instance().setDecodeAhead(false);
    EXPECT_TRUE(loaded->hasPixelsInMemory())
        << "in a window the first frame showing the skeleton would decode it";
    EXPECT_FALSE(SpineAnimationLoadingTask("Diamond/none/skeleton.json", "Diamond/none/none.atlas").doTask());
    // The failed load added no entry; the one counted is still the gem.
    EXPECT_EQ(SpineHelper::cachedCount(), 1u);
    SpineHelper::autoClear();
    SpineHelper::clearCache();

    eng::FileUtils::instance().setAssetRoot(oldRoot);
}

} // namespace

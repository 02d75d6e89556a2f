#pragma once
// The tasks of one loading run. A sequential queue asks for one task at a time, each delayed by an
// equal share of the total delay, and moves on when the task reports back; the listener hears
// (done, total) after every task, (0, 0) at once for an empty queue. The queue owns its tasks.

#include "TolvaManager/ITaskReporter.h"
#include "TolvaManager/LoadingTask.h"

#include <functional>
#include <memory>
#include <vector>

class LoadingTaskQueune : public ITaskReporter {
public:
    using Listener = std::function<void(int done, int total)>;

    LoadingTaskQueune(bool sequential, float totalDelay);
    ~LoadingTaskQueune() override = default;

    // Ignored (and the task freed) when the queue is disposed or the task is null.
    void append(std::unique_ptr<LoadingTask> task);
    void addTaskEventListener(const Listener& listener);
    int getTotal() const { return static_cast<int>(m_tasks.size()); }
    // Null when the run is past its last task.
    LoadingTask* getCurrentTask() const;
    void forward() { ++m_currentIndex; }
    void start();
    void taskDone(LoadingTask* task) override;
    // Runs every task now, in order, then reports (total, total).
    void allAtOnce();
    // Stops the queue for good; the tasks stay until the queue is deleted.
    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    float taskDelay() const { return m_totalDelay / static_cast<float>(getTotal()); }
    void report(int done, int total) const;

    std::vector<std::unique_ptr<LoadingTask>> m_tasks;
    Listener m_listener;
    LoadingTask* m_currentTask = nullptr;
    int m_currentIndex = 0;
    bool m_disposed = false;
    bool m_sequential;
    float m_totalDelay;
};

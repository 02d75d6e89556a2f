/*
 * Runs its tasks one by one: start() requests the first, and each taskDone() reports progress and
 * requests the next, until none is left and the queue disposes itself. When not sequential,
 * start() runs them all on the spot and reports once.
 */
#include "TolvaManager/LoadingTaskQueune.h"

LoadingTaskQueune::LoadingTaskQueune(bool sequential, float totalDelay)
    : m_sequential(sequential), m_totalDelay(totalDelay) {}

void LoadingTaskQueune::append(std::unique_ptr<LoadingTask> task) {
    if (m_disposed || !task)
        return;
    task->setReporter(this);
    m_tasks.push_back(std::move(task));
}

void LoadingTaskQueune::addTaskEventListener(const Listener& listener) {
    if (!m_disposed)
        m_listener = listener;
}

LoadingTask* LoadingTaskQueune::getCurrentTask() const {
    if (m_currentIndex >= getTotal())
        return nullptr;
    return m_tasks[m_currentIndex].get();
}

void LoadingTaskQueune::start() {
    if (m_disposed)
        return;
    if (!m_sequential) {
        allAtOnce();
        return;
    }
    m_currentIndex = 0;
    m_currentTask = getCurrentTask();
    if (!m_currentTask) {
        report(0, 0);
        return;
    }
    m_currentTask->doTaskReq(taskDelay());
}

void LoadingTaskQueune::taskDone(LoadingTask* task) {
    // Only the awaited task may move the queue on, so a stray or repeated report cannot skip a
    // step.
    if (m_disposed || !m_sequential || !task || task != m_currentTask)
        return;
    // Reported before moving on: index 0 of 3 tasks gives 1 of 3, and the last gives 3 of 3.
    report(m_currentIndex + 1, getTotal());
    forward();
    m_currentTask = getCurrentTask();
    if (!m_currentTask) {
        dispose();
        return;
    }
    m_currentTask->doTaskReq(taskDelay());
}

void LoadingTaskQueune::allAtOnce() {
    for (const auto& task : m_tasks)
        task->doTask();
    report(getTotal(), getTotal());
}

// The tasks are detached but not freed; they go with the queue.
void LoadingTaskQueune::dispose() {
    m_disposed = true;
    for (const auto& task : m_tasks)
        task->setReporter(nullptr);
}

void LoadingTaskQueune::report(int done, int total) const {
    if (m_listener)
        m_listener(done, total);
}

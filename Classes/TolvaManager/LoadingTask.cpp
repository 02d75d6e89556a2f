/*
 * Turns a request to run a task into an event for the shared dispatcher.
 */
#include "TolvaManager/LoadingTask.h"

#include "TolvaManager/LoadingEventType.h"
#include "TolvaManager/LoadingTaskEventData.h"
#include "engine/base/Log.h"

#include <utility>

LoadingTask::Dispatcher LoadingTask::m_dispatcher;

LoadingTask::Dispatcher LoadingTask::setDispatcher(Dispatcher dispatcher) {
    // After the swap the parameter holds the previous dispatcher, ready to be returned.
    std::swap(m_dispatcher, dispatcher);
    return dispatcher;
}

bool LoadingTask::doTaskReq(float delay) {
    if (!m_dispatcher) {
        ENG_FAIL("no dispatcher for loading tasks");
        return false;
    }
    // The event carries a bare pointer, so the task must stay alive until delivery.
    m_dispatcher(marzenevents::Event(kEventLoadingTask, std::make_shared<LoadingTaskEventData>(this), delay));
    return true;
}

void LoadingTask::done() {
    if (m_reporter)
        m_reporter->taskDone(this);
}

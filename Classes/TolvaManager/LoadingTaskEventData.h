#pragma once
// The payload of a kEventLoadingTask event: the task to run. The queue owns the task, not the event.

#include "TolvaManager/IEventData.h"

class LoadingTask;

class LoadingTaskEventData : public marzenevents::IEventData {
public:
    explicit LoadingTaskEventData(LoadingTask* task) : m_task(task) {}
    LoadingTask* getTask() const { return m_task; }

private:
    LoadingTask* m_task;
};

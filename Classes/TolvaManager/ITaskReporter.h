#pragma once
// Told when a loading task has run, so that the next one can follow.

class LoadingTask;

class ITaskReporter {
public:
    virtual ~ITaskReporter() = default;
    virtual void taskDone(LoadingTask* task) = 0;
};

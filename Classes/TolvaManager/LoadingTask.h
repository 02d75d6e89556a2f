#pragma once
// One small step of a loading run. A task does not run itself: doTaskReq() asks for it to be run by the
// handler of kEventLoadingTask in a later frame, which runs doTask() and then done().

#include "TolvaManager/Event.h"
#include "TolvaManager/ITaskReporter.h"

#include <functional>

class LoadingTask {
public:
    using Dispatcher = std::function<void(const marzenevents::Event&)>;

    virtual ~LoadingTask() = default;

    // True when the step succeeded.
    virtual bool doTask() = 0;
    // Dispatches a kEventLoadingTask event carrying this task, delivered no sooner than delay seconds
    // from now. False (with an assertion report) when no dispatcher is installed.
    bool doTaskReq(float delay);
    // Tells the reporter, if any, that this task has run.
    void done();

    void setReporter(ITaskReporter* reporter) { m_reporter = reporter; }
    ITaskReporter* getReporter() const { return m_reporter; }

    // Where doTaskReq() sends its events: GameManager installs its own dispatchEvent when it is set up;
    // tests install an event center of their own and put the one they replaced back. Null uninstalls.
    // Gives the dispatcher installed before.
    static Dispatcher setDispatcher(Dispatcher dispatcher);

private:
    ITaskReporter* m_reporter = nullptr; // the owning queue while it runs; not owned
    static Dispatcher m_dispatcher;
};

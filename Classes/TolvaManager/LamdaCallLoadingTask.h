#pragma once
// A step that runs a callable and succeeds when it answers true.

#include "TolvaManager/LoadingTask.h"

#include <functional>

class LamdaCallLoadingTask : public LoadingTask {
public:
    explicit LamdaCallLoadingTask(std::function<bool()> call) : m_call(std::move(call)) {}
    // An empty callable fails with an assertion report.
    bool doTask() override;

private:
    std::function<bool()> m_call;
};

#pragma once
// A step that calls a plain function; it always succeeds.

#include "TolvaManager/LoadingTask.h"

class FunctionPtrCallLoadingTask : public LoadingTask {
public:
    using Function = void (*)();

    explicit FunctionPtrCallLoadingTask(Function function) : m_function(function) {}
    bool doTask() override;

private:
    Function m_function;
};

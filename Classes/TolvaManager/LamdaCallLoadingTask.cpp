/*
 * Runs the stored callable and passes its answer on as the result.
 */
#include "TolvaManager/LamdaCallLoadingTask.h"

#include "engine/base/Log.h"

bool LamdaCallLoadingTask::doTask() {
    if (!m_call) {
        ENG_FAIL("loading task without a callable");
        return false;
    }
    return m_call();
}

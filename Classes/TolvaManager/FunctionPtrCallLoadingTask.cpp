/*
 * Runs the stored function; a null pointer counts as success too.
 */
#include "TolvaManager/FunctionPtrCallLoadingTask.h"

bool FunctionPtrCallLoadingTask::doTask() {
    if (m_function)
        m_function();
    return true;
}

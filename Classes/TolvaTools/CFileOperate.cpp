/*
 * Reads a file through the engine's FileUtils; a null path and a failed read both give an empty
 * string.
 */
#include "TolvaTools/CFileOperate.h"

#include "engine/base/FileUtils.h"

CFileOperate* CFileOperate::getInstance() {
    static CFileOperate f;
    return &f;
}

std::string CFileOperate::getFileString(const char* path) const {
    if (!path)
        return {};
    return eng::FileUtils::instance().readText(path).value_or(std::string());
}

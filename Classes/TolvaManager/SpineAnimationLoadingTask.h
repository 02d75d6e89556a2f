#pragma once
// A step that reads a skeleton and atlas pair into the skeleton cache, by building one animation from
// it and giving it back at once, with the atlas picture decoded where a window will draw it.

#include "TolvaManager/LoadingTask.h"

#include <string>

class SpineAnimationLoadingTask : public LoadingTask {
public:
    SpineAnimationLoadingTask(std::string skeletonFile, std::string atlasFile)
        : m_skeletonFile(std::move(skeletonFile)), m_atlasFile(std::move(atlasFile)) {}
    bool doTask() override;

private:
    std::string m_skeletonFile;
    std::string m_atlasFile;
};

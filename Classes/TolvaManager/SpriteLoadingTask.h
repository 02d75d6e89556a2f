#pragma once
// A step that loads an image into the texture cache by building a sprite from it.

#include "TolvaManager/LoadingTask.h"

#include <string>

class SpriteLoadingTask : public LoadingTask {
public:
    explicit SpriteLoadingTask(std::string file) : m_file(std::move(file)) {}
    bool doTask() override;

private:
    std::string m_file;
};

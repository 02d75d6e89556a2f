#pragma once

#include <string>

// Whole asset files as text.
class CFileOperate {
public:
    static CFileOperate* getInstance();
    // Empty when the file cannot be read.
    std::string getFileString(const char* path) const;
};

#pragma once
// Frame sets: a property list naming rectangles of one sheet image.

#include "engine/sprite/SpriteFrame.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    // Loads every frame of the set (once per file); the sheet image is the set's textureFileName, or
    // imageName when given. False (and an assertion report) when the set or its image cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& imageName = "");
    void removeSpriteFramesFromFile(const std::string& plist);
    void addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isLoaded(const std::string& plist) const { return m_sets.count(plist) != 0; }
    void removeAll();

private:
    std::map<std::string, Ptr<SpriteFrame>> m_frames;
    std::map<std::string, std::vector<std::string>> m_sets; // plist -> frame names it added
};

} // namespace eng

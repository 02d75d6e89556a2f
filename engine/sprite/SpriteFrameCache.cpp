/*
 * Turns a property list of named rectangles into sprite frames that share one sheet texture, and
 * hands them out by frame name. Loading goes through the file text, the parsed list and the
 * texture cache before either map changes, so a load that fails leaves the cache as it was. Frame
 * names form one space across the sets, and a set remembers the names it added so that it can be
 * dropped as a unit.
 */
#include "engine/sprite/SpriteFrameCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache c;
    return c;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& imageName) {
    if (isLoaded(plist))
        return true;
    auto text = FileUtils::instance().readText(plist);
    if (!text) {
        ENG_FAIL("cannot read frame set \"" + plist + "\"");
        return false;
    }
    auto root = parsePlist(*text, plist);
    if (!root || !(*root)["frames"].isDict()) {
        ENG_FAIL("frame set \"" + plist + "\" has no frames");
        return false;
    }
    std::string image = imageName;
    if (image.empty()) {
        image = (*root)["metadata"]["textureFileName"].asString();
        if (image.empty()) {
            // With no image named anywhere, "ui/a.plist" falls back to "ui/a.png".
            image = plist.substr(0, plist.rfind('.')) + ".png";
        } else {
            // The name in the metadata is relative to the folder of the set, unlike imageName,
            // which is used as given.
            image = FileUtils::directoryOf(plist) + image;
        }
    }
    Ptr<Texture> texture = TextureCache::instance().addImage(image);
    if (!texture)
        return false;
    auto& names = m_sets[plist];
    for (const auto& [name, f] : (*root)["frames"].dict()) {
        auto r = parsePlistNumbers(f["frame"].asString());
        if (r.size() < 4) {
            log("frame set \"%s\": frame \"%s\" has no rectangle", plist.c_str(), name.c_str());
            continue;
        }
        auto off = parsePlistNumbers(f["offset"].asString());
        auto src = parsePlistNumbers(f["sourceSize"].asString());
        const Vec2 offset = off.size() >= 2 ? Vec2{off[0], off[1]} : Vec2{};
        // Without a source size the rectangle's own width and height stand in for it.
        const Size original = src.size() >= 2 ? Size{src[0], src[1]} : Size{r[2], r[3]};
        // A name already present is replaced, whichever set it came from.
        m_frames[name] =
            SpriteFrame::create(texture, {r[0], r[1], r[2], r[3]}, f["rotated"].asBool(), offset, original);
        names.push_back(name);
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = m_sets.find(plist);
    if (it == m_sets.end())
        return;
    for (const auto& name : it->second)
        m_frames.erase(name);
    m_sets.erase(it);
}

void SpriteFrameCache::addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name) {
    m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeAll() {
    m_frames.clear();
    m_sets.clear();
}

} // namespace eng

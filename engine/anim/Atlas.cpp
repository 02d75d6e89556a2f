/*
 * Parses an atlas text into named rectangles and loads the image they are cut from. read fetches
 * the text and hands it to parse, which goes through the lines, then loads the image, then checks
 * the rectangles against its size. That check comes last because the image line may follow the
 * regions. The first failure writes a message and ends the work, and read then drops the
 * half-filled object.
 */
#include "engine/anim/Atlas.h"

#include "engine/base/FileUtils.h"
#include "engine/render/TextureCache.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace eng {

namespace {

bool parseNumber(const std::string& token, float& out) {
    char* end = nullptr;
    const float v = std::strtof(token.c_str(), &end);
    // *end must be the terminator, so "12px" is refused. An empty token would pass that test and
    // is checked by itself; isfinite turns away "inf", "nan" and values too large for a float.
    if (token.empty() || *end != '\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

} // namespace

Ptr<Atlas> Atlas::read(const std::string& file, std::string* error) {
    std::string ignored;
    // Lets the code below, parse included, write to *error without a null test.
    if (!error)
        error = &ignored;
    auto text = FileUtils::instance().readText(file);
    if (!text) {
        *error = "cannot read atlas \"" + file + "\"";
        return nullptr;
    }
    Ptr<Atlas> atlas(new Atlas);
    if (!atlas->parse(*text, file, error))
        return nullptr;
    return atlas;
}

int Atlas::findRegion(const std::string& name) const {
    for (std::size_t i = 0; i < m_regions.size(); ++i)
        if (m_regions[i].name == name)
            return static_cast<int>(i);
    return -1;
}

bool Atlas::parse(const std::string& text, const std::string& file, std::string* error) {
    std::istringstream lines(text);
    std::string line, image;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        *error = "atlas \"" + file + "\" line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        // Drops a comment from '#' on; without one, find gives npos and the whole line stays.
        // Words are split at white space, so names and file names can hold neither.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty())
            continue;
        if (w[0] == "image") {
            if (w.size() != 2)
                return fail("expected \"image FILE\"");
            if (!image.empty())
                return fail("second image line");
            image = w[1];
        } else if (w[0] == "region") {
            AtlasRegion r;
            float v[4];
            if (w.size() != 6 || !parseNumber(w[2], v[0]) || !parseNumber(w[3], v[1]) ||
                !parseNumber(w[4], v[2]) || !parseNumber(w[5], v[3]))
                return fail("expected \"region NAME X Y WIDTH HEIGHT\"");
            if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0)
                return fail("region \"" + w[1] + "\" has a negative place or an empty size");
            // Keeps names unique, so that findRegion, which returns the first match, has only one
            // to find.
            if (findRegion(w[1]) >= 0)
                return fail("region \"" + w[1] + "\" listed twice");
            m_regions.push_back({w[1], Rect(v[0], v[1], v[2], v[3])});
        } else {
            return fail("unknown entry \"" + w[0] + "\"");
        }
    }
    if (image.empty()) {
        *error = "atlas \"" + file + "\" names no image";
        return false;
    }
    // The image name is taken relative to the atlas file's own directory.
    const std::string imagePath = FileUtils::directoryOf(file) + image;
    m_texture = TextureCache::instance().addImage(imagePath);
    if (!m_texture) {
        *error = "atlas \"" + file + "\": cannot load image \"" + imagePath + "\"";
        return false;
    }
    // An edge may touch the image border: in an image 128 wide, x 96 with width 32 fits and x 97
    // does not.
    for (const AtlasRegion& r : m_regions)
        if (r.rect.maxX() > m_texture->width() || r.rect.maxY() > m_texture->height()) {
            *error = "atlas \"" + file + "\": region \"" + r.name + "\" lies outside the image";
            return false;
        }
    return true;
}

} // namespace eng

#pragma once
// Font families by name. "Arial" and every unknown family fall back to the CJK font, so Chinese text
// always renders.

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// One line of text as a font lays it out.
struct TextSize {
    bool ok = false; // false without a font, or when the font could not lay the text out
    int width = 0, height = 0, lineSkip = 0;
};

class FontManager {
public:
    static FontManager& instance();
    // Files tried for the CJK fallback, in order; the first that opens wins.
    static const char* const kCjkCandidates[];

    void mapFamily(const std::string& family, const std::string& file);
    TTF_Font* font(const std::string& family, int size);
    // The size of one line of `text`, laid out once for each family, size and text: labels of counts and
    // scores show the same few strings again and again.
    TextSize measure(const std::string& family, int size, const std::string& text);
    std::string fileFor(const std::string& family) const;
    bool hasCjkFont() const { return !cjkFile().empty(); }
    void clear();
    ~FontManager();

private:
    std::string cjkFile() const;
    std::map<std::string, std::string> m_families;
    std::map<std::pair<std::string, int>, TTF_Font*> m_open; // (font file, size)
    std::unordered_map<std::string, TextSize> m_measured;    // by family, size and text
    bool m_reported = false;
    mutable std::optional<std::string> m_foundCjk; // the first installed candidate, once looked for
};

} // namespace eng

/*
 * Resolves family names to font files, keeps one open font per file and size, and remembers
 * measured text. font() asks fileFor(), which tries the mapped families, then a .ttf file, then
 * the CJK fallback; measure() builds on font(). The open fonts belong to m_open and are closed in
 * clear(), so a pointer from font() is good only until then.
 */
#include "engine/text/FontManager.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <SDL_ttf.h>
#include <filesystem>

namespace eng {

namespace {
// Bounds the memory of the measured lines: past it they are measured afresh.
constexpr std::size_t kMaxMeasured = 2048;
} // namespace

const char* const FontManager::kCjkCandidates[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    nullptr,
};

FontManager& FontManager::instance() {
    static FontManager f;
    return f;
}

FontManager::~FontManager() {
    clear();
}

void FontManager::mapFamily(const std::string& family, const std::string& file) {
    m_families[family] = file;
    // Measurements are keyed by family name, so a new mapping makes them stale; open fonts are
    // keyed by file and can stay.
    m_measured.clear();
}

std::string FontManager::cjkFile() const {
    if (auto it = m_families.find("cjk"); it != m_families.end())
        return it->second;
    // Looked for once: every label's layout asks, and each look was a file-system call.
    if (!m_foundCjk) {
        // The empty string goes in first, so a search that finds nothing is remembered too.
        m_foundCjk.emplace();
        for (const char* const* c = kCjkCandidates; *c && m_foundCjk->empty(); ++c)
            if (std::filesystem::exists(*c))
                *m_foundCjk = *c;
    }
    return *m_foundCjk;
}

std::string FontManager::fileFor(const std::string& family) const {
    if (auto it = m_families.find(family); it != m_families.end())
        return it->second;
    if (family.size() > 4 && family.ends_with(".ttf") && FileUtils::instance().exists(family))
        return FileUtils::instance().fullPath(family);
    return cjkFile();
}

TTF_Font* FontManager::font(const std::string& family, int size) {
    if (size <= 0)
        size = 1;
    // Keyed by the file the family resolves to: many names for one font share one open font.
    const std::string file = fileFor(family);
    const auto key = std::make_pair(file, size);
    if (auto it = m_open.find(key); it != m_open.end())
        return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("font system failed: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
    if (!f && !m_reported) {
        m_reported = true;
        log("no font for \"%s\" (install fonts-wqy-microhei); text will not show", family.c_str());
    }
    // A null is stored as well, so a font that failed to open is not tried again until clear().
    m_open[key] = f;
    return f;
}

TextSize FontManager::measure(const std::string& family, int size, const std::string& text) {
    // The zero bytes keep the parts apart: without them "a1" at size 2 and "a" at size 12 would
    // give the same key.
    std::string key = family;
    key += '\0';
    key += std::to_string(size);
    key += '\0';
    key += text;
    if (auto it = m_measured.find(key); it != m_measured.end())
        return it->second;
    TextSize s;
    if (TTF_Font* f = font(family, size)) {
        s.ok = TTF_SizeUTF8(f, text.c_str(), &s.width, &s.height) == 0;
        s.lineSkip = TTF_FontLineSkip(f);
    }
    if (m_measured.size() >= kMaxMeasured)
        m_measured.clear();
    m_measured.emplace(std::move(key), s);
    return s;
}

void FontManager::clear() {
    m_measured.clear();
    for (auto& [k, f] : m_open)
        if (f)
            TTF_CloseFont(f);
    m_open.clear();
}

} // namespace eng

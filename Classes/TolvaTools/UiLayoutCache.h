#pragma once
// Layouts built once per loading run: every screen asks for its layout by path and gets the same tree
// until the cache is cleared at the start of the next loading run.

#include "engine/ui/Widget.h"

#include <map>
#include <string>

class UiLayoutCache {
public:
    static UiLayoutCache* getInstance();
    // Null (nothing cached) when the layout file cannot be read.
    eng::ui::Widget* createUi(const char* path);
    void clearAll();
    std::size_t size() const { return m_layouts.size(); }

private:
    UiLayoutCache() = default;
    std::map<std::string, eng::Ptr<eng::ui::Widget>> m_layouts;
};

/*
 * Loads a layout tree on the first request for its path and hands out that tree afterwards.
 */
#include "TolvaTools/UiLayoutCache.h"

#include "engine/ui/LayoutReader.h"

UiLayoutCache* UiLayoutCache::getInstance() {
    static UiLayoutCache cache;
    return &cache;
}

eng::ui::Widget* UiLayoutCache::createUi(const char* path) {
    if (!path)
        return nullptr;
    if (auto it = m_layouts.find(path); it != m_layouts.end())
        return it->second.get();
    eng::Ptr<eng::ui::Widget> tree = eng::ui::LayoutReader::load(path);
    if (!tree)
        return nullptr;
    // This reference keeps the tree alive once the local one goes.
    m_layouts[path] = tree;
    return tree.get();
}

void UiLayoutCache::clearAll() {
    m_layouts.clear();
}

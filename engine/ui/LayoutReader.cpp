/*
 * Builds a new widget tree on each load from a JSON document that is parsed once per path. load()
 * gets the document from the cache or the disk, checks its shape, loads the frame sets, lets
 * WidgetBuilder make the tree and then gives the root its clips. The cache is a single map shared
 * by all loads and holds parsed JSON, not widgets.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/PropertyReader.h"
#include "engine/ui/WidgetBuilder.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>

namespace eng::ui {

namespace {
constexpr int kVersion = 1;
constexpr float kMaxDesign = 16384;

using Document = std::shared_ptr<const nlohmann::json>;

std::map<std::string, Document>& cache() {
    static std::map<std::string, Document> c;
    return c;
}

// The caller shares ownership, so a document in use outlives a releaseCaches() call. It is const
// because later loads get the same object.
Document document(const std::string& path) {
    if (auto it = cache().find(path); it != cache().end())
        return it->second;
    auto text = FileUtils::instance().readText(path);
    if (!text) {
        ENG_FAIL("cannot read layout \"" + path + "\"");
        return nullptr;
    }
    try {
        // parse() throws before the map is touched, so a broken file leaves no entry and the next
        // load reads it again.
        auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(*text));
        cache()[path] = doc;
        return doc;
    } catch (const nlohmann::json::exception& e) {
        ENG_FAIL("layout \"" + path + "\" is not valid JSON: " + e.what());
        return nullptr;
    }
}

void loadTextures(const nlohmann::json& doc, const std::string& path) {
    auto textures = doc.find("textures");
    if (textures == doc.end())
        return;
    if (!textures->is_array()) {
        log("layout \"%s\": \"textures\" is not a list", path.c_str());
        return;
    }
    for (const auto& t : *textures) {
        // The type test must come first: get_ref throws when the value is not a string.
        if (!t.is_string() || t.get_ref<const std::string&>().empty()) {
            log("layout \"%s\": a texture entry is not a file name", path.c_str());
            continue;
        }
        // Entries are relative to the layout's own folder. The two parts are joined as they are,
        // with no separator added here.
        SpriteFrameCache::instance().addSpriteFramesWithFile(FileUtils::directoryOf(path) +
                                                             t.get<std::string>());
    }
}

// Names in the result are unique: each clip is compared with those already accepted, and the first
// of a name wins.
std::vector<LayoutAnimationClip> readAnimations(const nlohmann::json& doc, const std::string& path) {
    std::vector<LayoutAnimationClip> clips;
    auto list = doc.find("animations");
    if (list == doc.end())
        return clips;
    const std::string where = "layout \"" + path + "\"";
    if (!list->is_array()) {
        log("%s: \"animations\" is not a list", where.c_str());
        return clips;
    }
    for (const auto& entry : *list) {
        auto clip = LayoutAnimationClip::fromJson(entry, where);
        if (!clip)
            continue;
        const bool taken =
            std::any_of(clips.begin(), clips.end(), [&](const auto& c) { return c.name == clip->name; });
        if (taken)
            log("%s: a second animation \"%s\"; skipped", where.c_str(), clip->name.c_str());
        else
            clips.push_back(std::move(*clip));
    }
    return clips;
}

// The window size stands in for a missing or malformed "size"; [960] alone, for example, is logged
// and ignored.
Size designSize(const PropertyReader& top, const nlohmann::json& doc) {
    const Size fallback = Director::instance().getWinSize();
    auto size = doc.find("size");
    if (size == doc.end())
        return fallback;
    if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number()) {
        log("%s: \"size\" is not [width, height]; using the design size", top.where().c_str());
        return fallback;
    }
    // PropertyReader reads by key, so the two numbers are wrapped in an object to get its clamping
    // and logging: [20000, 640] gives 16384 by 640. The reader keeps a reference, so pair has to
    // outlive it.
    const nlohmann::json pair = {{"width", (*size)[0]}, {"height", (*size)[1]}};
    const PropertyReader p(pair, top.where() + " size");
    return {p.number("width", fallback.width, 0, kMaxDesign),
            p.number("height", fallback.height, 0, kMaxDesign)};
}
} // namespace

Ptr<Widget> LayoutReader::load(const std::string& path) {
    Document doc = document(path);
    if (!doc)
        return nullptr;
    // operator[] on a const document needs the key to exist, so contains() has to be tested before
    // it.
    if (!doc->is_object() || !doc->contains("root") || !(*doc)["root"].is_object()) {
        ENG_FAIL("layout \"" + path + "\" has no root widget");
        return nullptr;
    }
    const PropertyReader top(*doc, "layout \"" + path + "\"");
    // A missing version counts as the current one, because the fallback is kVersion.
    if (top.integer("version", kVersion, 0, 1000000) != kVersion)
        log("%s: version is not %d; reading it anyway", top.where().c_str(), kVersion);
    loadTextures(*doc, path);
    Ptr<LayoutRoot> root = WidgetBuilder(path).buildRoot((*doc)["root"], designSize(top, *doc));
    root->setAnimationClips(readAnimations(*doc, path));
    return root;
}

LayoutAnimation* LayoutReader::animationsOf(Widget* root) {
    // dynamic_cast passes null through, so a null root gives null as well.
    auto* r = dynamic_cast<LayoutRoot*>(root);
    return r ? r->getAnimation() : nullptr;
}

void LayoutReader::releaseCaches() {
    cache().clear();
}

std::size_t LayoutReader::cachedFileCount() {
    return cache().size();
}

} // namespace eng::ui

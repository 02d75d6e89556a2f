// The tolva program in a browser page: the assets and the font come packed with the page (/assets,
// /fonts), saved progress lives in the browser's own storage (/data, copied there after every commit),
// and the browser host runs the game on the page's canvas.

#include "AppDelegate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/host/WebHost.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/FontManager.h"
#include "harness/DesktopActivity.h"
#include "platform/AndroidCallBack.h"
#include "platform/analytics/Analytics.h"

#include <cstdio>
#include <emscripten.h>

namespace {

// Where the page's packed files and its persistent folder are mounted (web/pre.js, web/CMakeLists.txt).
constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data";
constexpr const char* kCjkFont = "/fonts/cjk.ttf";

EM_JS(void, syncSaves, (), { Module["tolvaSaves"].sync(); });
// "noopener" would make window.open answer null even when the tab opened; the opener is cut by hand.
EM_JS(int, openInNewTab, (const char* url), {
    var tab = window.open(UTF8ToString(url), "_blank");
    if (tab)
        tab.opener = null;
    return tab ? 1 : 0;
});

// Both live as long as the page: the browser runs the loop after main has returned.
eng::WebHost& host() {
    static eng::WebHost h;
    return h;
}

AppDelegate& app() {
    static AppDelegate a;
    return a;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tolva_page_visible(int visible) {
    host().setPageVisible(visible != 0);
}

int main() {
    auto& files = eng::FileUtils::instance();
    files.setAppName(AppDelegate::kAppName);
    files.setAssetRoot(kAssets);
    files.setDataDir(kData);
    eng::UserDefault::openAt(files.dataDir() + "/" + eng::UserDefault::kFileName)
        .setCommitListener(&syncSaves);
    Analytics::setSink(std::make_unique<JsonLinesSink>(files.dataDir() + "/analytics.jsonl"));
    eng::FontManager::instance().mapFamily("cjk", kCjkFont);
    auto& audio = eng::AudioEngine::instance();
    audio.setPathResolver([](const std::string& name) { return eng::FileUtils::instance().fullPath(name); });
    audio.setLogSink([](const std::string& line) { eng::logLine("[audio] " + line); });
    audio.setBackend(std::make_unique<eng::SdlMixerAudioBackend>());
    AndroidCallBack::getInstance()->setHost(std::make_unique<DesktopActivity>(
        [](const std::string& url) { return openInNewTab(url.c_str()) != 0; }));
    AppDelegate::installView();
    const int code = host().start(app());
    if (code != 0)
        std::fprintf(stderr, "tolva: %s\n",
                     host().failure().empty() ? "the game could not start" : host().failure().c_str());
    return code;
}

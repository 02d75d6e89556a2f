/*
 * Gives each UI test a clean engine and the means to drive and inspect it. SetUp resets the
 * director, empties the caches, points the asset root at a folder built once per process, turns
 * the log into m_log and starts an empty scene in a 540 x 960 view. A test then adds widgets to
 * that scene, sends touches straight to the dispatcher, always as touch 0, and draws into an
 * offscreen target whose pixels Picture::at looks up. TearDown drops the scene and puts the
 * previous log sink back.
 */
#include "UiTest.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace uitest {

namespace {

struct Fill {
    SDL_Rect rect;
    eng::Color3B color;
};

// Paints the fills in order over a transparent picture, so a later one covers an earlier one. A
// failed ASSERT leaves only this function: the failure is recorded, but the caller goes on.
void writePng(const fs::path& path, int w, int h, const std::vector<Fill>& fills) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (const Fill& f : fills)
        SDL_FillRect(s, &f.rect, SDL_MapRGBA(s->format, f.color.r, f.color.g, f.color.b, 255));
    fs::create_directories(path.parent_path());
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// The asset root: <tmp>/layouts holds the fixture layouts and the pictures they name.
const fs::path& assetRoot() {
    // Built on the first call and then shared by the tests of this process; the process id in the
    // name keeps test programs running side by side apart.
    static const fs::path root = [] {
        const fs::path dir = fs::temp_directory_path() / ("tolva-ui-test-" + std::to_string(getpid()));
        fs::remove_all(dir);
        const fs::path layouts = dir / "layouts";
        fs::create_directories(layouts);
        fs::copy(TOLVA_UI_FIXTURES, layouts, fs::copy_options::recursive);
        writePng(layouts / "ui.png", 64, 80,
                 {{{0, 0, 20, 10}, kRed},
                  {{20, 0, 30, 12}, kGreen},
                  {{0, 16, 20, 10}, kBlue},
                  {{24, 16, 20, 8}, kYellow},
                  {{44, 16, 20, 8}, kCyan},
                  // bar_r.png turned a quarter clockwise: its left half is on top.
                  {{0, 28, 8, 20}, kYellow},
                  {{0, 48, 8, 20}, kCyan}});
        std::vector<Fill> cells;
        // Cell i lies in column i % 4 and row i / 4: cell 5 is at (6, 8).
        for (int i = 0; i < 12; ++i)
            cells.push_back({{i % 4 * 6, i / 4 * 8, 6, 8}, digitCellColor(i)});
        writePng(layouts / "digits.png", 24, 24, cells);
        writePng(layouts / "img" / "logo.png", 30, 40, {{{0, 0, 30, 40}, {255, 255, 255}}});
        writePng(layouts / "bg.png", 8, 8, {{{0, 0, 8, 8}, {255, 0, 255}}});
        // std::atexit takes a plain function pointer, so the lambda can't capture dir and builds
        // the same path again.
        std::atexit([] {
            fs::remove_all(fs::temp_directory_path() / ("tolva-ui-test-" + std::to_string(getpid())));
        });
        return dir;
    }();
    return root;
}

} // namespace

// Runs from 20 for cell 0 to 240 for cell 11, so the twelve cells differ and the values fit a
// byte.
eng::Color3B digitCellColor(int i) {
    return {static_cast<uint8_t>(20 * (i + 1)), 0, 200};
}

void UiTest::SetUp() {
    eng::Director::instance().reset();
    eng::SpriteFrameCache::instance().removeAll();
    eng::TextureCache::instance().removeAllTextures();
    eng::ui::LayoutReader::releaseCaches();
    eng::FileUtils::instance().setAssetRoot(assetRoot().string());
    // The sink holds this fixture's address, so TearDown must replace it before the fixture is
    // destroyed.
    m_previousSink = eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    eng::Director::instance().setView(eng::View::create("ui test", {540, 960}));
    eng::Director::instance().runWithScene(eng::Scene::create());
}

void UiTest::TearDown() {
    eng::Director::instance().reset();
    eng::ui::LayoutReader::releaseCaches();
    eng::setLogSink(std::move(m_previousSink));
}

eng::Scene* UiTest::scene() const {
    return eng::Director::instance().getRunningScene();
}

void UiTest::frames(int n) const {
    for (int i = 0; i < n; ++i)
        eng::Director::instance().mainLoop();
}

bool UiTest::logged(const std::string& part) const {
    return loggedCount(part) > 0;
}

// Counts lines, not occurrences: a line that has the part twice counts once.
int UiTest::loggedCount(const std::string& part) const {
    return static_cast<int>(std::count_if(
        m_log.begin(), m_log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// Replaces a file of the same name, and the file stays for later tests of the process, since they
// share the folder.
std::string UiTest::writeLayout(const std::string& name, const std::string& json) {
    std::ofstream(assetRoot() / "layouts" / name) << json;
    return "layouts/" + name;
}

void UiTest::touchDown(eng::Vec2 p) {
    eng::EventDispatcher::instance().touchBegan(0, p);
}
void UiTest::touchMove(eng::Vec2 p) {
    eng::EventDispatcher::instance().touchMoved(0, p);
}
void UiTest::touchUp(eng::Vec2 p) {
    eng::EventDispatcher::instance().touchEnded(0, p);
}

UiTest::Picture UiTest::draw(int width, int height) {
    Picture pic;
    auto r = eng::Renderer::createOffscreen(width, height, {float(width), float(height)});
    // An empty picture has width 0, so at() finds each point outside and answers the default
    // colour.
    if (!r)
        return pic;
    eng::Director::instance().drawScene(*r);
    pic.width = width;
    pic.height = height;
    pic.pixels.resize(static_cast<std::size_t>(width * height));
    SDL_RenderReadPixels(r->device(), nullptr, SDL_PIXELFORMAT_RGBA32, pic.pixels.data(), width * 4);
    return pic;
}

eng::Color3B UiTest::Picture::at(float x, float y) const {
    // Rows are stored from the top while y counts from the bottom: in a picture 64 high, y = 14 is
    // row 64 - 1 - 14 = 49.
    const int px = static_cast<int>(x), py = height - 1 - static_cast<int>(y);
    if (px < 0 || py < 0 || px >= width || py >= height)
        return {};
    const eng::Color4B c = pixels[static_cast<std::size_t>(py * width + px)];
    return {c.r, c.g, c.b};
}

} // namespace uitest

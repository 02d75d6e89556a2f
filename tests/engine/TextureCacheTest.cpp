// The texture cache: one texture per picture whatever the spelling of its name, sizes read from the
// file's header, pixels decoded only when drawn and dropped once a window's device holds them.

#include "RenderFixture.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/JpegDecoder.h"

#include <cstring>

#include <optional>

namespace {

// Read as binary, so no byte is translated. A file that cannot be opened gives an empty vector,
// not an error.
std::vector<unsigned char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares the textures by identity: another spelling must lead to the very object added first,
// through both addImage and get. The final count of one also needs the cache to be empty when the
// test starts.
TEST_F(RenderTest, EverySpellingOfAPictureNameIsOneTexture) {
    fs::create_directories(m_dir / "Image");
    writeSheet("Image/sheet.png");
    auto& cache = eng::TextureCache::instance();
    const auto first = cache.addImage("Image/sheet.png");
    ASSERT_TRUE(first);
    for (const char* spelling : {"./Image/sheet.png", "Image/../Image/sheet.png", "Image//sheet.png",
                                 "Image/./sheet.png", "./././Image/../Image/./sheet.png"}) {
        EXPECT_EQ(cache.addImage(spelling), first) << spelling;
        EXPECT_EQ(cache.get(spelling), first) << spelling;
    }
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(first->name(), "Image/sheet.png");
}

// Makes a JPEG from the PNG sheet, so both headers must give the same 40 x 20, then tries cut and
// altered bytes that must give no size.
TEST_F(RenderTest, SizesComeFromPngAndJpegHeaders) {
    writeSheet("sheet.png");
    SDL_Surface* sheet = IMG_Load((m_dir / "sheet.png").c_str());
    ASSERT_TRUE(sheet);
    ASSERT_EQ(IMG_SaveJPG(sheet, (m_dir / "sheet.jpg").c_str(), 90), 0);
    SDL_FreeSurface(sheet);
    const std::vector<unsigned char> png = bytesOf(m_dir / "sheet.png"), jpeg = bytesOf(m_dir / "sheet.jpg");
    const std::vector<unsigned char> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    // A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, so 24 bytes are the
    // least that hold both.
    ASSERT_GT(png.size(), 24u);
    std::vector<unsigned char> zeroWide = png;
    // Clears only the width; the height and the rest of the file stay valid.
    for (std::size_t at = 16; at < 20; ++at)
        zeroWide[at] = 0;
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        std::optional<std::pair<int, int>> size;
    };
    // The first 20 bytes of the PNG still hold the width but not the height. The empty case may
    // pass a null pointer with size 0, which the reader must accept.
    const std::vector<Case> cases = {
        {"png", png, std::pair{40, 20}},
        {"jpeg", jpeg, std::pair{40, 20}},
        {"png cut inside its header", {png.begin(), png.begin() + 20}, std::nullopt},
        {"jpeg cut before its frame header", {jpeg.begin(), jpeg.begin() + 4}, std::nullopt},
        {"png of width 0", zeroWide, std::nullopt},
        {"text", text, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto size = eng::readImageSize(c.bytes.data(), c.bytes.size());
        // Ends the test on a mismatch, so the expected size below is only read when there is one.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.what;
        if (size) {
            EXPECT_EQ(std::pair(size->width, size->height), *c.size) << c.what;
        }
    }
}

// Follows one texture through its states: known by size only, decoded by the first draw, handed to
// a second renderer and dropped from memory, then decoded again on request.
TEST_F(RenderTest, APictureIsDecodedWhenDrawnAndLeavesMemoryOnceAWindowHoldsIt) {
    writeSheet("sheet.png");
    const auto texture = eng::TextureCache::instance().addImage("sheet.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), (eng::Size{40, 20}));
    EXPECT_FALSE(texture->hasPixelsInMemory()) << "known by its header, not decoded";

    auto sprite = eng::Sprite::createWithTexture(texture);
    // Puts a corner of the 40 x 20 picture at the sprite's position, so the point (105, 215) read
    // below lies 5 and 15 units into it.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(100, 200);
    m_scene->addChild(sprite.get());
    EXPECT_EQ(at(105, 215), (Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(texture->hasPixelsInMemory()) << "the offscreen renderer copies from the pixels itself";

    // A window's device keeps its own copy: ours goes, and comes back if the device is lost.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    // A software renderer on a surface of its own plays the window here, so no real window is
    // needed.
    SDL_Renderer* window = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(window);
    EXPECT_TRUE(texture->deviceTexture(window, false));
    EXPECT_FALSE(texture->hasPixelsInMemory());
    // Must come before the renderer is destroyed: SDL destroys a renderer's textures with it, and
    // the texture would be left holding one that is gone.
    eng::Texture::forgetDevice(window);
    SDL_DestroyRenderer(window);
    SDL_FreeSurface(target);
    // With the pixels dropped, asking for the surface has to bring them back. The first four bytes
    // are the corner pixel as R, G, B, A.
    SDL_Surface* again = texture->surface();
    ASSERT_TRUE(again);
    const uint8_t* p = static_cast<const uint8_t*>(again->pixels);
    EXPECT_EQ((Rgba{p[0], p[1], p[2], p[3]}), (Rgba{255, 0, 0, 255}));
    // The sprite in the scene still draws after all this, read here at another part of the sheet.
    EXPECT_EQ(at(135, 205), (Rgba{255, 0, 255, 255}));
}

TEST_F(RenderTest, APictureWhosePixelsDoNotDecodeIsReportedAndDrawsNothing) {
    writeSheet("sheet.png");
    const std::vector<unsigned char> png = bytesOf(m_dir / "sheet.png");
    // 40 bytes keep the 8-byte signature and the 25-byte header chunk whole but cut off the image
    // data: the size is known and decoding must fail. The stream is a temporary, so the file is
    // written and closed by the end of this statement.
    std::ofstream(m_dir / "cut.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), 40);
    auto sprite = eng::Sprite::create("cut.png");
    ASSERT_TRUE(sprite->hasImage()) << "its header gives its size";
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{40, 20}));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(100, 200);
    m_scene->addChild(sprite.get());
    // Cleared after loading, so the count below covers only what drawing reports.
    m_log.clear();
    EXPECT_EQ(at(105, 215), (Rgba{0, 0, 0, 255}));
    // The same point is read a second time on purpose: the failed picture is met again and must
    // add no second message.
    EXPECT_EQ(at(105, 215), (Rgba{0, 0, 0, 255}));
    ASSERT_EQ(std::count_if(
                  m_log.begin(), m_log.end(),
                  [](const std::string& l) { return l.find("cannot decode image \"cut.png\"") != l.npos; }),
              1)
        << "reported once, not on every frame";
}

} // namespace

// JPEGs decode straight into RGBA: every pixel as the image library gives it (smoothly upsampled colour
// at every block edge included), and a broken file gives no picture and a reason.
TEST_F(RenderTest, JpegPixelsMatchTheImageLibrarysAndBrokenFilesGiveAReason) {
    constexpr int kWidth = 83, kHeight = 61; // not whole blocks either way
    std::vector<unsigned char> px;
    // A small generator with a fixed start, wrapping at 32 bits, so the picture is the same on
    // each run. Its top byte becomes the blue channel.
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1103515245u + 12345u;
            // Red and green are smooth ramps that stay within a byte, at most 82 * 3 = 246 and 60
            // * 4 = 240. Blue jumps from pixel to pixel, giving the colour upsampling sharp
            // changes to deal with.
            px.insert(px.end(), {static_cast<unsigned char>(x * 3), static_cast<unsigned char>(y * 4),
                                 static_cast<unsigned char>(noise >> 24), 255});
        }
    // The surface only borrows the pixels of `px`, which must live until the file is saved;
    // freeing the surface leaves them alone.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kWidth, kHeight, 32, kWidth * 4,
                                                             SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SaveJPG(source, (m_dir / "noise.jpg").c_str(), 70), 0);
    SDL_FreeSurface(source);
    const std::vector<unsigned char> jpeg = bytesOf(m_dir / "noise.jpg");

    // Converted to the byte order of our own decoder, so that rows can be compared as raw bytes.
    SDL_Surface* library =
        SDL_ConvertSurfaceFormat(IMG_Load((m_dir / "noise.jpg").c_str()), SDL_PIXELFORMAT_RGBA32, 0);
    const eng::JpegPixels ours = eng::decodeJpegRGBA(jpeg.data(), jpeg.size());
    ASSERT_TRUE(library);
    // Checked before the surface is, because a build without its own decoder returns none and that
    // is no failure. The skip also leaves out the broken files below.
    if (ours.leftToImageLibrary)
        GTEST_SKIP() << "this build decodes JPEG through the image library: " << ours.error;
    ASSERT_TRUE(ours.surface) << ours.error;
    ASSERT_EQ(ours.surface->w, kWidth);
    ASSERT_EQ(ours.surface->h, kHeight);
    int differing = 0;
    // Each surface steps by its own pitch and only the 83 * 4 bytes of real pixels are compared,
    // so padding at a row's end cannot matter. The sum counts rows, not pixels.
    for (int y = 0; y < kHeight; ++y)
        differing +=
            std::memcmp(static_cast<unsigned char*>(ours.surface->pixels) + y * ours.surface->pitch,
                        static_cast<unsigned char*>(library->pixels) + y * library->pitch, kWidth * 4) != 0;
    EXPECT_EQ(differing, 0) << "rows that differ from the image library's decoding";
    SDL_FreeSurface(ours.surface);
    SDL_FreeSurface(library);

    // All three begin as a JPEG does, so the decoder must get past the start marker before it
    // finds the fault.
    const std::vector<std::pair<const char*, std::vector<unsigned char>>> broken = {
        {"cut in its header", {jpeg.begin(), jpeg.begin() + 30}},
        {"only its start marker", {0xFF, 0xD8, 0xFF}},
        {"garbage after the marker", {0xFF, 0xD8, 0xFF, 0x00, 0x13, 0x37, 0x00, 0x00}},
    };
    for (const auto& [what, bytes] : broken) {
        const eng::JpegPixels none = eng::decodeJpegRGBA(bytes.data(), bytes.size());
        EXPECT_FALSE(none.surface) << what;
        EXPECT_FALSE(none.error.empty()) << what;
        // A broken file must be refused here with a reason, not passed on as one for the image
        // library.
        EXPECT_FALSE(none.leftToImageLibrary) << what;
    }
}

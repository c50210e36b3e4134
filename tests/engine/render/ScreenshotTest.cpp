/*
 * Renders small scenes on the headless backend, saves them as PNG files and checks single pixels
 * of what was written. The fixture adds a known screen scale, a blue background and a temporary
 * folder to RenderScene, so pixel positions can be worked out by hand from world positions. Two
 * tests decode the file with libpng directly; the last loads it through Texture, which closes the
 * loop from saving to loading.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace engine::test {
namespace {

struct Rgba {
    int r, g, b, a;
};

// Reads a PNG back independently of the engine's loader, with libpng's own simple reader.
class PngImage {
  public:
    // A failed read leaves _ok false and the reason in _image.message, so callers test ok() before
    // they use the size or the pixels.
    explicit PngImage(const std::string& path) {
        _image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&_image, path.c_str()))
            return;
        // The format is set after the header is read and before the buffer is sized: it makes
        // libpng convert to four bytes a pixel, which PNG_IMAGE_SIZE and At() both count on.
        _image.format = PNG_FORMAT_RGBA;
        _pixels.resize(PNG_IMAGE_SIZE(_image));
        _ok = png_image_finish_read(&_image, nullptr, _pixels.data(), 0, nullptr) != 0;
    }
    ~PngImage() { png_image_free(&_image); }
    bool ok() const { return _ok; }
    const char* error() const { return _image.message; }
    int width() const { return static_cast<int>(_image.width); }
    int height() const { return static_cast<int>(_image.height); }
    // Rows are packed without padding, top row first. There is no bounds check, so x and y must
    // lie inside an image that was read.
    Rgba At(int x, int y) const {
        const std::uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _image.width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

  private:
    png_image _image{};
    std::vector<std::uint8_t> _pixels;
    bool _ok = false;
};

void ExpectColor(const PngImage& image, int x, int y, Rgba want, const char* what) {
    const Rgba got = image.At(x, y);
    EXPECT_NEAR(got.r, want.r, 3) << what;
    EXPECT_NEAR(got.g, want.g, 3) << what;
    EXPECT_NEAR(got.b, want.b, 3) << what;
    EXPECT_NEAR(got.a, want.a, 3) << what;
}

class Screenshot : public RenderScene {
  protected:
    void SetUp() override {
        RenderScene::SetUp();
        dir = temp.path();  // a folder of this run's own, so runs of the test at the same time keep apart
        std::filesystem::create_directories(dir);
        // 64 x 48 pixels with 10 pixels per world unit.
        render->SetScreenSize(64, 48);
        // Half the height is 2.4 units, so 4.8 units span the 48 rows.
        camera->orthographicSize = 2.4f;
        camera->backgroundColor = Color(0, 0, 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    TempDir temp;
    std::filesystem::path dir;
};

TEST_F(Screenshot, HeadlessFrameIsWrittenAsPngWithSpritesInDrawOrder) {
    auto white = SolidTexture(10, 10, 255, 255, 255);
    AddSprite("Green", {0, 0, 0}, 0, 0, MakeSprite(SolidTexture(10, 10, 0, 255, 0), 10));
    // Green covers columns 27 to 36 and red 32 to 41, so column 34 lies in both and shows which is
    // drawn last, while column 40 is red alone.
    AddSprite("Red", {0.5f, 0, -1}, 0, 0, MakeSprite(white, 10)).SetColor(Color(1, 0, 0));
    // World (-2, 1.5) lands on pixel (32 - 20, 24 - 15) = (12, 9). Half white over blue gives 128
    // in red and green and leaves blue at 255.
    AddSprite("Glass", {-2, 1.5f, 0}, 0, 0, MakeSprite(white, 10)).SetColor(Color(1, 1, 1, 0.5f));
    auto& edge = AddSprite("Edge", {2, -1.5f, 0}, 0, 0, MakeSprite(SolidTexture(10, 10, 255, 255, 0), 10));
    edge.transform().SetLocalEulerAngles({0, 90, 0});
    Frame();

    const std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(render->SaveScreenshot(path));
    ASSERT_TRUE(std::filesystem::exists(path));
    char magic[8] = {};
    // The first byte of a PNG signature is not a letter; the name stands in bytes 1 to 3.
    std::ifstream(path, std::ios::binary).read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    PngImage image(path);
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_EQ(image.width(), 64);
    EXPECT_EQ(image.height(), 48);
    ExpectColor(image, 60, 45, {0, 0, 255, 255}, "background");
    ExpectColor(image, 29, 24, {0, 255, 0, 255}, "green sprite texture");
    ExpectColor(image, 34, 24, {255, 0, 0, 255}, "nearer red sprite over the green one");
    ExpectColor(image, 40, 24, {255, 0, 0, 255}, "white texture tinted red");
    ExpectColor(image, 12, 9, {128, 128, 255, 255}, "half transparent white over blue");
    ExpectColor(image, 52, 39, {0, 0, 255, 255}, "sprite turned to its edge shows nothing");
}

TEST_F(Screenshot, BeforeAnyFrameTheBackgroundIsWrittenAndBadPathsFail) {
    // The scene is started but no frame is run, so there are no drawn sprites to save.
    scene.Start();
    const std::string path = (dir / "empty.png").string();
    ASSERT_TRUE(render->SaveScreenshot(path));
    PngImage image(path);
    ASSERT_TRUE(image.ok());
    ExpectColor(image, 0, 0, {0, 0, 255, 255}, "background");

    LogCapture log;
    EXPECT_FALSE(render->SaveScreenshot((dir / "missing" / "dir" / "x.png").string()));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Screenshot, ScreenshotLoadsBackAsTexture) {
    AddSprite("Green", {0, 0, 0}, 0, 0, MakeSprite(SolidTexture(10, 10, 0, 255, 0), 10));
    Frame();
    const std::string path = (dir / "again.png").string();
    ASSERT_TRUE(render->SaveScreenshot(path));
    auto texture = Texture::FromPng(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 48);
    // Pixel (32, 24) of a 64 pixel wide image, inside the 10 x 10 green square around the centre.
    const std::uint8_t* centre = texture->pixels().data() + (24 * 64 + 32) * 4;
    EXPECT_EQ(centre[0], 0);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 0);
}

}  // namespace
}  // namespace engine::test

/*
 * Checks how a Texture takes in, holds, hands out and gives up its pixels, and how the run packing
 * beneath it works. Pictures come from Cairo surfaces, raw bytes, prepared data or a source called
 * later; they may be held packed, as plain pixels, or not at all while pending. The tests tell
 * these states apart from outside, through cpuBytes(), pending(), pixelsReleased() and version(),
 * and count calls to the source. Refused input is checked through the number of captured log
 * lines.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PixelRuns.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// A colour as given to Cairo, not premultiplied and from 0 to 1, with the straight bytes the
// texture must hold for it.
struct CairoPixel {
    double r, g, b, a;
    int expectR, expectG, expectB, expectA;
};

TEST(TextureTest, CairoPremultipliedArgbBecomesStraightRgba) {
    // Cairo stores colour already multiplied by alpha: 0.2, 0.4, 0.6 at alpha 0.5 is kept as about
    // 26, 51, 77 and must be divided back to 51, 102, 153. At alpha 0 the colour is lost, so the
    // last case expects all zeros.
    const CairoPixel cases[] = {
        {1, 0, 0, 1, 255, 0, 0, 255},
        {1, 0, 0, 0.5, 255, 0, 0, 128},
        {0.2, 0.4, 0.6, 0.5, 51, 102, 153, 128},
        {0, 1, 1, 0.25, 0, 255, 255, 64},
        {0.5, 0.5, 0.5, 0, 0, 0, 0, 0},
    };
    const int n = static_cast<int>(std::size(cases));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, 2);
    cairo_t* cr = cairo_create(surface);
    // SOURCE writes colour and alpha as they are instead of blending them with what the surface
    // holds.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (int i = 0; i < n; ++i) {
        cairo_set_source_rgba(cr, cases[i].r, cases[i].g, cases[i].b, cases[i].a);
        // Each case gets a column of its own, two pixels high, so the second row shows that the
        // conversion steps from row to row correctly.
        cairo_rectangle(cr, i, 0, 1, 2);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    auto texture = Texture::FromCairoSurface(surface);
    // The surface goes before the pixels are compared, so the texture must have its own copy of
    // them.
    cairo_surface_destroy(surface);
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->width(), n);
    ASSERT_EQ(texture->height(), 2);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < n; ++i) {
            const std::uint8_t* px = texture->pixels().data() + (row * n + i) * 4;
            // Premultiplied bytes lose precision at low alpha, so allow a small error.
            EXPECT_NEAR(px[0], cases[i].expectR, 2) << "pixel " << i;
            EXPECT_NEAR(px[1], cases[i].expectG, 2) << "pixel " << i;
            EXPECT_NEAR(px[2], cases[i].expectB, 2) << "pixel " << i;
            EXPECT_NEAR(px[3], cases[i].expectA, 1) << "pixel " << i;
        }
    }
}

// RGB24 keeps no alpha and leaves its fourth byte unused, so the texture has to set 255 itself.
TEST(TextureTest, CairoRgb24IsOpaqueAndBadSurfacesAreRefused) {
    cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(rgb);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto texture = Texture::FromCairoSurface(rgb);
    cairo_surface_destroy(rgb);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixels(), (std::vector<std::uint8_t>{0, 0, 255, 255}));

    LogCapture log;
    EXPECT_EQ(Texture::FromCairoSurface(nullptr), nullptr);
    cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, 2, 2);
    EXPECT_EQ(Texture::FromCairoSurface(a8), nullptr);
    cairo_surface_destroy(a8);
    // One line for the null surface and one for the alpha-only format.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(TextureTest, PixelBuffersMustMatchTheSize) {
    LogCapture log;
    // 2 x 2 pixels need 16 bytes, so 15 is one too few. In the next case an empty buffer does
    // match 0 x 0, yet a texture without area is refused too.
    EXPECT_EQ(Texture::FromPixels(2, 2, std::vector<std::uint8_t>(15)), nullptr);
    EXPECT_EQ(Texture::FromPixels(0, 0, {}), nullptr);
    auto texture = Texture::FromPixels(1, 1, {1, 2, 3, 4});
    ASSERT_TRUE(texture);
    const auto version = texture->version();
    texture->SetPixels(2, 1, std::vector<std::uint8_t>(7));  // wrong: kept as it was
    EXPECT_EQ(texture->version(), version);
    EXPECT_EQ(texture->width(), 1);
    texture->SetPixels(2, 1, std::vector<std::uint8_t>(8, 9));
    EXPECT_GT(texture->version(), version);
    EXPECT_EQ(texture->width(), 2);
    // The two refused FromPixels calls and the refused SetPixels log a line each; the accepted
    // calls log none.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_NE(Texture::FromPixels(1, 1, {0, 0, 0, 0})->id(), texture->id());
}

// Pixels of the given 32-bit values (bytes in memory order).
std::vector<std::uint8_t> PixelsOf(const std::vector<std::uint32_t>& values) {
    std::vector<std::uint8_t> out(values.size() * 4);
    // An empty vector may give a null data(), which memcpy must not be handed even for zero bytes.
    if (!values.empty())
        std::memcpy(out.data(), values.data(), out.size());
    return out;
}

// The packed form is a chain of stretches. A run is a count word with its top bit set and then one
// pixel, two words for any length; other pixels are copied behind a plain count word. Fifty
// different pixels thus take 1 + 50 = 51 words, and a pair takes 3 because a run starts at three
// equal pixels.
TEST(PixelRunsTest, PacksRunsAndUnpacksEveryPictureAsItWas) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> pixels;
        std::size_t words;  // the packed size
    };
    std::vector<std::uint32_t> mixed(20, 7);  // a run, a pair, single pixels, a run at the end
    mixed[20 - 1] = 9;
    mixed.insert(mixed.end(), {1, 1, 2, 3});
    // This adds five pixels of value 4, not the values 5 and 4.
    mixed.insert(mixed.end(), 5, 4);
    std::vector<std::uint32_t> counting(50);
    for (std::size_t i = 0; i < counting.size(); ++i)
        counting[i] = static_cast<std::uint32_t>(i);
    const Case cases[] = {
        {"empty", {}, 0},
        {"one pixel", {0xff00ff00u}, 2},
        {"two the same: not worth a run", {5, 5}, 3},
        {"three the same: a run", {5, 5, 5}, 2},
        {"a flat picture", std::vector<std::uint32_t>(100000, 0xffffffffu), 2},
        {"no two alike", counting, 51},
        // run(19) | 9,1,1,2,3 | run(5)
        {"mixed", mixed, 2 + 6 + 2},
        {"top bit set in the pixels", {0x80000001u, 0x80000001u, 0x80000001u, 0xffffffffu}, 2 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> rgba = PixelsOf(c.pixels);
        const std::vector<std::uint32_t> packed = PackPixelRuns(rgba);
        EXPECT_EQ(packed.size(), c.words);
        std::vector<std::uint8_t> back;
        ASSERT_TRUE(UnpackPixelRuns(packed, c.pixels.size(), back));
        EXPECT_EQ(back, rgba);
    }
}

// The good packing is run(4), 3, copy(2), 1, 2: six pixels, which must match the asked count
// exactly, so both 7 and 5 are refused. The other cases break the words themselves, such as a
// count of 3 with only two pixels behind it.
TEST(PixelRunsTest, WordsThatAreNotAPackingOfThePictureAreRefused) {
    const std::vector<std::uint32_t> good = PackPixelRuns(PixelsOf({3, 3, 3, 3, 1, 2}));  // run(4), 2 copied
    struct Case {
        const char* name;
        std::vector<std::uint32_t> words;
        std::size_t pixels;
    };
    const Case cases[] = {
        {"fewer pixels than the picture", good, 7},    {"more pixels than the picture", good, 5},
        {"a run without its pixel", {0x80000004u}, 4}, {"copied pixels cut short", {3, 1, 2}, 3},
        {"a run past the end", {0x80000009u, 1}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The odd content beforehand would reveal an output that was cleared or partly filled
        // before the refusal.
        std::vector<std::uint8_t> out{42};
        EXPECT_FALSE(UnpackPixelRuns(c.words, c.pixels, out));
        EXPECT_EQ(out, (std::vector<std::uint8_t>{42}));  // left alone
    }
}

TEST(TextureTest, LargeFlatPicturesArePackedUntilTheirPixelsAreAskedFor) {
    // A 128x128 card-like picture: white with a clear border row and a red block.
    const int n = 128;
    std::vector<std::uint32_t> values(static_cast<std::size_t>(n) * n, 0xffffffffu);
    for (int x = 0; x < n; ++x)
        values[static_cast<std::size_t>(x)] = 0;
    // Neighbours in the 20 x 20 block differ, so each of its rows is copied: 21 words, plus 2 for
    // the white run after it. With the clear row and the first white run that makes 20 * 23 + 4 =
    // 464 words, or 1856 bytes against 65536 unpacked.
    for (int y = 40; y < 60; ++y) {
        for (int x = 30; x < 50; ++x)
            values[static_cast<std::size_t>(y) * n + x] = 0xff0000ffu + static_cast<std::uint32_t>(x % 3);
    }
    const std::vector<std::uint8_t> picture = PixelsOf(values);
    auto flat = Texture::FromPixels(n, n, picture);
    ASSERT_TRUE(flat);
    EXPECT_LT(flat->cpuBytes(), picture.size() / 10);
    const auto version = flat->version();
    // Reading the pixels unpacks them, which the size check on the next line relies on.
    EXPECT_EQ(flat->pixels(), picture);
    EXPECT_EQ(flat->cpuBytes(), picture.size());  // held as pixels from then on
    EXPECT_EQ(flat->version(), version);          // the same picture to the backends

    // Noise does not pack, small pictures are not worth it, new content is kept as given.
    std::vector<std::uint32_t> noise(values.size());
    std::uint32_t seed = 12345;
    // A fixed seed gives the same noise on each run, so whether it packs does not vary.
    for (auto& v : noise)
        v = seed = seed * 1664525u + 1013904223u;
    auto noisy = Texture::FromPixels(n, n, PixelsOf(noise));
    EXPECT_EQ(noisy->cpuBytes(), picture.size());
    // This flat picture would pack into two words, so its full 256 bytes show that size alone
    // rules packing out.
    auto small = Texture::FromPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255));
    EXPECT_EQ(small->cpuBytes(), 8u * 8 * 4);
    noisy->SetPixels(n, n, picture);
    EXPECT_EQ(noisy->cpuBytes(), picture.size());
    EXPECT_EQ(noisy->pixels(), picture);
}

// An upload reads a packed picture through the caller's buffer, a band of rows at a time: the texture
// stays packed (it is released once uploaded, so it is never held unpacked), the buffer holds one band,
// not the picture, and one buffer serves pictures of any size in turn.
TEST(TextureTest, PackedPicturesAreUploadedInBandsThroughAReusedBufferAndStayPacked) {
    const int n = 96;
    std::vector<std::uint32_t> values(static_cast<std::size_t>(n) * n, 0xff20a040u);
    for (int x = 0; x < n; ++x)  // rows of noise and runs crossing the bands' edges
        values[static_cast<std::size_t>(n) * (n / 2) + x] = static_cast<std::uint32_t>(x);
    // This spreads 144 single pixels over rows 10 to 12, a copied stretch that one-row bands must
    // cut. The flat rows 13 to 47 form a run that the edge at row 40 cuts when bands have 40 rows.
    for (int x = 0; x < 3 * n; x += 2)
        values[static_cast<std::size_t>(n) * 10 + x] = 7;
    const std::vector<std::uint8_t> big = PixelsOf(values);
    const std::vector<std::uint8_t> smaller(64 * 64 * 4, 200);
    auto first = Texture::FromPixels(n, n, big);
    auto second = Texture::FromPixels(64, 64, smaller);
    const std::size_t packedBytes = first->cpuBytes();
    ASSERT_LT(packedBytes, big.size() / 10);

    struct Upload {
        std::vector<std::uint8_t> pixels;
        std::vector<std::pair<int, int>> bands;  // first row, rows
    };
    // Glues the bands together again. Each band is copied inside the callback because the next one
    // reuses the scratch buffer.
    const auto upload = [](const Texture& texture, int bandRows, std::vector<std::uint8_t>& scratch) {
        Upload up;
        EXPECT_TRUE(
            texture.PixelsInBands(bandRows, scratch, [&](int firstRow, int rows, const std::uint8_t* p) {
                up.bands.emplace_back(firstRow, rows);
                up.pixels.insert(up.pixels.end(), p,
                                 p + static_cast<std::size_t>(rows) * texture.width() * 4);
                return true;
            }));
        return up;
    };
    // An empty list of bands means that only their number is checked: one for each of the 96 rows.
    struct Case {
        int bandRows;
        std::vector<std::pair<int, int>> bands;
    };
    const Case cases[] = {
        {40, {{0, 40}, {40, 40}, {80, 16}}},  // the last band is shorter
        {1, {}},                              // one row each
        {96, {{0, 96}}},
        {500, {{0, 96}}},  // more than the picture
        {0, {}},           // at least a row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bandRows);
        std::vector<std::uint8_t> scratch(5, 42);  // too small and full of something else
        const Upload up = upload(*first, c.bandRows, scratch);
        EXPECT_EQ(up.pixels, big);
        if (!c.bands.empty())
            EXPECT_EQ(up.bands, c.bands);
        else
            EXPECT_EQ(up.bands.size(), static_cast<std::size_t>(n));
        // The band height is held between one row and the whole picture: 500 allows 96 * 96 * 4 =
        // 36864 bytes, and 0 still allows one row of 384.
        EXPECT_LE(scratch.size(), static_cast<std::size_t>(std::clamp(c.bandRows, 1, n)) * n * 4);
        EXPECT_EQ(first->cpuBytes(), packedBytes);  // still packed
        // The same buffer, still holding the last band of the wider picture, now serves a narrower
        // one.
        EXPECT_EQ(upload(*second, c.bandRows, scratch).pixels, smaller);
    }

    // A refused band ends the upload.
    std::vector<std::uint8_t> scratch;
    int calls = 0;
    // Ten bands would be needed for 96 rows; the callback returns false on its second call, and no
    // third may follow.
    EXPECT_FALSE(
        first->PixelsInBands(10, scratch, [&](int, int, const std::uint8_t*) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);

    // A picture held as pixels is given as it is held, in one band.
    auto small = Texture::FromPixels(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    const std::uint8_t* given = nullptr;
    EXPECT_TRUE(small->PixelsInBands(1, scratch, [&](int firstRow, int rows, const std::uint8_t* p) {
        EXPECT_EQ(firstRow, 0);
        EXPECT_EQ(rows, 1);
        given = p;
        return true;
    }));
    // The same address shows that nothing was copied through the scratch buffer.
    EXPECT_EQ(given, small->pixels().data());
}

TEST(TextureTest, ReleasedPixelsNeedAHandleThatCanReadThemBack) {
    auto texture = Texture::FromPixels(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    texture->ReleasePixels();  // no upload yet: kept
    EXPECT_FALSE(texture->pixelsReleased());
    texture->SetBackendHandle(std::make_unique<TextureHandle>());  // one that cannot read back
    // With the versions equal the upload counts as current, so the missing way to read it back is
    // the only reason left to keep the pixels.
    texture->backendHandle()->version = texture->version();
    texture->ReleasePixels();
    EXPECT_FALSE(texture->pixelsReleased());
    EXPECT_EQ(texture->pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(TextureTest, MissingPngIsReportedNotThrown) {
    LogCapture log;
    EXPECT_EQ(Texture::FromPng("/nonexistent/picture.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(TextureTest, APendingPictureHasItsSizeAtOnceAndItsPixelsWhenFilledOrFirstRead) {
    const std::vector<std::uint8_t> picture(4 * 3 * 4, 0x7f);
    int reads = 0;
    // Counts how often a texture asks for its picture. It refers to locals declared before the
    // textures, which therefore outlive them.
    const auto source = [&] {
        ++reads;
        return picture;
    };
    const std::shared_ptr<Texture> filled = Texture::Pending(4, 3, source);
    ASSERT_TRUE(filled);
    EXPECT_TRUE(filled->pending());
    EXPECT_EQ(filled->width(), 4);
    EXPECT_EQ(filled->cpuBytes(), 0u);
    filled->Fill(picture);
    EXPECT_FALSE(filled->pending());
    EXPECT_TRUE(filled->pixels() == picture);
    EXPECT_EQ(reads, 0) << "filled: the source is never asked";
    // 48 bytes is the right size for 4 x 3, so only the earlier fill can be the reason to ignore
    // these.
    filled->Fill(std::vector<std::uint8_t>(48, 0));
    EXPECT_TRUE(filled->pixels() == picture) << "a second fill is ignored";

    const std::shared_ptr<Texture> read = Texture::Pending(4, 3, source);
    const std::uint32_t version = read->version();
    EXPECT_TRUE(read->pixels() == picture);
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(read->pending());
    EXPECT_EQ(read->version(), version) << "nothing was ever shown before";

    const std::shared_ptr<Texture> waited = Texture::Pending(4, 3, source);
    // Nobody else fills this texture, so waiting has to call the source itself and brings the
    // count to 2.
    waited->WaitForPixels();
    EXPECT_FALSE(waited->pending());
    EXPECT_EQ(reads, 2);
}

// A backend's upload that says when it goes.
struct WatchedHandle : TextureHandle {
    // Holds a reference to the caller's flag and writes to it on destruction, so the flag must
    // still exist when the handle goes.
    explicit WatchedHandle(bool& gone) : gone(gone) {}
    ~WatchedHandle() override { gone = true; }
    bool& gone;
};

TEST(TextureTest, AnUnloadedPictureLeavesWithItsUploadAndComesBackFromItsSource) {
    std::vector<std::uint8_t> picture(64 * 64 * 4, 0x20);
    // One byte that differs lets the comparison at the end catch a picture that came back merely
    // flat.
    picture[7] = 0x99;
    int reads = 0;
    const auto source = [&] {
        ++reads;
        // A source may return a prepared picture as well as the raw bytes used for Pending above.
        return Texture::Prepare(64, 64, picture);
    };
    const std::shared_ptr<Texture> texture = Texture::FromPixels(64, 64, picture);
    bool uploadGone = false;
    texture->SetBackendHandle(std::make_unique<WatchedHandle>(uploadGone));
    texture->Unload(nullptr);
    EXPECT_FALSE(texture->pending()) << "no source: kept";
    texture->Unload(source);
    EXPECT_TRUE(texture->pending());
    EXPECT_TRUE(uploadGone);
    EXPECT_EQ(texture->backendHandle(), nullptr);
    EXPECT_EQ(texture->cpuBytes(), 0u);
    // Had this empty source replaced the first, the pixels read below could not match the picture.
    texture->Unload([] { return Texture::Prepared{}; });  // pending: ignored, the first source stays
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(texture->pixels() == picture);
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(texture->pending());
}

TEST(TextureTest, APendingPictureOfTheWrongSizeShowsTransparentAndSaysSo) {
    LogCapture log;
    EXPECT_EQ(Texture::Pending(0, 3, [] { return std::vector<std::uint8_t>{}; }), nullptr);
    EXPECT_EQ(Texture::Pending(4, 3, nullptr), nullptr);
    // The source gives 12 bytes where 4 x 3 pixels need 48. That only shows when the pixels are
    // read, so creation succeeds and the read logs the third line.
    const std::shared_ptr<Texture> wrong =
        Texture::Pending(4, 3, [] { return std::vector<std::uint8_t>(12, 255); });
    EXPECT_TRUE(wrong->pixels() == std::vector<std::uint8_t>(48, 0));
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(TextureTest, APreparedPictureIsHeldAsPreparedAndAWrongOneShowsTransparent) {
    const std::vector<std::uint8_t> flat(128 * 128 * 4, 0x40);
    Texture::Prepared packed = Texture::Prepare(128, 128, flat);
    ASSERT_FALSE(packed.packed.empty());
    // Measured before the move below, which hands the packed words to the texture.
    const std::size_t packedBytes = packed.packed.size() * sizeof(std::uint32_t);
    const std::shared_ptr<Texture> texture = Texture::FromPrepared(128, 128, std::move(packed));
    ASSERT_TRUE(texture);
    EXPECT_FALSE(texture->pending());
    EXPECT_EQ(texture->cpuBytes(), packedBytes) << "held packed, not unpacked and packed again";
    EXPECT_TRUE(texture->pixels() == flat);

    LogCapture log;
    EXPECT_EQ(Texture::FromPrepared(0, 3, {}), nullptr);
    // A wrong size here still gives a texture, cleared to zeros at the stated size, whereas
    // FromPixels returns null for it. Only a size without area is refused outright.
    const std::shared_ptr<Texture> wrong =
        Texture::FromPrepared(4, 3, Texture::Prepared(std::vector<std::uint8_t>(12, 255)));
    ASSERT_TRUE(wrong);
    EXPECT_TRUE(wrong->pixels() == std::vector<std::uint8_t>(48, 0));
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace engine

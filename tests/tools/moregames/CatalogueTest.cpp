/*
 * Checks the way from catalogue text to what an item shows, with no server involved: JSON is
 * parsed into games, a game becomes item data with this platform's store link and full picture
 * addresses, and pictures are resampled to a given size. Relative addresses are completed from a
 * static root link, which the fixture sets before each of its tests and clears afterwards so that
 * no value leaks into other tests. The scaling test needs no root and stands outside the fixture.
 */
#include <gtest/gtest.h>

#include "tools/moregames/Catalogue.h"
#include "tools/moregames/GameData.h"
#include "tools/moregames/GamesLoader.h"

using namespace NEB::Tools::MoreGames;

namespace {

class CatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override { GamesLoader::ROOT_LINK = "https://games.example"; }
    void TearDown() override { GamesLoader::ROOT_LINK.clear(); }
};

TEST_F(CatalogueTest, CheckUrl) {
    // A path without a scheme gets the root in front, a full address keeps its own host, and
    // spaces become %20 in both. An empty path yields the bare root.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"/images/pyramid sun.jpg", "https://games.example/images/pyramid%20sun.jpg"},
        {"https://cdn.example/a b.png", "https://cdn.example/a%20b.png"},
        {"see http://x.example/a b", "see%20http://x.example/a%20b"},  // "http://" anywhere: only escaped
        {"", "https://games.example"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(APIGameItem::CheckUrl(c.in), c.out) << c.in;
}

TEST_F(CatalogueTest, ParsesByFieldNameAndRefusesWhatIsNoCatalogue) {
    std::string error;
    const auto games = ParseCatalogue(R"({"total":2,"extra":[1,2],"games":[
        {"name":"A","thumb":"/a.png","platforms":[{"platform":"AppStore","link":"https://a"},
                                                  {"platform":"GooglePlay","link":"market://details?id=a"}]},
        {"_id":null,"name":"B","unknown":{"x":1}}]})",
                                      error);
    ASSERT_TRUE(games) << error;
    EXPECT_EQ(games->total, 2);
    // Fields that are absent keep their defaults, here 0 for the timestamp, while unknown fields
    // and a null _id do not stop the parse.
    EXPECT_EQ(games->timestamp, 0);
    ASSERT_EQ(games->games.size(), 2u);
    EXPECT_EQ(games->games[0].platforms[1].link, "market://details?id=a");
    EXPECT_EQ(games->games[1].icon, "");
    EXPECT_TRUE(games->games[1].platforms.empty());

    for (const char* bad :
         {"<html>502</html>", "[1,2]", R"({"games":{"name":"A"}})", R"({"games":[{"name":7}]})",
          R"({"total":1e30})", R"({"games":[{"platforms":[3]}]})", ""}) {
        // Cleared each round so that a message from the previous input cannot satisfy the check on
        // the prefix.
        error.clear();
        EXPECT_FALSE(ParseCatalogue(bad, error)) << bad;
        EXPECT_EQ(error.rfind("the catalogue is not valid: ", 0), 0u) << bad;
    }
}

TEST_F(CatalogueTest, TheLinkOfThisPlatform) {
    APIGameItem both{
        "1", "Both", "", "", {{"AppStore", "", "https://apple"}, {"GooglePlay", "", "market://g"}}};
    APIGameItem spaced{"2", "Spaced", "", "", {{"Google Play", "", "market://s"}}};
    APIGameItem underscored{"3", "Under", "", "", {{"Google_Play", "", "market://u"}}};
    // The store is chosen by name, not by position: AppStore comes first in the list and is passed
    // over. The name has to match exactly, so the spellings with a space or an underscore give no
    // link.
    EXPECT_EQ(GameData::Create(both)->link, "market://g");
    EXPECT_EQ(GameData::Create(spaced)->link, std::nullopt);
    EXPECT_EQ(GameData::Create(underscored)->link, std::nullopt);
    const auto data = GameData::Create(APIGameItem{"4", "Four", "/t 1.png", "/i.png", {}});
    EXPECT_EQ(data->thumbUrl, "https://games.example/t%201.png");
    EXPECT_EQ(data->iconUrl, "https://games.example/i.png");
}

// Every picture comes out at the target size; the samples are the bilinear blend of the source at
// (x / width, y / height), edge texels repeated.
TEST(ScaleTextureTest, BilinearAtTheTargetSize) {
    engine::RgbaImage two{2, 1, {0, 0, 0, 255, 200, 100, 40, 255}};
    const engine::RgbaImage wide = GamesLoader::ScaleTexture(two, 4, 2);
    ASSERT_EQ(wide.width, 4);
    ASSERT_EQ(wide.height, 2);
    // u = 0, .25, .5, .75 -> source x = -0.5, 0, 0.5, 1 -> weights of the second texel 0, 0, .5, 1.
    const int red[] = {0, 0, 100, 200};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(wide.rgba[x * 4], red[x]) << x;
        // The second row starts after 4 pixels of 4 bytes, so x = 1 reads byte 20.
        EXPECT_EQ(wide.rgba[(4 + x) * 4], red[x]) << x;  // one source row: both rows alike
        EXPECT_EQ(wide.rgba[x * 4 + 3], 255);
    }
    for (auto [w, h] : {std::pair{300, 300}, {512, 288}, {96, 64}, {1, 1}, {200, 400}}) {
        // Every byte is 77, so any blend whose weights add up to one gives 77 again, whatever the
        // source shape.
        engine::RgbaImage src{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 77)};
        const engine::RgbaImage out = GamesLoader::ScaleTexture(src, 256, 256);
        EXPECT_EQ(out.width, 256);
        EXPECT_EQ(out.height, 256);
        EXPECT_EQ(out.rgba.size(), 256u * 256 * 4);
        EXPECT_EQ(out.rgba[123 * 4 + 2], 77);
    }
    // An empty picture stays empty instead of being stretched to the target.
    EXPECT_EQ(GamesLoader::ScaleTexture({}, 256, 256).width, 0);
}

}  // namespace

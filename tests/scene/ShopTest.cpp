/*
 * Plays the shop as a user would in the headless game: launch, open the shop, turn to a page, then
 * tap items at the places the state line gives. Each result is checked from several sides: the
 * faces and coins in the state line, the skin events, and the record kept in the preferences. A
 * page is reached through its objects only after Launch, and a lower row only after its list is
 * scrolled. One test quits and launches again on the fixture's folder, so only what was saved can
 * carry over.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "economy/shop/PurchaseController.h"
#include "economy/shop/ScrollArrow.h"
#include "economy/shop/ShopPopup.h"
#include "economy/shop/ShopSkin.h"
#include "engine/system/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/ScrollView.h"
#include "player/PlayerData.h"
#include "player/SaveController.h"
#include "ui/popups/base/Underlay.h"

namespace {

// Ids as the record stores them. The tests compare these with the record, while items on a page
// are looked up by their display names.
constexpr const char* kClassic = "5d2c1a8e-0b7f-4e35-9a61-2f4e8c3d1b01";
constexpr const char* kFourColour = "8a3f6b2c-4d1e-4f7a-b2c5-6e9d0a1f2b02";
constexpr const char* kGreen = "e1d2c3b4-a596-4877-b6c5-d4e3f2a1b011";
constexpr const char* kWood = "e6f7a8b9-cadb-4ecf-9012-c4d5e6f7a916";

// Flushes the preferences, then parses the player entry. An entry that does not parse gives a
// default PlayerData instead of failing here, so the caller's own expectations report it.
PlayerData StoredRecord(ShopFixture& f) {
    f.app().runtime().preferences().Flush();
    auto record = PlayerData::FromJson(f.app().runtime().preferences().GetString("pd"));
    return record.value_or(PlayerData{});
}

// Puts both kinds of event in one list, so a test can check their order as well as their content.
// The handlers capture this, so the object must stay where it was built; subs is declared after
// lines and is therefore destroyed first.
struct SkinEvents {
    std::vector<std::string> lines;
    engine::SubscriptionSet subs;
    explicit SkinEvents(ShopSkin& page) {
        subs += page.OnSkinPurchased.SubscribeScoped([this](const std::string& n, std::int32_t p) {
            lines.push_back("purchased " + n + " " + std::to_string(p));
        });
        subs += page.OnSkinUsed.SubscribeScoped([this](const std::string& n, std::int32_t p) {
            lines.push_back("used " + n + " " + std::to_string(p));
        });
    }
};

TEST_F(ShopFixture, FirstLaunchPutsOnTheDefaultsOwnedAndInUseAndSavesThem) {
    Launch();
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "Set default skin"), 2);
    const PlayerData record = StoredRecord(*this);
    // Stops the test on a missing id, since both pointers are dereferenced next.
    ASSERT_TRUE(record.deckSkinGuid && record.wallSkinGuid);
    EXPECT_EQ(*record.deckSkinGuid->Value, kClassic);
    EXPECT_EQ(*record.wallSkinGuid->Value, kGreen);
    EXPECT_TRUE(record.HasSkin(SerializableGuid(kClassic)) && record.HasSkin(SerializableGuid(kGreen)));
    EXPECT_EQ(record.timestamp, 0);  // no newer than a cloud copy: nothing the player did
    OpenShop();
    Page("shopTabCards");
    EXPECT_EQ(Item("Classic Deck")["face"], "used");
    EXPECT_EQ(Item("Four Colour Deck")["face"], "sale");
}

TEST_F(ShopFixture, BuyingAtExactlyTheBalanceLeavesNothingAndPutsTheSkinOnPurchaseBeforeUse) {
    Launch();
    // Subscribed after Launch, so the defaults put on at start are not in the list.
    SkinEvents events(*m().shop.cards);
    // Exactly the deck's price: 150 - 150 leaves 0, the edge at which a purchase must still go
    // through.
    SetCoins(150);
    OpenShop();
    Page("shopTabCards");
    TapAt(Item("Four Colour Deck"));
    app().Step(2);
    EXPECT_EQ(State()["coins"], 0);
    EXPECT_EQ(Item("Four Colour Deck")["face"], "used");
    EXPECT_EQ(Item("Classic Deck")["face"], "owned");
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"purchased Four Colour Deck 150", "used Four Colour Deck 150"}));
    // Game analytics hears both: the coins spent, then the skin put on.
    std::vector<std::string> sent;
    // Kept in a named variable because State() returns a temporary, and the loop below needs the
    // events to outlive that expression.
    const nlohmann::json analytics = State()["analytics"];
    for (const auto& e : analytics["events"])
        sent.push_back(e["name"].get<std::string>() + " " + e["params"].dump());
    // Compared as dumped text: keys come out in alphabetical order, and the value prints as 150.0
    // because it is sent as a floating-point number.
    EXPECT_EQ(
        sent,
        (std::vector<std::string>{
            R"(spend_virtual_currency {"currency":"coins","item_name":"Four Colour Deck","value":150.0})",
            R"(skin {"deck_skin":"Four Colour Deck"})"}));
    const PlayerData record = StoredRecord(*this);
    EXPECT_EQ(record.coins, 0);
    EXPECT_EQ(*record.deckSkinGuid->Value, kFourColour);
    EXPECT_TRUE(record.HasSkin(SerializableGuid(kFourColour)));

    // Back to the owned classic deck: only the use event; the deck in use cannot be pressed.
    events.lines.clear();
    // An owned skin costs nothing to put on, so the event carries price 0 and the balance stays at
    // 0.
    TapAt(Item("Classic Deck"));
    app().Step(2);
    EXPECT_EQ(events.lines, std::vector<std::string>{"used Classic Deck 0"});
    EXPECT_FALSE(Item("Classic Deck")["interactable"].get<bool>());
    EXPECT_EQ(State()["coins"], 0);
}

TEST_F(ShopFixture, TooFewCoinsShowTheAlertAndChangeNothing) {
    Launch();
    SkinEvents events(*m().shop.walls);
    // One coin short of the wall's price of 400.
    SetCoins(399);
    OpenShop();
    Page("shopTabWalls");
    m().shop.lists[2]->SetVerticalNormalizedPosition(0);  // the last row
    app().Step(2);
    TapAt(Item("Wood Wall"));
    app().Wait(0.5f);
    EXPECT_EQ(State()["screens"]["alertText"], "Not enough coins!");
    EXPECT_EQ(State()["coins"], 399);
    EXPECT_EQ(Item("Wood Wall")["face"], "sale");
    EXPECT_TRUE(events.lines.empty());
    EXPECT_FALSE(StoredRecord(*this).HasSkin(SerializableGuid(kWood)));
}

TEST_F(ShopFixture, TheCoinButtonOpensTheCoinsPageFromAnyPageAndTheMenuUnderlayStays) {
    Launch();
    OpenShop();
    Page("shopTabWalls");
    EXPECT_EQ(State()["shop"]["page"], "Walls");
    TapButton("shopClose");
    app().Wait(0.8f);
    EXPECT_FALSE(State()["shop"]["open"].get<bool>());
    EXPECT_TRUE(m().screens.menuUnderlay->isUnderlayVisible);  // the menu's, shown before the shop
    EXPECT_TRUE(State()["screens"]["menuOpen"].get<bool>());
    // The shop was closed on Walls, so opening on Coins shows that this button picks the page
    // rather than keeping the last one.
    TapButton("menuCoinShop");
    app().Step(3);
    EXPECT_EQ(State()["shop"]["page"], "Coins");
    EXPECT_EQ(m().shop.pager->currentPage(), 0);
    app().Wait(0.6f);
    EXPECT_FLOAT_EQ(m().shop.pager->transitionSpeed, ShopPopup::kNormalSpeed);
}

TEST_F(ShopFixture, TheScrollArrowFlipsWithinTenFramesAndJumpsToTheOtherEnd) {
    Launch();
    OpenShop();
    Page("shopTabCards");
    engine::ScrollView* list = m().shop.lists[1];
    // The arrows are numbered one behind the lists: arrows[0] belongs to the cards page, whose
    // list is lists[1].
    const engine::Image* arrow = m().shop.arrows[0]->arrowImage;
    EXPECT_EQ(arrow->transform().localScale().y, 1);
    const nlohmann::json item = Item("Vintage Deck");
    app().Drag(item["x"].get<float>(), 700, item["x"].get<float>(), 100, 0.3f);
    // Makes sure the drag brought the list near its bottom (0 is the bottom, 1 the top); otherwise
    // the flip below would prove nothing.
    ASSERT_LE(list->verticalNormalizedPosition(), Shop::ScrollArrow::threshhold);
    int frames = 0;
    // The cap of 30 ends the loop if the arrow never flips, while a late flip, say at frame 12,
    // still fails the limit of 10 with its real count.
    while (arrow->transform().localScale().y > 0 && frames < 30) {
        app().Step(1);
        ++frames;
    }
    EXPECT_LE(frames, 10);
    EXPECT_EQ(arrow->transform().localScale().y, -1);
    TapButton("shopArrowCards");
    app().Step(1);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
    EXPECT_EQ(arrow->transform().localScale().y, 1);
}

TEST_F(ShopFixture, AChosenDeckAndTableStayOnAfterARestart) {
    Launch();
    SetCoins(1000);
    OpenShop();
    Page("shopTabCards");
    TapAt(Item("Four Colour Deck"));
    Page("shopTabWalls");
    m().shop.lists[2]->SetVerticalNormalizedPosition(0);
    app().Step(2);
    TapAt(Item("Wood Wall"));
    app().Step(2);
    Quit();
    // Drops the first launch's messages, so the count below covers the second start alone.
    logLines.clear();
    Launch();
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "Set default skin"), 0);
    EXPECT_EQ(State()["coins"], 1000 - 150 - 400);
    EXPECT_EQ(m().background->sprite(), m().shop.skins->walls.back()->wallSprite);
    // Two empty sprites would also compare equal above, so the wall must really have one.
    EXPECT_TRUE(m().shop.skins->walls.back()->wallSprite);
    OpenShop();
    Page("shopTabCards");
    EXPECT_EQ(Item("Four Colour Deck")["face"], "used");
    Page("shopTabWalls");
    EXPECT_EQ(Item("Wood Wall")["face"], "used");
    EXPECT_EQ(Item("Green Wall")["face"], "owned");
}

}  // namespace

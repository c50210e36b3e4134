/*
 * Builds the card table in a scene and joins its parts by plain pointers. BuildTable runs the
 * builders in an order set by what they read from each other; those given the GameController
 * record their main component both there, for play, and in the returned TableObjects, for the
 * caller. Settings and art are first copied into a component on the root, because other components
 * keep addresses inside those copies. The art comes either from MakePlainTableArt, which draws
 * flat pictures and makes silent clips, or from MakeTableArt, which takes the game's sprites and
 * sounds.
 */
#include "scene/TableBuilder.h"

#include <cmath>
#include <string>

#include "art/EngineAssets.h"
#include "art/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/TriggerArea.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "table/CardManager.h"
#include "table/CardSpriteSetter.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"
#include "table/SpriteLayers.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "ui/audio/AudioManager.h"
#include "ui/helpers/ParticleVFX.h"
#include "ui/state/GameManager.h"

namespace {

// Keeps the settings and the art alive as long as the table.
class TableAssets : public engine::Component {
  public:
    // Columns, foundations, cards and the controller hold addresses of parameter blocks inside
    // this copy, so it must stay in place while the table exists. A change made here later is seen
    // through those pointers.
    TableSettings settings;
    // The sprite setter points at the deck in this copy, so the art has to stay here as well.
    TableArt art;
};

// Draws a w by h picture in one colour with a border two pixels wide. A picture of 4 by 4 or less
// is all border: with w = 4, x = 0 and 1 are below 2, and x = 2 and 3 reach w - 2. The fill colour
// does not show there.
engine::SpriteRef SolidSprite(engine::Color fill, engine::Color border, int w, int h,
                              const std::string& name) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            const engine::Color c = edge ? border : fill;
            // Pixels lie row by row, four bytes each. In a picture 74 wide, pixel x = 3, y = 2
            // starts at byte (2 * 74 + 3) * 4 = 604.
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = static_cast<std::uint8_t>(std::lround(c.r * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(c.g * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(c.b * 255));
            p[3] = static_cast<std::uint8_t>(std::lround(c.a * 255));
        }
    }
    return engine::MakeSprite(engine::Texture::FromPixels(w, h, std::move(rgba)), 100, name);
}

// Makes a one-channel clip of zeros, so one sample stands for one frame. The count is cut down to
// a whole number; at a rate of 48,000, half a second would be 24,000 samples.
engine::AudioClipRef SilentClip(const std::string& name, float seconds) {
    const auto frames = static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate);
    return engine::AudioClip::FromFloat(name, 1, std::vector<float>(frames, 0.0f));
}

// Gives an object its picture and returns the renderer. The stock keeps that reference to switch
// or shake its pictures later; the columns and foundations ignore it.
engine::SpriteRenderer& AddPicture(engine::SceneObject& o, const engine::SpriteRef& sprite, engine::Vec2 size,
                                   int layer, int order) {
    auto& picture = o.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(sprite);
    picture.SetSize(size);
    picture.SetSortingLayer(layer);
    picture.SetSortingOrder(order);
    return picture;
}

// Adds a touch area of the given size, enabled or not as the component starts out. The reference
// is returned so that a caller can change that, as BuildColumns does.
engine::TriggerArea& AddTrigger(engine::SceneObject& o, engine::Vec2 size) {
    auto& trigger = o.AddComponent<engine::TriggerArea>();
    trigger.size = size;
    return trigger;
}

}  // namespace

// Fills the same fields as MakeTableArt, but from code alone: flat rectangles for the pictures and
// silence of a set length for the sounds. A field added to one of the two functions needs its
// counterpart in the other, or the table looks or sounds different with only one kind of art.
TableArt MakePlainTableArt() {
    // The plain pictures' colours: the felt, the frame of an empty place, the card back, the empty stock.
    const engine::Color felt = engine::Color::Hex(0x2e7d46);
    const engine::Color frame = engine::Color::Hex(0x1e4d2b);
    const engine::Color back = engine::Color::Hex(0x2a4fa8);
    const engine::Color emptyStock = engine::Color::Hex(0x24603a);
    const engine::Color white = engine::Color::White();
    TableArt art;
    art.deck.backSprite = SolidSprite(back, white, 74, 104, "back");
    // Fills one suit. The index is the rank less one, so entry 0 is named "1 Hearts" and entry 12
    // "13 Hearts"; the fill changes with the rank and the suit's colour group.
    auto faces = [&](std::array<engine::SpriteRef, 13>& out, bool red, const char* suit) {
        for (int rank = 0; rank < 13; ++rank) {
            const float shade = 0.35f + 0.05f * static_cast<float>(rank);
            const engine::Color fill =
                red ? engine::Color(shade + 0.3f, 0.15f, 0.15f) : engine::Color(shade, shade, shade);
            out[static_cast<std::size_t>(rank)] =
                SolidSprite(fill, white, 74, 104, std::to_string(rank + 1) + " " + suit);
        }
    };
    faces(art.deck.hearts, true, "Hearts");
    faces(art.deck.diamonds, true, "Diamonds");
    faces(art.deck.spades, false, "Spades");
    faces(art.deck.clubs, false, "Clubs");
    // Fill and border are the same colour here, so no frame shows on the felt.
    art.table = SolidSprite(felt, felt, 8, 8, "table");
    art.columnSpot = SolidSprite(felt, frame, 74, 104, "spot");
    // The four foundations share the empty column's picture, so in the plain art a place does not
    // show which suit it takes.
    art.foundationSpots.fill(art.columnSpot);
    // The pile is the very sprite of the card back, so the two cannot differ.
    art.stockPile = art.deck.backSprite;
    art.sparkle = SolidSprite(engine::Color::White(), engine::Color::White(), 4, 4, "sparkle");
    art.stockBackground = SolidSprite(felt, white, 74, 104, "stockBackground");
    art.stockBackgroundNoCards = SolidSprite(emptyStock, frame, 74, 104, "stockBackgroundNoCards");
    art.cardOpen = SilentClip("cardOpen", 0.15f);
    art.wrongMove = SilentClip("wrongMove", 0.2f);
    art.goodMove = SilentClip("goodMove", 0.15f);
    art.goodMoveFoundation = SilentClip("goodMoveFoundation", 0.2f);
    art.startSound = SilentClip("startSound", 0.5f);
    art.stockSound = SilentClip("stockSound", 0.15f);
    return art;
}

// The sound bank lives only for this call. A caller who wants to go on using a bank passes its own
// to the other overload.
TableArt MakeTableArt() {
    art::SoundBank bank;
    return MakeTableArt(art::MakeGameSprites(), bank);
}

// Sorts the game's sprites and clips into the table's fields. Faces are looked up by the value of
// art::Suit, so the order of that enum does not matter to the named fields; the order of the
// foundations is set separately below.
TableArt MakeTableArt(const art::GameSprites& sprites, art::SoundBank& bank) {
    TableArt result;
    const auto faces = [&](art::Suit suit) {
        std::array<engine::SpriteRef, 13> out;
        for (std::size_t r = 0; r < 13; ++r)
            out[r] = sprites.deck.faces[static_cast<std::size_t>(suit)][r];
        return out;
    };
    result.deck.backSprite = sprites.deck.back;
    result.deck.hearts = faces(art::Suit::Hearts);
    result.deck.diamonds = faces(art::Suit::Diamonds);
    result.deck.spades = faces(art::Suit::Spades);
    result.deck.clubs = faces(art::Suit::Clubs);
    result.table = sprites.table;
    result.columnSpot = sprites.columnSpot;
    // Has to agree with foundationSuits in BuildFoundations, which uses the same order. If only
    // one of them changed, a foundation would show the picture of another suit.
    const art::Suit order[] = {art::Suit::Hearts, art::Suit::Diamonds, art::Suit::Spades, art::Suit::Clubs};
    for (std::size_t i = 0; i < 4; ++i) {
        result.foundationSpots[i] = sprites.foundationSpots[static_cast<std::size_t>(order[i])];
    }
    result.stockPile = sprites.stockPile;
    result.sparkle = sprites.sparkle;
    result.stockBackground = sprites.stockFrame;
    result.stockBackgroundNoCards = sprites.stockRestartFrame;
    result.cardOpen = bank.Clip(art::Sound::CardOpen);
    result.wrongMove = bank.Clip(art::Sound::WrongMove);
    result.goodMove = bank.Clip(art::Sound::CardPlace);
    result.goodMoveFoundation = bank.Clip(art::Sound::CardToFoundation);
    result.startSound = bank.Clip(art::Sound::DealStart);
    result.stockSound = bank.Clip(art::Sound::StockDraw);
    return result;
}

namespace {

// The layer registries (every id below is read from them), the game manager and the audio manager.
void BuildManagers(engine::Scene& scene, TableObjects& t) {
    // The ids that the later builders use, such as SpriteLayers::BackgroundLayer and
    // GameLayers::TableauLayer, depend on the two Resolve calls here. This is why BuildManagers
    // runs before anything with a picture or a layer is made.
    engine::SceneObject& layers = scene.CreateObject("TableLayers");
    t.spriteLayers = &layers.AddComponent<SpriteLayers>();
    t.gameLayers = &layers.AddComponent<GameLayers>();
    t.spriteLayers->Resolve();
    t.gameLayers->Resolve();

    engine::SceneObject& managers = scene.CreateObject("GameManager");
    t.gameManager = &managers.AddComponent<GameManager>();

    engine::SceneObject& audio = scene.CreateObject("AudioManager");
    t.audioManager = &audio.AddComponent<AudioManager>();
    // Two sources on one object, so that effects and music pass through separate mixer groups.
    auto& sfx = audio.AddComponent<engine::AudioSource>();
    sfx.mixerGroup = "SoundsVolume";
    auto& music = audio.AddComponent<engine::AudioSource>();
    music.mixerGroup = "MusicVolume";
    t.audioManager->sfxSource = &sfx;
    t.audioManager->musicSource = &music;
    // In a scene without an audio system the mixer pointer is left as it was and the table is
    // still built.
    if (auto* system = scene.GetSystem<engine::AudioSystem>())
        t.audioManager->mixer = &system->mixer();
}

// Stands the camera at z = -10, while the felt is placed at z = 5 under the root, behind the
// cards. The view's size and the background colour are copied from the settings, so later changes
// there do not reach the camera.
void BuildCamera(engine::Scene& scene, const TableSettings& s, TableObjects& t) {
    engine::SceneObject& cameraObject = scene.CreateObject("TableCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    t.camera = &cameraObject.AddComponent<engine::Camera>();
    t.camera->orthographicSize = s.cameraOrthographicSize;
    t.camera->backgroundColor = s.backgroundColor;
}

// Makes the seven columns. One number i gives the position, the column's own index and its place
// in both arrays; these have to agree, as a solver move names a column by number.
void BuildColumns(engine::Scene& scene, const TableSettings& s, const TableArt& art,
                  GameController& controller, TableObjects& t) {
    for (int i = 0; i < 7; ++i) {
        engine::SceneObject& o = scene.CreateObject("Tableau " + std::to_string(i), t.root);
        o.SetLayer(GameLayers::TableauLayer);
        o.transform().SetLocalPosition(s.ColumnPosition(i));
        AddPicture(o, art.columnSpot, s.cardSize, SpriteLayers::BackgroundLayer, 1);
        auto& column = o.AddComponent<Tableau>();
        column.index = i;
        // An address inside the root's copy of the settings, not a copy of the values.
        column.tableauParam = &s.tableauParams;
        column.SetCardPositionOffset(s.tableauParams.tableauScale.x);
        column.columnTrigger = &AddTrigger(o, s.cardTriggerSize);
        // Column triggers start switched off, whereas those of the foundations and the stock are
        // left as they were created.
        column.columnTrigger->SetEnabled(false);
        controller.tableau[static_cast<std::size_t>(i)] = &column;
        t.tableau[static_cast<std::size_t>(i)] = &column;
    }
}

// Makes one pile for each suit. The place and the picture follow i and the suit follows
// foundationSuits, so foundation 2 takes Spades and shows foundationSpots[2].
void BuildFoundations(engine::Scene& scene, const TableSettings& s, const TableArt& art,
                      GameController& controller, TableObjects& t) {
    const Suit foundationSuits[] = {Suit::Hearts, Suit::Diamonds, Suit::Spades, Suit::Clubs};
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& o =
            scene.CreateObject(std::string("Foundation ") + SuitName(foundationSuits[i]), t.root);
        o.SetLayer(GameLayers::FoundationLayer);
        o.transform().SetLocalPosition(s.FoundationPosition(i));
        AddPicture(o, art.foundationSpots[static_cast<std::size_t>(i)], s.cardSize,
                   SpriteLayers::BackgroundLayer, 1);
        AddTrigger(o, s.cardTriggerSize);
        auto& foundation = o.AddComponent<Foundation>();
        foundation.suit = foundationSuits[i];
        foundation.gameParams = &s.gameParams;
        controller.foundations[static_cast<std::size_t>(i)] = &foundation;
        t.foundations[static_cast<std::size_t>(i)] = &foundation;
    }
}

// The stock: a tap area over the pile, the pile's pictures, the three waste slots.
void BuildStock(engine::Scene& scene, const TableSettings& s, const TableArt& art, GameController& controller,
                TableObjects& t) {
    engine::SceneObject& stockObject = scene.CreateObject("Stock", t.root);
    stockObject.transform().SetLocalPosition(s.StockPosition());
    // The trigger sits on the parent and the pictures on its children, so enabling or disabling a
    // picture leaves the tap area alone.
    AddTrigger(stockObject, s.cardTriggerSize);
    engine::SceneObject& background = scene.CreateObject("StockBackground", &stockObject);
    engine::SceneObject& backgroundNoCards = scene.CreateObject("StockBackgroundNoCards", &stockObject);
    engine::SceneObject& pile = scene.CreateObject("StockPile", &stockObject);
    pile.transform().SetLocalPosition({0, 0, 0.5f});
    auto& stock = stockObject.AddComponent<Stock>();
    stock.background =
        &AddPicture(background, art.stockBackground, s.cardSize, SpriteLayers::BackgroundLayer, 1);
    stock.backgroundNoCards = &AddPicture(backgroundNoCards, art.stockBackgroundNoCards, s.cardSize,
                                          SpriteLayers::BackgroundLayer, 1);
    // Both backgrounds lie in the same spot with the same sorting order, so only one should be
    // visible; the table starts with the one for a stock that has cards.
    stock.backgroundNoCards->SetEnabled(false);
    stock.stockSprite = &AddPicture(pile, art.stockPile, s.cardSize, SpriteLayers::BackgroundLayer, 2);
    // The slots hang from the root and not from the stock, so their positions are in the same
    // space as those of the stock and the columns.
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& slot = scene.CreateObject("WasteSlot " + std::to_string(i), t.root);
        slot.transform().SetLocalPosition(s.WasteSlotPosition(i));
        stock.cardPositions[static_cast<std::size_t>(i)] = &slot;
    }
    stock.unusedCardsPos = &stockObject;
    // Copies the pointer as it is now, so BuildTable has to create the undo controller before it
    // calls BuildStock.
    stock.undoController = t.undoController;
    stock.stockSound = art.stockSound;
    stock.delayInterval = s.stockDelayInterval;
    stock.rotationDelay = s.stockRotationDelay;
    stock.tweenDuration = s.stockTweenDuration;
    stock.tweenEase = s.stockTweenEase;
    stock.cardTweenDuration = s.stockCardTweenDuration;
    controller.stock = &stock;
    controller.spawnPos = &stockObject;  // dealt cards fly from the pile
    t.stock = &stock;
    t.stockPile = stock.stockSprite;
}

// The card manager with its card template, and the sprite setter dressing the cards in the deck skin.
void BuildCards(engine::Scene& scene, const TableSettings& s, const TableArt& art, GameController& controller,
                TableObjects& t) {
    // Reads t.stock below without a test, so BuildStock must have run.
    engine::SceneObject& cardsObject = scene.CreateObject("Cards", t.root);
    engine::SceneObject& spawn = scene.CreateObject("CardSpawn", t.root);
    spawn.transform().SetLocalPosition(s.cardSpawnPosition);

    auto& setter = cardsObject.AddComponent<CardSpriteSetter>();
    setter.skin = &art.deck;
    setter.stockPicture = t.stock->stockSprite;
    auto& manager = cardsObject.AddComponent<CardManager>();
    manager.cardTemplate.pictureSize = s.cardSize;
    manager.cardTemplate.triggerSize = s.cardTriggerSize;
    // Kept by address in the root's settings. BuildTable has already put the card sound into that
    // block by the time the template gets it.
    manager.cardTemplate.cardParams = &s.cardParams;
    manager.spriteSetter = &setter;
    manager.spawningParent = &cardsObject;
    manager.spawnPosition = &spawn;
    // The setter and the manager point at each other, so this half of the link has to wait until
    // both exist.
    setter.cardManager = &manager;
    controller.cardManager = &manager;
    t.cardManager = &manager;
    t.spriteSetter = &setter;
}

// Copies the burst's numbers out of the settings, so a later change there has no effect on it. The
// controller and the caller get the ParticleVFX, which in turn points at the burst. The particles
// are sorted on the card layer, not with the table's background pictures.
void BuildGoodMoveBurst(engine::Scene& scene, const TableSettings& s, const TableArt& art,
                        GameController& controller, TableObjects& t) {
    engine::SceneObject& burstObject = scene.CreateObject("GoodMoveBurst", t.root);
    auto& burst = burstObject.AddComponent<engine::ParticleBurst>();
    const TableSettings::GoodMoveBurst& b = s.goodMoveBurst;
    burst.sprite = art.sparkle;
    burst.count = b.count;
    burst.coneDegrees = b.coneDegrees;
    burst.minSpeed = b.minSpeed;
    burst.maxSpeed = b.maxSpeed;
    burst.gravity = b.gravity;
    burst.lifetime = b.lifetime;
    burst.particleSize = b.particleSize;
    burst.sortingLayer = SpriteLayers::CardLayer;
    auto& vfx = burstObject.AddComponent<ParticleVFX>();
    vfx.particles = &burst;
    controller.particleVFX = &vfx;
    t.goodMoveBurst = &vfx;
}

}  // namespace

// The caller's settings and art need not outlive this call, because the table works from its own
// copies. The result holds plain pointers to objects that belong to the scene, and they are good
// only as long as the scene keeps those objects.
TableObjects BuildTable(engine::Scene& scene, const TableSettings& settingsIn, const TableArt& artIn) {
    TableObjects t;
    BuildManagers(scene, t);

    engine::SceneObject& root = scene.CreateObject("Game");
    t.root = &root;
    auto& assets = root.AddComponent<TableAssets>();
    assets.settings = settingsIn;
    assets.art = artIn;
    // From here on only these two names should be used: an address taken from settingsIn or artIn
    // could dangle once the caller's objects are gone.
    const TableSettings& s = assets.settings;
    const TableArt& art = assets.art;
    t.settings = &s;
    // The cards, foundations and controller receive these sounds through their parameter blocks,
    // so the clips are written into the copied settings before those blocks are handed out. It
    // goes through assets.settings because s is const. The stock's sound is not here, as
    // BuildStock passes it on directly.
    assets.settings.cardParams.cardOpenSound = art.cardOpen;
    assets.settings.gameParams.wrongMove = art.wrongMove;
    assets.settings.gameParams.goodMove = art.goodMove;
    assets.settings.gameParams.goodMoveFoundation = art.goodMoveFoundation;
    assets.settings.gameParams.startSound = art.startSound;

    BuildCamera(scene, s, t);
    // With worldFelt off no felt object is made, and the camera's background colour remains behind
    // the table. The felt's sorting order of 0 is below the 1 used for the empty places on the
    // same layer.
    if (s.worldFelt) {
        // The felt, large enough to fill the view in either orientation.
        engine::SceneObject& felt = scene.CreateObject("TableBackground", &root);
        felt.transform().SetLocalPosition({0, 0, 5});
        AddPicture(felt, art.table, s.tableBackgroundSize, SpriteLayers::BackgroundLayer, 0);
    }

    auto& controller = root.AddComponent<GameController>();
    t.gameController = &controller;
    // The game manager was made before there was a controller, so its link is closed here.
    t.gameManager->gameController = &controller;
    controller.isDebug = s.isDebug;
    controller.gameParams = &s.gameParams;

    BuildColumns(scene, s, art, controller, t);
    BuildFoundations(scene, s, art, controller, t);

    engine::SceneObject& undoObject = scene.CreateObject("UndoController", &root);
    // Comes before BuildStock, which copies this pointer. The two controllers refer to each other,
    // so both links are set as soon as the second one exists.
    t.undoController = &undoObject.AddComponent<UndoController>();
    t.undoController->gameController = &controller;
    controller.undoController = t.undoController;

    BuildStock(scene, s, art, controller, t);
    BuildCards(scene, s, art, controller, t);
    BuildGoodMoveBurst(scene, s, art, controller, t);

    engine::SceneObject& progressObject = scene.CreateObject("ProgressManager", &root);
    t.progress = &progressObject.AddComponent<ProgressManager>();
    t.progress->gameController = &controller;
    // Takes the controller's array of foundations, so it has to follow BuildFoundations, which
    // fills the four entries.
    t.progress->Bind(controller.foundations);
    controller.progress = t.progress;
    return t;
}

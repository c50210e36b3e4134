#include "scene/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "scene/FirstDealStarter.h"
#include "scene/MainScene.h"
#include "scene/TableInvariants.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/Stock.h"
#include "table/Tableau.h"

std::string AutoplayResult::Line() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "autoplay: games=%d won=%d moves=%d invariant_violations=%d frames=%lld sim_seconds=%.2f "
                  "wall_ms=%lld",
                  games, won, moves, invariantViolations, static_cast<long long>(frames), simSeconds,
                  static_cast<long long>(wallMs));
    return buffer;
}

Autoplay::Autoplay(engine::Runtime& runtime, const MainScene& scene)
    : _runtime(runtime), _scene(scene), _touch(runtime, scene.table) {}

AutoplayResult Autoplay::Run(int games) {
    const auto wallStart = std::chrono::steady_clock::now();
    const std::int64_t frameStart = _runtime.scene().time().frameCount();
    const double simStart = _runtime.simulatedSeconds();
    for (int i = 0; i < games && !_runtime.quitRequested(); ++i) {
        const GameEnd end = PlayGame();
        ++_result.games;
        if (end == GameEnd::Won)
            ++_result.won;
    }
    _result.frames = _runtime.scene().time().frameCount() - frameStart;
    _result.simSeconds = _runtime.simulatedSeconds() - simStart;
    _result.wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                            wallStart)
                         .count();
    return _result;
}

Autoplay::GameEnd Autoplay::PlayGame() {
    if (!StartDeal())
        return GameEnd::Broken;
    if (!Check("the deal"))
        return GameEnd::Broken;
    const TableObjects& t = _scene.table;
    int drawsWithoutProgress = 0;
    for (int moves = 0; moves < kMaxMovesPerGame && !_runtime.quitRequested(); ++moves) {
        if (FoundationCards() == 52)
            return GameEnd::Won;
        const std::optional<PlannedMove> move = _strategy.Choose(t);
        if (!move)
            return GameEnd::Stuck;
        if (move->kind == PlannedMove::Kind::DrawStock) {
            // Two passes through the stock (a draw shows three cards) without another move: stuck.
            const int stockCards = static_cast<int>(t.gameController->GetGameCards().size());
            if (++drawsWithoutProgress > 2 * ((stockCards + 2) / 3 + 1))
                return GameEnd::Stuck;
        } else {
            drawsWithoutProgress = 0;
        }
        const bool done = Perform(*move);
        ++_result.moves;
        if (!_touch.Settle(kSettleFrames)) {
            Violation("the table did not come to rest after: " + move->Describe());
            return GameEnd::Broken;
        }
        if (!done) {
            Violation("the table refused a legal move: " + move->Describe());
            return GameEnd::Broken;
        }
        if (!Check(move->Describe()))
            return GameEnd::Broken;
    }
    return FoundationCards() == 52 ? GameEnd::Won : GameEnd::Stuck;
}

bool Autoplay::StartDeal() {
    const bool scenesOwnDeal = _firstDeal && _scene.firstDeal;
    _firstDeal = false;
    if (scenesOwnDeal) {
        // The scene deals by itself once the table has settled after launch.
        for (int i = 0; i < kSettleFrames && !_scene.firstDeal->dealt(); ++i)
            _touch.Step();
        if (!_scene.firstDeal->dealt()) {
            Violation("the scene did not deal after launch");
            return false;
        }
    } else {
        _scene.table.gameController->StartGame();
    }
    if (!_touch.Settle(kSettleFrames)) {
        Violation("the deal did not end");
        return false;
    }
    return true;
}

bool Autoplay::Perform(const PlannedMove& move) {
    const TableObjects& t = _scene.table;
    switch (move.kind) {
        case PlannedMove::Kind::DoubleTapHome: {
            // A press long ago on the same card may still count as the first of a series, which the
            // next press then resets; a person taps once more.
            const engine::Vec2 px = _touch.ScreenOf(_touch.GrabPoint(*move.card));
            for (int taps = 0; taps < 3 && !Landed(move); ++taps)
                _touch.Tap(px);
            break;
        }
        case PlannedMove::Kind::DragHome:
            _touch.DragCardTo(*move.card, move.foundation->transform().position());
            break;
        case PlannedMove::Kind::DragOntoCard:
            _touch.DragCardTo(*move.card, move.column->GetCardPostion(move.target->tableauIndex + 1));
            break;
        case PlannedMove::Kind::DragToEmptyColumn:
            _touch.DragCardTo(*move.card, move.column->GetCardPostion(0));
            break;
        case PlannedMove::Kind::DrawStock:
            _touch.Tap(_touch.ScreenOf(t.stock->transform().position()));
            break;
    }
    return Landed(move);
}

bool Autoplay::Landed(const PlannedMove& move) const {
    const Card* card = move.card;
    switch (move.kind) {
        case PlannedMove::Kind::DoubleTapHome:
        case PlannedMove::Kind::DragHome:
            return card->cardStatus == CardStatus::Foundation && card->cardFoundation == move.foundation;
        case PlannedMove::Kind::DragOntoCard:
            return card->cardStatus == CardStatus::Tableau && card->cardBelow == move.target;
        case PlannedMove::Kind::DragToEmptyColumn:
            return card->cardStatus == CardStatus::Tableau && card->cardTableau == move.column &&
                   card->tableauIndex == 0;
        case PlannedMove::Kind::DrawStock:
            return true;  // a draw with every card shown only hides the pile; the stuck rule sees it
    }
    return false;
}

bool Autoplay::Check(const std::string& after) {
    const std::vector<std::string> problems = CheckTableInvariants(_scene.table);
    for (const std::string& problem : problems)
        Violation(problem + " (after " + after + ")");
    return problems.empty();
}

void Autoplay::Violation(const std::string& problem) {
    ++_result.invariantViolations;
    engine::Log::Error("[Autoplay] game " + std::to_string(_result.games + 1) + ": " + problem);
}

int Autoplay::FoundationCards() const {
    int n = 0;
    for (const Foundation* f : _scene.table.foundations)
        n += f->Count();
    return n;
}

int RunAutoplay(engine::Runtime& runtime, int games) {
    const MainScene* scene = FindMainScene(runtime.scene());
    if (!scene) {
        engine::Log::Error("[Autoplay] the main scene is missing");
        return 2;
    }
    Autoplay autoplay(runtime, *scene);
    const AutoplayResult result = autoplay.Run(games);
    std::cout << result.Line() << std::endl;
    return result.invariantViolations > 0 ? 1 : 0;
}

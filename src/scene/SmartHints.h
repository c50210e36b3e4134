#pragma once

class AlertPopup;
class GameController;
class GameOptions;
class HintController;
class WinWatch;

// Smart hints: with the switch on, the hint button shakes the next move of a winning line from the table
// (the stock pile for a draw), or says that no winning move exists; an undecided table gets the classic
// hint. The answer is the watch's, from its worker thread: when it is not there yet for the table as it
// is, the hint waits without holding the frame and shows in the frame the answer arrives, unless the
// table changes first (a move, a draw, an undo: the hint is dropped) or no answer comes in
// kSmartHintWaitSeconds (the classic hint then; the watch's own time budget is shorter).
constexpr double kSmartHintWaitSeconds = 2.0;

void WireSmartHints(HintController& hint, GameController& gc, GameOptions& options, WinWatch& watch,
                    AlertPopup* alert);

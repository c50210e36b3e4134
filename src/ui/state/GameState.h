#pragma once

// The one switch between a deal in play and everything else. Stock draws and double taps work only
// while Playing. Its numeric values are fixed: they are compared and stored as integers.
enum class GameState { Playing = 0, Idle = 1 };

#pragma once

#include <string>

struct TableObjects;

// Everything a player can tell about a table at rest, as one comparable text: every column's cards
// bottom up with their faces, every foundation, the stock list in order with the draw index and the
// shown waste, whether the stock pile shows, and the score. Positions are left out: an undo puts the
// cards back where their piles say, and the piles are what counts.
std::string TableSnapshot(const TableObjects& table);

#pragma once

#include <string>
#include <vector>

struct TableObjects;

// The rules a table at rest must keep, whatever was played: each of the 52 cards in exactly one pile
// (a column, a foundation, or the stock's list, which holds the shown waste cards too), every card's
// status and pile links matching the pile that holds it, face-down cards under the open run of each
// column, open runs linked in both directions and alternating in colour downwards by one rank, the top
// of every column face up, foundations built up by suit from the ace with only the top playable, at
// most three waste cards with only the top playable, and the score equal to the foundation cards.
// A won table (all 52 cards home) is checked on its foundations alone. Returns one line per broken rule
// (empty when the table is sound).
std::vector<std::string> CheckTableInvariants(const TableObjects& table);

// BoardListHandlers: the board message of group 19 (19/7: result byte, mode byte, then rows).
// Result 1 fills BoardListMgr and opens window 50 (int array {0} for mode 2, {1} for mode 1):
// mode 2 rows A (row count; each a 16-character fixed text, cleaned, an item count, the items
// from the first on, a UInt32 value), mode 1 rows B (row count; each an entry count, each entry
// a 16-character fixed text, cleaned, and two items, then a UInt32 value). Any other result or
// mode reads nothing more. A row announcing more items (6) or entries (3) than a row holds, or
// a body too short for its fields, raises end-of-stream: the dispatcher drops the rest of the
// message, the rows set before it stay and window 50 is not opened. Static; main thread.
#pragma once

// With the boards' face, the list the handlers fill (and its board requests).
#include "game/features/boards/BoardListMgr.h"

#include <cstdint>

struct Packet;

class BoardListHandlers
{
public:
    static constexpr uint8_t kGroup = 19;
    static constexpr int32_t kBoardWindow = 50;
    static constexpr int32_t kNameLength = 16;

    static void Register();

    static void OnBoards(Packet& packet);
    // Rows A from the body (row count, then the rows) into BoardListMgr, then window 50 with {0};
    // the board message of group 6 reads the same rows.
    static void ReadRowsA(Packet& packet);
};

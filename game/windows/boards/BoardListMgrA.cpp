/*
 * Stores the latest board result over the previous one and counts the results received.
 */
#include "game/windows/boards/BoardListMgrA.h"

#include "platform/runtime/ClassBuilder.h"

void BoardListMgrA::OnResult(uint8_t a, uint16_t b, uint32_t c)
{
    lastA = a;
    lastB = b;
    lastC = c;
    // Grows even when the values repeat, so equal results can be told apart.
    ++results;
}

void BoardListMgrA::RegisterClass(Runtime::ClassBuilder<BoardListMgrA>& builder)
{
    builder.Field("lastA", &BoardListMgrA::lastA);
    builder.Field("lastB", &BoardListMgrA::lastB);
    builder.Field("lastC", &BoardListMgrA::lastC);
    builder.Field("results", &BoardListMgrA::results);
}

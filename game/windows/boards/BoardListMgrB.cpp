/*
 * Stores the latest four-value board result over the previous one and counts the results received.
 */
#include "game/windows/boards/BoardListMgrB.h"

#include "platform/runtime/ClassBuilder.h"

void BoardListMgrB::OnResult(uint8_t a, uint16_t b, uint32_t c, uint32_t d)
{
    lastA = a;
    lastB = b;
    lastC = c;
    lastD = d;
    // Grows even when the values repeat, so a second equal result still shows as new.
    ++results;
}

void BoardListMgrB::RegisterClass(Runtime::ClassBuilder<BoardListMgrB>& builder)
{
    builder.Field("lastA", &BoardListMgrB::lastA);
    builder.Field("lastB", &BoardListMgrB::lastB);
    builder.Field("lastC", &BoardListMgrB::lastC);
    builder.Field("lastD", &BoardListMgrB::lastD);
    builder.Field("results", &BoardListMgrB::results);
}

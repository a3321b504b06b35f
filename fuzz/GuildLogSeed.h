// The guild log's 10/23 body the seed writers share: five lines, one of each line type, each with
// its template id, the names and values its type carries and the world's server time.
#pragma once

#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <cstdint>
#include <vector>

inline std::vector<uint8_t> GuildLogSeedBody()
{
    FrameWriter log;
    log.PutByte(1).PutByte(5);
    for (uint8_t type = 1; type <= 5; ++type)
    {
        log.PutByte(type).PutUInt32(500 + type);
        if (type >= 2)
            log.PutText(u"Ayla");
        if (type == 3 || type == 4)
            log.PutText(u"Brannoc");
        if (type == 1 || type == 5)
            log.PutUInt32(12);
        if (type == 4)
            log.PutByte(2);
        log.PutDouble(LoopbackGameWorld::kServerTime);
    }
    return log.Body();
}

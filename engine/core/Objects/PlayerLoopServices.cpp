/*
 * Keeps the single global service record, handed out by mutable reference or replaced whole.
 */
#include "engine/core/Objects/PlayerLoopServices.h"

namespace
{
constinit PlayerLoopServices gPlayerLoopServices{};
} // namespace

PlayerLoopServices& GetPlayerLoopServices()
{
    return gPlayerLoopServices;
}

void SetPlayerLoopServices(const PlayerLoopServices& services)
{
    gPlayerLoopServices = services;
}

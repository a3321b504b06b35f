/*
 * Keeps one process-wide atomic byte, zero until first set; the last store wins.
 */
#include "game/framework/update/LoadingStage.h"

#include <atomic>

namespace
{
std::atomic<uint8_t> g_LoadingStage{0};
}

uint8_t LoadingStage::Get()
{
    return g_LoadingStage.load();
}

void LoadingStage::Set(uint8_t stage)
{
    g_LoadingStage.store(stage);
}

/*
 * Defines the single hook record, all null before any code runs.
 */
#include "engine/core/Objects/PlayerLoopHooks.h"

namespace
{
constinit PlayerLoopHooks gPlayerLoopHooks{};
} // namespace

PlayerLoopHooks& GetPlayerLoopHooks()
{
    return gPlayerLoopHooks;
}

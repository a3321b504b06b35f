#include "engine/core/Objects/EngineCallbacks.h"

namespace
{
// Zero-initialised static storage: every list is empty before any module registers.
constinit EngineCallbacks gEngineCallbacks{};
} // namespace

EngineCallbacks& GetEngineCallbacks()
{
    return gEngineCallbacks;
}

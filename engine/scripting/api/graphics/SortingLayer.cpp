/*
 * Hands a sorting layer id to the engine's internal call and returns the value it gives,
 * unchanged.
 */
#include "engine/scripting/api/graphics/SortingLayer.h"

#include "engine/scripting/api/core/InternalCall.h"

namespace NuvraEngine
{
namespace
{
InternalCall<int32_t(int32_t)> s_SortingLayerValue{"NuvraEngine.SortingLayer::GetLayerValueFromID(System.Int32)"};
} // namespace

int32_t SortingLayer::GetLayerValueFromID(int32_t id)
{
    return s_SortingLayerValue(id);
}
} // namespace NuvraEngine

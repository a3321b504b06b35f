// NuvraEngine.SortingLayer: the project's sorting layers as scripts see them. Plain internal-call
// wrappers. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class SortingLayer : public System::Object
{
public:
    // The layer's position in the project's sorting-layer order (greater draws later); 0 for an
    // unknown id.
    static int32_t GetLayerValueFromID(int32_t id);
};
} // namespace NuvraEngine

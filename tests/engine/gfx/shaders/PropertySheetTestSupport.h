// Shared pieces of the property-sheet tests: property IDs by name.
#pragma once

#include "engine/core/Utilities/ShaderPropertyName.h"

#include <cstdint>

// The property ID of `name`, as the shader-property name table hands it out.
inline int32_t ID(const char* name)
{
    return ShaderPropertyName::NameToID(name);
}

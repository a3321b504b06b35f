#include "engine/core/Interfaces/IAnimationBinding.h"

EngineString IAnimationBinding::GetSerializedPropertyPath(const BoundCurve&) const
{
    return EngineString();
}

EngineString IAnimationBinding::GetSerializedPropertyTypeName(const BoundCurve&) const
{
    return EngineString();
}

/*
 * Stores the installed physics pointer without owning it; callers test null.
 */
#include "engine/core/Interfaces/IPhysics.h"

namespace
{
IPhysics* gPhysics = nullptr;
}

IPhysics* GetIPhysics()
{
    return gPhysics;
}

void SetIPhysics(IPhysics* physics)
{
    gPhysics = physics;
}

/*
 * Hands out one unowned global pointer, null before installation.
 */
#include "engine/core/Interfaces/IPhysics2D.h"

namespace
{
IPhysics2D* gPhysics2D = nullptr;
}

IPhysics2D* GetIPhysics2D()
{
    return gPhysics2D;
}

void SetIPhysics2D(IPhysics2D* physics)
{
    gPhysics2D = physics;
}

#include "engine/core/Interfaces/IAnimation.h"

namespace
{
IAnimation* gAnimation = nullptr;
}

IAnimation* GetIAnimation()
{
    return gAnimation;
}

void SetIAnimation(IAnimation* animation)
{
    gAnimation = animation;
}

#include "engine/core/Interfaces/IAnimation.h"

namespace
{
IAnimation* gAnimation = nullptr;
SkinMatrixFunction gSkinMatrixHook = nullptr;
} // namespace

IAnimation* GetIAnimation()
{
    return gAnimation;
}

void SetIAnimation(IAnimation* animation)
{
    gAnimation = animation;
}

SkinMatrixFunction GetSkinMatrixHook()
{
    return gSkinMatrixHook;
}

void SetSkinMatrixHook(SkinMatrixFunction function)
{
    gSkinMatrixHook = function;
}

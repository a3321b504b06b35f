/*
 * Keeps the installed provider in one pointer, null until set; replacing it does not delete the
 * previous one.
 */
#include "engine/core/Interfaces/IAnimationStateNetworkProvider.h"

namespace
{
IAnimationStateNetworkProvider* gAnimationStateNetworkProvider = nullptr;
}

IAnimationStateNetworkProvider* GetAnimationStateNetworkProvider()
{
    return gAnimationStateNetworkProvider;
}

void SetAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    gAnimationStateNetworkProvider = provider;
}

/*
 * Forwards the readiness question to one raw pointer, which must be cleared through SetCurrent
 * before its loader is destroyed.
 */
#include "game/framework/LoaderHolder.h"

namespace LoaderHolder
{
namespace
{
ILoaderState* s_Current = nullptr;
}

void SetCurrent(ILoaderState* loader)
{
    s_Current = loader;
}

ILoaderState* GetCurrent()
{
    return s_Current;
}

bool IsReady()
{
    return s_Current != nullptr && s_Current->IsLoaderReady();
}
} // namespace LoaderHolder

/*
 * Static registration calls and the per-frame Cull work on one shared set, reached through
 * instance().
 */
#include "engine/ui/ClipperRegistry.h"

namespace NuvraEngine::UI
{
ClipperRegistry& ClipperRegistry::instance()
{
    // Allocated and never deleted, so no destructor runs at exit while clippers may still
    // unregister.
    static ClipperRegistry* registry = new ClipperRegistry();
    return *registry;
}

void ClipperRegistry::Register(IClipper* clipper)
{
    if (clipper == nullptr)
        return;
    instance().m_Clippers.Add(clipper);
}

void ClipperRegistry::Unregister(IClipper* clipper)
{
    instance().m_Clippers.Remove(clipper);
}

void ClipperRegistry::Cull()
{
    for (int32_t i = 0; i < m_Clippers.Count(); ++i)
        m_Clippers.Get(i)->PerformClipping();
}
} // namespace NuvraEngine::UI

#include "engine/core/Utilities/RuntimeStaticRegistry.h"

namespace
{
constinit RuntimeStaticRegistry gRuntimeStaticRegistry;
} // namespace

RuntimeStaticRegistry& GetRuntimeStaticRegistry()
{
    return gRuntimeStaticRegistry;
}

void RuntimeStaticRegistry::Register(RuntimeStaticCallback create, RuntimeStaticCallback destroy,
                                     int order, void* object)
{
    if (m_Count >= kMaxEntries)
        __builtin_trap();
    m_Entries[m_Count] = Entry{order, object, create, destroy, false};
    ++m_Count;
}

void RuntimeStaticRegistry::SortByOrder()
{
    // Insertion sort: stable, allocation-free, and the table is small.
    for (int32_t i = 1; i < m_Count; ++i)
    {
        const Entry entry = m_Entries[i];
        int32_t j = i;
        for (; j > 0 && m_Entries[j - 1].order > entry.order; --j)
            m_Entries[j] = m_Entries[j - 1];
        m_Entries[j] = entry;
    }
}

void RuntimeStaticRegistry::InitializeAll()
{
    SortByOrder();
    // The count is read again after every callback: a create callback may register more.
    for (int32_t i = 0; i < m_Count; ++i)
    {
        Entry& entry = m_Entries[i];
        if (entry.create == nullptr || entry.created)
            continue;
        // Marked first: a callback that runs a nested pass must not be called again.
        entry.created = true;
        entry.create(entry.object);
    }
}

void RuntimeStaticRegistry::DestroyAll()
{
    for (int32_t i = m_Count - 1; i >= 0; --i)
    {
        if (m_Entries[i].destroy != nullptr)
            m_Entries[i].destroy(m_Entries[i].object);
    }
}

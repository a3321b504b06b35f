/*
 * Feeds create and destroy callbacks into a registry table and does the type-independent work for
 * holders: bounded name copies, instance memory and registration. The template in the header adds
 * construction and destruction around the allocation and free here.
 */
#include "engine/core/Utilities/RuntimeStatic.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Utilities/RuntimeStaticRegistry.h"

#include <cstring>

namespace
{
// Copies at most `RuntimeStaticBase::kMaxNameLength` characters and terminates the copy.
void CopyName(char* destination, const char* source)
{
    // A null source leaves length 0 and so an empty name; a 40-character one keeps 31, with the
    // terminator at index 31, the array's last element.
    size_t length = 0;
    if (source != nullptr)
    {
        while (length < RuntimeStaticBase::kMaxNameLength && source[length] != '\0')
            ++length;
        memcpy(destination, source, length);
    }
    destination[length] = '\0';
}
} // namespace

void RegisterRuntimeStatic(RuntimeStaticCallback create, RuntimeStaticCallback destroy, int order,
                           void* object)
{
    GetRuntimeStaticRegistry().Register(create, destroy, order, object);
}

void InitializeRuntimeStatics()
{
    GetRuntimeStaticRegistry().InitializeAll();
}

void DestroyRuntimeStatics()
{
    GetRuntimeStaticRegistry().DestroyAll();
}

void RuntimeStaticBase::RegisterWith(RuntimeStaticRegistry* registry, void* holder,
                                     const char* name, const char* areaName, int mode, int order,
                                     RuntimeStaticCallback createIfAbsent,
                                     RuntimeStaticCallback destroy)
{
    CopyName(m_Name, name);
    CopyName(m_AreaName, areaName);
    // Runs before the entry is added, so holders that the constructor registers with an equal
    // order sit earlier in the table and are destroyed later.
    if (mode == kRuntimeStaticCreateNow)
        createIfAbsent(holder);
    RuntimeStaticRegistry& table = registry != nullptr ? *registry : GetRuntimeStaticRegistry();
    // With a null create the creation pass skips the entry, yet shutdown still calls destroy.
    table.Register(mode == kRuntimeStaticCreateInPass ? createIfAbsent : nullptr, destroy, order,
                   holder);
}

void* RuntimeStaticBase::AllocateInstance(size_t size)
{
    return NewWithLabel(size, m_Label, this, m_Alignment, __FILE__, __LINE__);
}

void RuntimeStaticBase::FreeInstance()
{
    DeleteWithLabel(m_Instance, m_Label, this);
    // Makes a repeated `Destroy` return early and lets `CreateIfAbsent` build again.
    m_Instance = nullptr;
}

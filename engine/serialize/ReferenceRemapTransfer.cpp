/*
 * Walks an object's fields while keeping a stack of meta flags, and passes each pointer's instance
 * ID to the functor together with the flags in force there. Opening a field or array pushes and
 * closing it pops, so the calls must be balanced.
 */
#include "engine/serialize/ReferenceRemapTransfer.h"

#include "engine/serialize/GenerateIDFunctor.h"

ReferenceRemapTransfer::ReferenceRemapTransfer(uint32_t flags, bool writeBack)
    : Transfer(flags), m_Functor(nullptr), m_MetaFlagStack(kMemSerialization), m_CurrentMetaFlags(0),
      m_WriteBack(writeBack)
{
    m_MetaFlagStack.Reserve(4);
    m_MetaFlagStack.PushBack(0);
}

void ReferenceRemapTransfer::PushMetaFlags(uint32_t flags)
{
    // The stack holds finished unions, not single flags: pushing 1 and then 4 stores 1 and 5, and
    // one pop brings back 1.
    m_CurrentMetaFlags |= flags;
    m_MetaFlagStack.PushBack(m_CurrentMetaFlags);
}

void ReferenceRemapTransfer::PopMetaFlags()
{
    // The bottom entry stays.
    if (m_MetaFlagStack.size() > 1)
        m_MetaFlagStack.PopBack();
    m_CurrentMetaFlags = m_MetaFlagStack.back();
}

// Every field pushes (zero flags push the enclosing union again), so each close pops exactly
// what its open pushed.
bool ReferenceRemapTransfer::BeginField(const char*, const char*, uint32_t metaFlags)
{
    PushMetaFlags(metaFlags);
    return true;
}

void ReferenceRemapTransfer::EndField()
{
    PopMetaFlags();
}

bool ReferenceRemapTransfer::BeginArray(int32_t&, uint32_t metaFlags)
{
    PushMetaFlags(metaFlags);
    return true;
}

void ReferenceRemapTransfer::EndArray()
{
    PopMetaFlags();
}

int32_t ReferenceRemapTransfer::RemapInstanceID(int32_t instanceID, uint32_t metaFlags)
{
    if (m_Functor == nullptr)
        return instanceID;
    return m_Functor->GenerateInstanceID(instanceID, m_CurrentMetaFlags | metaFlags);
}

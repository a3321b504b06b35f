/*
 * Keeps groups in one intrusive doubly linked list: AddToManager pushes a group at the head,
 * RemoveFromManager unlinks it from wherever it stands without a search, and the static readers
 * walk from the head.
 */
#include "engine/gfx/lighting/LightProbeGroup.h"

#include "engine/core/Objects/ClassRegistry.h"

namespace
{
LightProbeGroup* gFirstGroup = nullptr;
} // namespace

LightProbeGroup::LightProbeGroup(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Next(nullptr), m_PreviousNext(nullptr)
{
}

LightProbeGroup::~LightProbeGroup()
{
    // A group destroyed without leaving its managers never leaves a dangling link behind.
    RemoveFromManager();
}

void LightProbeGroup::AddToManager()
{
    RemoveFromManager();
    m_Next = gFirstGroup;
    if (m_Next != nullptr)
        m_Next->m_PreviousNext = &m_Next;
    // m_PreviousNext holds the address of the pointer that leads here, either the head or the
    // previous group's m_Next, so unlinking the first group needs no special case. Null means not
    // linked, which makes a second removal harmless.
    m_PreviousNext = &gFirstGroup;
    gFirstGroup = this;
}

void LightProbeGroup::RemoveFromManager()
{
    if (m_PreviousNext == nullptr)
        return;
    *m_PreviousNext = m_Next;
    if (m_Next != nullptr)
        m_Next->m_PreviousNext = m_PreviousNext;
    m_Next = nullptr;
    m_PreviousNext = nullptr;
}

LightProbeGroup* LightProbeGroup::GetFirst()
{
    return gFirstGroup;
}

int LightProbeGroup::CountInList()
{
    int count = 0;
    for (LightProbeGroup* group = gFirstGroup; group != nullptr; group = group->m_Next)
        ++count;
    return count;
}

void LightProbeGroup::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Behaviour::kClassID, &Nuvra::Behaviour::RegisterClassRecord,
                          "LightProbeGroup", int32_t(sizeof(LightProbeGroup)), &ProduceObjectOfClass<LightProbeGroup>,
                          false);
}

/*
 * Sets one message's registry bit for a list of concrete class IDs that is collected once and then
 * reused.
 */
#include "engine/core/Objects/ClassMessageSwitch.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/MessageRegistry.h"

void ClassMessageSwitch::Set(int32_t messageID, bool on)
{
    // An empty result is not remembered: the next call collects again.
    if (m_ClassIDs.empty())
    {
        DynamicArray<int32_t> derived(kMemTempAlloc);
        CollectDerivedClassIDs(m_BaseClassID, derived, true);
        m_ClassIDs.assign(derived.begin(), derived.end());
    }
    for (int32_t classID : m_ClassIDs)
        GetGameObjectMessageRegistry().EnableMessageForClass(classID, messageID, on);
}

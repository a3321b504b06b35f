/*
 * Walks strong references by being the functor of the very transfers it starts: the outermost call
 * runs the loop, and nested calls only record objects for it.
 */
#include "engine/serialize/IDCollectorFunctor.h"

#include "engine/serialize/ReferenceRemapTransfer.h"

#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PPtr.h"

int32_t IDCollectorFunctor::GenerateInstanceID(int32_t instanceID, uint32_t metaFlags)
{
    if ((metaFlags & kStrongPPtrMetaFlag) == 0)
        return instanceID;
    Nuvra::Object* object = PPtrBase::Dereference(instanceID);
    if (object == nullptr)
        return instanceID;
    if (!m_InstanceIDs.insert(instanceID).second)
        return instanceID;
    m_Pending.push_back(object);
    // A nested call made from TransferFields ends here; the loop below will visit the object.
    if (m_Walking)
        return instanceID;

    m_Walking = true;
    while (!m_Pending.empty())
    {
        Nuvra::Object* next = m_Pending.back();
        m_Pending.pop_back();
        ReferenceRemapTransfer transfer(kTransferNoFlags, false);
        transfer.SetFunctor(this);
        next->TransferFields(transfer);
    }
    m_Walking = false;
    return instanceID;
}

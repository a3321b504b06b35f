/*
 * Turns instance IDs into objects and moves pointer fields through transfers. `Dereference` picks
 * the lookup by thread, and `DereferenceAs` adds the class check that typed pointers rely on. The
 * transfer functions all end in `TransferPPtrValue`, which either remaps the ID or converts it to
 * and from the stored pair of numbers.
 */
#include "engine/core/Objects/PPtr.h"

#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Threads/Thread.h"

bool PPtrBase::IsValid() const
{
    return IsObjectAvailable(m_InstanceID);
}

Nuvra::Object* PPtrBase::Dereference(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    // Off the main thread the table is read under the lock and nothing is loaded.
    if (!Thread::CurrentThreadIsMainThread())
        return Nuvra::Object::IDToPointerThreadSafe(instanceID, true);
    if (Nuvra::Object* object = Nuvra::Object::IDToPointer(instanceID))
        return object;
    return ReadObjectFromPersistentManager(instanceID);
}

Nuvra::Object* PPtrBase::DereferenceAs(int32_t instanceID, int32_t classID)
{
    Nuvra::Object* object = Dereference(instanceID);
    // A request for the base class accepts whatever was found, without the derivation test.
    if (object == nullptr || classID == Nuvra::Object::kClassID || IsObjectDerivedFrom(object, classID))
        return object;
    return nullptr;
}

Nuvra::Object* PPtrBase::DereferenceDuringTransfer(const Transfer& transfer, int32_t instanceID)
{
    Nuvra::Object* object = Nuvra::Object::IDToPointerThreadSafe(instanceID, transfer.IsOnLoadingThread());
    if (object != nullptr || instanceID == 0 || !transfer.IsOnLoadingThread())
        return object;
    // A miss on a loading thread goes to the `preallocateObject` hook, not to the load that
    // `Dereference` may start; with the hook unset the result is null.
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    return hooks.preallocateObject != nullptr ? hooks.preallocateObject(instanceID) : nullptr;
}

void TransferPPtrValue(Transfer& transfer, int32_t& instanceID, uint32_t metaFlags)
{
    if (transfer.IsRemapping())
    {
        // Remapping visits neither child field, and the functor runs even when its answer is not
        // stored.
        const int32_t remapped = transfer.RemapInstanceID(instanceID, metaFlags);
        if (transfer.WritesRemapResults())
            instanceID = remapped;
        return;
    }

    // Without file IO, ID 42 travels as 42 and 0 and is read back from the first number alone. A
    // transfer that neither reads nor writes only visits the two fields and leaves the ID as it
    // was.
    const bool fileIO = transfer.IsSerializedFileIO();
    int32_t fileID = 0;
    int64_t pathID = 0;
    if (transfer.IsWriting() && fileIO)
        InstanceIDToSerializedObjectIdentifier(instanceID, fileID, pathID);
    else if (!fileIO)
        fileID = instanceID; // a field a safe reader lacks keeps the current ID

    TransferField(transfer, "m_FileID", fileID, 1);
    TransferField(transfer, "m_PathID", pathID, 1);

    if (transfer.IsReading())
        instanceID = fileIO ? SerializedObjectIdentifierToInstanceID(fileID, pathID) : fileID;
}

void TransferPPtr(Transfer& transfer, const char* name, const char* typeName, int32_t& instanceID,
                  uint32_t metaFlags)
{
    // A refused field leaves the ID alone and must not reach `EndField`, which pairs with a
    // successful `BeginField`.
    if (!transfer.BeginField(name, typeName, metaFlags))
        return;
    TransferPPtrValue(transfer, instanceID, metaFlags);
    transfer.EndField();
}

void TransferPPtr(Transfer& transfer, const char* name, const char* typeName, PPtrBase& pointer,
                  uint32_t metaFlags)
{
    int32_t instanceID = pointer.GetInstanceID();
    TransferPPtr(transfer, name, typeName, instanceID, metaFlags);
    pointer.SetInstanceID(instanceID);
}

void TransferPPtrArray(Transfer& transfer, const char* name, const char* elementTypeName,
                       DynamicArray<int32_t>& instanceIDs, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "vector", metaFlags))
        return;
    int32_t size = int32_t(instanceIDs.size());
    if (transfer.BeginArray(size, 0))
    {
        if (transfer.IsBuildingTypeTree())
        {
            // The type tree needs the element's layout even when the array is empty, so one null
            // pointer stands for all elements.
            int32_t prototype = 0;
            TransferPPtr(transfer, "data", elementTypeName, prototype, 0);
        }
        else
        {
            // A negative stored count gives an empty array.
            if (transfer.IsReading())
                instanceIDs.Resize(size > 0 ? size_t(size) : 0);
            for (size_t i = 0; i < instanceIDs.size(); ++i)
            {
                if (!transfer.BeginField("data", elementTypeName, 0))
                    continue;
                // The element is opened with flags 0, but a remap functor gets the flags of the
                // array field.
                TransferPPtrValue(transfer, instanceIDs[i], metaFlags);
                transfer.EndField();
            }
        }
        transfer.EndArray();
    }
    transfer.EndField();
}

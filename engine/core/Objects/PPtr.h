// Persistent pointers: a reference to another engine object held as its instance ID (0 = null).
// Dereferencing goes through the instance-ID table and, for positive IDs not loaded yet, through
// the persistent manager; a stale ID finds nothing instead of a dangling pointer. A typed
// `PPtr<T>` answers null when the object found is not of class T (or derived from it).
//
// In transfers a pointer field is "m_FileID" ("int", meta flags 1) then "m_PathID" ("SInt64",
// meta flags 1): with `kTransferSerializedFileIO` the pair is the object's (file ID, path ID)
// through the persistent manager, otherwise the instance ID and 0. A loading thread
// (`kTransferLoadingThread`) resolves through `Object::IDToPointerThreadSafe`. Remapping
// transfers pass the ID and the field's meta flags to their functor and store the answer when
// they write results back.
//
// A PPtr is a plain value. `Dereference` from the main thread takes no lock and may load; from
// any other thread it takes the object table lock and never loads.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"

#include <cstdint>

class Transfer;

class PPtrBase
{
public:
    PPtrBase() : m_InstanceID(0) {}
    explicit PPtrBase(int32_t instanceID) : m_InstanceID(instanceID) {}

    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }
    bool IsNull() const { return m_InstanceID == 0; }
    // Whether the object is live or loadable (`IsObjectAvailable`).
    bool IsValid() const;

    // 0 gives null without touching the table; else the live object; else (main thread, positive
    // IDs) the persistent manager's load.
    static Nuvra::Object* Dereference(int32_t instanceID);
    // For transfers that resolve pointers while they run: through
    // `Object::IDToPointerThreadSafe`, threaded on a loading thread (`kTransferLoadingThread`).
    static Nuvra::Object* DereferenceDuringTransfer(const Transfer& transfer, int32_t instanceID);

    bool operator==(const PPtrBase& other) const { return m_InstanceID == other.m_InstanceID; }
    bool operator!=(const PPtrBase& other) const { return m_InstanceID != other.m_InstanceID; }
    bool operator<(const PPtrBase& other) const { return m_InstanceID < other.m_InstanceID; }

protected:
    // The object of the ID when it derives from the class ID, else null.
    static Nuvra::Object* DereferenceAs(int32_t instanceID, int32_t classID);

    int32_t m_InstanceID;
};

template <class T>
class PPtr : public PPtrBase
{
public:
    PPtr() = default;
    explicit PPtr(int32_t instanceID) : PPtrBase(instanceID) {}
    PPtr(const T* object) : PPtrBase(object != nullptr ? object->GetInstanceID() : 0) {}

    PPtr& operator=(const T* object)
    {
        m_InstanceID = object != nullptr ? object->GetInstanceID() : 0;
        return *this;
    }

    T* Get() const { return static_cast<T*>(DereferenceAs(m_InstanceID, T::kClassID)); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
};

// A pointer field named `name` of type `typeName` ("PPtr<Transform>", "PPtr<Object>" ...).
void TransferPPtr(Transfer& transfer, const char* name, const char* typeName, PPtrBase& pointer,
                  uint32_t metaFlags = 0);
// The same over a bare instance-ID field.
void TransferPPtr(Transfer& transfer, const char* name, const char* typeName, int32_t& instanceID,
                  uint32_t metaFlags = 0);
// A "vector" field of pointers whose elements are "data" of `elementTypeName`: a 32-bit count,
// then the elements. Readers resize the array to the stored count (new elements 0).
void TransferPPtrArray(Transfer& transfer, const char* name, const char* elementTypeName,
                       DynamicArray<int32_t>& instanceIDs, uint32_t metaFlags = 0);
// The two children of a pointer field already opened by the caller: "m_FileID" and "m_PathID".
void TransferPPtrValue(Transfer& transfer, int32_t& instanceID, uint32_t metaFlags);

// The class-ID registry: one record per engine class (ID, base, name, object size, factory,
// abstract flag), the name and ID maps, the 321 x 321 derivation bit matrix behind every dynamic
// type test, and the registration-callback table through which classes announce themselves.
//
// Start-up order (main thread): each module's registration list calls `RegisterClassCallback`
// for its classes (the engine core's is `RegisterCoreClassCallbacks`); `InitializeClassRegistry`
// then runs every registration function (the start-up class list's first, in its order,
// StartupClassList.h; the rest in ascending class-ID order) and builds the matrix; later
// `CallClassInitializationHooks` and, once graphics exist, `CallClassPostInitializationHooks`;
// at shutdown `CleanupClassRegistry`. No work happens in static constructors.
//
// Each class's registration function registers its base first when the base is not registered
// yet (`RegisterClassWithBase` does both), so bases always precede derived classes. A class
// registered after the matrix was built has no bits until the next `InitializeClassRegistry`.
//
// Threads: registration and the passes run on the main thread; afterwards the tables are
// read-only and may be read from any thread without locking (`FindObjectsOfClass` and
// `FindInstanceIDsOfClass` walk the instance-ID table and are for the main thread). Lookups of
// unregistered IDs or names answer null, "" or -1 and log nothing.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Object.h"

#include <cstddef>
#include <cstdint>
#include <new>

// Allocates and constructs a new object of the class under the label; null on failure.
using ClassFactory = Nuvra::Object* (*)(MemLabel label, ObjectCreationMode mode);
using ClassRegistrationFunction = void (*)();
using ClassHook = void (*)();

struct ClassRecord
{
    // Null for `Object` and for a class whose base was not registered when it was.
    const ClassRecord* base;
    // Null for abstract classes.
    ClassFactory factory;
    int32_t classID;
    // Not copied: a text that lives as long as the registry.
    const char* name;
    int32_t size;
    bool isAbstract;
};

// The number of class IDs the matrix covers once built (IDs 0 to 320).
constexpr int32_t kClassIDCount = 321;

// ---- Registration ----
// Stores the four functions at the class ID's entry (null where a class has none). An entry that
// already holds any reports "ClassID: %d is already registered. ClassID's have to be unique" and
// is overwritten. IDs outside 0..2047 are refused with the same kind of report.
void RegisterClassCallback(int32_t classID, ClassRegistrationFunction registration,
                           ClassHook initialization, ClassHook postInitialization,
                           ClassHook cleanup);
// A class already registered is left as it is. The base record is looked up by ID (null when
// absent); a later class of the same name takes over the name mapping.
void RegisterClass(int32_t classID, int32_t baseClassID, const char* name, int32_t objectSize,
                   ClassFactory factory, bool isAbstract);
// A registration function in one call: runs `registerBase` when the base class is not
// registered yet (nothing when it is null), then `RegisterClass`.
void RegisterClassWithBase(int32_t classID, int32_t baseClassID,
                           ClassRegistrationFunction registerBase, const char* name,
                           int32_t objectSize, ClassFactory factory, bool isAbstract);

// The engine core's registration list (its classes' callbacks), called once at start-up before
// `InitializeClassRegistry`.
void RegisterCoreClassCallbacks();

// ---- Start-up and shutdown passes ----
// Nothing when no callback was registered. Otherwise every registration function, the start-up
// class list's first in its order, then the rest in ascending class-ID order (a function may
// register further callbacks), then the matrix is rebuilt.
void InitializeClassRegistry();
void CallClassInitializationHooks();
void CallClassPostInitializationHooks();
// Every clean-up hook in ascending class-ID order, then the callback table is released.
void CleanupClassRegistry();

// ---- Queries ----
const ClassRecord* FindClassByID(int32_t classID);
// "" when not registered.
const char* GetClassName(int32_t classID);
const char* GetClassNameOfObject(const Nuvra::Object* object);
// -1 when no class has the name.
int32_t ClassIDFromName(const char* name);
// 0 when the class has no base (or is not registered).
int32_t GetBaseClassID(int32_t classID);
// The highest registered class ID, -1 when none.
int32_t GetHighestRegisteredClassID();
// Appends, ascending, every registered class deriving from the base (itself included).
void CollectDerivedClassIDs(int32_t baseClassID, DynamicArray<int32_t>& out, bool excludeAbstract);
// Appends every live object whose class derives from the class ID; sorted by instance ID when
// asked, else in the table's bucket order.
void FindObjectsOfClass(int32_t classID, DynamicArray<Nuvra::Object*>& out, bool sorted);
void FindInstanceIDsOfClass(int32_t classID, DynamicArray<int32_t>& out, bool sorted);

// ---- Type tests: one bit of the derivation matrix ----
struct ClassDerivationMatrix
{
    const uint32_t* words;
    int32_t classCount;
};
extern ClassDerivationMatrix gClassDerivationMatrix;

// Reflexive. False for IDs outside the matrix and for classes it does not know.
inline bool IsDerivedFrom(int32_t classID, int32_t baseClassID)
{
    const int32_t count = gClassDerivationMatrix.classCount;
    if (uint32_t(classID) >= uint32_t(count) || uint32_t(baseClassID) >= uint32_t(count))
        return false;
    const uint32_t bit = uint32_t(classID) * uint32_t(count) + uint32_t(baseClassID);
    return (gClassDerivationMatrix.words[bit >> 5] >> (bit & 31)) & 1u;
}
// With the class ID of the object's flag word; false for null.
inline bool IsObjectDerivedFrom(const Nuvra::Object* object, int32_t baseClassID)
{
    return object != nullptr && IsDerivedFrom(object->GetCachedClassID(), baseClassID);
}

// ---- Factories ----
// Memory for a new object under the label (alignment at least 16); null when it cannot be had.
void* AllocateObjectMemory(size_t size, size_t alignment, MemLabel label);
// The factory of a concrete class whose constructor takes (label, creation mode).
template <class T>
Nuvra::Object* ProduceObjectOfClass(MemLabel label, ObjectCreationMode mode)
{
    void* memory = AllocateObjectMemory(sizeof(T), alignof(T), label);
    return memory == nullptr ? nullptr : new (memory) T(label, mode);
}

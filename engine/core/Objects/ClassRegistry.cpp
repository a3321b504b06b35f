/*
 * Keeps one record per class ID and answers lookups and type tests from these records.
 * `RegisterClassCallback` fills a function table indexed by class ID; `InitializeClassRegistry`
 * runs the registration functions, which store records through `RegisterClass`, and then flattens
 * the base chains into the bit matrix published in `gClassDerivationMatrix`. The collecting
 * functions test that matrix, not the chains, so they find nothing until it has been built.
 * Registration creates the shared state on demand, whereas lookups only read it and give their
 * empty answer while it does not exist.
 */
#include "engine/core/Objects/ClassRegistry.h"

#include "engine/core/Objects/StartupClassList.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/core/Utilities/internal/NameLess.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

// Starts with a class count of 0, which makes `IsDerivedFrom` answer false before it would read
// the null words.
ClassDerivationMatrix gClassDerivationMatrix = {nullptr, 0};

namespace
{
// Class IDs fit the 11 class-ID bits of the flag word.
constexpr int32_t kMaxClassIDs = 2048;

struct ClassCallbacks
{
    ClassRegistrationFunction registration;
    ClassHook initialization;
    ClassHook postInitialization;
    ClassHook cleanup;

    bool IsEmpty() const
    {
        return registration == nullptr && initialization == nullptr && postInitialization == nullptr &&
               cleanup == nullptr;
    }
};

using ClassNameMap =
    std::map<const char*, int32_t, NameLess, EngineStlAllocator<std::pair<const char* const, int32_t>, kMemBaseObject>>;

struct ClassRegistryState
{
    ClassRegistryState() : callbacks(kMemBaseObject), matrix(kMemBaseObject)
    {
        memset(records, 0, sizeof(records));
        memset(registered, 0, sizeof(registered));
    }
    // The published pointer leads into `matrix`, which is freed with this state. Resetting the
    // count to 0 turns later type tests into a plain false instead of a read of freed memory.
    ~ClassRegistryState() { gClassDerivationMatrix = ClassDerivationMatrix{nullptr, 0}; }

    // Indexed by class ID, so walking it in index order is the ascending ID order.
    ClassRecord records[kMaxClassIDs];
    // Tells a stored record from a zeroed one, whose class ID would read as 0.
    bool registered[kMaxClassIDs];
    int32_t highestRegistered = -1;
    ClassNameMap names;
    DynamicArray<ClassCallbacks> callbacks;
    DynamicArray<uint32_t> matrix;
};

constinit RuntimeStatic<ClassRegistryState> gClassRegistry(kMemBaseObject);
[[maybe_unused]] const bool gClassRegistryRegistered =
    (gClassRegistry.Register("ClassRegistry", "Objects", kRuntimeStaticCreateInPass, 0), true);

// Created on first registration (main thread, start-up).
ClassRegistryState& State()
{
    if (!gClassRegistry.IsCreated())
        gClassRegistry.Create();
    return *gClassRegistry;
}

bool IsValidClassID(int32_t classID)
{
    return classID >= 0 && classID < kMaxClassIDs;
}

// The returned address holds for the life of the state, because the records sit in a fixed array
// that never grows. `ClassRecord::base` relies on this.
const ClassRecord* Record(int32_t classID)
{
    ClassRegistryState* state = gClassRegistry.Get();
    if (state == nullptr || !IsValidClassID(classID) || !state->registered[classID])
        return nullptr;
    return &state->records[classID];
}

void BuildDerivationMatrix(ClassRegistryState& state)
{
    const int32_t count = kClassIDCount;
    // Rounds up to whole words: 321 x 321 = 103041 bits take 3221 words, with the last 31 bits
    // unused.
    const size_t words = (size_t(count) * size_t(count) + 31) / 32;
    state.matrix.Resize(words);
    for (int32_t i = 0; i < count; ++i)
    {
        for (int32_t j = 0; j < count; ++j)
        {
            bool derives = false;
            if (state.registered[i] && state.registered[j])
            {
                const ClassRecord* target = &state.records[j];
                // The walk starts at the class itself, so a registered class derives from itself.
                // It always ends, because a record can only point to one that was stored before
                // it.
                for (const ClassRecord* walk = &state.records[i]; walk != nullptr; walk = walk->base)
                {
                    if (walk == target)
                    {
                        derives = true;
                        break;
                    }
                }
            }
            // The row is the class and the column the base: the pair (4, 2) is bit 4 * 321 + 2 =
            // 1286, which is bit 6 of word 40. `IsDerivedFrom` computes the same index, so the two
            // must change together.
            const uint32_t bit = uint32_t(i) * uint32_t(count) + uint32_t(j);
            // Both outcomes are written, so a rebuild leaves no stale bit behind.
            if (derives)
                state.matrix[bit >> 5] |= 1u << (bit & 31);
            else
                state.matrix[bit >> 5] &= ~(1u << (bit & 31));
        }
    }
    // Published only once the words are filled, and again after a rebuild, since resizing can move
    // them.
    gClassDerivationMatrix.words = state.matrix.data();
    gClassDerivationMatrix.classCount = count;
}

// Takes one hook from each entry through `select` and runs those that are not null, in ascending
// class-ID order.
template <class Select>
void CallHooks(Select select)
{
    ClassRegistryState* state = gClassRegistry.Get();
    if (state == nullptr)
        return;
    for (size_t i = 0; i < state->callbacks.size(); ++i)
    {
        if (ClassHook hook = select(state->callbacks[i]))
            hook();
    }
}
} // namespace

void RegisterClassCallback(int32_t classID, ClassRegistrationFunction registration, ClassHook initialization,
                           ClassHook postInitialization, ClassHook cleanup)
{
    if (!IsValidClassID(classID))
    {
        ReportEngineMessage(Format("ClassID: %d is out of range. ClassID's have to be between 0 and %d", classID,
                                   kMaxClassIDs - 1)
                                .c_str(),
                            0, "", __LINE__, kLogAssert);
        return;
    }
    DynamicArray<ClassCallbacks>& callbacks = State().callbacks;
    // The index is the class ID itself, so registering ID 320 first makes a table of 321 entries.
    // The reference below is taken after this step because growing can move the entries.
    if (callbacks.size() <= size_t(classID))
        callbacks.Resize(size_t(classID) + 1);
    ClassCallbacks& entry = callbacks[size_t(classID)];
    if (!entry.IsEmpty())
    {
        ReportEngineMessage(Format("ClassID: %d is already registered. ClassID's have to be unique", classID).c_str(),
                            0, "", __LINE__, kLogAssert);
    }
    entry = ClassCallbacks{registration, initialization, postInitialization, cleanup};
}

void RegisterClass(int32_t classID, int32_t baseClassID, const char* name, int32_t objectSize, ClassFactory factory,
                   bool isAbstract)
{
    if (!IsValidClassID(classID))
        return;
    ClassRegistryState& state = State();
    // The first registration wins. A registration function can therefore run again without
    // disturbing a record that derived classes already point to.
    if (state.registered[classID])
        return;
    // The base is looked up before this class is marked as registered, so a class that names
    // itself as its base gets a null base and not an endless chain.
    state.records[classID] = ClassRecord{Record(baseClassID), factory, classID, name, objectSize, isAbstract};
    state.registered[classID] = true;
    state.highestRegistered = std::max(state.highestRegistered, classID);
    if (name != nullptr)
        state.names[name] = classID;
}

void RegisterClassWithBase(int32_t classID, int32_t baseClassID, ClassRegistrationFunction registerBase,
                           const char* name, int32_t objectSize, ClassFactory factory, bool isAbstract)
{
    // A base function built the same way first registers its own base, so a whole missing chain is
    // stored from the root down before this class.
    if (registerBase != nullptr && FindClassByID(baseClassID) == nullptr)
        registerBase();
    RegisterClass(classID, baseClassID, name, objectSize, factory, isAbstract);
}

// The order need not put bases first: a function that uses `RegisterClassWithBase` brings in a
// missing base itself, whatever its place here.
const int32_t kStartupClassIDs[79] = {
    1,   2,   3,   4,   224, 5,   6,   8,   9,   13,  18,  20,  21,  43,  23,  33,  25,  27,  28,  41,
    45,  47,  48,  49,  72,  78,  84,  89,  92,  94,  96,  98,  108, 109, 200, 147, 117, 119, 120, 121,
    122, 123, 124, 125, 150, 157, 104, 130, 131, 133, 137, 141, 142, 290, 300, 320, 192, 30,  129, 184,
    185, 186, 205, 220, 182, 215, 228, 226, 227, 115, 116, 114, 148, 149, 155, 212, 213, 171, 258};

void InitializeClassRegistry()
{
    ClassRegistryState* state = gClassRegistry.Get();
    if (state == nullptr || state->callbacks.empty())
        return;
    // Marks the IDs that have had their turn, so the ascending pass skips those the start-up list
    // already ran.
    std::vector<bool> ran;
    auto run = [state, &ran](size_t id) {
        if (ran.size() <= id)
            ran.resize(id + 1, false);
        // An ID beyond the table's end is left unmarked. If a registration function adds a
        // callback for it later, the ascending pass can still run it.
        if (ran[id] || id >= state->callbacks.size())
            return;
        ran[id] = true;
        // The pointer is copied out before the call, because the function may register callbacks
        // and so move the table.
        if (ClassRegistrationFunction registration = state->callbacks[id].registration)
            registration();
    };
    for (int32_t id : kStartupClassIDs)
        run(size_t(id));
    // A registration function may register further callbacks: the bound is re-read every step.
    for (size_t i = 0; i < state->callbacks.size(); ++i)
        run(i);
    // Comes last, since a bit depends on the complete base chain of its class.
    BuildDerivationMatrix(*state);
}

void CallClassInitializationHooks()
{
    CallHooks([](const ClassCallbacks& c) { return c.initialization; });
}

void CallClassPostInitializationHooks()
{
    CallHooks([](const ClassCallbacks& c) { return c.postInitialization; });
}

// Only the callbacks are released; records, names and matrix go on answering lookups. A later
// `InitializeClassRegistry` returns at once unless callbacks have been registered again.
void CleanupClassRegistry()
{
    CallHooks([](const ClassCallbacks& c) { return c.cleanup; });
    if (ClassRegistryState* state = gClassRegistry.Get())
        state->callbacks.ClearDealloc();
}

const ClassRecord* FindClassByID(int32_t classID)
{
    return Record(classID);
}

const char* GetClassName(int32_t classID)
{
    const ClassRecord* record = Record(classID);
    return record != nullptr && record->name != nullptr ? record->name : "";
}

const char* GetClassNameOfObject(const Nuvra::Object* object)
{
    return object != nullptr ? GetClassName(object->GetCachedClassID()) : "";
}

int32_t ClassIDFromName(const char* name)
{
    ClassRegistryState* state = gClassRegistry.Get();
    if (state == nullptr || name == nullptr)
        return -1;
    ClassNameMap::const_iterator it = state->names.find(name);
    return it == state->names.end() ? -1 : it->second;
}

int32_t GetBaseClassID(int32_t classID)
{
    const ClassRecord* record = Record(classID);
    return record != nullptr && record->base != nullptr ? record->base->classID : 0;
}

int32_t GetHighestRegisteredClassID()
{
    ClassRegistryState* state = gClassRegistry.Get();
    return state != nullptr ? state->highestRegistered : -1;
}

void CollectDerivedClassIDs(int32_t baseClassID, DynamicArray<int32_t>& out, bool excludeAbstract)
{
    ClassRegistryState* state = gClassRegistry.Get();
    if (state == nullptr)
        return;
    for (int32_t id = 0; id <= state->highestRegistered; ++id)
    {
        // IDs 321 to 2047 can be registered but lie outside the matrix, so they are skipped here
        // even when they equal the base.
        if (!state->registered[id] || !IsDerivedFrom(id, baseClassID))
            continue;
        if (excludeAbstract && state->records[id].isAbstract)
            continue;
        out.PushBack(id);
    }
}

void FindObjectsOfClass(int32_t classID, DynamicArray<Nuvra::Object*>& out, bool sorted)
{
    // Sorting starts at this index, so what the caller already had in `out` keeps its place.
    const size_t first = out.size();
    const InstanceIDTable& table = Nuvra::Object::GetInstanceIDTable();
    // Room for every live object at once: one allocation instead of a doubling per power of two.
    out.Reserve(first + table.size());
    for (InstanceIDTable::const_iterator it = table.begin(); it != table.end(); ++it)
    {
        if (IsObjectDerivedFrom(it->second, classID))
            out.PushBack(it->second);
    }
    if (sorted)
    {
        std::sort(out.begin() + first, out.end(), [](const Nuvra::Object* a, const Nuvra::Object* b) {
            return a->GetInstanceID() < b->GetInstanceID();
        });
    }
}

void FindInstanceIDsOfClass(int32_t classID, DynamicArray<int32_t>& out, bool sorted)
{
    const size_t first = out.size();
    const InstanceIDTable& table = Nuvra::Object::GetInstanceIDTable();
    for (InstanceIDTable::const_iterator it = table.begin(); it != table.end(); ++it)
    {
        if (IsObjectDerivedFrom(it->second, classID))
            out.PushBack(it->first);
    }
    // The IDs compare as signed numbers: -8 comes before 12.
    if (sorted)
        std::sort(out.begin() + first, out.end());
}

void* AllocateObjectMemory(size_t size, size_t alignment, MemLabel label)
{
    // Small alignments are raised to 16 and larger ones kept: 8 becomes 16, 64 stays 64.
    return AllocateMemory(size, int(alignment < 16 ? 16 : alignment), label, kAllocateOptionNone, __FILE__,
                          __LINE__);
}

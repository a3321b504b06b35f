/*
 * Finds reachable objects by sending each reference through Visit, which marks an object, records
 * it if it matches the filter and queues it for scanning. Begin takes a snapshot of the registered
 * classes, the root calls feed Visit and empty the queue before they return, and End reports and
 * frees the state. Roots may be added in several calls, since the visited set and the found list
 * last until End. Scanning reads raw memory through class metadata, so offsets and element sizes
 * must match the real layout.
 */
#include "platform/runtime/LivenessWalk.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/internal/GcApi.h"

#include <unordered_set>
#include <vector>

namespace Runtime
{
struct LivenessWalk::State
{
    const Class* filter = nullptr;
    int32_t capacity = 1;
    LivenessFoundCallback found = nullptr;
    LivenessGrowCallback grown = nullptr;
    void* userData = nullptr;
    std::vector<const Class*> classList;
    std::unordered_set<const Class*> knownClasses;
    std::unordered_set<const void*> visited;
    std::vector<System::Object*> work;
    std::vector<System::Object*> foundObjects;

    void Visit(const void* reference);
    void ScanValue(const char* value, const Class* valueClass, int depth);
    void ScanSlot(const char* slot, const Type* type, int depth);
    void ScanObject(System::Object* object);
    void Drain();
};

// Follows one stored reference: only starts of collector objects with a registered class count.
void LivenessWalk::State::Visit(const void* reference)
{
    if (reference == nullptr)
        return;
    // An address inside an object is resolved to the object's start, so two such references count
    // as one object. The size check comes before the class pointer is read, because a smaller
    // block has no full header.
    void* base = GC_base(const_cast<void*>(reference));
    if (base == nullptr || GC_size(base) < static_cast<size_t>(kObjectHeaderSize))
        return;
    System::Object* object = static_cast<System::Object*>(base);
    const Class* klass = GetObjectClass(object);
    // The block may not be a managed object, in which case klass is arbitrary bytes. It is
    // therefore only compared with known pointers and not dereferenced until it has matched.
    if (knownClasses.find(klass) == knownClasses.end())
        return;
    // Marking before the object is scanned is what ends cycles: a reference back to it stops here.
    if (!visited.insert(base).second)
        return;
    if (filter == nullptr || klass->IsSubclassOf(filter, true))
    {
        if (static_cast<int32_t>(foundObjects.size()) == capacity)
        {
            // With capacity 4, the fifth match reports 8 before it is stored. Doubling stops above
            // 2^29, so the int32_t value peaks at 2^30 unless Begin was given more.
            capacity = capacity > (1 << 29) ? capacity : capacity * 2;
            if (grown != nullptr)
                grown(capacity, userData);
        }
        foundObjects.push_back(object);
    }
    // Objects that miss the filter are queued too, since matches may be reachable only through
    // them.
    work.push_back(object);
}

// value points at the unboxed value; field offsets count the object header.
void LivenessWalk::State::ScanValue(const char* value, const Class* valueClass, int depth)
{
    // Nested value types recurse, so depth bounds the use of the native stack; values nested more
    // than 32 levels deep are not followed.
    if (valueClass == nullptr || valueClass->IsPointerFree() || depth > 32)
        return;
    for (int32_t i = 0; i < valueClass->GetFieldCount(); ++i)
    {
        const Field* field = valueClass->GetField(i);
        // With a 16-byte header, a field at offset 24 lies at value + 8.
        if (!field->IsStatic())
            ScanSlot(value + field->GetOffset() - kObjectHeaderSize, field->GetType(), depth + 1);
    }
}

void LivenessWalk::State::ScanSlot(const char* slot, const Type* type, int depth)
{
    if (type == nullptr || type->IsByRef())
        return;
    if (type->IsReference())
    {
        Visit(*reinterpret_cast<void* const*>(slot));
        return;
    }
    const Class* klass = type->GetClass();
    if (klass != nullptr && klass->IsValueType())
        ScanValue(slot, klass, depth);
}

void LivenessWalk::State::ScanObject(System::Object* object)
{
    const Class* klass = GetObjectClass(object);
    const char* bytes = reinterpret_cast<const char*>(object);
    if (klass->IsArray())
    {
        System::Array* array = static_cast<System::Array*>(object);
        const Class* element = klass->GetElementClass();
        const int32_t length = array->GetLength();
        if (!element->IsValueType())
        {
            void* const* elements = static_cast<void* const*>(array->GetData());
            for (int32_t i = 0; i < length; ++i)
                Visit(elements[i]);
        }
        else if (!element->IsPointerFree())
        {
            const int32_t size = element->GetArrayElementSize();
            // The index is widened before multiplying, as 300 million elements of 16 bytes would
            // overflow 32 bits. Each element starts again at depth 0.
            for (int32_t i = 0; i < length; ++i)
                ScanValue(static_cast<const char*>(array->GetData()) + static_cast<intptr_t>(i) * size, element, 0);
        }
        return;
    }
    if (klass->IsValueType())
    {
        ScanValue(bytes + kObjectHeaderSize, klass, 0);
        return;
    }
    // Parents are walked as well, so that references held in inherited fields are found.
    for (const Class* current = klass; current != nullptr; current = current->GetParent())
    {
        for (int32_t i = 0; i < current->GetFieldCount(); ++i)
        {
            const Field* field = current->GetField(i);
            if (!field->IsStatic())
                ScanSlot(bytes + field->GetOffset(), field->GetType(), 0);
        }
    }
}

void LivenessWalk::State::Drain()
{
    while (!work.empty())
    {
        // The object is taken off before it is scanned, because ScanObject pushes onto the same
        // list. The newest entry goes first.
        System::Object* object = work.back();
        work.pop_back();
        ScanObject(object);
    }
}

LivenessWalk* LivenessWalk::Begin(const Class* filter, int32_t capacity, LivenessFoundCallback found,
                                  LivenessGrowCallback grown, void* userData)
{
    LivenessWalk* walk = new LivenessWalk();
    walk->m_State = new State();
    State& state = *walk->m_State;
    state.filter = filter;
    state.capacity = capacity < 1 ? 1 : capacity;
    state.found = found;
    state.grown = grown;
    state.userData = userData;
    state.foundObjects.reserve(static_cast<size_t>(state.capacity));
    // Classes registered after this point are unknown to the walk, and Visit ignores their
    // objects.
    MetadataRegistry::ForEachClass([](Class* klass, void* list) { static_cast<std::vector<const Class*>*>(list)->push_back(klass); },
                                   &state.classList);
    state.knownClasses.insert(state.classList.begin(), state.classList.end());
    return walk;
}

void LivenessWalk::FromObject(System::Object* root)
{
    m_State->Visit(root);
    m_State->Drain();
}

void LivenessWalk::FromStatics()
{
    State& state = *m_State;
    for (const Class* klass : state.classList)
    {
        for (int32_t i = 0; i < klass->GetFieldCount(); ++i)
        {
            const Field* field = klass->GetField(i);
            if (!field->IsStatic() || field->GetStaticAddress() == nullptr)
                continue;
            state.ScanSlot(static_cast<const char*>(field->GetStaticAddress()), field->GetType(), 0);
        }
    }
    state.Drain();
}

void LivenessWalk::End(LivenessWalk* walk)
{
    if (walk == nullptr)
        return;
    State* state = walk->m_State;
    // The array passed to found belongs to state, so the callback must copy what it needs before
    // it returns.
    if (state->found != nullptr && !state->foundObjects.empty())
        state->found(state->foundObjects.data(), static_cast<int32_t>(state->foundObjects.size()), state->userData);
    delete state;
    delete walk;
}

int32_t LivenessWalk::GetFoundCount() const
{
    return static_cast<int32_t>(m_State->foundObjects.size());
}

// Counts objects that miss the filter as well, so it is at least GetFoundCount.
int32_t LivenessWalk::GetVisitedCount() const
{
    return static_cast<int32_t>(m_State->visited.size());
}
} // namespace Runtime

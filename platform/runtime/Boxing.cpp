/*
 * Copies values into heap boxes and gives access to them again, and holds one shared formatter
 * pointer that is swapped atomically. Box places the bytes right after the object header, and both
 * unboxing calls return an address at that same offset, so the result points into the box and is
 * not a copy.
 */
#include "platform/runtime/Boxing.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"

#include <atomic>
#include <cstring>

namespace Runtime
{
namespace
{
std::atomic<BoxFormatter> s_BoxFormatter{nullptr};
} // namespace

void SetBoxFormatter(BoxFormatter formatter)
{
    s_BoxFormatter.store(formatter);
}

BoxFormatter GetBoxFormatter()
{
    return s_BoxFormatter.load();
}

System::Object* Box(Class* klass, const void* value)
{
    if (klass == nullptr)
        return nullptr;
    if (!klass->IsValueType())
    {
        // A value type's box (an int's, from a call's result) inlined here makes GCC 12 at -O2
        // check this reference load against the int, on a branch only reference classes take.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
        return value == nullptr ? nullptr : *static_cast<System::Object* const*>(value);
#pragma GCC diagnostic pop
    }
    // For a 4-byte int the request is 16 + 4 = 20 bytes. A null value skips the copy and leaves
    // the payload as allocated.
    const int32_t valueSize = klass->GetValueSize();
    void* storage =
        detail::AllocateObjectStorage(klass, static_cast<size_t>(kObjectHeaderSize) + static_cast<size_t>(valueSize));
    System::Object* box = new (storage) System::Object;
    if (value != nullptr && valueSize > 0)
        std::memcpy(reinterpret_cast<char*>(box) + kObjectHeaderSize, value, static_cast<size_t>(valueSize));
    return box;
}

void* Unbox(System::Object* box)
{
    if (box == nullptr)
        ThrowNullReference();
    return reinterpret_cast<char*>(box) + kObjectHeaderSize;
}

void* UnboxChecked(System::Object* box, const Class* klass)
{
    if (box == nullptr)
        ThrowNullReference();
    const Class* boxClass = GetObjectClass(box);
    if (boxClass != klass)
    {
        // An enum's element class is its underlying type's class and an int's is itself, so an int
        // enum and int match, as do two int enums. Int against uint fails because neither is an
        // enum.
        const bool enumConversion = boxClass != nullptr && klass != nullptr && boxClass->IsValueType() &&
                                    klass->IsValueType() && (boxClass->IsEnum() || klass->IsEnum()) &&
                                    boxClass->GetElementClass() == klass->GetElementClass();
        if (!enumConversion)
            ThrowInvalidCast();
    }
    return reinterpret_cast<char*>(box) + kObjectHeaderSize;
}
} // namespace Runtime

/*
 * Gives managed objects their default equality, hash and text. All three ask GetClass whether the
 * object is a boxed value: if so they work from the bytes behind the header or the installed
 * formatter, otherwise from the object's address or class name. Equality and hashing both branch
 * on the type kind, so a change to one needs a look at the other. Static Equals settles null
 * before it calls the virtual one.
 */
#include "platform/runtime/System/Object.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

#include <cstring>

namespace System
{
namespace
{
// Bytes of a boxed value, header excluded.
const unsigned char* BoxedBytes(const Object* box)
{
    return reinterpret_cast<const unsigned char*>(box) + Runtime::kObjectHeaderSize;
}

uint32_t HashBytes(const unsigned char* bytes, int32_t size)
{
    uint32_t hash = 2166136261u;
    for (int32_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}
} // namespace

Object::~Object()
{
}

bool Object::Equals(Object* other)
{
    if (other == this)
        return true;
    if (other == nullptr)
        return false;
    const Runtime::Class* klass = GetClass();
    // The class pointers must be identical, so a boxed int 1 and a boxed long 1 are unequal
    // although their values agree.
    if (klass == nullptr || !klass->IsValueType() || Runtime::GetObjectClass(other) != klass)
        return false;
    const int32_t size = klass->GetValueSize();
    // Floating-point values compare by value (0.0 equals -0.0, NaN equals NaN).
    if (klass->GetTypeKind() == Runtime::TypeKind::Single && !klass->IsEnum())
    {
        float a, b;
        std::memcpy(&a, BoxedBytes(this), sizeof(a));
        std::memcpy(&b, BoxedBytes(other), sizeof(b));
        return a == b || (a != a && b != b);
    }
    if (klass->GetTypeKind() == Runtime::TypeKind::Double && !klass->IsEnum())
    {
        double a, b;
        std::memcpy(&a, BoxedBytes(this), sizeof(a));
        std::memcpy(&b, BoxedBytes(other), sizeof(b));
        return a == b || (a != a && b != b);
    }
    // Other values match only when all their bytes do; references inside a struct therefore
    // compare by address, without a call to their own Equals.
    return std::memcmp(BoxedBytes(this), BoxedBytes(other), static_cast<size_t>(size)) == 0;
}

int32_t Object::GetHashCode()
{
    const Runtime::Class* klass = GetClass();
    if (klass != nullptr && klass->IsValueType())
    {
        const int32_t size = klass->GetValueSize();
        if (klass->GetTypeKind() == Runtime::TypeKind::Single)
        {
            float value;
            std::memcpy(&value, BoxedBytes(this), sizeof(value));
            // Replaces -0.0 by 0.0, which compare equal but differ in the sign bit; without this,
            // two equal boxes would hash differently.
            if (value == 0.0f)
                value = 0.0f;
            int32_t bits;
            std::memcpy(&bits, &value, sizeof(bits));
            return bits;
        }
        if (klass->GetTypeKind() == Runtime::TypeKind::Double)
        {
            double value;
            std::memcpy(&value, BoxedBytes(this), sizeof(value));
            if (value == 0.0)
                value = 0.0;
            int64_t bits;
            std::memcpy(&bits, &value, sizeof(bits));
            return static_cast<int32_t>(bits) ^ static_cast<int32_t>(bits >> 32);
        }
        if (size <= 4)
        {
            // Must start at zero, as the copy may fill only one or two bytes: a 16-bit -1 hashes
            // to 65535 on a little-endian machine.
            int32_t value = 0;
            std::memcpy(&value, BoxedBytes(this), static_cast<size_t>(size));
            return value;
        }
        if (size == 8)
        {
            int64_t value;
            std::memcpy(&value, BoxedBytes(this), sizeof(value));
            // Folds the high half into the low one: 5 gives 5, and -1 gives 0.
            return static_cast<int32_t>(value) ^ static_cast<int32_t>(value >> 32);
        }
        return static_cast<int32_t>(HashBytes(BoxedBytes(this), size));
    }
    // The collector does not move objects: the address is a stable identity.
    const uintptr_t address = reinterpret_cast<uintptr_t>(this);
    // Drops the four low bits and folds in those from bit 36 up, so 0x1230 gives 0x123. The second
    // shift needs a 64-bit address type.
    return static_cast<int32_t>((address >> 4) ^ (address >> 36));
}

String* Object::ToString()
{
    const Runtime::Class* klass = GetClass();
    if (klass != nullptr && klass->IsValueType())
    {
        if (Runtime::BoxFormatter formatter = Runtime::GetBoxFormatter())
        {
            // A null from the formatter is no error; control falls through to the class name.
            if (String* text = formatter(this))
                return text;
        }
    }
    return String::NewUtf8(klass != nullptr ? klass->GetFullName().c_str() : "");
}

void Object::Finalize()
{
}

bool Object::Equals(Object* a, Object* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    return a->Equals(b);
}

void Object::RegisterClass(Runtime::ClassBuilder<Object>& builder)
{
    builder.Method<static_cast<bool (Object::*)(Object*)>(&Object::Equals)>("Equals", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&Object::GetHashCode>("GetHashCode", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&Object::ToString>("ToString", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&Object::Finalize>("Finalize", Runtime::kMethodFamily | Runtime::kMethodVirtual);
}
} // namespace System

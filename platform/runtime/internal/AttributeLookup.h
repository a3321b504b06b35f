// Lookups over the attribute objects of a class, method, property or field, shared by the four
// metadata classes. The lists belong to the registry; reads are thread-safe once registration of
// the owner is done.
#pragma once

#include <cstdint>
#include <vector>

namespace System
{
class Object;
}

namespace Runtime
{
class Class;

// The attribute at index, or null when index is out of range.
System::Object* AttributeAt(const std::vector<System::Object*>& attributes, int32_t index);

// The first attribute whose class is attributeClass or a subclass of it (interfaces not
// considered); null when attributeClass is null or nothing matches.
System::Object* FindAttribute(const std::vector<System::Object*>& attributes, const Class* attributeClass);
} // namespace Runtime

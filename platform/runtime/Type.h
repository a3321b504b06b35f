// A type as fields, parameters and return values use it: the kind (the managed element-type
// code), the class it names and whether it is passed by reference. Types belong to their class
// in the metadata registry and live as long as the runtime; any thread may read them.
#pragma once

#include <cstdint>

namespace Runtime
{
class Class;

// Element-type codes of the managed metadata; the numeric values are part of the contract.
enum class TypeKind : uint8_t
{
    End = 0x00,
    Void = 0x01,
    Boolean = 0x02,
    Char = 0x03,
    Int8 = 0x04,
    UInt8 = 0x05,
    Int16 = 0x06,
    UInt16 = 0x07,
    Int32 = 0x08,
    UInt32 = 0x09,
    Int64 = 0x0A,
    UInt64 = 0x0B,
    Single = 0x0C,
    Double = 0x0D,
    String = 0x0E,
    Pointer = 0x0F,
    ByRef = 0x10,
    ValueType = 0x11,
    Class = 0x12,
    GenericParameter = 0x13,
    Array = 0x14,
    GenericInstance = 0x15,
    TypedByRef = 0x16,
    IntPtr = 0x18,
    UIntPtr = 0x19,
    FunctionPointer = 0x1B,
    Object = 0x1C,
    SZArray = 0x1D,
    MethodGenericParameter = 0x1E,
};

class Type
{
public:
    // The kind of the named class; a by-reference type keeps the kind of its class.
    TypeKind GetKind() const { return m_Kind; }
    Class* GetClass() const { return m_Class; }
    bool IsByRef() const { return m_ByRef; }
    // True when a value of this type is a managed reference (strings, classes, arrays, objects,
    // interfaces, reference generic instances); false for values and by-reference types.
    bool IsReference() const;

private:
    friend class Class;
    friend class MetadataRegistry;
    friend struct ClassAccess;

    Class* m_Class = nullptr;
    TypeKind m_Kind = TypeKind::End;
    bool m_ByRef = false;
};
} // namespace Runtime

// Attribute flag words of classes, fields and methods, with the values and meanings of the
// managed metadata they stand for (callers test them bit by bit, e.g. 0x2000 serializable).
#pragma once

#include <cstdint>

namespace Runtime
{
// Class attribute flags.
enum : uint32_t
{
    kClassVisibilityMask = 0x7,
    kClassNotPublic = 0x0,
    kClassPublic = 0x1,
    kClassNestedPublic = 0x2,
    kClassNestedPrivate = 0x3,
    kClassInterface = 0x20,
    kClassAbstract = 0x80,
    kClassSealed = 0x100,
    kClassSpecialName = 0x400,
    kClassSerializable = 0x2000,
    kClassBeforeFieldInit = 0x100000,
};

// Field attribute flags. The low bits hold the access level; public is 6.
enum : uint16_t
{
    kFieldAccessMask = 0x7,
    kFieldPrivate = 0x1,
    kFieldFamilyAndAssembly = 0x2,
    kFieldAssembly = 0x3,
    kFieldFamily = 0x4,
    kFieldFamilyOrAssembly = 0x5,
    kFieldPublic = 0x6,
    kFieldStatic = 0x10,
    kFieldInitOnly = 0x20,
    kFieldLiteral = 0x40,
    kFieldNotSerialized = 0x80,
    kFieldSpecialName = 0x200,
    kFieldHasDefault = 0x8000,
};

// Method attribute flags. The low bits hold the access level; public is 6.
enum : uint16_t
{
    kMethodAccessMask = 0x7,
    kMethodPrivate = 0x1,
    kMethodFamilyAndAssembly = 0x2,
    kMethodAssembly = 0x3,
    kMethodFamily = 0x4,
    kMethodFamilyOrAssembly = 0x5,
    kMethodPublic = 0x6,
    kMethodStatic = 0x10,
    kMethodFinal = 0x20,
    kMethodVirtual = 0x40,
    kMethodHideBySig = 0x80,
    kMethodNewSlot = 0x100,
    kMethodAbstract = 0x400,
    kMethodSpecialName = 0x800,
    kMethodRTSpecialName = 0x1000,
};
} // namespace Runtime

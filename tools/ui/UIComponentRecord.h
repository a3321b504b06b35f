// UI component records for fixtures and fuzzing: a UI component's stored fields as a file stores
// them, its layout (the type tree, in the format-15 flat form) followed by the field bytes of the
// script-field streamed write:
//
//   u32 layout size | layout bytes (zero-padded to a multiple of 4) | field bytes
//
// The field bytes start on a 4-byte boundary of the record, since the reader aligns to absolute
// positions.
// The writer can rename a stored field (a dot path such as "m_FontData.m_FontSize") to one of its
// former names, which is how older stored data looks. The reader refuses a record whose sizes
// run past its bytes, whose layout does not parse, or whose fields the safe read refuses, with
// the reason in `error`; a refused record leaves the component as it was, except for fields the
// safe read had already taken when it met the damage. The script-field operations and class
// table must be installed (as the scripting layer does at start). Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace System
{
class Object;
}
namespace Runtime
{
class Class;
}

struct UIStoredRename
{
    const char* path;
    const char* formerName;
};

// The record of the component's stored fields, with the listed fields renamed.
std::vector<uint8_t> WriteUIComponentRecord(System::Object* component, Runtime::Class* klass,
                                            const std::vector<UIStoredRename>& renames = {});

// Reads the record into the component through the safe read; false with `error` set when refused.
bool ReadUIComponentRecord(const uint8_t* bytes, size_t size, System::Object* component, Runtime::Class* klass,
                           std::string& error);

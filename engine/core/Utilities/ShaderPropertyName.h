// Shader property name IDs: the small integers that materials, property sheets and renderers use
// instead of property name text. An ID is a signed 32-bit value: -1 is "not initialised"; bits
// 30-31 set to 01, 10 or 11 tag an index into the built-in vector, matrix or texture name table;
// any other value 0 or more indexes the run-time name list, handed out in order of first use.
//
// One process-wide table, created by a runtime static of order 0, maps names to IDs for the life
// of the process; IDs are never stored in files (files store the names). `Init` may run before
// the table exists (static initialisers keep IDs in static slots this way): the request is queued
// and the slot is filled, in queue order, when the table is created. At most 256 requests may be
// queued; a program that queues more stops at once.
//
// Main thread only: the table has no lock.
#pragma once

#include <cstdint>

class BuiltinShaderNameTables;

class ShaderPropertyName
{
public:
    static constexpr int32_t kNotInitialized = -1;
    static constexpr uint32_t kBuiltinVectorTag = 0x40000000u;
    static constexpr uint32_t kBuiltinMatrixTag = 0x80000000u;
    static constexpr uint32_t kBuiltinTextureTag = 0xC0000000u;
    static constexpr uint32_t kTagMask = 0xC0000000u;
    static constexpr uint32_t kIndexMask = 0x3FFFFFFFu;
    // The name of IDs that name nothing.
    static constexpr const char* kNotInitializedName = "<noninit>";

    // Fills the slot with the name's ID, registering the name when it is new. Before the table
    // exists the slot and the name text are remembered until then, so both must stay valid (a
    // static slot and a literal). A null name gives -1.
    static void Init(int32_t& slot, const char* name);
    // The ID of a name, registering it when it is new; -1 before the table exists.
    static int32_t NameToID(const char* name);
    // "<noninit>" for -1, for untagged IDs not handed out and for built-in indices the built-in
    // tables do not know.
    static const char* GetName(int32_t id);
    // Sets id to -1, then to the ID of every name (in byte order of the names) whose
    // `PropertyNameHash` equals hash: the last match wins.
    static void FindIDByNameHash(int32_t& id, uint32_t hash);

    // The built-in tables the graphics layer provides; null (the default) means none. Install
    // before the runtime statics are created.
    static void SetBuiltinNameTables(BuiltinShaderNameTables* tables);
};

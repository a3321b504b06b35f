/*
 * Forwards the static `ShaderPropertyName` functions to one file-local registry and ties the life
 * of its table to the runtime statics. Static initialisation registers the create and destroy
 * callbacks at order 0; the create pass then builds the table and fills the slots that earlier
 * `Init` calls queued. Built-in tables must be set before that pass, because creation initialises
 * them and looks the queued names up in them.
 */
#include "engine/core/Utilities/ShaderPropertyName.h"

#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/core/Utilities/internal/ShaderPropertyNameRegistry.h"

namespace
{
// Constant-initialised, so static initialisers of any translation unit may queue names into it.
constinit ShaderPropertyNameRegistry gShaderPropertyNames;

void CreateShaderPropertyNames(void*)
{
    gShaderPropertyNames.Create();
}

void DestroyShaderPropertyNames(void*)
{
    gShaderPropertyNames.Destroy();
}

// The variable exists for its initialiser, which performs the registration while static
// initialisers run; nothing reads its value.
[[maybe_unused]] const bool gShaderPropertyNamesRegistered =
    RegisterRuntimeStaticChained(true, &CreateShaderPropertyNames, &DestroyShaderPropertyNames, 0, nullptr);
} // namespace

void ShaderPropertyName::Init(int32_t& slot, const char* name)
{
    gShaderPropertyNames.Init(slot, name);
}

int32_t ShaderPropertyName::NameToID(const char* name)
{
    return gShaderPropertyNames.NameToID(name);
}

const char* ShaderPropertyName::GetName(int32_t id)
{
    return gShaderPropertyNames.GetName(id);
}

void ShaderPropertyName::FindIDByNameHash(int32_t& id, uint32_t hash)
{
    gShaderPropertyNames.FindIDByNameHash(id, hash);
}

void ShaderPropertyName::SetBuiltinNameTables(BuiltinShaderNameTables* tables)
{
    gShaderPropertyNames.SetBuiltinNameTables(tables);
}

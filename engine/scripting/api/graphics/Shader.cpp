/*
 * Forwards the two static shader lookups to engine internal calls. Each name string spells out the
 * managed signature of its call, and results come back unchanged.
 */
#include "engine/scripting/api/graphics/Shader.h"

#include "engine/scripting/api/core/InternalCall.h"

namespace NuvraEngine
{
namespace
{
InternalCall<Shader*(System::String*)> s_ShaderFind{"NuvraEngine.Shader::Find(System.String)"};
InternalCall<int32_t(System::String*)> s_ShaderPropertyToID{"NuvraEngine.Shader::PropertyToID(System.String)"};
} // namespace

Shader* Shader::Find(System::String* name)
{
    return s_ShaderFind(name);
}

int32_t Shader::PropertyToID(System::String* name)
{
    return s_ShaderPropertyToID(name);
}
} // namespace NuvraEngine

/*
 * Keeps shaders in a dictionary by id, created at the first Register, and fills the character
 * shader ids on demand. LoadRoutine only creates the routine; the search runs at its first
 * MoveNext, which calls FindCharacterShaders and ends. That search stores its finds through
 * Register and uses GetShader to leave usable entries alone, so a shader registered earlier under
 * the same id wins over the one found by name.
 */
#include "game/features/scene/ShaderMgr.h"

#include "engine/scripting/api/graphics/Shader.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"

namespace
{
// One step: the character shaders found, then done.
class ShaderLoadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ShaderLoadRoutine() {}
    explicit ShaderLoadRoutine(ShaderMgr* owner) : manager(owner) {}

    bool MoveNext() override
    {
        if (manager != nullptr)
            manager->FindCharacterShaders();
        // Dropping the manager makes a further MoveNext do nothing but report the end again.
        manager = nullptr;
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<ShaderLoadRoutine>& builder)
    {
        builder.Field("manager", &ShaderLoadRoutine::manager);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&ShaderLoadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&ShaderLoadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ShaderMgr* manager = nullptr;
};
} // namespace

void ShaderMgr::Register(int32_t id, NuvraEngine::Shader* shader)
{
    if (shaders == nullptr)
        shaders = Runtime::New<System::Collections::Generic::Dictionary<int32_t, NuvraEngine::Shader*>>();
    if (shader == nullptr)
        shaders->Remove(id);
    else
        shaders->Set(id, shader);
}

NuvraEngine::Shader* ShaderMgr::GetShader(int32_t id)
{
    NuvraEngine::Shader* shader = nullptr;
    // A kept shader must also pass the engine's own object test; one that fails it is answered as
    // null but stays in the dictionary until Register replaces or removes it.
    if (shaders == nullptr || !shaders->TryGetValue(id, shader) || !NuvraEngine::Object::op_Implicit(shader))
        return nullptr;
    return shader;
}

System::Collections::IEnumerator* ShaderMgr::LoadRoutine()
{
    return Runtime::New<ShaderLoadRoutine>(this);
}

void ShaderMgr::FindCharacterShaders()
{
    const std::pair<int32_t, const char*> wanted[] = {{kCharacterShader, kCharacterShaderName},
                                                      {kCharacterShaderAlt, kCharacterShaderAltName}};
    for (const auto& [id, name] : wanted)
    {
        // Because GetShader also answers null for an entry that fails the object test, such an id
        // is searched for again here and its entry replaced.
        if (GetShader(id) != nullptr)
            continue;
        NuvraEngine::Shader* found = NuvraEngine::Shader::Find(System::String::NewUtf8(name));
        // A name that finds nothing leaves its id as it was, so a later routine can try again.
        if (NuvraEngine::Object::op_Implicit(found))
            Register(id, found);
    }
}

void ShaderMgr::RegisterClass(Runtime::ClassBuilder<ShaderMgr>& builder)
{
    builder.Field("shaders", &ShaderMgr::shaders);
}

void RegisterShaderMgrClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ShaderMgr, System::Object>(game, "", "ShaderMgr");
    Runtime::RegisterClass<ShaderLoadRoutine, System::Object>(game, "", "ShaderLoadRoutine");
}

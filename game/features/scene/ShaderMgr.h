// ShaderMgr: the shaders the game shares by id (a plain singleton). Register keeps a shader under
// an id (a later one replaces it; null forgets it); GetShader answers it, null when none is kept.
// LoadRoutine answers, unstarted, the routine that makes the shared character shaders available:
// each character shader id (kCharacterShader, kCharacterShaderAlt) without a kept shader gets the
// loaded shader of its name (kCharacterShaderName, kCharacterShaderAltName) when there is one.
// Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace NuvraEngine
{
class Shader;
}
namespace System
{
namespace Collections
{
class IEnumerator;
namespace Generic
{
template <class K, class V>
class Dictionary;
}
} // namespace Collections
} // namespace System

class ShaderMgr final : public Singleton<ShaderMgr>
{
public:
    static constexpr int32_t kCharacterShader = 101;
    static constexpr int32_t kCharacterShaderAlt = 102;
    static constexpr const char* kCharacterShaderName = "Avatar/Character";
    static constexpr const char* kCharacterShaderAltName = "Avatar/CharacterAlt";

    ShaderMgr() {}

    void Register(int32_t id, NuvraEngine::Shader* shader);
    NuvraEngine::Shader* GetShader(int32_t id);
    System::Collections::IEnumerator* LoadRoutine();
    // The routine's step: the character shaders found by name.
    void FindCharacterShaders();

    static void RegisterClass(Runtime::ClassBuilder<ShaderMgr>& builder);

private:
    System::Collections::Generic::Dictionary<int32_t, NuvraEngine::Shader*>* shaders = nullptr;
};

// Registers the shader service's classes; later calls do nothing.
void RegisterShaderMgrClasses();

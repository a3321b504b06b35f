// NuvraEngine.Material: the script face of materials: new materials from a shader or copied from
// another material, the shader and render queue, keywords, and property values by property-name
// id (`Shader.PropertyToID`) or by name. Colours are given as authored (gamma); textures as
// NuvraEngine.Texture wrappers, null for none. Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineGraphicsClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
}

namespace NuvraEngine
{
class Shader;
class Texture;

class Material : public Object
{
public:
    Material() = default;
    explicit Material(Shader* shader);
    explicit Material(Material* source);

    static void Internal_CreateWithShader(Material* self, Shader* shader);
    static void Internal_CreateWithMaterial(Material* self, Material* source);

    Shader* get_shader();
    void set_shader(Shader* shader);
    void set_renderQueue(int32_t queue);
    void EnableKeyword(System::String* keyword);
    void DisableKeyword(System::String* keyword);
    System::ArrayOf<System::String*>* get_shaderKeywords();

    void SetColor(int32_t nameID, Color color);
    void SetColor(System::String* name, Color color);
    Color GetColor(int32_t nameID);
    void SetFloat(int32_t nameID, float value);
    void SetFloat(System::String* name, float value);
    float GetFloat(int32_t nameID);
    void SetTexture(int32_t nameID, Texture* texture);
    Texture* GetTexture(int32_t nameID);
    void SetTextureScale(System::String* name, Vector2 scale);
    bool HasProperty(int32_t nameID);
};
} // namespace NuvraEngine

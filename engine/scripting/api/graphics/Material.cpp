/*
 * Forwards material creation, shader and keyword changes, and property access to engine internal
 * calls, with the script object as the first argument. No material state is kept here, so each
 * getter asks the engine again. Colour and float setters that take a property name turn it into an
 * id through Shader and then join the id overload, so both forms reach the same internal call.
 * Texture scale is the exception, as its internal call takes the name itself.
 */
#include "engine/scripting/api/graphics/Material.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"

namespace NuvraEngine
{
namespace
{
InternalCall<void(Material*, Shader*)> s_CreateWithShader{
    "NuvraEngine.Material::Internal_CreateWithShader(NuvraEngine.Material,NuvraEngine.Shader)"};
InternalCall<void(Material*, Material*)> s_CreateWithMaterial{
    "NuvraEngine.Material::Internal_CreateWithMaterial(NuvraEngine.Material,NuvraEngine.Material)"};
InternalCall<Shader*(Material*)> s_GetShader{"NuvraEngine.Material::get_shader()"};
InternalCall<void(Material*, Shader*)> s_SetShader{"NuvraEngine.Material::set_shader(NuvraEngine.Shader)"};
InternalCall<void(Material*, int32_t)> s_SetRenderQueue{"NuvraEngine.Material::set_renderQueue(System.Int32)"};
InternalCall<void(Material*, System::String*)> s_EnableKeyword{"NuvraEngine.Material::EnableKeyword(System.String)"};
InternalCall<void(Material*, System::String*)> s_DisableKeyword{
    "NuvraEngine.Material::DisableKeyword(System.String)"};
InternalCall<System::ArrayOf<System::String*>*(Material*)> s_GetShaderKeywords{
    "NuvraEngine.Material::get_shaderKeywords()"};
InternalCall<void(Material*, int32_t, Color*)> s_SetColor{
    "NuvraEngine.Material::INTERNAL_CALL_SetColor(NuvraEngine.Material,System.Int32,NuvraEngine.Color&)"};
InternalCall<Color(Material*, int32_t)> s_GetColor{"NuvraEngine.Material::GetColor(System.Int32)"};
InternalCall<void(Material*, int32_t, float)> s_SetFloat{"NuvraEngine.Material::SetFloat(System.Int32,System.Single)"};
InternalCall<float(Material*, int32_t)> s_GetFloat{"NuvraEngine.Material::GetFloat(System.Int32)"};
InternalCall<void(Material*, int32_t, Texture*)> s_SetTexture{
    "NuvraEngine.Material::SetTexture(System.Int32,NuvraEngine.Texture)"};
InternalCall<Texture*(Material*, int32_t)> s_GetTexture{"NuvraEngine.Material::GetTexture(System.Int32)"};
InternalCall<void(Material*, System::String*, Vector2*)> s_SetTextureScale{
    "NuvraEngine.Material::INTERNAL_CALL_SetTextureScale(NuvraEngine.Material,System.String,NuvraEngine.Vector2&)"};
InternalCall<int32_t(Material*, int32_t)> s_HasProperty{"NuvraEngine.Material::HasProperty(System.Int32)"};
} // namespace

Material::Material(Shader* shader)
{
    // The script object exists before its engine material does: this call receives the object
    // under construction and attaches a material to it. The default constructor makes no such
    // call.
    Internal_CreateWithShader(this, shader);
}

Material::Material(Material* source)
{
    // The pointer type alone picks between copying a material and starting from a shader, so a
    // literal nullptr is ambiguous and needs a cast to one of the two types.
    Internal_CreateWithMaterial(this, source);
}

void Material::Internal_CreateWithShader(Material* self, Shader* shader)
{
    s_CreateWithShader(self, shader);
}

void Material::Internal_CreateWithMaterial(Material* self, Material* source)
{
    s_CreateWithMaterial(self, source);
}

Shader* Material::get_shader()
{
    return s_GetShader(this);
}

void Material::set_shader(Shader* shader)
{
    s_SetShader(this, shader);
}

void Material::set_renderQueue(int32_t queue)
{
    s_SetRenderQueue(this, queue);
}

void Material::EnableKeyword(System::String* keyword)
{
    s_EnableKeyword(this, keyword);
}

void Material::DisableKeyword(System::String* keyword)
{
    s_DisableKeyword(this, keyword);
}

System::ArrayOf<System::String*>* Material::get_shaderKeywords()
{
    return s_GetShaderKeywords(this);
}

void Material::SetColor(int32_t nameID, Color color)
{
    // The signature takes the colour by reference, so the address of the by-value parameter is
    // passed. It is valid only until this method returns.
    s_SetColor(this, nameID, &color);
}

void Material::SetColor(System::String* name, Color color)
{
    // The name is looked up on every call. Code that sets the same property often can keep the id
    // from Shader::PropertyToID and use the other overload.
    SetColor(Shader::PropertyToID(name), color);
}

Color Material::GetColor(int32_t nameID)
{
    return s_GetColor(this, nameID);
}

void Material::SetFloat(int32_t nameID, float value)
{
    s_SetFloat(this, nameID, value);
}

void Material::SetFloat(System::String* name, float value)
{
    SetFloat(Shader::PropertyToID(name), value);
}

float Material::GetFloat(int32_t nameID)
{
    return s_GetFloat(this, nameID);
}

void Material::SetTexture(int32_t nameID, Texture* texture)
{
    s_SetTexture(this, nameID, texture);
}

Texture* Material::GetTexture(int32_t nameID)
{
    return s_GetTexture(this, nameID);
}

void Material::SetTextureScale(System::String* name, Vector2 scale)
{
    // The name goes through as a string, without the id lookup that the named SetColor and
    // SetFloat make, so a property id cannot be used here.
    s_SetTextureScale(this, name, &scale);
}

bool Material::HasProperty(int32_t nameID)
{
    // The internal call answers with a 32-bit integer; comparing with 0 turns any non-zero answer
    // into true.
    return s_HasProperty(this, nameID) != 0;
}
} // namespace NuvraEngine

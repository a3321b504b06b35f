// The internal calls of NuvraEngine.Material and NuvraEngine.Shader over the engine's materials,
// shader assets and shader name map: material creation bound to the calling wrapper, shader and
// queue, keywords, property values by name id, and shader lookup by name.
#include "engine/core/Math/Color.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/Texture.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>
#include <vector>

namespace Scripting::Bindings
{
namespace
{
// Resolves the wrapper to a reference, so the callers below use the result without a null check. A
// wrapper with no native material behind it raises a script exception here, before the calling
// function has changed anything.
Nuvra::Material& MaterialOf(NuvraEngine::Material* self)
{
    return NativeOrRaise<Nuvra::Material>(self);
}

// A null or destroyed wrapper passes no shader.
::Shader* ShaderOrNull(NuvraEngine::Shader* wrapper)
{
    return NativeOrNull<::Shader>(wrapper);
}

// Turns a script string into the integer id under which the property calls address a value.
// MaterialSetTextureScale and ShaderPropertyToID share it, so both get the same id for the same
// name.
int32_t PropertyID(ScriptingStringPtr name)
{
    // A null name gives -1 and is never handed to the name table.
    if (name == nullptr)
        return -1;
    // The temporary UTF-8 string lives until the end of the full expression, so the c_str()
    // pointer stays valid during NameToID.
    return ShaderPropertyName::NameToID(Utf8Of(name).c_str());
}

// Creates the native material and ties it to the wrapper that the script is constructing, so the
// script's own object becomes the wrapper and no second one is made.
void MaterialCreateWithShader(NuvraEngine::Material* self, NuvraEngine::Shader* shader)
{
    // The wrapper is checked first: raising after CreateMaterial would leave a native material
    // that no wrapper refers to.
    if (self == nullptr)
        RaiseNullExceptionObject(nullptr);
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(ShaderOrNull(shader), 0);
    ConnectScriptingWrapperToObject(self, material);
}

// Like MaterialCreateWithShader, but the new material starts as a copy of the source.
void MaterialCreateWithMaterial(NuvraEngine::Material* self, NuvraEngine::Material* source)
{
    if (self == nullptr)
        RaiseNullExceptionObject(nullptr);
    // MaterialOf(source) is evaluated before the copy is made, so a null or destroyed source
    // raises with no material created.
    Nuvra::Material* material = Nuvra::Material::CreateMaterialCopy(MaterialOf(source), 0);
    ConnectScriptingWrapperToObject(self, material);
}

// Hands back the shader as a managed wrapper, not as a native pointer.
NuvraEngine::Shader* MaterialGetShader(NuvraEngine::Material* self)
{
    return WrapperAs<NuvraEngine::Shader>(MaterialOf(self).GetShader());
}

// A null or destroyed shader wrapper does not raise here; it reaches SetShader as a null pointer.
// Only the material itself is required.
void MaterialSetShader(NuvraEngine::Material* self, NuvraEngine::Shader* shader)
{
    MaterialOf(self).SetShader(ShaderOrNull(shader));
}

// The number is passed on unchanged, without a range check at this level.
void MaterialSetRenderQueue(NuvraEngine::Material* self, int32_t queue)
{
    MaterialOf(self).SetCustomRenderQueue(queue);
}

void MaterialEnableKeyword(NuvraEngine::Material* self, ScriptingStringPtr keyword)
{
    // The material is resolved before the keyword is converted, so a bad wrapper raises before any
    // string work.
    Nuvra::Material& material = MaterialOf(self);
    material.EnableKeyword(Utf8Of(keyword).c_str());
}

void MaterialDisableKeyword(NuvraEngine::Material* self, ScriptingStringPtr keyword)
{
    Nuvra::Material& material = MaterialOf(self);
    material.DisableKeyword(Utf8Of(keyword).c_str());
}

// Returns a newly allocated managed array on each call, so a script that changes the array does
// not change the material's keywords.
System::ArrayOf<System::String*>* MaterialGetShaderKeywords(NuvraEngine::Material* self)
{
    std::vector<std::string> names;
    MaterialOf(self).GetShaderKeywords(names);
    // The array length is fixed on creation and managed arrays are indexed with int32_t, hence the
    // casts. A material without keywords gives an array of length 0, not null.
    auto* array = System::ArrayOf<System::String*>::New(static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        array->At(static_cast<int32_t>(i)) = CreateScriptingString(names[i].c_str());
    return array;
}

// The colour comes by pointer and is copied component by component into the engine's type, so
// nothing keeps the script's pointer. It must not be null.
void MaterialSetColor(NuvraEngine::Material* self, int32_t nameID, const NuvraEngine::Color* color)
{
    Nuvra::Material& material = MaterialOf(self);
    material.SetColor(nameID, ColorRGBAf(color->r, color->g, color->b, color->a));
}

// Returns the colour by value, unlike the setter, which takes a pointer; the managed declaration
// has to match that.
NuvraEngine::Color MaterialGetColor(NuvraEngine::Material* self, int32_t nameID)
{
    const ColorRGBAf color = MaterialOf(self).GetColor(nameID);
    return NuvraEngine::Color{color.r, color.g, color.b, color.a};
}

void MaterialSetFloat(NuvraEngine::Material* self, int32_t nameID, float value)
{
    MaterialOf(self).SetFloat(nameID, value);
}

float MaterialGetFloat(NuvraEngine::Material* self, int32_t nameID)
{
    return MaterialOf(self).GetFloat(nameID);
}

// A null or destroyed texture is passed on as a null pointer and does not raise, whereas a bad
// material wrapper does.
void MaterialSetTexture(NuvraEngine::Material* self, int32_t nameID, NuvraEngine::Texture* texture)
{
    Nuvra::Material& material = MaterialOf(self);
    material.SetTexture(nameID, NativeOrNull<Nuvra::Texture>(texture));
}

NuvraEngine::Texture* MaterialGetTexture(NuvraEngine::Material* self, int32_t nameID)
{
    return WrapperAs<NuvraEngine::Texture>(MaterialOf(self).GetTexture(nameID));
}

// Takes the property name where the calls above take an id, so the name is looked up again on
// every call. A null name goes on as id -1.
void MaterialSetTextureScale(NuvraEngine::Material* self, ScriptingStringPtr name, const NuvraEngine::Vector2* scale)
{
    Nuvra::Material& material = MaterialOf(self);
    material.SetTextureScale(PropertyID(name), scale->x, scale->y);
}

// AsBoolean turns the C++ bool into the int32_t that crosses to managed code.
int32_t MaterialHasProperty(NuvraEngine::Material* self, int32_t nameID)
{
    return AsBoolean(MaterialOf(self).HasProperty(nameID));
}

// Looks the shader up by its name in the script mapper. A script gets null, not an exception, when
// there is no mapper.
NuvraEngine::Shader* ShaderFind(ScriptingStringPtr name)
{
    const std::string text = Utf8Of(name);
    ScriptMapper* mapper = GetScriptMapper();
    return mapper != nullptr ? WrapperAs<NuvraEngine::Shader>(mapper->FindShader(text)) : nullptr;
}

int32_t ShaderPropertyToID(ScriptingStringPtr name)
{
    return PropertyID(name);
}
} // namespace

// Pairs each managed method name with the function that implements it.
void RegisterMaterialInternalCalls()
{
    // The cast to const void* drops the signature, so the compiler cannot check a function against
    // its managed declaration. Parameter order, pointer or value passing and return type must be
    // kept in step by hand.
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Material::Internal_CreateWithShader", reinterpret_cast<const void*>(&MaterialCreateWithShader)},
        {"NuvraEngine.Material::Internal_CreateWithMaterial",
         reinterpret_cast<const void*>(&MaterialCreateWithMaterial)},
        {"NuvraEngine.Material::get_shader", reinterpret_cast<const void*>(&MaterialGetShader)},
        {"NuvraEngine.Material::set_shader", reinterpret_cast<const void*>(&MaterialSetShader)},
        {"NuvraEngine.Material::set_renderQueue", reinterpret_cast<const void*>(&MaterialSetRenderQueue)},
        {"NuvraEngine.Material::EnableKeyword", reinterpret_cast<const void*>(&MaterialEnableKeyword)},
        {"NuvraEngine.Material::DisableKeyword", reinterpret_cast<const void*>(&MaterialDisableKeyword)},
        {"NuvraEngine.Material::get_shaderKeywords", reinterpret_cast<const void*>(&MaterialGetShaderKeywords)},
        {"NuvraEngine.Material::INTERNAL_CALL_SetColor", reinterpret_cast<const void*>(&MaterialSetColor)},
        {"NuvraEngine.Material::GetColor", reinterpret_cast<const void*>(&MaterialGetColor)},
        {"NuvraEngine.Material::SetFloat", reinterpret_cast<const void*>(&MaterialSetFloat)},
        {"NuvraEngine.Material::GetFloat", reinterpret_cast<const void*>(&MaterialGetFloat)},
        {"NuvraEngine.Material::SetTexture", reinterpret_cast<const void*>(&MaterialSetTexture)},
        {"NuvraEngine.Material::GetTexture", reinterpret_cast<const void*>(&MaterialGetTexture)},
        {"NuvraEngine.Material::INTERNAL_CALL_SetTextureScale", reinterpret_cast<const void*>(&MaterialSetTextureScale)},
        {"NuvraEngine.Material::HasProperty", reinterpret_cast<const void*>(&MaterialHasProperty)},
        {"NuvraEngine.Shader::Find", reinterpret_cast<const void*>(&ShaderFind)},
        {"NuvraEngine.Shader::PropertyToID", reinterpret_cast<const void*>(&ShaderPropertyToID)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings

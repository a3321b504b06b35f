/*
 * Wraps the script texture classes around engine internal calls and registers the graphics script
 * types. Both Texture2D constructors here go through Internal_Create, which passes the new object
 * to the engine; the other instance methods pass the same object as the first argument. Booleans
 * are sent as 0 or 1, and colours and rectangles going in are sent by address.
 * RegisterNuvraEngineGraphicsClasses adds types from textures to culling groups to
 * "NuvraEngine.dll" and returns early when it has already run.
 */
#include "engine/scripting/api/graphics/Texture2D.h"

#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/CullingGroup.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/Light.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace NuvraEngine
{
namespace
{
// Format number sent when a script gives only a width and height.
constexpr int32_t kDefaultScriptTextureFormat = 5;

InternalCall<void(Texture2D*, int32_t, int32_t, int32_t, int32_t, int32_t, void*)> s_Texture2DCreate{
    "NuvraEngine.Texture2D::Internal_Create(NuvraEngine.Texture2D,System.Int32,System.Int32,"
    "NuvraEngine.TextureFormat,System.Boolean,System.Boolean,System.IntPtr)"};
InternalCall<int32_t(Texture*)> s_TextureWidth{"NuvraEngine.Texture::Internal_GetWidth(NuvraEngine.Texture)"};
InternalCall<int32_t(Texture*)> s_TextureHeight{"NuvraEngine.Texture::Internal_GetHeight(NuvraEngine.Texture)"};
InternalCall<void(Texture*, int32_t)> s_TextureFilterMode{"NuvraEngine.Texture::set_filterMode(NuvraEngine.FilterMode)"};
InternalCall<void(Texture*, int32_t)> s_TextureWrapMode{
    "NuvraEngine.Texture::set_wrapMode(NuvraEngine.TextureWrapMode)"};
InternalCall<Texture2D*()> s_Texture2DWhite{"NuvraEngine.Texture2D::get_whiteTexture()"};
InternalCall<void(Texture2D*, int32_t, int32_t, Color*)> s_Texture2DSetPixel{
    "NuvraEngine.Texture2D::INTERNAL_CALL_SetPixel(NuvraEngine.Texture2D,System.Int32,System.Int32,NuvraEngine.Color&)"};
// An instance method's name string lists only u and v, yet the object still comes first in the C++
// signature. The INTERNAL_CALL_ names differ in that they spell the object out as a parameter.
InternalCall<Color(Texture2D*, float, float)> s_Texture2DBilinear{
    "NuvraEngine.Texture2D::GetPixelBilinear(System.Single,System.Single)"};
InternalCall<Texture2D::Color32Array*(Texture2D*, int32_t)> s_Texture2DPixels32{
    "NuvraEngine.Texture2D::GetPixels32(System.Int32)"};
InternalCall<void(Texture2D*, int32_t, int32_t)> s_Texture2DApply{
    "NuvraEngine.Texture2D::Apply(System.Boolean,System.Boolean)"};
InternalCall<void(Texture2D*, int32_t)> s_Texture2DCompress{
    "NuvraEngine.Texture2D::INTERNAL_CALL_Compress(NuvraEngine.Texture2D,System.Boolean)"};
InternalCall<void(Texture2D*, Rect*, int32_t, int32_t, int32_t)> s_Texture2DReadPixels{
    "NuvraEngine.Texture2D::INTERNAL_CALL_ReadPixels(NuvraEngine.Texture2D,NuvraEngine.Rect&,System.Int32,"
    "System.Int32,System.Boolean)"};
InternalCall<Texture2D::ByteArray*(Texture2D*)> s_Texture2DEncodeToPNG{"NuvraEngine.Texture2D::EncodeToPNG()"};
} // namespace

int32_t Texture::get_width()
{
    return s_TextureWidth(this);
}

int32_t Texture::get_height()
{
    return s_TextureHeight(this);
}

void Texture::set_filterMode(int32_t mode)
{
    s_TextureFilterMode(this, mode);
}

void Texture::set_wrapMode(int32_t mode)
{
    s_TextureWrapMode(this, mode);
}

Texture2D::Texture2D(int32_t width, int32_t height)
{
    // Mipmaps are on and linear is off here; a script that wants no mipmaps or another format uses
    // the four-argument constructor. The null pointer means that no existing native texture is
    // supplied.
    Internal_Create(this, width, height, kDefaultScriptTextureFormat, true, false, nullptr);
}

Texture2D::Texture2D(int32_t width, int32_t height, int32_t format, bool mipmap)
{
    Internal_Create(this, width, height, format, mipmap, false, nullptr);
}

// Static, with the object passed as self, to mirror the engine's entry, which takes the texture as
// an explicit first parameter.
void Texture2D::Internal_Create(Texture2D* self, int32_t width, int32_t height, int32_t format, bool mipMaps,
                                bool linear, void* nativeTexture)
{
    s_Texture2DCreate(self, width, height, format, mipMaps ? 1 : 0, linear ? 1 : 0, nativeTexture);
}

Texture2D* Texture2D::get_whiteTexture()
{
    return s_Texture2DWhite();
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color color)
{
    // The colour is this method's own copy, so its address stays valid during the call and the
    // caller's value cannot be altered through it.
    s_Texture2DSetPixel(this, x, y, &color);
}

Color Texture2D::GetPixelBilinear(float u, float v)
{
    return s_Texture2DBilinear(this, u, v);
}

Texture2D::Color32Array* Texture2D::GetPixels32(int32_t mipLevel)
{
    return s_Texture2DPixels32(this, mipLevel);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    s_Texture2DApply(this, updateMipmaps ? 1 : 0, makeNoLongerReadable ? 1 : 0);
}

void Texture2D::Compress(bool highQuality)
{
    s_Texture2DCompress(this, highQuality ? 1 : 0);
}

void Texture2D::ReadPixels(Rect source, int32_t destX, int32_t destY, bool recalculateMipMaps)
{
    // The by-value rectangle serves the same purpose as the colour in SetPixel: a local whose
    // address can be handed over for the call.
    s_Texture2DReadPixels(this, &source, destX, destY, recalculateMipMaps ? 1 : 0);
}

Texture2D::ByteArray* Texture2D::EncodeToPNG()
{
    return s_Texture2DEncodeToPNG(this);
}

void Texture2D::RegisterClass(Runtime::ClassBuilder<Texture2D>& builder)
{
    // Describes the width-and-height constructor to the runtime, with the argument types taken
    // from the template list.
    builder.Constructor<int32_t, int32_t>();
}
} // namespace NuvraEngine

void RegisterNuvraEngineGraphicsClasses()
{
    using namespace NuvraEngine;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // Texture2D is the marker for the whole batch: once it is found, the rest is taken as
    // registered and nothing is added twice. It has to remain among the classes registered below,
    // or the check would stop working.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Texture2D") != nullptr)
        return;
    // Parents come before children: Texture ahead of Texture2D and RenderTexture, and further down
    // Renderer ahead of the skinned mesh, mesh and sprite renderers. Keep a new class below its
    // parent.
    Runtime::RegisterClass<Texture, Object>(engine, "NuvraEngine", "Texture");
    Runtime::RegisterClass<Texture2D, Texture>(engine, "NuvraEngine", "Texture2D");
    Runtime::RegisterClass<RenderTexture, Texture>(engine, "NuvraEngine", "RenderTexture");
    // The qualified name picks the script class even where a global Shader is visible too; with
    // the using directive above, the plain name would then be ambiguous.
    Runtime::RegisterClass<NuvraEngine::Shader, Object>(engine, "NuvraEngine", "Shader");
    Runtime::RegisterClass<Material, Object>(engine, "NuvraEngine", "Material");
    Runtime::RegisterClass<Font, Object>(engine, "NuvraEngine", "Font");
    Runtime::RegisterClass<TextGenerator, System::Object>(engine, "NuvraEngine", "TextGenerator");
    // Registered as value types, with no parent argument. They are the records that the font and
    // text generator calls fill or return.
    Runtime::RegisterValueType<CharacterInfo>(engine, "NuvraEngine", "CharacterInfo");
    Runtime::RegisterValueType<UICharInfo>(engine, "NuvraEngine", "UICharInfo");
    Runtime::RegisterValueType<UILineInfo>(engine, "NuvraEngine", "UILineInfo");
    // The canvas types have their own function. Calling it here puts them behind the same early
    // return, so they are not registered again through this path.
    RegisterNuvraEngineCanvasClasses();
    // Each script name is paired with the C++ enumerator itself, so the numbers cannot drift
    // apart, but a new enumerator needs its own entry. This enum sits in the nested
    // NuvraEngine.Rendering namespace, unlike the light enums below.
    Runtime::RegisterEnum<Rendering::ShadowCastingMode>(engine, "NuvraEngine.Rendering", "ShadowCastingMode",
                                                        {{"Off", Rendering::ShadowCastingMode::Off},
                                                         {"On", Rendering::ShadowCastingMode::On},
                                                         {"TwoSided", Rendering::ShadowCastingMode::TwoSided},
                                                         {"ShadowsOnly", Rendering::ShadowCastingMode::ShadowsOnly}});
    Runtime::RegisterClass<Renderer, Component>(engine, "NuvraEngine", "Renderer");
    Runtime::RegisterClass<SkinnedMeshRenderer, Renderer>(engine, "NuvraEngine", "SkinnedMeshRenderer");
    Runtime::RegisterClass<MeshRenderer, Renderer>(engine, "NuvraEngine", "MeshRenderer");
    Runtime::RegisterClass<MeshFilter, Component>(engine, "NuvraEngine", "MeshFilter");
    Runtime::RegisterClass<SpriteRenderer, Renderer>(engine, "NuvraEngine", "SpriteRenderer");
    Runtime::RegisterEnum<LightType>(engine, "NuvraEngine", "LightType",
                                     {{"Spot", LightType::Spot},
                                      {"Directional", LightType::Directional},
                                      {"Point", LightType::Point},
                                      {"Area", LightType::Area}});
    Runtime::RegisterEnum<LightShadows>(engine, "NuvraEngine", "LightShadows",
                                        {{"None", LightShadows::None},
                                         {"Hard", LightShadows::Hard},
                                         {"Soft", LightShadows::Soft}});
    Runtime::RegisterClass<Light, Behaviour>(engine, "NuvraEngine", "Light");
    Runtime::RegisterValueType<CullingGroupEvent>(engine, "NuvraEngine", "CullingGroupEvent");
    // The slash in the name places StateChanged inside CullingGroup, and the nested-public flag
    // agrees with it. Its parent is System::MulticastDelegate, which makes it a delegate type
    // rather than an ordinary class.
    Runtime::RegisterClass<CullingGroup::StateChanged, System::MulticastDelegate>(
        engine, "NuvraEngine", "CullingGroup/StateChanged", Runtime::kClassNestedPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<CullingGroup, System::Object>(engine, "NuvraEngine", "CullingGroup");
}

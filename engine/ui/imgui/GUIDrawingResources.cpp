/*
 * Creates and caches the objects that GUI drawing shares. The getters look a cached instance ID up
 * first and build or load the object again when the lookup yields nothing, so callers should ask
 * each time instead of keeping a pointer. Making a material pulls in the clip texture, whose
 * creation also publishes it to the shaders through the global property sheet. Scripts reach the
 * clip and blit materials and the skin, and set the default font, through the internal calls
 * registered at the end.
 */
#include "engine/ui/imgui/GUIDrawingResources.h"

#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"
#include "engine/ui/text/Font.h"

using TextRenderingPrivate::Font;

namespace
{
constexpr uint32_t kGUIResourceHideFlags = 61;

int32_t gGUIClipTextureID = 0;
int32_t gGUIDefaultFontID = 0;
int32_t gGUIDefaultSkinID = 0;
// ID of the default skin whose last load failed, 0 when there is none.
int32_t gGUIDefaultSkinFailedID = 0;
int32_t gGUIMaterialIDs[3] = {0, 0, 0};
const char* const kGUIShaderNames[3] = {"Internal-GUITextureClip.shader", "Internal-GUITextureBlit.shader",
                                        "Internal-GUITextureClipText.shader"};

// The cast turns an object of another type into null, so a wrong ID takes the caller's fallback
// path just as an unset one does.
template <class T>
T* GUIResourceFromID(int32_t id)
{
    // Loaded when it is still in its file (a skin's font from a bundle).
    return id != 0 ? dynamic_cast<T*>(PPtrBase::Dereference(id)) : nullptr;
}

void FillGUIClipTexel(void*, uint8_t* pixel, int x, int y, int width, int height)
{
    // At 16 by 16, rows and columns 0 and 15 get alpha 0 and the 14 by 14 interior gets 255: texel
    // (0, 7) is transparent, (7, 7) opaque.
    const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
    *pixel = border ? 0 : 255;
}

Nuvra::Material* GetGUIMaterial(int index)
{
    if (Nuvra::Material* material = GUIResourceFromID<Nuvra::Material>(gGUIMaterialIDs[index]))
        return material;
    // Called for its side effect: the clip texture is a global shader property before a material
    // of these shaders can draw.
    GetGUIClipTexture();
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    auto* shader = dynamic_cast<Shader*>(resources.GetResource(Shader::kClassID, kGUIShaderNames[index]));
    // Nothing is cached on this path, so a later call looks for the shader again.
    if (shader == nullptr)
        return nullptr;
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, kGUIResourceHideFlags);
    gGUIMaterialIDs[index] = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

ScriptingObjectPtr GUIGetBlendMaterial()
{
    return Scripting::WrapperForObject(GetGUITextureClipMaterial());
}

ScriptingObjectPtr GUIGetBlitMaterial()
{
    return Scripting::WrapperForObject(GetGUITextureBlitMaterial());
}

// The skin mode makes no difference on this platform.
ScriptingObjectPtr GUIUtilityGetDefaultSkin(int32_t)
{
    Nuvra::MonoBehaviour* skin = GetGUIDefaultSkin();
    return skin != nullptr ? skin->GetInstance() : nullptr;
}

void GUIStyleSetDefaultFont(ScriptingObjectPtr font)
{
    // A null font stores 0, which makes GetGUIFont pass over the default and go on to the built-in
    // font.
    SetGUIDefaultFont(font != nullptr ? GetInstanceIDFromScriptingWrapper(font) : 0);
}
} // namespace

Nuvra::Texture2D* GetGUIClipTexture()
{
    if (auto* texture = GUIResourceFromID<Nuvra::Texture2D>(gGUIClipTextureID))
        return texture;
    Nuvra::Texture2D* texture =
        Nuvra::CreateBuiltinTexture2D("NuvraGUIClip", 16, 16, kTexFormatAlpha8, &FillGUIClipTexel, nullptr, 0, false);
    if (texture == nullptr)
        return nullptr;
    texture->SetFilterMode(0);
    texture->SetWrapMode(1);
    gGUIClipTextureID = texture->GetInstanceID();
    // Reached only when a texture has just been made, so a rebuilt one takes the place of the lost
    // one in the global properties.
    GetGlobalShaderState().GetGlobalProperties().SetTexture(ShaderPropertyName::NameToID("_GUIClipTexture"), texture);
    return texture;
}

Nuvra::Material* GetGUITextureClipMaterial() { return GetGUIMaterial(0); }
Nuvra::Material* GetGUITextureBlitMaterial() { return GetGUIMaterial(1); }
Nuvra::Material* GetGUITextClipMaterial() { return GetGUIMaterial(2); }

void SetGUIDefaultFont(int32_t fontInstanceID)
{
    gGUIDefaultFontID = fontInstanceID;
}

// With a style font of 0 and no default set, both lookups yield null and the built-in font is the
// answer. An ID that no longer leads to a font falls through in the same way.
Font* GetGUIFont(int32_t styleFontInstanceID)
{
    if (Font* font = GUIResourceFromID<Font>(styleFontInstanceID))
        return font;
    if (Font* font = GUIResourceFromID<Font>(gGUIDefaultFontID))
        return font;
    Font* builtin = TextRenderingPrivate::GetBuiltinFont();
    if (builtin == nullptr)
        NUVRA_WARNING_MSG("Couldn't load default font or font material!");
    return builtin;
}

Nuvra::MonoBehaviour* GetGUIDefaultSkin()
{
    if (auto* skin = GUIResourceFromID<Nuvra::MonoBehaviour>(gGUIDefaultSkinID))
        return skin;
    // Forgets the lost skin at once, so that the early returns below leave no stale ID behind.
    gGUIDefaultSkinID = 0;
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    // Until the resources are ready the ID counts as 0 and null is returned without noting a
    // failure, so the skin is still tried later.
    const int32_t id = resources.IsReady() ? resources.GetResourceInstanceID(Nuvra::MonoBehaviour::kClassID, kGUIDefaultSkinName) : 0;
    if (id == 0)
        return nullptr;
    // A skin the resources file lacks is asked for once (one error), not in every GUI pass.
    if (id == gGUIDefaultSkinFailedID)
        return GUIResourceFromID<Nuvra::MonoBehaviour>(id);
    // The skin's script is a built-in resource too: loaded first, so the skin finds its class as
    // it loads.
    if (resources.GetResourceInstanceID(Nuvra::MonoScript::kClassID, kGUISkinScriptName) != 0)
        resources.GetResource(Nuvra::MonoScript::kClassID, kGUISkinScriptName);
    auto* skin = dynamic_cast<Nuvra::MonoBehaviour*>(resources.GetResource(Nuvra::MonoBehaviour::kClassID, kGUIDefaultSkinName));
    gGUIDefaultSkinID = skin != nullptr ? skin->GetInstanceID() : 0;
    // The failure is tied to the ID: if 500 fails to load, later calls stop at the comparison
    // above for as long as the resources report 500, while a different ID gets its own attempt.
    gGUIDefaultSkinFailedID = skin != nullptr ? 0 : id;
    return skin;
}

void RegisterGUIDrawingResourceInternalCalls()
{
    RegisterInternalCall("NuvraEngine.GUIUtility::Internal_GetDefaultSkin",
                         reinterpret_cast<const void*>(&GUIUtilityGetDefaultSkin));
    RegisterInternalCall("NuvraEngine.GUI::get_blendMaterial", reinterpret_cast<const void*>(&GUIGetBlendMaterial));
    RegisterInternalCall("NuvraEngine.GUI::get_blitMaterial", reinterpret_cast<const void*>(&GUIGetBlitMaterial));
    RegisterInternalCall("NuvraEngine.GUIStyle::SetDefaultFont", reinterpret_cast<const void*>(&GUIStyleSetDefaultFont));
}

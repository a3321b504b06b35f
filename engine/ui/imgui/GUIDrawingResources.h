// The immediate-mode GUI's shared drawing resources, each made on first use and kept for the
// process: the clip texture "NuvraGUIClip" (16 by 16 alpha, a one-texel transparent border around
// an opaque interior, published as the global shader texture "_GUIClipTexture" when it is made),
// the texture-clip, texture-blit and text-clip materials of the built-in GUI shaders (hide flags
// 61; each makes the clip texture first; null while the built-in resources lack the shader), and
// the font of a style: its own, else the default font set by scripts, else the built-in
// "Arial.ttf" (warning "Couldn't load default font or font material!" when that is missing too),
// and the default skin, the built-in script object "GameSkin/GameSkin.guiskin" of the built-in
// script "GUISkin" (loaded before it; none when the built-in resources lack it; a skin that fails
// to load is reported once, not at every pass).
// Objects are held by instance ID and looked up again when gone. Main thread only.
#pragma once

#include <cstdint>

namespace TextRenderingPrivate
{
class Font;
}
namespace Nuvra
{
class Material;
class MonoBehaviour;
class Texture2D;
} // namespace Nuvra

Nuvra::Texture2D* GetGUIClipTexture();
Nuvra::Material* GetGUITextureClipMaterial();
Nuvra::Material* GetGUITextureBlitMaterial();
Nuvra::Material* GetGUITextClipMaterial();

// 0 clears it.
void SetGUIDefaultFont(int32_t fontInstanceID);
TextRenderingPrivate::Font* GetGUIFont(int32_t styleFontInstanceID);

inline constexpr const char* kGUIDefaultSkinName = "GameSkin/GameSkin.guiskin";
// The skin's script among the built-in resources.
inline constexpr const char* kGUISkinScriptName = "GUISkin";
Nuvra::MonoBehaviour* GetGUIDefaultSkin();

// The internal calls "NuvraEngine.GUI::get_blendMaterial", "get_blitMaterial",
// "NuvraEngine.GUIStyle::SetDefaultFont" and "NuvraEngine.GUIUtility::Internal_GetDefaultSkin"
// (the default skin's script object, null without one).
void RegisterGUIDrawingResourceInternalCalls();

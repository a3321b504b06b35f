// ShaderViewerPanel: the developer viewer scene's material panel. Every change applies to all of
// its Materials at once: the six keyword toggles (KeywordD and KeywordE exclude each other and
// set the colour or the black preset), the texture mode and its texture cycler (wrapping both
// ways; a texture not in the list counts as the first), three sliders, the variant toggle of the
// second-kind materials (their name holds kSecondKindMarker), the simple mode in which the simple
// shaders are used and keyword changes do not reach the materials, the shown model (A or B, the
// viewer camera's pivot follows) and the light's angles. ApplyAll also gives each material the
// variant shader its keywords name (a missing one keeps the shader and logs an error).
//
// OnGUI draws it with the automatic GUI layout: the model tabs at the top right, the variant
// choice below them while model B is shown, the quality level at the bottom right and the
// material controls down the left; a pass in which a control changed applies the change (the
// simple shaders in simple mode) and turns the light. The Toggle... and Set... entries are what
// its controls do; EndControls is the end of a pass that changed something. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "platform/runtime/System/ArrayOf.h"

namespace NuvraEngine
{
class Component;
class GameObject;
class GUISkin;
class Material;
class Shader;
class Texture;
} // namespace NuvraEngine
namespace System
{
class String;
}
class ViewerCamera;

class ShaderViewerPanel final : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr const char* kSecondKindMarker = "Hair";
    // Keywords 1 to 8 of ApplyAll.
    static constexpr const char* kKeywords[8] = {"_RIM_ON",     "_NORMALMAP_ON", "_SPECULAR_ON", "_TINT_ON",
                                                 "_DARKEN_ON", "_OUTLINE_ON",   "_DETAIL_ON",   "_HAIRVARIANT_ON"};
    static constexpr const char* kRangeProperty = "_RimRange";
    static constexpr const char* kTextureProperty = "_DetailTex";
    static constexpr const char* kStrengthProperty = "_TintStrength";
    static constexpr const char* kBlendProperty = "_TintBlend";
    static constexpr const char* kColorProperty = "_TintColor";
    static constexpr const char* kBodyStart = "Body";
    static constexpr const char* kHairStart = "Hair";
    static constexpr const char* kHairShaderMark = "hair";
    static constexpr const char* kBasePrefix = "Viewer/Base/";
    static constexpr const char* kVariantPrefix = "Viewer/Variant/";
    static constexpr const char* kSimpleShader = "Viewer/Simple";
    static constexpr const char* kSimpleHairShader = "Viewer/SimpleHair";
    // Styles of the panel's skin (the skin's button and label styles stand in for missing ones).
    static constexpr const char* kTabStyle = "ViewerTab";
    static constexpr const char* kSelectedTabStyle = "ViewerTabSelected";
    static constexpr const char* kOutlineStyle = "ViewerOutline";

    ShaderViewerPanel() {}

    void Start();
    void OnGUI();
    void ApplyAll();
    void SetColorPreset();
    void SetBlackPreset();
    void ApplyColorPreset();
    void PreviousTexture();
    void NextTexture();
    void UseSimpleShaders();
    static void SetKeyword(NuvraEngine::Material* material, bool on, System::String* keyword);
    // The variant shader the material's keywords name; null when its shader or the variant is
    // missing. nameOut receives the full name looked for.
    static NuvraEngine::Shader* FindVariantShader(NuvraEngine::Material* material, System::String** nameOut = nullptr);
    static bool IsSecondKind(NuvraEngine::Material* material);

    // What the panel's controls do.
    void ShowModel(bool showB);
    void ToggleKeywordD(bool on);
    void ToggleKeywordE(bool on);
    // The end of a GUI pass in which a control changed: the simple shaders in simple mode, else
    // ApplyAll.
    void EndControls();

    static void RegisterClass(Runtime::ClassBuilder<ShaderViewerPanel>& builder);

    System::ArrayOf<NuvraEngine::Material*>* Materials = nullptr;
    System::ArrayOf<NuvraEngine::Texture*>* Textures = nullptr;
    NuvraEngine::GUISkin* Skin = nullptr;
    NuvraEngine::Component* Light = nullptr;
    NuvraEngine::GameObject* ModelA = nullptr;
    NuvraEngine::GameObject* ModelB = nullptr;
    bool SimpleMode = false;
    bool KeywordA = true;
    bool KeywordB = true;
    bool KeywordC = false;
    bool KeywordD = true;
    bool KeywordE = false;
    bool KeywordF = true;
    float FloatA = 0.5f;
    float FloatB = 1.0f;
    bool TextureMode = false;
    NuvraEngine::Texture* Texture = nullptr;
    float FloatC = 0.15f;
    float LightYaw = 80.0f;
    float LightPitch = 25.0f;
    bool ShowB = false;
    bool VariantToggle = true;
    ViewerCamera* Camera = nullptr;

private:
    int32_t TextureIndex() const;
    // Switching keyword on clears other and sets the preset; false when nothing changed (or in
    // simple mode, where the keyword toggles are disabled).
    bool SwitchExclusive(bool& keyword, bool& other, bool on, void (ShaderViewerPanel::*preset)());
    void ApplyToMaterials();
    void TurnLight();
    // The areas of OnGUI.
    void DrawModelTabs(float width);
    void DrawVariantChoice(float width, float height);
    void DrawQuality(float width, float height);
    void DrawMaterialControls(float width, float height);
};

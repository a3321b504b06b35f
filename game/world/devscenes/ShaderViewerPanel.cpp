/*
 * Draws the viewer's controls and carries their state to the materials, the models and the light.
 * The public fields hold that state: the drawing code edits them, and when the GUI reports a
 * change ApplyToMaterials pushes them out, through ApplyAll or, in simple mode, UseSimpleShaders.
 * ApplyAll first writes keywords and properties and then picks each shader from the keywords the
 * material reports, so that order matters. The preset colour is the exception: it is written
 * straight to the materials and kept in no field.
 */
#include "game/world/devscenes/ShaderViewerPanel.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIAutoLayout.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUILayoutUtility.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "game/world/devscenes/KeywordSwitcher.h"
#include "game/world/devscenes/ViewerCamera.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

namespace
{
using NuvraEngine::Material;

System::String* PanelText(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

// Asks the engine's own object test instead of comparing pointers; callers use the object right
// after it passes, so empty list slots and unset fields have to fail here.
bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

int32_t PropertyId(const char* name)
{
    return NuvraEngine::Shader::PropertyToID(PanelText(name));
}

using Layout = NuvraEngine::GUIAutoLayout;
using NuvraEngine::GUIStyle;

NuvraEngine::GUISizeOptions* Options(std::initializer_list<NuvraEngine::GUISizeOption*> options)
{
    auto* array = NuvraEngine::GUISizeOptions::New(int32_t(options.size()));
    int32_t i = 0;
    for (NuvraEngine::GUISizeOption* option : options)
        array->At(i++) = option;
    return array;
}

// A style of the current skin by name; the skin's label (or button) style when it has none.
GUIStyle* SkinStyle(const char* name, bool label)
{
    NuvraEngine::GUISkin* skin = NuvraEngine::GUI::get_skin();
    if (GUIStyle* style = skin->TryStyleByName(PanelText(name)))
        return style;
    return label ? skin->get_label() : skin->get_button();
}

// Outlined text: the caption drawn twice at the same place, the outline style under the label's.
void OutlinedLabel(const char* text)
{
    // One rectangle is reserved from the layout and used for both labels; two layout labels would
    // land one below the other. The outline is drawn first so that the text covers it.
    const NuvraEngine::Rect place = NuvraEngine::GUILayoutUtility::ReserveRect(
        NuvraEngine::GUIContent::TempText(PanelText(text)), NuvraEngine::GUI::get_skin()->get_label());
    NuvraEngine::GUI::Label(place, PanelText(text), SkinStyle(ShaderViewerPanel::kOutlineStyle, true));
    NuvraEngine::GUI::Label(place, PanelText(text));
}

// Returns the slider's value without storing it, so the caller has to assign it back to its field
// or the drag is lost. The row opened here is closed here too.
float CaptionedSlider(const char* caption, float captionWidth, float value, float left, float right, float sliderWidth)
{
    Layout::OpenRow();
    Layout::Label(PanelText(caption), Options({Layout::FixedWidth(captionWidth)}));
    value = Layout::HSlider(value, left, right, Options({Layout::FixedWidth(sliderWidth)}));
    Layout::CloseRow();
    return value;
}

std::string Trimmed(const std::string& text)
{
    // Text of blanks alone gives npos, which substr would answer with an exception, hence the
    // early return. For " a b " first is 1 and the last non-blank is 3, so 3 characters, "a b",
    // remain.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
} // namespace

void ShaderViewerPanel::Start()
{
    // Looked up on this panel's own object. ShowModel tests it before use, so a panel without a
    // viewer camera still switches models.
    Camera = get_gameObject()->GetComponent<ViewerCamera>();
    // Replaces whatever texture was set before with the first of the list, or null for an empty
    // list, before ApplyAll hands it to the materials.
    Texture = Textures != nullptr && Textures->GetLength() > 0 ? Textures->At(0) : nullptr;
    ApplyAll();
}

// The search is case-sensitive and may match anywhere in the name: "LongHair_01" counts,
// "longhair_01" does not. FindVariantShader, in contrast, goes by the shader's name in lower case.
bool ShaderViewerPanel::IsSecondKind(Material* material)
{
    return System::String::ToUtf8(material->get_name()).find(kSecondKindMarker) != std::string::npos;
}

void ShaderViewerPanel::SetKeyword(Material* material, bool on, System::String* keyword)
{
    if (on)
        material->EnableKeyword(keyword);
    else
        material->DisableKeyword(keyword);
}

void ShaderViewerPanel::ApplyAll()
{
    if (Materials == nullptr)
        return;
    // The order must match kKeywords index by index, since the loops below pair the two arrays; a
    // keyword added to one has to be added at the same place in the other.
    const bool keywords[8] = {KeywordA, KeywordB, KeywordC, KeywordD, KeywordE, KeywordF, TextureMode, VariantToggle};
    for (int32_t i = 0; i < Materials->GetLength(); ++i)
    {
        Material* material = Materials->At(i);
        if (!Alive(material))
            continue;
        const bool second = IsSecondKind(material);
        // Stops before index 7, the variant keyword, which is set further down for second-kind
        // materials alone.
        for (int32_t k = 0; k < 7; ++k)
        {
            // Index 1 is skipped, not switched off, for second-kind materials: they keep whatever
            // state of that keyword they already have.
            if (k == 1 && second)
                continue;
            SetKeyword(material, keywords[k], PanelText(kKeywords[k]));
        }
        // The values are written whether or not the matching keyword is on, so a keyword switched
        // on later finds the current slider values in place.
        material->SetFloat(PropertyId(kRangeProperty), FloatC);
        material->SetTexture(PropertyId(kTextureProperty), Texture);
        material->SetFloat(PropertyId(kStrengthProperty), FloatA);
        material->SetFloat(PropertyId(kBlendProperty), FloatB);
        if (second)
            SetKeyword(material, keywords[7], PanelText(kKeywords[7]));
    }
    // Follows the first loop because FindVariantShader reads the enabled keywords back from the
    // material; run earlier, it would choose by the previous settings.
    for (int32_t i = 0; i < Materials->GetLength(); ++i)
    {
        Material* material = Materials->At(i);
        if (!Alive(material))
            continue;
        System::String* wanted = nullptr;
        NuvraEngine::Shader* shader = FindVariantShader(material, &wanted);
        if (shader != nullptr)
        {
            material->set_shader(shader);
            continue;
        }
        std::string joined;
        System::ArrayOf<System::String*>* names = material->get_shaderKeywords();
        for (int32_t k = 0; names != nullptr && k < names->GetLength(); ++k)
            joined += System::String::ToUtf8(names->At(k)) + ",";
        // Removes the comma left behind the last name: "_RIM_ON,_TINT_ON," becomes
        // "_RIM_ON,_TINT_ON".
        while (!joined.empty() && joined.back() == ',')
            joined.pop_back();
        // FindVariantShader fills wanted before its first return, so it is not null here; an empty
        // text means the material had no shader to start from.
        const std::string shown = wanted->GetLength() > 0 ? System::String::ToUtf8(wanted) : "(the material has no shader)";
        NuvraEngine::Debug::LogError(PanelText("No variant shader " + shown + " for keywords " +
                                               joined + " of material " + System::String::ToUtf8(material->get_name())));
    }
}

// Builds the name from a start word and one part for each keyword found in a group. With no match
// a body material looks for "Viewer/Base/Body"; if a group with the part "X" matched, it would
// look for "Viewer/Variant/Body_X".
NuvraEngine::Shader* ShaderViewerPanel::FindVariantShader(Material* material, System::String** nameOut)
{
    if (nameOut != nullptr)
        *nameOut = PanelText("");
    NuvraEngine::Shader* current = material->get_shader();
    if (!Alive(current))
        return nullptr;
    std::string shaderName = System::String::ToUtf8(current->get_name());
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold. kHairShaderMark has to stay in lower case to match the result.
    std::transform(shaderName.begin(), shaderName.end(), shaderName.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const std::string start = shaderName.find(kHairShaderMark) != std::string::npos ? kHairStart : kBodyStart;
    std::string name = start;
    System::ArrayOf<System::String*>* keywords = material->get_shaderKeywords();
    // Groups form the outer loop, so the parts follow the group order whatever order the material
    // lists its keywords in; the same set of keywords then gives the same shader name.
    for (int32_t g = 0; g < KeywordSwitcher::kGroupCount; ++g)
    {
        const KeywordSwitcher::Group& group = KeywordSwitcher::GetGroup(g);
        for (int32_t k = 0; keywords != nullptr && k < keywords->GetLength(); ++k)
        {
            const std::string keyword = System::String::ToUtf8(keywords->At(k));
            for (int32_t j = 0; j < group.keywordCount; ++j)
                if (keyword == group.keywords[j])
                    name += std::string("_") + group.namePart;
        }
    }
    name = Trimmed(name);
    // A name that still equals the start word gained no part, and that alone selects the base
    // prefix.
    const std::string full = (name != start ? kVariantPrefix : kBasePrefix) + name;
    if (nameOut != nullptr)
        *nameOut = PanelText(full);
    return NuvraEngine::Shader::Find(PanelText(full));
}

// Second-kind materials get a half transparent blue, the others white at alpha 0.25. ApplyAll does
// not write this colour, so it stays on the materials until a preset is set again.
void ShaderViewerPanel::SetColorPreset()
{
    for (int32_t i = 0; Materials != nullptr && i < Materials->GetLength(); ++i)
    {
        Material* material = Materials->At(i);
        if (Alive(material))
            material->SetColor(PropertyId(kColorProperty), IsSecondKind(material) ? NuvraEngine::Color{0.2f, 0.6f, 1.0f, 0.5f}
                                                                                  : NuvraEngine::Color{1, 1, 1, 0.25f});
    }
}

// Unlike the colour preset this makes no difference between the kinds: each live material gets
// opaque black.
void ShaderViewerPanel::SetBlackPreset()
{
    for (int32_t i = 0; Materials != nullptr && i < Materials->GetLength(); ++i)
        if (Alive(Materials->At(i)))
            Materials->At(i)->SetColor(PropertyId(kColorProperty), NuvraEngine::Color{0, 0, 0, 1});
}

// Both calls are needed, since the preset writes the colour alone and ApplyAll writes everything
// but the colour.
void ShaderViewerPanel::ApplyColorPreset()
{
    SetColorPreset();
    ApplyAll();
}

// Compares pointers, not contents. The fallback 0 sets where cycling starts: in a list of 4, an
// unlisted texture is followed by index 1 and preceded by index 3.
int32_t ShaderViewerPanel::TextureIndex() const
{
    for (int32_t i = 0; Textures != nullptr && i < Textures->GetLength(); ++i)
        if (Textures->At(i) == Texture)
            return i;
    return 0;
}

void ShaderViewerPanel::PreviousTexture()
{
    if (Textures == nullptr || Textures->GetLength() == 0)
        return;
    const int32_t index = TextureIndex();
    // With 3 textures, index 0 goes to 2 and index 2 to 1. The field alone changes here; the
    // materials get the texture when ApplyAll next runs.
    Texture = Textures->At(index == 0 ? Textures->GetLength() - 1 : index - 1);
}

void ShaderViewerPanel::NextTexture()
{
    if (Textures == nullptr || Textures->GetLength() == 0)
        return;
    const int32_t index = TextureIndex();
    // With 3 textures, index 2 gives 3, which is past the end and wraps to 0.
    Texture = Textures->At(index + 1 >= Textures->GetLength() ? 0 : index + 1);
}

// Changes shaders and leaves keywords and properties alone. The way back works through the names:
// "Viewer/SimpleHair" in lower case still contains "hair", so FindVariantShader finds the hair
// start word again, and "Viewer/Simple" leads to the body one.
void ShaderViewerPanel::UseSimpleShaders()
{
    NuvraEngine::Shader* simple = NuvraEngine::Shader::Find(PanelText(kSimpleShader));
    NuvraEngine::Shader* simpleHair = NuvraEngine::Shader::Find(PanelText(kSimpleHairShader));
    for (int32_t i = 0; Materials != nullptr && i < Materials->GetLength(); ++i)
    {
        Material* material = Materials->At(i);
        if (Alive(material))
            material->set_shader(IsSecondKind(material) ? simpleHair : simple);
    }
}

void ShaderViewerPanel::ShowModel(bool showB)
{
    ShowB = showB;
    NuvraEngine::GameObject* shown = showB ? ModelB : ModelA;
    NuvraEngine::GameObject* hidden = showB ? ModelA : ModelB;
    if (Alive(shown))
        shown->SetActive(true);
    if (Alive(hidden))
        hidden->SetActive(false);
    // The pivot moves only when both camera and shown model exist; with the shown model missing,
    // the camera keeps its former pivot.
    if (Alive(Camera) && Alive(shown))
        Camera->Pivot = shown->get_transform();
}

// Applies the change at once, for callers outside a GUI pass. The panel's own toggle uses
// SwitchExclusive directly and leaves applying to the end of DrawMaterialControls.
void ShaderViewerPanel::ToggleKeywordD(bool on)
{
    if (SwitchExclusive(KeywordD, KeywordE, on, &ShaderViewerPanel::SetColorPreset))
        EndControls();
}

void ShaderViewerPanel::ToggleKeywordE(bool on)
{
    if (SwitchExclusive(KeywordE, KeywordD, on, &ShaderViewerPanel::SetBlackPreset))
        EndControls();
}

bool ShaderViewerPanel::SwitchExclusive(bool& keyword, bool& other, bool on, void (ShaderViewerPanel::*preset)())
{
    // The GUI passes in the toggle's value on each pass, changed or not; without the comparison
    // the preset would overwrite the materials' colour every time.
    if (SimpleMode || on == keyword)
        return false;
    keyword = on;
    // Switching off neither sets a preset nor turns the other keyword on, so both may be off
    // together. With D on and E off, turning E on sets E, clears D and applies E's preset.
    if (on)
    {
        other = false;
        (this->*preset)();
    }
    return true;
}

// Does in one go what DrawMaterialControls does in two steps around its light sliders.
void ShaderViewerPanel::EndControls()
{
    ApplyToMaterials();
    TurnLight();
}

void ShaderViewerPanel::ApplyToMaterials()
{
    if (SimpleMode)
        UseSimpleShaders();
    else
        ApplyAll();
}

void ShaderViewerPanel::TurnLight()
{
    if (!Alive(Light))
        return;
    NuvraEngine::Transform* light = Light->get_transform();
    // Pitch turns about x and yaw about y; z is read back from the light, so a roll set in the
    // scene is kept.
    light->set_rotation(NuvraEngine::Quaternion::Euler(LightPitch, LightYaw, light->get_eulerAngles().z));
}

void ShaderViewerPanel::OnGUI()
{
    // The skin comes first because SkinStyle and OutlinedLabel read the current one. The changed
    // flag is cleared once and then shared by the four areas; DrawMaterialControls reads it and
    // therefore comes last.
    NuvraEngine::GUI::set_skin(Skin);
    NuvraEngine::GUI::set_changed(false);
    const float width = float(NuvraEngine::Screen::get_width());
    const float height = float(NuvraEngine::Screen::get_height());
    DrawModelTabs(width);
    DrawVariantChoice(width, height);
    DrawQuality(width, height);
    DrawMaterialControls(width, height);
}

void ShaderViewerPanel::DrawModelTabs(float width)
{
    GUIStyle* tab = SkinStyle(kTabStyle, false);
    GUIStyle* selected = SkinStyle(kSelectedTabStyle, false);
    // Placed from the right edge: on a screen 1280 wide the area runs from 970 to 1260, leaving a
    // margin of 20.
    Layout::OpenArea(NuvraEngine::Rect{width - 310, 20, 290, 30});
    Layout::OpenRow();
    Layout::Label(PanelText("Model"));
    if (Layout::Button(PanelText("A"), ShowB ? tab : selected))
        ShowModel(false);
    if (Layout::Button(PanelText("B"), ShowB ? selected : tab))
        ShowModel(true);
    Layout::CloseRow();
    Layout::CloseArea();
}

void ShaderViewerPanel::DrawVariantChoice(float width, float height)
{
    Layout::OpenArea(NuvraEngine::Rect{width - 310, 55, 290, height - 130});
    if (ShowB)
    {
        Layout::Label(PanelText("Hair variant"));
        // The two toggles act as one choice, as each can only select itself. With VariantToggle
        // true, clicking "Plain" returns true and clears it; clicking the selected "Variant"
        // returns false, which is ignored, so one stays selected.
        if (Layout::Toggle(!VariantToggle, PanelText("Plain")))
            VariantToggle = false;
        if (Layout::Toggle(VariantToggle, PanelText("Variant")))
            VariantToggle = true;
        OutlinedLabel("Second-kind materials only");
    }
    Layout::CloseArea();
}

void ShaderViewerPanel::DrawQuality(float width, float height)
{
    Layout::OpenArea(NuvraEngine::Rect{width - 210, height - 60, 190, 50});
    Layout::Label(PanelText("Quality"));
    Layout::OpenRow();
    if (Layout::Button(PanelText("<"), Options({Layout::FixedWidth(26)})))
        NuvraEngine::QualitySettings::DecreaseLevel();
    System::ArrayOf<System::String*>* names = NuvraEngine::QualitySettings::get_names();
    // Read after the "<" button, so the label already shows a level lowered in this pass; ">" is
    // drawn later and shows in the next one.
    const int32_t level = NuvraEngine::QualitySettings::GetQualityLevel();
    // The index is checked against the list, and a level without a name draws as empty text.
    Layout::Label(names != nullptr && level >= 0 && level < names->GetLength() ? names->At(level) : PanelText(""));
    if (Layout::Button(PanelText(">"), Options({Layout::FixedWidth(26)})))
        NuvraEngine::QualitySettings::IncreaseLevel();
    Layout::CloseRow();
    Layout::CloseArea();
}

void ShaderViewerPanel::DrawMaterialControls(float width, float height)
{
    using NuvraEngine::GUI;
    Layout::OpenArea(NuvraEngine::Rect{20, 110, width - 40, height - 40});
    SimpleMode = Layout::Toggle(SimpleMode, PanelText(ShowB ? "Simple shaders (hair)" : "Simple shaders (body)"));
    Layout::Space(10);

    // The enabled state is global to the GUI and lasts until the next call, so each group below
    // sets its own, and it is switched back on before the light sliders.
    GUI::set_enabled(!SimpleMode);
    Layout::Label(PanelText("Keywords"));
    KeywordA = Layout::Toggle(KeywordA, PanelText(kKeywords[0]));
    // Keyword B has no meaning for model B: disabled and shown off there, whatever the mode.
    GUI::set_enabled(!ShowB);
    const bool b = Layout::Toggle(ShowB ? false : KeywordB, PanelText(kKeywords[1]));
    // The false drawn for model B is not stored, so the setting is back when model A is shown
    // again.
    if (!ShowB)
        KeywordB = b;
    GUI::set_enabled(!SimpleMode);
    KeywordC = Layout::Toggle(KeywordC, PanelText(kKeywords[2]));
    // D is settled before E is drawn: if D was just turned on, E's toggle already gets the cleared
    // value and the second call finds no change.
    SwitchExclusive(KeywordD, KeywordE, Layout::Toggle(KeywordD, PanelText(kKeywords[3])),
                    &ShaderViewerPanel::SetColorPreset);
    SwitchExclusive(KeywordE, KeywordD, Layout::Toggle(KeywordE, PanelText(kKeywords[4])),
                    &ShaderViewerPanel::SetBlackPreset);

    // Strength and blend can be moved only while one of the two preset keywords is on.
    GUI::set_enabled(!SimpleMode && (KeywordD || KeywordE));
    FloatA = CaptionedSlider("Strength", 70, FloatA, 0, 1, 130);
    FloatB = CaptionedSlider("Blend", 70, FloatB, 0, 1, 130);

    GUI::set_enabled(!SimpleMode);
    KeywordF = Layout::Toggle(KeywordF, PanelText(kKeywords[5]));
    Layout::Space(6);
    Layout::Label(PanelText("Detail"));
    TextureMode = Layout::Toggle(TextureMode, PanelText(kKeywords[6]));

    // The texture buttons and the rim range slider further down are enabled in opposite states of
    // TextureMode, so at most one of them can be used at a time.
    GUI::set_enabled(!SimpleMode && TextureMode);
    Layout::OpenRow();
    Layout::OpenColumn();
    Layout::Space(4);
    Layout::Box(Texture, Options({Layout::FixedWidth(200), Layout::FixedHeight(20)}));
    Layout::CloseColumn();
    if (Layout::Button(PanelText("<"), Options({Layout::FixedWidth(26)})))
        PreviousTexture();
    if (Layout::Button(PanelText(">"), Options({Layout::FixedWidth(26)})))
        NextTexture();
    Layout::CloseRow();

    GUI::set_enabled(!SimpleMode && !TextureMode);
    FloatC = CaptionedSlider("Rim range", 85, FloatC, 0.01f, 1, 115);

    // Asked before the light sliders are drawn, so a drag on those alone does not set all
    // materials again and search for their shaders.
    if (GUI::get_changed())
        ApplyToMaterials();

    GUI::set_enabled(true);
    Layout::Space(10);
    Layout::Label(PanelText("Light"));
    LightYaw = Layout::HSlider(LightYaw, 0, 360, Options({Layout::FixedWidth(200)}));
    LightPitch = Layout::HSlider(LightPitch, 0, 360, Options({Layout::FixedWidth(200)}));
    Layout::Space(4);
    OutlinedLabel("Drag: turn the model");
    OutlinedLabel("Two fingers: zoom");
    OutlinedLabel("Tabs: switch the model");
    Layout::CloseArea();

    // The flag still holds changes from earlier controls, so the light may be set to the same
    // angles again, which leaves it as it is.
    if (GUI::get_changed())
        TurnLight();
}

void ShaderViewerPanel::RegisterClass(Runtime::ClassBuilder<ShaderViewerPanel>& builder)
{
    builder.Field("Materials", &ShaderViewerPanel::Materials);
    builder.Field("Textures", &ShaderViewerPanel::Textures);
    builder.Field("Skin", &ShaderViewerPanel::Skin);
    builder.Field("Light", &ShaderViewerPanel::Light);
    builder.Field("ModelA", &ShaderViewerPanel::ModelA);
    builder.Field("ModelB", &ShaderViewerPanel::ModelB);
    builder.Field("SimpleMode", &ShaderViewerPanel::SimpleMode);
    builder.Field("KeywordA", &ShaderViewerPanel::KeywordA);
    builder.Field("KeywordB", &ShaderViewerPanel::KeywordB);
    builder.Field("KeywordC", &ShaderViewerPanel::KeywordC);
    builder.Field("KeywordD", &ShaderViewerPanel::KeywordD);
    builder.Field("KeywordE", &ShaderViewerPanel::KeywordE);
    builder.Field("KeywordF", &ShaderViewerPanel::KeywordF);
    builder.Field("FloatA", &ShaderViewerPanel::FloatA);
    builder.Field("FloatB", &ShaderViewerPanel::FloatB);
    builder.Field("TextureMode", &ShaderViewerPanel::TextureMode);
    builder.Field("Texture", &ShaderViewerPanel::Texture);
    builder.Field("FloatC", &ShaderViewerPanel::FloatC);
    builder.Field("LightYaw", &ShaderViewerPanel::LightYaw);
    builder.Field("LightPitch", &ShaderViewerPanel::LightPitch);
    builder.Field("ShowB", &ShaderViewerPanel::ShowB);
    builder.Field("VariantToggle", &ShaderViewerPanel::VariantToggle);
    // Registered as "ViewerCamera", unlike the other fields, whose text equals the C++ name; Start
    // overwrites it with the component of its own object.
    builder.Field("ViewerCamera", &ShaderViewerPanel::Camera);
    builder.Method<&ShaderViewerPanel::Start>("Start");
    builder.Method<&ShaderViewerPanel::OnGUI>("OnGUI");
}

#include "engine/ui/imgui/GUI.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine
{
namespace
{
InternalCall<void(System::String*)> s_SetTooltip{"NuvraEngine.GUI::Internal_SetTooltip(System.String)"};
InternalCall<void(Rect*, GUIContent*, void*)> s_DoLabel{
    "NuvraEngine.GUI::INTERNAL_CALL_DoLabel(NuvraEngine.Rect&,NuvraEngine.GUIContent,System.IntPtr)"};
InternalCall<Material*()> s_GetBlendMaterial{"NuvraEngine.GUI::get_blendMaterial()"};
InternalCall<Material*()> s_GetBlitMaterial{"NuvraEngine.GUI::get_blitMaterial()"};
InternalCall<void(Color*)> s_GetColor{"NuvraEngine.GUI::INTERNAL_get_color(NuvraEngine.Color&)"};
InternalCall<void(int32_t)> s_SetChanged{"NuvraEngine.GUI::set_changed(System.Boolean)"};
InternalCall<int32_t()> s_GetEnabled{"NuvraEngine.GUI::get_enabled()"};
InternalCall<void(InternalDrawTextureArguments*)> s_DrawTexture{
    "NuvraEngine.Graphics::DrawTexture(NuvraEngine.InternalDrawTextureArguments&)"};

bool gStaticsReady = false;

int32_t HintOf(const char* name)
{
    return System::String::NewUtf8(name)->GetHashCode();
}

GUIStyle* RequireStyle(GUIStyle* style)
{
    if (style == nullptr)
        Runtime::ThrowNullReference();
    return style;
}

GUISkin* RequireSkin()
{
    GUISkin* skin = GUI::get_skin();
    if (skin == nullptr)
        Runtime::ThrowNullReference();
    return skin;
}
} // namespace

float GUI::scrollStepSize = 10.0f;
int32_t GUI::scrollControlId = 0;
int32_t GUI::touchTextFieldId = -1;
int32_t GUI::boxHint = 0;
int32_t GUI::repeatButtonHint = 0;
int32_t GUI::toggleHint = 0;
int32_t GUI::buttonGridHint = 0;
int32_t GUI::sliderHint = 0;
int32_t GUI::clipGroupHint = 0;
int32_t GUI::scrollViewHint = 0;

void GUI::StaticInit()
{
    if (gStaticsReady)
        return;
    gStaticsReady = true;
    scrollStepSize = 10.0f;
    touchTextFieldId = -1;
    boxHint = HintOf("Box");
    repeatButtonHint = HintOf("repeatButton");
    toggleHint = HintOf("Toggle");
    buttonGridHint = HintOf("ButtonGrid");
    sliderHint = HintOf("Slider");
    clipGroupHint = HintOf("GUIClip");
    scrollViewHint = HintOf("scrollView");
}

GUISkin* GUI::get_skin()
{
    GUIUtility::CheckInsideGUIPass();
    return s_Skin;
}

void GUI::set_skin(GUISkin* value)
{
    GUIUtility::CheckInsideGUIPass();
    SetSkinCore(value);
}

void GUI::SetSkinCore(GUISkin* skin)
{
    if (!NuvraEngine::Object::op_Implicit(skin))
        skin = GUIUtility::GetDefaultSkin();
    s_Skin = skin;
    if (skin != nullptr)
        skin->Activate();
}

Color GUI::get_color()
{
    Color color{};
    s_GetColor(&color);
    return color;
}

void GUI::set_changed(bool value)
{
    s_SetChanged(value ? 1 : 0);
}

bool GUI::get_enabled()
{
    return s_GetEnabled() != 0;
}

void GUI::set_tooltip(System::String* value)
{
    s_SetTooltip(value);
}

Material* GUI::get_blendMaterial()
{
    return s_GetBlendMaterial();
}

Material* GUI::get_blitMaterial()
{
    return s_GetBlitMaterial();
}

void GUI::Label(Rect position, System::String* text)
{
    Label(position, GUIContent::Temp(text), RequireSkin()->get_label());
}

void GUI::Label(Rect position, System::String* text, GUIStyle* style)
{
    Label(position, GUIContent::Temp(text), style);
}

void GUI::Label(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    s_DoLabel(&position, content, RequireStyle(style)->m_Ptr);
}

void GUI::Box(Rect position, System::String* text)
{
    Box(position, GUIContent::Temp(text), RequireSkin()->get_box());
}

void GUI::Box(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    StaticInit();
    const int32_t id = GUIUtility::GetControlID(boxHint, 2);
    if (Event::get_current() != nullptr && Event::get_current()->get_type() == 7)
        RequireStyle(style)->Draw(position, content, id);
}

bool GUI::CalculateScaledTextureRects(Rect position, int32_t scaleMode, float imageAspect, Rect& screen, Rect& source)
{
    const float rectAspect = position.width / position.height;
    screen = position;
    source = Rect{0.0f, 0.0f, 1.0f, 1.0f};
    switch (scaleMode)
    {
    case kStretchToFill: return true;
    case kScaleAndCrop:
        if (rectAspect > imageAspect)
        {
            const float h = imageAspect / rectAspect;
            source = Rect{0.0f, (1.0f - h) * 0.5f, 1.0f, h};
        }
        else
        {
            const float w = rectAspect / imageAspect;
            source = Rect{0.5f - w * 0.5f, 0.0f, w, 1.0f};
        }
        return true;
    case kScaleToFit:
        if (rectAspect > imageAspect)
        {
            const float s = imageAspect / rectAspect;
            screen = Rect{position.x + (1.0f - s) * position.width * 0.5f, position.y, s * position.width, position.height};
        }
        else
        {
            const float s = rectAspect / imageAspect;
            screen = Rect{position.x, position.y + (1.0f - s) * position.height * 0.5f, position.width, s * position.height};
        }
        return true;
    default: return false;
    }
}

void GUI::DrawTexture(Rect position, Texture* image, int32_t scaleMode, bool alphaBlend, float imageAspect)
{
    GUIUtility::CheckInsideGUIPass();
    Event* current = Event::get_current();
    if (current == nullptr || current->get_type() != 7)
        return;
    if (!NuvraEngine::Object::op_Implicit(image))
    {
        Debug::LogWarning(System::String::NewUtf8("null texture passed to GUI.DrawTexture"));
        return;
    }
    if (imageAspect == 0.0f)
        imageAspect = float(image->get_width()) / float(image->get_height());
    InternalDrawTextureArguments arguments{};
    if (!CalculateScaledTextureRects(position, scaleMode, imageAspect, arguments.screenRect, arguments.sourceRect))
        return;
    arguments.texture = image;
    arguments.color = Color32::FromColor(get_color());
    arguments.mat = alphaBlend ? get_blendMaterial() : get_blitMaterial();
    s_DrawTexture(&arguments);
}

void GUI::CallWindowDelegate(System::Delegate* function, int32_t id, GUISkin* skin, int32_t, float, float, GUIStyle*)
{
    GUISkin* previous = s_Skin;
    SetSkinCore(skin);
    if (function == nullptr)
        Runtime::ThrowNullReference();
    function->Invoke(id);
    SetSkinCore(previous);
}

void GUI::RegisterClass(Runtime::ClassBuilder<GUI>& builder)
{
    builder.Property<&GUI::get_skin, &GUI::set_skin>("skin");
    builder.Property<&GUI::get_color>("color");
    builder.Property<&GUI::get_enabled>("enabled");
    builder.Method<&GUI::set_changed>("set_changed");
    builder.Method<&GUI::set_tooltip>("set_tooltip");
    builder.Property<&GUI::get_blendMaterial>("blendMaterial");
    builder.Property<&GUI::get_blitMaterial>("blitMaterial");
    builder.Method<static_cast<void (*)(Rect, GUIContent*, GUIStyle*)>(&GUI::Label)>("Label");
    builder.Method<static_cast<void (*)(Rect, GUIContent*, GUIStyle*)>(&GUI::Box)>("Box");
    builder.Method<&GUI::DrawTexture>("DrawTexture");
    builder.Method<&GUI::CallWindowDelegate>("CallWindowDelegate");
}
} // namespace NuvraEngine

#include "engine/ui/imgui/GUIStyleState.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
namespace
{
InternalCall<void(GUIStyleState*)> s_StateInit{"NuvraEngine.GUIStyleState::Init()"};
InternalCall<void(GUIStyleState*)> s_StateCleanup{"NuvraEngine.GUIStyleState::Cleanup()"};
InternalCall<Texture2D*(GUIStyleState*)> s_StateGetBackground{"NuvraEngine.GUIStyleState::GetBackgroundInternal()"};
InternalCall<void(GUIStyleState*, Texture2D*)> s_StateSetBackground{
    "NuvraEngine.GUIStyleState::SetBackgroundInternal(NuvraEngine.Texture2D)"};
InternalCall<void(GUIStyleState*, Color*)> s_StateSetTextColor{
    "NuvraEngine.GUIStyleState::INTERNAL_set_textColor(NuvraEngine.Color&)"};
} // namespace

GUIStyleState::GUIStyleState()
{
    s_StateInit(this);
}

GUIStyleState::GUIStyleState(GUIStyle* source, void* record) : m_Ptr(record), m_SourceStyle(source)
{
    m_Background = s_StateGetBackground(this);
}

void GUIStyleState::Finalize()
{
    if (m_SourceStyle == nullptr)
        s_StateCleanup(this);
    System::Object::Finalize();
}

void GUIStyleState::set_background(Texture2D* value)
{
    s_StateSetBackground(this, value);
    m_Background = value;
}

void GUIStyleState::set_textColor(Color value)
{
    s_StateSetTextColor(this, &value);
}

void GUIStyleState::RegisterClass(Runtime::ClassBuilder<GUIStyleState>& builder)
{
    builder.Field("m_Ptr", &GUIStyleState::m_Ptr);
    builder.Field("m_SourceStyle", &GUIStyleState::m_SourceStyle);
    builder.Field("m_Background", &GUIStyleState::m_Background);
    builder.Property<&GUIStyleState::get_background, &GUIStyleState::set_background>("background");
    builder.Property<nullptr, &GUIStyleState::set_textColor>("textColor");
}
} // namespace NuvraEngine

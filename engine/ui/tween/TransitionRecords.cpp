/*
 * Builds the default tints and trigger names of a control's states and registers both records with
 * the runtime. The two RegisterClass functions pass their fields through one helper, which marks a
 * field as serialized and attaches the older names it may be stored under. Field names and former
 * names are therefore part of the saved data format.
 */
#include "engine/ui/tween/TransitionRecords.h"

#include "engine/scripting/api/events/EngineAttributes.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <initializer_list>

namespace NuvraEngine::UI
{
namespace
{
// Maps 0 to 255 onto 0 to 1: 200 becomes about 0.784 and 128 about 0.502. Inputs are not clamped.
Color ByteColor(float r, float g, float b, float a)
{
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// A stored field read also under its former names.
template <class Builder, class Member>
void StoredField(Builder& builder, const char* name, Member member, std::initializer_list<const char*> formerNames)
{
    Runtime::MemberRegistration field = builder.Field(name, member);
    field.Attribute(Runtime::New<SerializeField>());
    // An empty list adds no alias, so the field is then known by its current name alone.
    for (const char* former : formerNames)
        field.Attribute(Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8(former)));
}
} // namespace

TransitionColors TransitionColors::Default()
{
    // Value initialisation leaves the multiplier and the fade at 0, so a plain TransitionColors{}
    // is not equivalent to this default.
    TransitionColors colors{};
    colors.m_NormalColor = ByteColor(255, 255, 255, 255);
    colors.m_HighlightedColor = ByteColor(245, 245, 245, 255);
    colors.m_PressedColor = ByteColor(200, 200, 200, 255);
    colors.m_DisabledColor = ByteColor(200, 200, 200, 128);
    colors.m_ColorMultiplier = 1.0f;
    colors.m_FadeDuration = 0.1f;
    return colors;
}

void TransitionColors::RegisterClass(Runtime::ClassBuilder<TransitionColors>& builder)
{
    StoredField(builder, "m_NormalColor", &TransitionColors::m_NormalColor, {"normalColor"});
    // Two aliases are kept here; dropping either would lose the highlighted tint of data stored
    // under that name.
    StoredField(builder, "m_HighlightedColor", &TransitionColors::m_HighlightedColor,
                {"m_SelectedColor", "highlightedColor"});
    StoredField(builder, "m_PressedColor", &TransitionColors::m_PressedColor, {"pressedColor"});
    StoredField(builder, "m_DisabledColor", &TransitionColors::m_DisabledColor, {"disabledColor"});
    StoredField(builder, "m_ColorMultiplier", &TransitionColors::m_ColorMultiplier, {});
    StoredField(builder, "m_FadeDuration", &TransitionColors::m_FadeDuration, {"fadeDuration"});
}

// The setters store whatever pointer they receive, null included, so these names are guaranteed
// just until the first set.
TransitionTriggers::TransitionTriggers()
    : m_NormalTrigger(System::String::NewUtf8("Normal")), m_HighlightedTrigger(System::String::NewUtf8("Highlighted")),
      m_PressedTrigger(System::String::NewUtf8("Pressed")), m_DisabledTrigger(System::String::NewUtf8("Disabled"))
{
}

void TransitionTriggers::RegisterClass(Runtime::ClassBuilder<TransitionTriggers>& builder)
{
    StoredField(builder, "m_NormalTrigger", &TransitionTriggers::m_NormalTrigger, {"normalTrigger"});
    StoredField(builder, "m_HighlightedTrigger", &TransitionTriggers::m_HighlightedTrigger,
                {"m_SelectedTrigger", "highlightedTrigger"});
    StoredField(builder, "m_PressedTrigger", &TransitionTriggers::m_PressedTrigger, {"pressedTrigger"});
    StoredField(builder, "m_DisabledTrigger", &TransitionTriggers::m_DisabledTrigger, {"disabledTrigger"});
}
} // namespace NuvraEngine::UI

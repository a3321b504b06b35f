/*
 * Resolves the cursor flash speed a caller sees and publishes the settings to the runtime by name.
 * Each setting is registered twice, as a stored field and as a property over its accessors.
 */
#include "engine/ui/imgui/GUISettings.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
namespace
{
InternalCall<float()> s_GetCursorFlashSpeed{"NuvraEngine.GUISettings::Internal_GetCursorFlashSpeed()"};
} // namespace

float GUISettings::get_cursorFlashSpeed() const
{
    // The setter stores the number unchecked and the sign is tested on each read: 0 or 1.5 comes
    // back as stored, while -1 makes the native call again every time.
    return m_CursorFlashSpeed >= 0.0f ? m_CursorFlashSpeed : s_GetCursorFlashSpeed();
}

void GUISettings::RegisterClass(Runtime::ClassBuilder<GUISettings>& builder)
{
    builder.Field("m_DoubleClickSelectsWord", &GUISettings::m_DoubleClickSelectsWord, Runtime::kFieldPublic);
    builder.Field("m_TripleClickSelectsLine", &GUISettings::m_TripleClickSelectsLine, Runtime::kFieldPublic);
    builder.Field("m_CursorColor", &GUISettings::m_CursorColor, Runtime::kFieldPublic);
    // The field exposes the raw number, so -1 reads as -1 here, while the property below answers
    // the resolved speed.
    builder.Field("m_CursorFlashSpeed", &GUISettings::m_CursorFlashSpeed, Runtime::kFieldPublic);
    builder.Field("m_SelectionColor", &GUISettings::m_SelectionColor, Runtime::kFieldPublic);
    builder.Property<&GUISettings::get_doubleClickSelectsWord, &GUISettings::set_doubleClickSelectsWord>("doubleClickSelectsWord");
    builder.Property<&GUISettings::get_tripleClickSelectsLine, &GUISettings::set_tripleClickSelectsLine>("tripleClickSelectsLine");
    builder.Property<&GUISettings::get_cursorColor, &GUISettings::set_cursorColor>("cursorColor");
    builder.Property<&GUISettings::get_cursorFlashSpeed, &GUISettings::set_cursorFlashSpeed>("cursorFlashSpeed");
    builder.Property<&GUISettings::get_selectionColor, &GUISettings::set_selectionColor>("selectionColor");
}
} // namespace NuvraEngine

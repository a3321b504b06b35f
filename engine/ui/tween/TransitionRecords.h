// The records of a control's look per state: TransitionColors (a tint per state, a multiplier and
// the fade duration; a value record) and TransitionTriggers (an animation trigger name per state;
// a reference record owned by its control). Stored fields keep their former names. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "platform/runtime/System/Object.h"

namespace NuvraEngine::UI
{
struct TransitionColors
{
    Color m_NormalColor;
    Color m_HighlightedColor;
    Color m_PressedColor;
    Color m_DisabledColor;
    // Edited within 1 to 5; not clamped at run time.
    float m_ColorMultiplier;
    float m_FadeDuration;

    // Normal (255, 255, 255, 255), highlighted (245, 245, 245, 255), pressed (200, 200, 200,
    // 255), disabled (200, 200, 200, 128), each byte / 255; multiplier 1, fade 0.1 s.
    static TransitionColors Default();

    Color get_normalColor() const { return m_NormalColor; }
    void set_normalColor(Color value) { m_NormalColor = value; }
    Color get_highlightedColor() const { return m_HighlightedColor; }
    void set_highlightedColor(Color value) { m_HighlightedColor = value; }
    Color get_pressedColor() const { return m_PressedColor; }
    void set_pressedColor(Color value) { m_PressedColor = value; }
    Color get_disabledColor() const { return m_DisabledColor; }
    void set_disabledColor(Color value) { m_DisabledColor = value; }
    float get_colorMultiplier() const { return m_ColorMultiplier; }
    void set_colorMultiplier(float value) { m_ColorMultiplier = value; }
    float get_fadeDuration() const { return m_FadeDuration; }
    void set_fadeDuration(float value) { m_FadeDuration = value; }

    static void RegisterClass(Runtime::ClassBuilder<TransitionColors>& builder);
};

class TransitionTriggers : public System::Object
{
public:
    // "Normal", "Highlighted", "Pressed" and "Disabled".
    TransitionTriggers();

    System::String* get_normalTrigger() const { return m_NormalTrigger; }
    void set_normalTrigger(System::String* value) { m_NormalTrigger = value; }
    System::String* get_highlightedTrigger() const { return m_HighlightedTrigger; }
    void set_highlightedTrigger(System::String* value) { m_HighlightedTrigger = value; }
    System::String* get_pressedTrigger() const { return m_PressedTrigger; }
    void set_pressedTrigger(System::String* value) { m_PressedTrigger = value; }
    System::String* get_disabledTrigger() const { return m_DisabledTrigger; }
    void set_disabledTrigger(System::String* value) { m_DisabledTrigger = value; }

    static void RegisterClass(Runtime::ClassBuilder<TransitionTriggers>& builder);

private:
    System::String* m_NormalTrigger;
    System::String* m_HighlightedTrigger;
    System::String* m_PressedTrigger;
    System::String* m_DisabledTrigger;
};
} // namespace NuvraEngine::UI

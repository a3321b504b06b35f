// NuvraEngine.UI.FontData: the stored font settings of a text graphic (font, size, style, best
// fit with its size range, alignment, rich text, overflow modes, line spacing), owned by the text.
// `Default` gives the settings of a new text; the plain constructor leaves everything zero, false
// or null. The accessors neither clamp nor notify (the text's own setters do). Loading clamps the
// three sizes to [0, 300]. Stored fields keep their former names ("font", "fontSize",
// "fontStyle", "alignment", "richText"). Main thread.
#pragma once

#include "engine/scripting/api/events/EngineAttributes.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Font;
}

namespace NuvraEngine::UI
{
class FontData : public System::Object, public ISerializationCallbackReceiver
{
public:
    static FontData* Default();

    Font* get_font() const { return m_Font; }
    void set_font(Font* value) { m_Font = value; }
    int32_t get_fontSize() const { return m_FontSize; }
    void set_fontSize(int32_t value) { m_FontSize = value; }
    int32_t get_fontStyle() const { return m_FontStyle; }
    void set_fontStyle(int32_t value) { m_FontStyle = value; }
    bool get_bestFit() const { return m_BestFit; }
    void set_bestFit(bool value) { m_BestFit = value; }
    int32_t get_minSize() const { return m_MinSize; }
    void set_minSize(int32_t value) { m_MinSize = value; }
    int32_t get_maxSize() const { return m_MaxSize; }
    void set_maxSize(int32_t value) { m_MaxSize = value; }
    int32_t get_alignment() const { return m_Alignment; }
    void set_alignment(int32_t value) { m_Alignment = value; }
    bool get_richText() const { return m_RichText; }
    void set_richText(bool value) { m_RichText = value; }
    int32_t get_horizontalOverflow() const { return m_HorizontalOverflow; }
    void set_horizontalOverflow(int32_t value) { m_HorizontalOverflow = value; }
    int32_t get_verticalOverflow() const { return m_VerticalOverflow; }
    void set_verticalOverflow(int32_t value) { m_VerticalOverflow = value; }
    float get_lineSpacing() const { return m_LineSpacing; }
    void set_lineSpacing(float value) { m_LineSpacing = value; }

    void OnBeforeSerialize() override {}
    // Font size, min size and max size each clamped to [0, 300].
    void OnAfterDeserialize() override;

    static void RegisterClass(Runtime::ClassBuilder<FontData>& builder);

private:
    Font* m_Font = nullptr;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    bool m_BestFit = false;
    int32_t m_MinSize = 0;
    int32_t m_MaxSize = 0;
    int32_t m_Alignment = 0;
    bool m_RichText = false;
    int32_t m_HorizontalOverflow = 0;
    int32_t m_VerticalOverflow = 0;
    float m_LineSpacing = 0.0f;
};
} // namespace NuvraEngine::UI

// NuvraEngine.GUIContent: what a control shows, a text, an image and a tooltip. Controls that
// take a plain text or image wrap it in one of three shared temporaries (valid until the next
// wrap of the same kind, emptied at the end of every GUI pass) instead of allocating per event;
// `noContent` marks the absence of content and is compared by reference. The statics are made on
// first use. Registered in "NuvraEngine.dll" by RegisterNuvraEngineGUIEventClass (Event.h).
// Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

namespace NuvraEngine
{
class Texture;

class GUIContent : public System::Object
{
public:
    // Text and tooltip "", no image.
    GUIContent();
    // Then text = text (null stays null).
    explicit GUIContent(System::String* text);
    // A copy of source's fields; NullReferenceException for null.
    explicit GUIContent(GUIContent* source);

    System::String* get_text() const { return m_Text; }
    void set_text(System::String* value) { m_Text = value; }
    Texture* get_image() const { return m_Image; }
    void set_image(Texture* value) { m_Image = value; }
    System::String* get_tooltip() const { return m_Tooltip; }
    void set_tooltip(System::String* value) { m_Tooltip = value; }

    // The shared text temporary with this text and tooltip "" (its image is kept).
    static GUIContent* TempText(System::String* text);
    // The shared image temporary with this image and tooltip "".
    static GUIContent* TempImage(Texture* image);
    // New contents, one per text; NullReferenceException for null.
    static System::ArrayOf<GUIContent*>* TempTexts(System::ArrayOf<System::String*>* texts);
    // Empties the temporaries (the end of every GUI pass).
    static void ClearTemps();
    // The shared empty content (text "").
    static GUIContent* get_none();

    static void RegisterClass(Runtime::ClassBuilder<GUIContent>& builder);

private:
    static void StaticInit();

    System::String* m_Text;
    Texture* m_Image = nullptr;
    System::String* m_Tooltip;

    static inline GUIContent* s_Text = nullptr;
    static inline GUIContent* s_Image = nullptr;
    static inline GUIContent* s_TextImage = nullptr;
    static inline GUIContent* s_NoContent = nullptr;
};
} // namespace NuvraEngine

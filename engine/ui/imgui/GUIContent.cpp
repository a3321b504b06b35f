/*
 * Builds the content objects that controls draw and hands out shared ones, so wrapping a plain
 * string or image allocates nothing once they exist. The accessors of shared objects run
 * StaticInit first, then overwrite fields of one object and return that same object. A caller must
 * therefore use the result before the next wrap of its kind.
 */
#include "engine/ui/imgui/GUIContent.h"

#include "engine/scripting/api/graphics/Texture2D.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine
{
GUIContent::GUIContent() : m_Text(System::String::GetEmpty()), m_Tooltip(System::String::GetEmpty())
{
}

// Delegating first gives the tooltip its empty string; a null text then replaces the empty one as
// it is.
GUIContent::GUIContent(System::String* text) : GUIContent()
{
    m_Text = text;
}

GUIContent::GUIContent(GUIContent* source) : GUIContent()
{
    if (source == nullptr)
        Runtime::ThrowNullReference();
    m_Text = source->m_Text;
    m_Image = source->m_Image;
    m_Tooltip = source->m_Tooltip;
}

void GUIContent::StaticInit()
{
    // s_NoContent is assigned last, so finding it set proves that the other three exist.
    if (s_NoContent != nullptr)
        return;
    s_Text = Runtime::New<GUIContent>();
    s_Image = Runtime::New<GUIContent>();
    s_TextImage = Runtime::New<GUIContent>();
    s_NoContent = Runtime::New<GUIContent>(System::String::GetEmpty());
}

GUIContent* GUIContent::TempText(System::String* text)
{
    StaticInit();
    // An earlier caller may still hold this object: after TempText(a) and then TempText(b), both
    // results read b.
    s_Text->m_Text = text;
    s_Text->m_Tooltip = System::String::GetEmpty();
    return s_Text;
}

GUIContent* GUIContent::TempImage(Texture* image)
{
    StaticInit();
    s_Image->m_Image = image;
    s_Image->m_Tooltip = System::String::GetEmpty();
    return s_Image;
}

System::ArrayOf<GUIContent*>* GUIContent::TempTexts(System::ArrayOf<System::String*>* texts)
{
    if (texts == nullptr)
        Runtime::ThrowNullReference();
    // Each element needs its own object, since the shared temporary can hold only one text at a
    // time.
    auto* contents = System::ArrayOf<GUIContent*>::New(texts->GetLength());
    for (int32_t i = 0; i < texts->GetLength(); ++i)
        (*contents)[i] = Runtime::New<GUIContent>((*texts)[i]);
    return contents;
}

void GUIContent::ClearTemps()
{
    StaticInit();
    s_Text->m_Text = nullptr;
    s_Text->m_Tooltip = System::String::GetEmpty();
    s_Image->m_Image = nullptr;
    s_Image->m_Tooltip = System::String::GetEmpty();
    s_TextImage->m_Text = nullptr;
    s_TextImage->m_Image = nullptr;
}

GUIContent* GUIContent::get_none()
{
    StaticInit();
    return s_NoContent;
}

void GUIContent::RegisterClass(Runtime::ClassBuilder<GUIContent>& builder)
{
    builder.Field("m_Text", &GUIContent::m_Text);
    builder.Field("m_Image", &GUIContent::m_Image);
    builder.Field("m_Tooltip", &GUIContent::m_Tooltip);
    builder.Constructor<System::String*>();
    builder.Property<&GUIContent::get_text, &GUIContent::set_text>("text");
    builder.Property<&GUIContent::get_image, &GUIContent::set_image>("image");
    builder.Property<&GUIContent::get_tooltip, &GUIContent::set_tooltip>("tooltip");
    // Registered with a getter alone, so scripts cannot assign it.
    builder.Property<&GUIContent::get_none>("none");
    builder.Method<&GUIContent::ClearTemps>("ClearTemps");
}
} // namespace NuvraEngine

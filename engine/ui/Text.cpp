#include "engine/ui/Text.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI
{
Text::Text() : m_Text(System::String::GetEmpty())
{
}

void Text::set_text(System::String* text)
{
    if (text == nullptr)
        text = System::String::GetEmpty();
    if (System::String::Equals(text, m_Text))
        return;
    m_Text = text;
    SetVerticesDirty();
}

void Text::RegisterClass(Runtime::ClassBuilder<Text>& builder)
{
    builder.Field("m_Text", &Text::m_Text);
}
} // namespace NuvraEngine::UI

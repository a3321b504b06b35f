#include "engine/ui/Graphic.h"

#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine::UI
{
void Graphic::set_color(Color color)
{
    if (color.r == m_Color.r && color.g == m_Color.g && color.b == m_Color.b && color.a == m_Color.a)
        return;
    m_Color = color;
    SetVerticesDirty();
}

void Graphic::RegisterClass(Runtime::ClassBuilder<Graphic>& builder)
{
    builder.Field("m_Color", &Graphic::m_Color);
}
} // namespace NuvraEngine::UI

// NuvraEngine.UI.Graphic: the base of the drawable UI components: a colour (white at first)
// whose change marks the graphic's vertices for rebuilding. The canvas that rebuilds them comes
// with the canvas system; until then the mark is kept for it. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/ui/UIBehaviour.h"

namespace NuvraEngine::UI
{
class Graphic : public UIBehaviour
{
public:
    Color get_color() const { return m_Color; }
    // Stores the colour when it differs from the current one and marks the vertices dirty.
    void set_color(Color color);
    virtual void SetVerticesDirty() { m_VerticesDirty = true; }
    bool IsVerticesDirty() const { return m_VerticesDirty; }

    static void RegisterClass(Runtime::ClassBuilder<Graphic>& builder);

private:
    Color m_Color = Color::white();
    bool m_VerticesDirty = false;
};
} // namespace NuvraEngine::UI

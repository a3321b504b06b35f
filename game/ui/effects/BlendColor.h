// BlendColor: a mesh effect of the game's that combines every vertex colour of its graphic with
// one colour by a blend mode (multiply, add, subtract, replace; another mode value leaves the
// colours as they are). Red, green and blue change; each vertex keeps its alpha. The settings
// have no dirtying setters: after a change at run time, `Refresh` marks the graphic's vertices
// dirty. An inactive effect or empty geometry is left alone. Stored fields: "blendMode",
// "color". Main thread only.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/ui/BaseMeshEffect.h"

#include <cstdint>

class BlendColor : public NuvraEngine::UI::BaseMeshEffect
{
public:
    enum class BlendMode : int32_t
    {
        Multiply = 0,
        Add = 1,
        Subtract = 2,
        Replace = 3,
    };

    void ModifyMesh(NuvraEngine::UI::VertexHelper* vertexHelper) override;
    using BaseMeshEffect::ModifyMesh;
    // Marks the graphic on the same game object dirty (nothing without one).
    void Refresh();

    // The blend of one vertex colour (as floats) with `color`.
    NuvraEngine::Color Blend(const NuvraEngine::Color& vertexColor) const;

    static void RegisterClass(Runtime::ClassBuilder<BlendColor>& builder);

    BlendMode blendMode = BlendMode::Multiply;
    NuvraEngine::Color color{0.5f, 0.5f, 0.5f, 1.0f};

private:
    NuvraEngine::UI::Graphic* m_Graphic = nullptr;
};

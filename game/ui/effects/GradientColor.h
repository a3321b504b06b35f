// GradientColor: a mesh effect of the game's that multiplies every vertex colour of its graphic by
// a vertical gradient (bottom to top), a horizontal one (left to right) or both, by the vertex's
// place within the geometry's bounds. The bounds always contain the local origin (the element's
// pivot), so geometry wholly on one side of its pivot spans only part of the gradient. Red, green
// and blue change; each vertex keeps its alpha; another direction value leaves the colours as
// they are. Along an axis where the geometry has no extent the gradient keeps its start colour
// (bottom, left). The settings have no dirtying setters: after a change at run time, `Refresh`
// marks the graphic's vertices dirty.
// Stored fields: "direction", "topColor", "bottomColor", "leftColor", "rightColor". Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/ui/BaseMeshEffect.h"

#include <cstdint>

class GradientColor : public NuvraEngine::UI::BaseMeshEffect
{
public:
    enum class Direction : int32_t
    {
        Vertical = 0,
        Horizontal = 1,
        Both = 2,
    };

    void ModifyMesh(NuvraEngine::UI::VertexHelper* vertexHelper) override;
    using BaseMeshEffect::ModifyMesh;
    // Marks the graphic on the same game object dirty (nothing without one).
    void Refresh();

    static void RegisterClass(Runtime::ClassBuilder<GradientColor>& builder);

    Direction direction = Direction::Both;
    NuvraEngine::Color topColor = NuvraEngine::Color::white();
    NuvraEngine::Color bottomColor = NuvraEngine::Color::black();
    NuvraEngine::Color leftColor = NuvraEngine::Color::red();
    NuvraEngine::Color rightColor = NuvraEngine::Color::blue();

private:
    NuvraEngine::UI::Graphic* m_Graphic = nullptr;
};

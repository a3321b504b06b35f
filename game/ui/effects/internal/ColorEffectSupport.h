// The steps the game's colour mesh effects share: the triangle stream in a fresh list, the colour
// written back with the vertex's own alpha, and the refresh of their own cached graphic.
// Main thread only.
#pragma once

#include "engine/scripting/api/graphics/UIVertex.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class Component;
namespace UI
{
class Graphic;
class UIBehaviour;
class VertexHelper;
} // namespace UI
} // namespace NuvraEngine

namespace ColorEffects
{
using VertexList = System::Collections::Generic::List<NuvraEngine::UIVertex>;

// A new list with the helper's triangle stream; null when the effect is not active or the stream
// is empty (the helper is then to be left as it is).
VertexList* TakeTriangleStream(NuvraEngine::UI::UIBehaviour* effect, NuvraEngine::UI::VertexHelper* vertexHelper);
// Red, green and blue of the colour (converted to bytes), the vertex's alpha kept.
void StoreColorKeepingAlpha(NuvraEngine::UIVertex& vertex, const NuvraEngine::Color& color);
// Looks the graphic up again while the cache is null or destroyed, then marks its vertices dirty.
void RefreshGraphic(NuvraEngine::Component* effect, NuvraEngine::UI::Graphic*& cache);
} // namespace ColorEffects

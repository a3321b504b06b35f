// The internal calls of NuvraEngine.Canvas, CanvasGroup and CanvasRenderer over the native canvas
// classes, and the UI vertex stream conversions. `RegisterCanvasInternalCalls`
// (CanvasClassRegistration.h) registers them under their script names.
#pragma once

#include "engine/ui/canvas/CanvasClassRegistration.h"

#include <cstdint>

namespace System
{
class Object;
}

namespace UI
{
// The three stream conversions on managed lists (List of UIVertex; of Vector3 positions, Color32
// colours, Vector2 UVs, Vector3 normals, Vector4 tangents; of int indices). Null lists count as
// empty (outputs are skipped); an index outside any channel list gives an empty vertex list.
void SplitUIVertexStreams(System::Object* vertices, System::Object* positions, System::Object* colors,
                          System::Object* uv0s, System::Object* uv1s, System::Object* normals, System::Object* tangents);
void SplitIndexStream(System::Object* vertices, System::Object* indices);
void CreateUIVertexStream(System::Object* vertices, System::Object* positions, System::Object* colors,
                          System::Object* uv0s, System::Object* uv1s, System::Object* normals, System::Object* tangents,
                          System::Object* indices);
} // namespace UI

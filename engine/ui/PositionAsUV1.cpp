/*
 * Rewrites the vertices of a mesh one by one, in place, through the VertexHelper it is given.
 */
#include "engine/ui/PositionAsUV1.h"

#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/VertexHelper.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine::UI
{
// A null helper throws. Each vertex is read whole and written back whole, so its other fields
// survive; position (3, 4, 5) gives uv1 (3, 4).
void PositionAsUV1::ModifyMesh(VertexHelper* vertexHelper)
{
    if (vertexHelper == nullptr)
        Runtime::ThrowNullReference();
    UIVertex vertex{};
    for (int32_t i = 0; i < vertexHelper->vertexCount(); ++i)
    {
        vertexHelper->ReadVertex(vertex, i);
        vertex.uv1 = Vector2{vertex.position.x, vertex.position.y};
        vertexHelper->WriteVertex(vertex, i);
    }
}

void PositionAsUV1::RegisterClass(Runtime::ClassBuilder<PositionAsUV1>& builder)
{
    builder.Attribute(Runtime::New<ComponentMenuAttribute>(System::String::NewUtf8("UI/Effects/Position As UV1")));
}
} // namespace NuvraEngine::UI

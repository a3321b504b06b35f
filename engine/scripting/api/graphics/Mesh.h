// NuvraEngine.Mesh: the script view of a mesh asset. Only its identity and name
// (NuvraEngine.Object's) are built yet: UI code hands meshes to canvas renderers. Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineCanvasClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Object.h"

namespace NuvraEngine
{
class Mesh final : public Object
{
public:
    static void RegisterClass(Runtime::ClassBuilder<Mesh>&) {}
};
} // namespace NuvraEngine

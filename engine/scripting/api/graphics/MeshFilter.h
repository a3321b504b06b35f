// NuvraEngine.MeshFilter: the script view of a mesh filter: the shared mesh it hands to the
// renderers of its game object (null for none; a destroyed mesh reads as null). Registered in
// "NuvraEngine.dll" beside the renderers; the internal calls by RegisterCoreInternalCalls. Main
// thread.
#pragma once

#include "engine/scripting/api/core/Component.h"

namespace NuvraEngine
{
class Mesh;

class MeshFilter final : public Component
{
public:
    Mesh* get_sharedMesh();
    // Null clears it.
    void set_sharedMesh(Mesh* mesh);

    static void RegisterClass(Runtime::ClassBuilder<MeshFilter>&) {}
};
} // namespace NuvraEngine

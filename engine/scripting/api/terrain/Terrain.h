// NuvraEngine.TerrainData, NuvraEngine.Terrain, NuvraEngine.TreePrototype and
// NuvraEngine.TreeInstance as scripts see them: read-only views of a terrain's heightmap and tree
// database, through the terrain module's internal calls. `GetHeights` answers a block of heights
// as a two-dimensional array (height rows by width columns); the engine refuses a block outside
// the heightmap ("Trying to access out-of-bounds terrain height information."). Tree instances
// are copies; tree prototypes new objects on every call. Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineTerrainClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

namespace System
{
class Array;
template <class T>
class ArrayOf;
}

namespace NuvraEngine
{
class GameObject;

// The engine's tree record, copied unchanged (40 bytes).
struct TreeInstance
{
    Vector3 position;
    float widthScale;
    float heightScale;
    float rotation;
    Color32 color;
    Color32 lightmapColor;
    int32_t prototypeIndex;
    float temporaryDistance;

    static void RegisterClass(Runtime::ClassBuilder<TreeInstance>& builder);
};

class TreePrototype : public System::Object
{
public:
    GameObject* get_prefab() const { return m_Prefab; }
    float get_bendFactor() const { return m_BendFactor; }

    GameObject* m_Prefab = nullptr;
    float m_BendFactor = 0;

    static void RegisterClass(Runtime::ClassBuilder<TreePrototype>& builder);
};

class TerrainData : public Object
{
public:
    int32_t get_heightmapWidth();
    int32_t get_heightmapHeight();
    Vector3 get_heightmapScale();
    Vector3 get_size();
    // float[height, width].
    System::Array* GetHeights(int32_t xBase, int32_t yBase, int32_t width, int32_t height);
    System::ArrayOf<TreeInstance>* get_treeInstances();
    System::ArrayOf<TreePrototype*>* get_treePrototypes();

    static void RegisterClass(Runtime::ClassBuilder<TerrainData>& builder);
};

class Terrain : public Behaviour
{
public:
    TerrainData* get_terrainData();
    Vector3 GetPosition();

    static void RegisterClass(Runtime::ClassBuilder<Terrain>& builder);
};
} // namespace NuvraEngine

void RegisterNuvraEngineTerrainClasses();

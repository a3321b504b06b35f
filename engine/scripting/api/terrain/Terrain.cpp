/*
 * Passes terrain queries from scripts to the host and registers the terrain types with the
 * runtime. Each TerrainData or Terrain method hands its object and arguments to an internal call
 * and returns the answer, with no caching or checking in between. Vectors come back through a
 * pointer to a local variable, other results as return values. The tree types differ in that they
 * carry registered fields of their own.
 */
#include "engine/scripting/api/terrain/Terrain.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/ArrayOf.h"

namespace NuvraEngine
{
namespace
{
// The quoted text names the host function and the template argument gives its C++ signature, with
// the object as first parameter. The compiler cannot compare the two, so a change to one needs a
// matching change to the other.
InternalCall<int32_t(TerrainData*)> s_GetHeightmapWidth{"NuvraEngine.TerrainData::get_heightmapWidth()"};
InternalCall<int32_t(TerrainData*)> s_GetHeightmapHeight{"NuvraEngine.TerrainData::get_heightmapHeight()"};
InternalCall<void(TerrainData*, Vector3*)> s_GetHeightmapScale{
    "NuvraEngine.TerrainData::INTERNAL_get_heightmapScale(NuvraEngine.Vector3&)"};
InternalCall<void(TerrainData*, Vector3*)> s_GetSize{"NuvraEngine.TerrainData::INTERNAL_get_size(NuvraEngine.Vector3&)"};
// The result is a plain System::Array, so neither the element type nor the number of dimensions
// shows in the C++ signature; callers have to know them.
InternalCall<System::Array*(TerrainData*, int32_t, int32_t, int32_t, int32_t)> s_GetHeights{
    "NuvraEngine.TerrainData::GetHeights(System.Int32,System.Int32,System.Int32,System.Int32)"};
InternalCall<System::ArrayOf<TreeInstance>*(TerrainData*)> s_GetTreeInstances{
    "NuvraEngine.TerrainData::get_treeInstances()"};
InternalCall<System::ArrayOf<TreePrototype*>*(TerrainData*)> s_GetTreePrototypes{
    "NuvraEngine.TerrainData::get_treePrototypes()"};
InternalCall<TerrainData*(Terrain*)> s_GetTerrainData{"NuvraEngine.Terrain::get_terrainData()"};
// The text shows the script-side form, which has no parameters; the C++ signature adds the pointer
// for the result.
InternalCall<void(Terrain*, Vector3*)> s_GetPosition{"NuvraEngine.Terrain::GetPosition()"};
} // namespace

void TreeInstance::RegisterClass(Runtime::ClassBuilder<TreeInstance>& builder)
{
    builder.Field("position", &TreeInstance::position);
    builder.Field("widthScale", &TreeInstance::widthScale);
    builder.Field("heightScale", &TreeInstance::heightScale);
    builder.Field("rotation", &TreeInstance::rotation);
    builder.Field("color", &TreeInstance::color);
    builder.Field("lightmapColor", &TreeInstance::lightmapColor);
    builder.Field("prototypeIndex", &TreeInstance::prototypeIndex);
    builder.Field("temporaryDistance", &TreeInstance::temporaryDistance);
}

void TreePrototype::RegisterClass(Runtime::ClassBuilder<TreePrototype>& builder)
{
    // Registers both the fields and the getters, while TerrainData and Terrain register methods
    // only.
    builder.Field("m_Prefab", &TreePrototype::m_Prefab);
    builder.Field("m_BendFactor", &TreePrototype::m_BendFactor);
    builder.Method<&TreePrototype::get_prefab>("get_prefab");
    builder.Method<&TreePrototype::get_bendFactor>("get_bendFactor");
}

int32_t TerrainData::get_heightmapWidth()
{
    return s_GetHeightmapWidth(this);
}

int32_t TerrainData::get_heightmapHeight()
{
    return s_GetHeightmapHeight(this);
}

Vector3 TerrainData::get_heightmapScale()
{
    // Starts at zero, so the method returns a zero vector if the host writes nothing.
    Vector3 out{};
    s_GetHeightmapScale(this, &out);
    return out;
}

Vector3 TerrainData::get_size()
{
    Vector3 out{};
    s_GetSize(this, &out);
    return out;
}

// The four numbers go on unchecked. They share one type, so the compiler would not notice a
// swapped pair.
System::Array* TerrainData::GetHeights(int32_t xBase, int32_t yBase, int32_t width, int32_t height)
{
    return s_GetHeights(this, xBase, yBase, width, height);
}

// The elements are the records themselves, so copying one out gives a separate TreeInstance. The
// prototype array below holds references instead.
System::ArrayOf<TreeInstance>* TerrainData::get_treeInstances()
{
    return s_GetTreeInstances(this);
}

System::ArrayOf<TreePrototype*>* TerrainData::get_treePrototypes()
{
    return s_GetTreePrototypes(this);
}

void TerrainData::RegisterClass(Runtime::ClassBuilder<TerrainData>& builder)
{
    builder.Method<&TerrainData::get_heightmapWidth>("get_heightmapWidth");
    builder.Method<&TerrainData::get_heightmapHeight>("get_heightmapHeight");
    builder.Method<&TerrainData::get_heightmapScale>("get_heightmapScale");
    builder.Method<&TerrainData::get_size>("get_size");
    builder.Method<&TerrainData::GetHeights>("GetHeights");
    builder.Method<&TerrainData::get_treeInstances>("get_treeInstances");
    builder.Method<&TerrainData::get_treePrototypes>("get_treePrototypes");
}

TerrainData* Terrain::get_terrainData()
{
    return s_GetTerrainData(this);
}

Vector3 Terrain::GetPosition()
{
    Vector3 out{};
    s_GetPosition(this, &out);
    return out;
}

void Terrain::RegisterClass(Runtime::ClassBuilder<Terrain>& builder)
{
    builder.Method<&Terrain::get_terrainData>("get_terrainData");
    builder.Method<&Terrain::GetPosition>("GetPosition");
}
} // namespace NuvraEngine

// Each type is tested on its own, so a repeated call adds nothing, and a type registered earlier
// does not keep the others from being added.
void RegisterNuvraEngineTerrainClasses()
{
    using namespace NuvraEngine;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    auto missing = [engine](const char* name) { return Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", name) == nullptr; };
    if (missing("TreeInstance"))
        Runtime::RegisterValueType<TreeInstance>(engine, "NuvraEngine", "TreeInstance");
    if (missing("TreePrototype"))
        Runtime::RegisterClass<TreePrototype, System::Object>(engine, "NuvraEngine", "TreePrototype",
                                                              Runtime::kClassPublic | Runtime::kClassSealed);
    // The base is the engine's Object, not System::Object as for TreePrototype.
    if (missing("TerrainData"))
        Runtime::RegisterClass<TerrainData, Object>(engine, "NuvraEngine", "TerrainData",
                                                    Runtime::kClassPublic | Runtime::kClassSealed);
    // Nothing in this function registers Behaviour, the base named here, or the Object base of
    // TerrainData.
    if (missing("Terrain"))
        Runtime::RegisterClass<Terrain, Behaviour>(engine, "NuvraEngine", "Terrain",
                                                   Runtime::kClassPublic | Runtime::kClassSealed);
}

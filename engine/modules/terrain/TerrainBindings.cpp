/*
 * Backs the scripting API's terrain getters with native code. Each bound function turns the
 * managed receiver into its native object through one shared helper, reads the value from the
 * heightmap, tree database or terrain, and returns it as a plain number, an out-parameter vector,
 * a new managed array or a managed wrapper. Nothing here writes to the native side, so changes a
 * script makes to a returned array do not reach the terrain. The functions have internal linkage
 * and become reachable when the registration function at the end hands their addresses to the
 * scripting runtime under their managed names.
 */
#include "engine/modules/terrain/TerrainBindings.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/terrain/Terrain.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstring>

namespace
{
namespace Api = NuvraEngine;

// A wrapper can outlive its native object, so a null wrapper and a wrapper whose cached pointer is
// null take the same path. The dereference below relies on the raise not returning. The cast to
// `T` is unchecked: each caller must name the native class that its managed receiver type stands
// for.
template <class T>
T& TerrainNativeOf(const Api::Object* wrapper)
{
    auto* native = wrapper == nullptr ? nullptr : static_cast<Nuvra::Object*>(wrapper->GetCachedPtr());
    if (native == nullptr)
        RaiseNullExceptionObject(nullptr);
    return *static_cast<T*>(native);
}

void TerrainOut(const Vector3f& v, Api::Vector3* out)
{
    *out = Api::Vector3{v.x, v.y, v.z};
}

int32_t TerrainDataGetHeightmapWidth(Api::TerrainData* self)
{
    return TerrainNativeOf<Nuvra::TerrainData>(self).GetHeightmap().GetWidth();
}

int32_t TerrainDataGetHeightmapHeight(Api::TerrainData* self)
{
    return TerrainNativeOf<Nuvra::TerrainData>(self).GetHeightmap().GetHeight();
}

void TerrainDataGetHeightmapScale(Api::TerrainData* self, Api::Vector3* out)
{
    TerrainOut(TerrainNativeOf<Nuvra::TerrainData>(self).GetHeightmap().GetScale(), out);
}

void TerrainDataGetSize(Api::TerrainData* self, Api::Vector3* out)
{
    TerrainOut(TerrainNativeOf<Nuvra::TerrainData>(self).GetHeightmap().GetTerrainSize(), out);
}

System::Array* TerrainDataGetHeights(Api::TerrainData* self, int32_t xBase, int32_t yBase, int32_t width,
                                     int32_t height)
{
    const Nuvra::Heightmap& heightmap = TerrainNativeOf<Nuvra::TerrainData>(self).GetHeightmap();
    const int32_t w = heightmap.GetWidth(), h = heightmap.GetHeight();
    // Signed 32-bit sums that wrap, as the managed side computes them.
    const int32_t xEnd = int32_t(uint32_t(xBase) + uint32_t(width));
    // With a base and a size that are not negative, an overflowing sum wraps to a negative value,
    // which the `< 0` tests below catch. For example, `xBase` 1 with `width` 2147483647 gives
    // `xEnd` -2147483648 and is refused, where testing `xEnd > w` alone would let it through.
    const int32_t yEnd = int32_t(uint32_t(yBase) + uint32_t(height));
    if (xBase < 0 || yBase < 0 || xEnd < 0 || yEnd < 0 || xEnd > w || yEnd > h)
        RaiseArgumentException("Trying to access out-of-bounds terrain height information.");
    // Rows come first: a request for width 3 and height 2 makes a [2,3] array of six floats,
    // indexed as [y, x].
    System::Array* array = System::Array::New2D(Runtime::ClassOf<float>(), height, width);
    // A block of zero width or height is a valid request and returns an empty array, with no copy
    // made.
    if (width > 0 && height > 0)
        heightmap.CopyNormalizedHeights(xBase, yBase, width, height, static_cast<float*>(array->GetData()));
    return array;
}

System::ArrayOf<Api::TreeInstance>* TerrainDataGetTreeInstances(Api::TerrainData* self)
{
    const auto& trees = TerrainNativeOf<Nuvra::TerrainData>(self).GetTreeDatabase().GetInstances();
    // The assertion compares sizes alone. The fields of both records must also keep the same order
    // and types, because the block is copied as raw bytes.
    static_assert(sizeof(Api::TreeInstance) == sizeof(Nuvra::TreeInstance), "the records are copied unchanged");
    auto* array = System::ArrayOf<Api::TreeInstance>::New(int32_t(trees.size()));
    // An empty vector may give a null `data()`, which must not be passed to `memcpy` even for zero
    // bytes.
    if (!trees.empty())
        std::memcpy(array->Data(), trees.data(), trees.size() * sizeof(Nuvra::TreeInstance));
    return array;
}

// The script-side pair of one prototype: the prefab's managed object (null when it does not
// resolve) and the bend factor.
Api::TreePrototype* TreePrototypeToScript(const Nuvra::TreePrototype& prototype)
{
    auto* managed = Runtime::New<Api::TreePrototype>();
    // ID 0 stands for no prefab, so the lookup is skipped and the null pointer goes on to the
    // wrapper call.
    Nuvra::GameObject* prefab = prototype.prefab != 0 ? PPtr<Nuvra::GameObject>(prototype.prefab).Get() : nullptr;
    managed->m_Prefab = reinterpret_cast<Api::GameObject*>(Scripting::WrapperForObject(prefab));
    managed->m_BendFactor = prototype.bendFactor;
    return managed;
}

// Builds a fresh managed object for each prototype on every call, so two calls return distinct
// objects and a script should keep the array rather than fetch it inside a loop.
System::ArrayOf<Api::TreePrototype*>* TerrainDataGetTreePrototypes(Api::TerrainData* self)
{
    const auto& prototypes = TerrainNativeOf<Nuvra::TerrainData>(self).GetTreeDatabase().GetPrototypes();
    auto* array = System::ArrayOf<Api::TreePrototype*>::New(int32_t(prototypes.size()));
    for (size_t i = 0; i < prototypes.size(); ++i)
        array->At(int32_t(i)) = TreePrototypeToScript(prototypes[i]);
    return array;
}

Api::TerrainData* TerrainGetTerrainData(Api::Terrain* self)
{
    Nuvra::TerrainData* data = TerrainNativeOf<Nuvra::Terrain>(self).GetTerrainData();
    return reinterpret_cast<Api::TerrainData*>(Scripting::WrapperForObject(data));
}

void TerrainGetPosition(Api::Terrain* self, Api::Vector3* out)
{
    TerrainOut(TerrainNativeOf<Nuvra::Terrain>(self).GetPosition(), out);
}

// Erases the signature so that functions of different types fit one table. The compiler can then
// no longer check a function against its managed declaration, so parameters and return type must
// be kept in step by hand.
template <class F>
const void* TerrainFn(F* function)
{
    return reinterpret_cast<const void*>(function);
}
} // namespace

void RegisterTerrainInternalCalls()
{
    // The names are the lookup keys and must match the managed declarations exactly. The entries
    // with the `INTERNAL_` prefix return their vector through an out pointer instead of a return
    // value.
    static const struct
    {
        const char* name;
        const void* function;
    } entries[] = {
        {"NuvraEngine.TerrainData::get_heightmapWidth", TerrainFn(&TerrainDataGetHeightmapWidth)},
        {"NuvraEngine.TerrainData::get_heightmapHeight", TerrainFn(&TerrainDataGetHeightmapHeight)},
        {"NuvraEngine.TerrainData::INTERNAL_get_heightmapScale", TerrainFn(&TerrainDataGetHeightmapScale)},
        {"NuvraEngine.TerrainData::INTERNAL_get_size", TerrainFn(&TerrainDataGetSize)},
        {"NuvraEngine.TerrainData::GetHeights", TerrainFn(&TerrainDataGetHeights)},
        {"NuvraEngine.TerrainData::get_treeInstances", TerrainFn(&TerrainDataGetTreeInstances)},
        {"NuvraEngine.TerrainData::get_treePrototypes", TerrainFn(&TerrainDataGetTreePrototypes)},
        {"NuvraEngine.Terrain::get_terrainData", TerrainFn(&TerrainGetTerrainData)},
        {"NuvraEngine.Terrain::GetPosition", TerrainFn(&TerrainGetPosition)},
    };
    for (const auto& entry : entries)
        RegisterInternalCall(entry.name, entry.function);
}

#include "tools/world/WorldSetBundle.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "platform/runtime/Class.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "game/world/scene/SceneAssetSet.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tools/serialize/BundleStreamWriter.h"
#include "tools/serialize/PathIDScope.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cmath>
#include <map>

namespace
{
// The live objects and the scripts the writing makes, taken away again; the references go to
// path IDs in the file while it lives.
struct WritingScope
{
    PathIDScope pathIDs;
    std::vector<NuvraEngine::Object*> made;
    std::vector<Nuvra::MonoScript*> madeScripts;

    ~WritingScope()
    {
        for (NuvraEngine::Object* object : made)
            if (NuvraEngine::Object::op_Implicit(object))
                NuvraEngine::Object::DestroyImmediate(object);
        for (Nuvra::MonoScript* script : madeScripts)
            DestroySingleObject(script);
    }
};

Nuvra::Object* NativeOf(NuvraEngine::Object* object)
{
    return static_cast<Nuvra::Object*>(object->GetCachedPtr());
}

// One cell's height grid from its corner, every vertex in the part's colour.
NuvraEngine::Mesh* GridMesh(const WorldPartSpec& part, float size, int32_t grid)
{
    const int32_t side = grid + 1;
    auto* vertices = System::ArrayOf<NuvraEngine::Vector3>::New(side * side);
    auto* colours = System::ArrayOf<NuvraEngine::Color32>::New(side * side);
    for (int32_t z = 0; z < side; ++z)
        for (int32_t x = 0; x < side; ++x)
        {
            const float fx = size * float(x) / float(grid);
            const float fz = size * float(z) / float(grid);
            const float height = part.amplitude * std::sin(3.14159265f * float(x) / float(grid)) *
                                 std::sin(3.14159265f * float(z) / float(grid));
            vertices->At(z * side + x) = NuvraEngine::Vector3{fx, height, fz};
            colours->At(z * side + x) = NuvraEngine::Color32{part.r, part.g, part.b, 255};
        }
    auto* triangles = System::ArrayOf<int32_t>::New(grid * grid * 6);
    int32_t at = 0;
    for (int32_t z = 0; z < grid; ++z)
        for (int32_t x = 0; x < grid; ++x)
        {
            const int32_t corner = z * side + x;
            for (int32_t index : {corner, corner + side, corner + 1, corner + 1, corner + side, corner + side + 1})
                triangles->At(at++) = index;
        }
    NuvraEngine::Mesh* mesh = NuvraEngine::Mesh::New();
    mesh->set_name(System::String::NewUtf8(("cell_part_" + std::to_string(part.key)).c_str()));
    mesh->set_vertices(vertices);
    mesh->set_colors32(colours);
    mesh->SetTriangles(triangles, 0);
    mesh->RecalculateBounds();
    return mesh;
}

System::ArrayOf<float>* Floats(std::initializer_list<float> values)
{
    auto* array = System::ArrayOf<float>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (float value : values)
        array->At(i++) = value;
    return array;
}
} // namespace

std::vector<uint8_t> BuildWorldSetBundle(const std::string& bundleName, const WorldSetSpec& spec, std::string& error,
                                         bool compressed)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
    {
        error = "no script manager to find the data assets' scripts";
        return {};
    }
    if (spec.grid < 1 || spec.grid > 64 || !(spec.cellSize > 0.0f))
    {
        error = "the grid needs 1 to 64 quads a side over a positive cell size";
        return {};
    }
    WritingScope scope;
    int64_t nextPathID = 2;
    std::map<Runtime::Class*, Nuvra::MonoScript*> scripts;
    for (Runtime::Class* klass : {Runtime::ClassOf<TerrainAsset>(), Runtime::ClassOf<SceneDataAsset>()})
    {
        Nuvra::MonoScript* script = manager->FindScriptByClass(klass);
        if (script == nullptr)
        {
            script = Nuvra::MonoScript::CreateForClass(klass);
            if (script == nullptr)
            {
                error = "cannot make the script of " + std::string(klass->GetName());
                return {};
            }
            scope.madeScripts.push_back(script);
        }
        scripts[klass] = script;
        scope.pathIDs.Set(script->GetInstanceID(), nextPathID++);
    }

    // The live assets: the terrain, then each part with its mesh.
    struct Stored
    {
        std::string path;
        NuvraEngine::ScriptableObject* asset;
        NuvraEngine::Mesh* mesh;
    };
    std::vector<Stored> stored;
    auto* terrain = NuvraEngine::ScriptableObject::CreateInstance<TerrainAsset>();
    if (terrain == nullptr)
    {
        error = "the world scene classes are not registered";
        return {};
    }
    scope.made.push_back(terrain);
    terrain->splats = System::ArrayOf<NuvraEngine::Texture*>::New(0);
    terrain->partTextures = System::ArrayOf<NuvraEngine::Texture*>::New(0);
    terrain->overlayTextures = System::ArrayOf<NuvraEngine::Texture*>::New(0);
    stored.push_back({System::String::ToUtf8(SceneAssetSet::TerrainPath(spec.setId, spec.variant)), terrain, nullptr});
    const float half = spec.cellSize * 0.5f;
    for (const WorldPartSpec& part : spec.parts)
    {
        NuvraEngine::Mesh* mesh = GridMesh(part, spec.cellSize, spec.grid);
        scope.made.push_back(mesh);
        auto* data = NuvraEngine::ScriptableObject::CreateInstance<SceneDataAsset>();
        if (data == nullptr)
        {
            error = "the world scene classes are not registered";
            return {};
        }
        scope.made.push_back(data);
        data->mainMesh = mesh;
        data->subMeshes = System::ArrayOf<NuvraEngine::Mesh*>::New(0);
        data->propColliders = System::ArrayOf<bool>::New(1);
        data->propColliders->At(0) = true;
        // The prop: a 2 x 4 x 2 box standing at the cell's centre.
        data->propPositions = Floats({half, 2.0f, half});
        data->propEulers = Floats({0.0f, 0.0f, 0.0f});
        data->propScales = Floats({2.0f, 4.0f, 2.0f});
        data->effectNames = System::ArrayOf<System::String*>::New(0);
        data->effectPositions = System::ArrayOf<float>::New(0);
        data->effectEulers = System::ArrayOf<float>::New(0);
        data->effectScales = System::ArrayOf<float>::New(0);
        stored.push_back({System::String::ToUtf8(SceneAssetSet::CellPartPath(spec.setId, part.key)), data, mesh});
    }
    for (Stored& entry : stored)
    {
        entry.asset->set_name(System::String::NewUtf8(entry.path.c_str()));
        auto* behaviour = dynamic_cast<Nuvra::MonoBehaviour*>(NativeOf(entry.asset));
        if (behaviour == nullptr)
        {
            error = "a data asset is not a live scriptable object";
            return {};
        }
        Nuvra::MonoScript* script = scripts[entry.asset->GetClass()];
        if (behaviour->GetScriptInstanceID() != script->GetInstanceID())
            behaviour->AssignScript(script->GetInstanceID(), entry.asset);
        if (entry.mesh != nullptr)
            scope.pathIDs.Set(NativeOf(entry.mesh)->GetInstanceID(), nextPathID++);
        scope.pathIDs.Set(behaviour->GetInstanceID(), nextPathID++);
    }

    SerializedFileBuilder builder;
    auto* bundle = static_cast<Nuvra::AssetBundle*>(
        ProduceObjectOfClass<Nuvra::AssetBundle>(kMemBaseObject, kCreateObjectFromLoadingThread));
    bundle->m_AssetBundleName = bundleName.c_str();
    for (const Stored& entry : stored)
    {
        std::vector<int32_t> slice;
        for (const auto& script : scripts)
            slice.push_back(script.second->GetInstanceID());
        if (entry.mesh != nullptr)
            slice.push_back(NativeOf(entry.mesh)->GetInstanceID());
        const int32_t asset = NativeOf(entry.asset)->GetInstanceID();
        slice.push_back(asset);
        Nuvra::AssetInfo info;
        info.preloadIndex = int32_t(bundle->m_PreloadTable.size());
        info.preloadSize = int32_t(slice.size());
        info.asset = asset;
        for (int32_t id : slice)
            bundle->m_PreloadTable.PushBack(id);
        bundle->m_Container.emplace(ContainerName(entry.path), info);
        if (bundle->m_Container.size() == 1)
            bundle->m_MainAsset = info;
    }
    builder.AddObject(1, *bundle);
    Nuvra::Object::DestroyPreparedObject(bundle);

    std::map<int32_t, int16_t> scriptTypes;
    for (const auto& script : scripts)
    {
        const int64_t pathID = scope.pathIDs.Get(script.second->GetInstanceID());
        builder.AddObject(pathID, *script.second);
        LocalObjectIdentifier identifier;
        identifier.fileID = 0;
        identifier.pathID = pathID;
        scriptTypes[script.second->GetInstanceID()] = builder.AddScriptType(identifier);
    }
    for (const Stored& entry : stored)
    {
        if (entry.mesh != nullptr)
            builder.AddObject(scope.pathIDs.Get(NativeOf(entry.mesh)->GetInstanceID()), *NativeOf(entry.mesh));
        Nuvra::Object& object = *NativeOf(entry.asset);
        builder.AddScriptObject(scope.pathIDs.Get(object.GetInstanceID()), object,
                                scriptTypes[static_cast<Nuvra::MonoBehaviour&>(object).GetScriptInstanceID()]);
    }

    BundleStreamWriter writer;
    writer.SetCompressed(compressed);
    writer.AddFile("CAB-" + bundleName, builder.Build());
    return writer.Build();
}

/*
 * Turns a WorldSetSpec into live engine objects and writes them as one bundle. Make builds the
 * terrain with its textures, then two meshes and a data asset for each part; m_Made records what
 * the destructor must end, while m_Stored and m_Textures keep the order in which the writer walks
 * them. BuildWorldSetBundle runs Make, hands out path ids to scripts, textures, meshes and data
 * assets, and after that adds the objects to the file under those ids. The ids therefore have to
 * be settled before the first AddObject.
 */
#include "tools/world/WorldSetBundle.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "platform/runtime/Class.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "game/world/scene/SceneAssetSet.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tools/serialize/BundleStreamWriter.h"
#include "tools/serialize/PathIDScope.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cmath>
#include <map>

namespace
{
constexpr float kPi = 3.14159265f;
constexpr int32_t kSplatSize = 4;
// A part's field: its share of the cell's side and its height over the cell's ground.
constexpr float kFieldShare = 0.8f;
// Over a flat part the ground and the field would share one plane without this rise, and which of
// them shows would be left to depth rounding.
constexpr float kFieldRise = 0.05f;

Nuvra::Object* NativeOf(NuvraEngine::Object* object)
{
    // The cast checks nothing: the caller must pass a non-null script object whose native side is
    // still alive.
    return static_cast<Nuvra::Object*>(object->GetCachedPtr());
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

WorldSetObjects::~WorldSetObjects()
{
    // m_Made is the one owning list; the entries and textures point to the same objects and need
    // no clean-up of their own. The test skips an object that has already been destroyed.
    for (NuvraEngine::Object* object : m_Made)
        if (NuvraEngine::Object::op_Implicit(object))
            NuvraEngine::Object::DestroyImmediate(object);
}

// One cell's height grid centred on `centre`, every vertex in the part's colour, with the
// surface's normals and UVs from 0 to 1 over it. Made as the engine's own mesh (the script API's
// mesh calls need not be bound), answered as its script object.
NuvraEngine::Mesh* WorldSetObjects::GridMesh(const std::string& name, const WorldPartSpec& look, float size, int32_t grid,
                                             NuvraEngine::Vector3 centre)
{
    // A grid of n quads needs n + 1 vertices along an edge: grid 4 gives 25 vertices and 96
    // indices. The grid must be at least 1, as it divides below, and at most 255, where the last
    // index, 65535, still fits 16 bits. Make keeps its own grids within 64, but a direct caller
    // has to mind this itself.
    const int32_t side = grid + 1;
    const float half = size * 0.5f;
    std::vector<Vector3f> vertices, normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colours;
    for (int32_t z = 0; z < side; ++z)
        for (int32_t x = 0; x < side; ++x)
        {
            const float u = float(x) / float(grid);
            const float v = float(z) / float(grid);
            // The product of sines is zero along all four borders, up to rounding, so neighbouring
            // cells meet at the same height whatever their amplitudes. It peaks at the middle, u =
            // v = 0.5, with the full amplitude.
            const float height = look.amplitude * std::sin(kPi * u) * std::sin(kPi * v);
            // The slopes of the height along x and z.
            const float dx = look.amplitude * kPi / size * std::cos(kPi * u) * std::sin(kPi * v);
            // u and v cover the whole size, so the chain rule brings in the division by size. An
            // amplitude of 9 over 45 units gives a steepest slope of about 0.63, at the middle of
            // a border.
            const float dz = look.amplitude * kPi / size * std::sin(kPi * u) * std::cos(kPi * v);
            // The upward normal of a height surface is (-dx, 1, -dz) before scaling. The 1 in the
            // sum keeps the length at 1 or more, so the division cannot hit zero, and a flat part
            // gets a normal straight up.
            const float length = std::sqrt(dx * dx + 1.0f + dz * dz);
            vertices.emplace_back(centre.x + size * u - half, centre.y + height, centre.z + size * v - half);
            normals.emplace_back(-dx / length, 1.0f / length, -dz / length);
            uvs.emplace_back(u, v);
            colours.emplace_back(look.r, look.g, look.b, 255);
        }
    std::vector<uint16_t> triangles;
    for (int32_t z = 0; z < grid; ++z)
        for (int32_t x = 0; x < grid; ++x)
        {
            // With grid 4, the quad at x = 1, z = 2 has corner 11 and gives the triangles 11, 16,
            // 12 and 12, 16, 17. Both wind the same way, with the cross product of their edges
            // pointing up like the normals; swapping two indices would turn a face downwards.
            const int32_t corner = z * side + x;
            for (int32_t index : {corner, corner + side, corner + 1, corner + 1, corner + side, corner + side + 1})
                triangles.push_back(static_cast<uint16_t>(index));
        }
    auto* mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->SetName(name.c_str());
    mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh->SetColors32(colours.data(), uint32_t(colours.size()));
    mesh->SetSubMeshIndices16(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    auto* wrapper = dynamic_cast<NuvraEngine::Mesh*>(Scripting::WrapperForObject(mesh));
    if (wrapper == nullptr)
    {
        // The native mesh has not reached m_Made yet, so it must be destroyed here or nobody
        // would.
        DestroySingleObject(mesh);
        return nullptr;
    }
    // The mesh is recorded for destruction and does not enter m_Stored. A caller from outside,
    // such as the one making a ground plane, gets a mesh that lives as long as this holder but is
    // absent from Entries().
    m_Made.push_back(wrapper);
    return wrapper;
}

// A 4 x 4 texture of one colour, as the engine's own texture, answered as its script object.
NuvraEngine::Texture2D* WorldSetObjects::ColourTexture(const std::string& name, const std::array<uint8_t, 3>& rgb)
{
    auto* native = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    if (native == nullptr)
        return nullptr;
    native->Reset();
    // A failed initialisation and a failed wrapper both end as a null texture, so one branch below
    // cleans up the native object for either.
    auto* texture = native->InitTexture(kSplatSize, kSplatSize, kTexFormatRGBA32, false)
                        ? dynamic_cast<NuvraEngine::Texture2D*>(Scripting::WrapperForObject(native))
                        : nullptr;
    if (texture == nullptr)
    {
        DestroySingleObject(native);
        return nullptr;
    }
    m_Made.push_back(texture);
    // The order of calls fixes the order of Textures(): Make asks for the splats first and the
    // parts' textures after them.
    m_Textures.push_back(texture);
    native->SetName(name.c_str());
    // The bytes are scaled to the 0 to 1 range, so 51 becomes 0.2. The apply call comes after the
    // loop, once all 16 pixels are set.
    for (int32_t y = 0; y < kSplatSize; ++y)
        for (int32_t x = 0; x < kSplatSize; ++x)
            native->SetPixel(0, x, y, ColorRGBAf(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f));
    native->ApplyWithoutMipmaps();
    return texture;
}

bool WorldSetObjects::Make(const WorldSetSpec& spec, std::string& error)
{
    // Writing the size test as a negated comparison also turns away NaN, which a plain "<= 0"
    // would let through. Nothing has been made at this point, so a refused spec leaves the holder
    // as it was.
    if (spec.grid < 1 || spec.grid > 64 || !(spec.cellSize > 0.0f) || spec.splats.size() > 4)
    {
        error = "the grid needs 1 to 64 quads a side over a positive cell size, and at most four splats";
        return false;
    }
    auto* terrain = NuvraEngine::ScriptableObject::CreateInstance<TerrainAsset>();
    if (terrain == nullptr)
    {
        error = "the world scene classes are not registered";
        return false;
    }
    // Recorded at once, so that an early return further down leaves the terrain to the destructor.
    m_Made.push_back(terrain);
    terrain->splats = System::ArrayOf<NuvraEngine::Texture*>::New(static_cast<int32_t>(spec.splats.size()));
    for (size_t i = 0; i < spec.splats.size(); ++i)
    {
        NuvraEngine::Texture2D* texture = ColourTexture("world_splat_" + std::to_string(i + 1), spec.splats[i]);
        if (texture == nullptr)
        {
            error = "a splat texture cannot be made";
            return false;
        }
        terrain->splats->At(static_cast<int32_t>(i)) = texture;
    }
    // Part i's colour is the texture of material key i + 1, which its field takes.
    terrain->partTextures = System::ArrayOf<NuvraEngine::Texture*>::New(static_cast<int32_t>(spec.parts.size()));
    // The slot follows the place in the list and the name follows the key: a first part with key 7
    // makes "world_part_7" in slot 0, which is material key 1. Reordering the parts thus changes
    // the material keys.
    for (size_t i = 0; i < spec.parts.size(); ++i)
    {
        const WorldPartSpec& part = spec.parts[i];
        NuvraEngine::Texture2D* texture = ColourTexture("world_part_" + std::to_string(part.key), {part.r, part.g, part.b});
        if (texture == nullptr)
        {
            error = "a part's texture cannot be made";
            return false;
        }
        terrain->partTextures->At(static_cast<int32_t>(i)) = texture;
    }
    terrain->overlayTextures = System::ArrayOf<NuvraEngine::Texture*>::New(0);
    // The terrain goes in first and with no meshes. BuildWorldSetBundle relies on both: the first
    // entry becomes the main asset, and an empty mesh list marks the entry that needs the
    // textures.
    m_Stored.push_back({System::String::ToUtf8(SceneAssetSet::TerrainPath(spec.setId, spec.variant)), terrain, {}});
    constexpr WorldPartSpec kWhite{0, 255, 255, 255, 0.0f};
    for (size_t i = 0; i < spec.parts.size(); ++i)
    {
        const WorldPartSpec& part = spec.parts[i];
        // The cell's ground in the terrain's look, and its field (kFieldShare of the cell, a little
        // above it) in the part's colour: material key i + 1, the fourth part of its name.
        WorldPartSpec ground = kWhite;
        // Just the amplitude is taken over; the vertices stay white, since the part's colour comes
        // from its texture on the field.
        ground.amplitude = part.amplitude;
        NuvraEngine::Mesh* mesh = GridMesh("cell_part_" + std::to_string(part.key), ground, spec.cellSize, spec.grid);
        // At the default cell size of 45 the field is one flat quad 36 units wide, from -18 to 18
        // about the cell's origin. For key 7 in first place its name is "cell_field_7_1", and the
        // final number has to match the part's slot in partTextures plus one.
        NuvraEngine::Mesh* field =
            GridMesh("cell_field_" + std::to_string(part.key) + "_" + std::to_string(i + 1), kWhite,
                     spec.cellSize * kFieldShare, 1, NuvraEngine::Vector3{0.0f, kFieldRise, 0.0f});
        auto* data = NuvraEngine::ScriptableObject::CreateInstance<SceneDataAsset>();
        if (mesh == nullptr || field == nullptr || data == nullptr)
        {
            error = "a part cannot be made (the world scene classes are not registered)";
            return false;
        }
        m_Made.push_back(data);
        data->mainMesh = mesh;
        data->subMeshes = System::ArrayOf<NuvraEngine::Mesh*>::New(1);
        data->subMeshes->At(0) = field;
        data->propColliders = System::ArrayOf<bool>::New(1);
        data->propColliders->At(0) = true;
        // The ground: a slab one unit deep under the whole cell.
        data->propPositions = Floats({0.0f, -0.5f, 0.0f});
        data->propEulers = Floats({0.0f, 0.0f, 0.0f});
        // A height of 1 centred at -0.5 spans -1 to 0, which puts the top of the slab level with
        // the cell's ground. The three Floats arrays describe the single prop as x, y, z, in step
        // with the one entry of propColliders.
        data->propScales = Floats({spec.cellSize, 1.0f, spec.cellSize});
        data->effectNames = System::ArrayOf<System::String*>::New(0);
        data->effectPositions = System::ArrayOf<float>::New(0);
        data->effectEulers = System::ArrayOf<float>::New(0);
        data->effectScales = System::ArrayOf<float>::New(0);
        m_Stored.push_back({System::String::ToUtf8(SceneAssetSet::CellPartPath(spec.setId, part.key)), data, {mesh, field}});
    }
    // The asset's name is the same path string that later goes through ContainerName, so the two
    // cannot drift apart.
    for (Stored& entry : m_Stored)
        entry.asset->set_name(System::String::NewUtf8(entry.path.c_str()));
    return true;
}

// An empty result means failure, with the reason in error. The live set is a local of this
// function, so it stays alive until the bytes are built and is destroyed on return.
std::vector<uint8_t> BuildWorldSetBundle(const std::string& bundleName, const WorldSetSpec& spec, std::string& error,
                                         bool compressed)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
    {
        error = "no script manager to find the data assets' scripts";
        return {};
    }
    WorldSetObjects objects;
    if (!objects.Make(spec, error))
        return {};
    PathIDScope pathIDs;
    // The scripts made for the writing, taken away again after it.
    struct MadeScripts
    {
        std::vector<Nuvra::MonoScript*> scripts;
        // Runs on every way out, error returns included. The list holds just the scripts created
        // here; those the manager already had are left alone.
        ~MadeScripts()
        {
            for (Nuvra::MonoScript* script : scripts)
                DestroySingleObject(script);
        }
    } madeScripts;
    // Path id 1 is kept for the AssetBundle object added below. With one splat and two parts the
    // scripts get 2 and 3, the textures 4 to 6, the terrain 7, the first part's meshes 8 and 9 and
    // its asset 10, and the second part 11 to 13.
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
            madeScripts.scripts.push_back(script);
        }
        scripts[klass] = script;
        pathIDs.Set(script->GetInstanceID(), nextPathID++);
    }
    for (NuvraEngine::Texture2D* texture : objects.Textures())
        pathIDs.Set(NativeOf(texture)->GetInstanceID(), nextPathID++);
    for (const WorldSetObjects::Stored& entry : objects.Entries())
    {
        auto* behaviour = dynamic_cast<Nuvra::MonoBehaviour*>(NativeOf(entry.asset));
        if (behaviour == nullptr)
        {
            error = "a data asset is not a live scriptable object";
            return {};
        }
        // Make stores assets of just the two classes looked up above, so this finds a script. A
        // third kind of asset would need its class in that list too, as operator[] would otherwise
        // insert a null pointer.
        Nuvra::MonoScript* script = scripts[entry.asset->GetClass()];
        // The behaviour must carry the id of the script written to this file, because the script
        // type is looked up by that id at the end.
        if (behaviour->GetScriptInstanceID() != script->GetInstanceID())
            behaviour->AssignScript(script->GetInstanceID(), entry.asset);
        for (NuvraEngine::Mesh* mesh : entry.meshes)
            pathIDs.Set(NativeOf(mesh)->GetInstanceID(), nextPathID++);
        pathIDs.Set(behaviour->GetInstanceID(), nextPathID++);
    }

    SerializedFileBuilder builder;
    auto* bundle = static_cast<Nuvra::AssetBundle*>(
        ProduceObjectOfClass<Nuvra::AssetBundle>(kMemBaseObject, kCreateObjectFromLoadingThread));
    bundle->m_AssetBundleName = bundleName.c_str();
    for (const WorldSetObjects::Stored& entry : objects.Entries())
    {
        // The preload table is one flat list, and each container entry names its run in it by
        // start and length. With two scripts, one splat and two parts the terrain's run holds 6
        // ids from index 0, the first part's 5 from index 6 and the second's 5 from index 11. The
        // scripts are repeated in each run, so an asset's run covers what it needs by itself.
        std::vector<int32_t> slice;
        for (const auto& script : scripts)
            slice.push_back(script.second->GetInstanceID());
        for (NuvraEngine::Mesh* mesh : entry.meshes)
            slice.push_back(NativeOf(mesh)->GetInstanceID());
        if (entry.meshes.empty())
            for (NuvraEngine::Texture2D* texture : objects.Textures())
                slice.push_back(NativeOf(texture)->GetInstanceID());
        const int32_t asset = NativeOf(entry.asset)->GetInstanceID();
        slice.push_back(asset);
        Nuvra::AssetInfo info;
        // The start is read before the ids are pushed; taken afterwards it would point past the
        // run.
        info.preloadIndex = int32_t(bundle->m_PreloadTable.size());
        info.preloadSize = int32_t(slice.size());
        info.asset = asset;
        for (int32_t id : slice)
            bundle->m_PreloadTable.PushBack(id);
        bundle->m_Container.emplace(ContainerName(entry.path), info);
        // The size is 1 just after the first entry, so the terrain becomes the main asset.
        if (bundle->m_Container.size() == 1)
            bundle->m_MainAsset = info;
    }
    builder.AddObject(1, *bundle);
    Nuvra::Object::DestroyPreparedObject(bundle);

    std::map<int32_t, int16_t> scriptTypes;
    for (const auto& script : scripts)
    {
        // The map iterates in the order of the class pointers, which need not be the order in
        // which ids were handed out, so the id is looked up rather than counted again.
        const int64_t pathID = pathIDs.Get(script.second->GetInstanceID());
        builder.AddObject(pathID, *script.second);
        LocalObjectIdentifier identifier;
        // File id 0 means the file being written, where the script itself has just been added.
        identifier.fileID = 0;
        identifier.pathID = pathID;
        scriptTypes[script.second->GetInstanceID()] = builder.AddScriptType(identifier);
    }
    for (NuvraEngine::Texture2D* texture : objects.Textures())
        builder.AddObject(pathIDs.Get(NativeOf(texture)->GetInstanceID()), *NativeOf(texture));
    for (const WorldSetObjects::Stored& entry : objects.Entries())
    {
        for (NuvraEngine::Mesh* mesh : entry.meshes)
            builder.AddObject(pathIDs.Get(NativeOf(mesh)->GetInstanceID()), *NativeOf(mesh));
        Nuvra::Object& object = *NativeOf(entry.asset);
        // This index exists because the scripts were added first and the behaviour's script id was
        // matched to them earlier. An unknown id would quietly yield index 0 from operator[].
        builder.AddScriptObject(pathIDs.Get(object.GetInstanceID()), object,
                                scriptTypes[static_cast<Nuvra::MonoBehaviour&>(object).GetScriptInstanceID()]);
    }

    BundleStreamWriter writer;
    writer.SetCompressed(compressed);
    writer.AddFile("CAB-" + bundleName, builder.Build());
    return writer.Build();
}

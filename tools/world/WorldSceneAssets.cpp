/*
 * Builds the live objects of a world scene and gathers them for a bundle writer. Make comes first:
 * it fills m_Set from the spec, makes the two lit materials and the template asset, then lays the
 * ground prefab over them and lists the set's meshes and textures in m_Ground.assets. AddTextAsset
 * extends that same prefab, so it relies on the root node Make has pushed. The pointers handed out
 * stay owned by the holder, whose destructor ends them.
 */
#include "tools/world/WorldSceneAssets.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/TextAsset.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/scene/SceneAssetSet.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

std::string DemoWorldLayout::CellTableName()
{
    return "DataTable02_" + std::to_string(kMapId);
}

std::vector<std::vector<uint32_t>> DemoWorldLayout::CellRows()
{
    // A row's key is i * 100 + j, so the five by five cells run from 101 to 505 without a clash
    // while j stays under 100. The parity of i + j picks the part: cell (1, 1) has sum 2 and gives
    // key 101 with kPartA, cell (1, 2) has sum 3 and gives 102 with kPartB.
    std::vector<std::vector<uint32_t>> rows;
    for (int32_t i = kFirstCell; i <= kLastCell; ++i)
        for (int32_t j = kFirstCell; j <= kLastCell; ++j)
            rows.push_back({static_cast<uint32_t>(i * 100 + j), 0, (i + j) % 2 == 0 ? kPartA : kPartB, 0, 0, 0});
    return rows;
}

WorldSetSpec DemoWorldLayout::Spec()
{
    WorldSetSpec spec;
    spec.setId = kSetId;
    spec.variant = kVariant;
    spec.grid = 4;
    // The order counts: a part's place in this list, from 1, becomes its field's material key.
    // Here the places 1 and 2 equal the part keys.
    spec.parts = {{kPartA, kPartAColour[0], kPartAColour[1], kPartAColour[2], 0.0f},
                  {kPartB, kPartBColour[0], kPartBColour[1], kPartBColour[2], 0.0f}};
    spec.splats = {{kSplat[0], kSplat[1], kSplat[2]}};
    return spec;
}

WorldSceneAssets::~WorldSceneAssets()
{
    // Texts are held by instance id rather than by pointer, so one that has already gone resolves
    // to null and is skipped.
    for (int32_t id : m_Texts)
        if (Nuvra::Object* text = Nuvra::Object::IDToPointer(id))
            DestroySingleObject(text);
    if (NuvraEngine::Object::op_Implicit(m_Templates))
        NuvraEngine::Object::DestroyImmediate(m_Templates);
}

bool WorldSceneAssets::Make(const WorldSetSpec& spec, std::string& error)
{
    if (!m_Set.Make(spec, error))
        return false;
    constexpr uint8_t kWhite[3] = {255, 255, 255};
    Nuvra::Material* cells = m_Meshes.LitColour(kTemplateName, kWhite);
    Nuvra::Material* ground = m_Meshes.LitColour(SceneMgr::kGroundName, kWhite);
    m_Templates = NuvraEngine::ScriptableObject::CreateInstance<MaterialTemplateAsset>();
    auto* template_ = cells != nullptr ? dynamic_cast<NuvraEngine::Material*>(Scripting::WrapperForObject(cells)) : nullptr;
    // The three results are tested together. On failure a template asset that was made stays in
    // m_Templates for the destructor.
    if (template_ == nullptr || ground == nullptr || m_Templates == nullptr)
    {
        error = "the world's materials cannot be made (no lit shader, or the world scene classes are not registered)";
        return false;
    }
    // The ground draws after the cells and their fields (queue 2450), where they do not cover it.
    ground->SetCustomRenderQueue(kGroundRenderQueue);
    m_Templates->set_name(SceneAssetSet::TemplatesPath());
    constexpr int32_t kTemplateKinds = 5;
    m_Templates->templates = System::ArrayOf<NuvraEngine::Material*>::New(kTemplateKinds);
    // All five kinds, 0 to 4, share the one wrapper, so a change to that material shows in each
    // kind.
    for (int32_t kind = 0; kind < kTemplateKinds; ++kind)
        m_Templates->templates->At(kind) = template_;

    // The ground under the whole grid, from the origin, a little below the cells.
    const float half = kGroundSide * 0.5f;
    // The centre is half a side (405) along x and z, so the vertices run from 0 to 810. With 18
    // quads a side each quad is 45 units wide, the default cell size of a WorldSetSpec.
    NuvraEngine::Mesh* plane = m_Set.GridMesh(SceneMgr::kGroundName, WorldPartSpec{0, 255, 255, 255, 0.0f}, kGroundSide, 18,
                                              NuvraEngine::Vector3{half, -kGroundDepth, half});
    m_Ground.name = SceneMgr::kGroundName;
    UINodeSpec root;
    root.name = m_Ground.name;
    root.rect.sizeDelta = {1.0f, 1.0f};
    m_Ground.nodes.push_back(root);
    if (!AddMeshRenderer(m_Ground, 0, static_cast<Mesh*>(static_cast<Nuvra::Object*>(plane->GetCachedPtr())), ground))
    {
        error = "the ground's renderer cannot be made";
        return false;
    }
    // The set's meshes, splats and template go into the bundle with the ground.
    m_Ground.assets.push_back(cells);
    for (const WorldSetObjects::Stored& entry : m_Set.Entries())
        for (NuvraEngine::Mesh* mesh : entry.meshes)
            m_Ground.assets.push_back(static_cast<Nuvra::Object*>(mesh->GetCachedPtr()));
    for (NuvraEngine::Texture2D* texture : m_Set.Textures())
        m_Ground.assets.push_back(static_cast<Nuvra::Object*>(texture->GetCachedPtr()));
    return true;
}

bool WorldSceneAssets::AddTextAsset(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error)
{
    auto* text = static_cast<Nuvra::TextAsset*>(
        Nuvra::Object::Produce(Nuvra::TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (text == nullptr || m_Ground.nodes.empty())
    {
        error = "the text asset " + name + " cannot be made";
        return false;
    }
    text->Reset();
    // The id is recorded before the text is filled, so the destructor covers it from here on.
    m_Texts.push_back(text->GetInstanceID());
    text->SetName(name.c_str());
    // The byte count is passed along because the vector carries no terminating zero.
    text->SetScriptText(EngineString(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    m_Ground.assets.push_back(text);
    m_Ground.namedAssets.emplace_back(name, text);
    return true;
}

std::vector<NuvraEngine::ScriptableObject*> WorldSceneAssets::StoredAssets() const
{
    std::vector<NuvraEngine::ScriptableObject*> assets;
    for (const WorldSetObjects::Stored& entry : m_Set.Entries())
        assets.push_back(entry.asset);
    assets.push_back(m_Templates);
    return assets;
}

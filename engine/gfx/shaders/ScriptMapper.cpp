/*
 * Finds shaders by name, for the loaded project and for shaders that carry their own dependency
 * list. The map from instance ID to name is the data that gets serialized; the name index is
 * derived from it and is rebuilt after a read or an addition. A lookup resolves the IDs the index
 * holds for a name, prefers shaders that are not internal, and falls back on a fixed table of old
 * names. FindShaderForDependency either searches a given list without changing it, or asks the
 * current manager and records what it found.
 */
#include "engine/gfx/shaders/ScriptMapper.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/parser/ShaderParser.h"

#include <cstring>
#include <utility>
#include <vector>

namespace
{
// Hide flags of the engine's internal objects; a shader carrying all of them loses name ties.
constexpr uint32_t kInternalHideFlags = 61;

// Both members point to string literals, so a replacement handed out by GetLegacyShaderReplacement
// stays valid for the whole run and is never freed.
struct LegacyShaderName
{
    const char* oldName;
    const char* replacement;
};

// Searched in order, byte-wise; leading spaces are part of the names.
const LegacyShaderName kLegacyShaderNames[] = {
    {"Diffuse", "Legacy Shaders/Diffuse"},
    {"Bumped Specular", "Legacy Shaders/Bumped Specular"},
    {"Bumped Diffuse", "Legacy Shaders/Bumped Diffuse"},
    {"VertexLit", "Legacy Shaders/VertexLit"},
    {"Parallax Specular", "Legacy Shaders/Parallax Specular"},
    {"Parallax Diffuse", "Legacy Shaders/Parallax Diffuse"},
    {"Specular", "Legacy Shaders/Specular"},
    {"Diffuse Detail", "Legacy Shaders/Diffuse Detail"},
    {"Decal", "Legacy Shaders/Decal"},
    {"Reflective/Bumped Diffuse", "Legacy Shaders/Reflective/Bumped Diffuse"},
    {"Reflective/VertexLit", "Legacy Shaders/Reflective/VertexLit"},
    {"Reflective/Parallax Specular", "Legacy Shaders/Reflective/Parallax Specular"},
    {"Reflective/Parallax Diffuse", "Legacy Shaders/Reflective/Parallax Diffuse"},
    {"Reflective/Specular", "Legacy Shaders/Reflective/Specular"},
    {"Reflective/Diffuse", "Legacy Shaders/Reflective/Diffuse"},
    {"Reflective/Bumped VertexLit", "Legacy Shaders/Reflective/Bumped VertexLit"},
    {"Reflective/Bumped Specular", "Legacy Shaders/Reflective/Bumped Specular"},
    {"Reflective/Bumped Unlit", "Legacy Shaders/Reflective/Bumped Unlit"},
    {"Self-Illumin/Bumped Diffuse", "Legacy Shaders/Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/Parallax Specular", "Legacy Shaders/Self-Illumin/Parallax Specular"},
    {"Self-Illumin/Parallax Diffuse", "Legacy Shaders/Self-Illumin/Parallax Diffuse"},
    {"Self-Illumin/Specular", "Legacy Shaders/Self-Illumin/Specular"},
    {"Self-Illumin/Diffuse", "Legacy Shaders/Self-Illumin/Diffuse"},
    {"Self-Illumin/Bumped Specular", "Legacy Shaders/Self-Illumin/Bumped Specular"},
    {"Self-Illumin/VertexLit", "Legacy Shaders/Self-Illumin/VertexLit"},
    {"Transparent/Bumped Diffuse", "Legacy Shaders/Transparent/Bumped Diffuse"},
    {"Transparent/VertexLit", "Legacy Shaders/Transparent/VertexLit"},
    {"Transparent/Parallax Specular", "Legacy Shaders/Transparent/Parallax Specular"},
    {"Transparent/Parallax Diffuse", "Legacy Shaders/Transparent/Parallax Diffuse"},
    {"Transparent/Specular", "Legacy Shaders/Transparent/Specular"},
    {"Transparent/Diffuse", "Legacy Shaders/Transparent/Diffuse"},
    {"Transparent/Bumped Specular", "Legacy Shaders/Transparent/Bumped Specular"},
    {"Transparent/Cutout/VertexLit", "Legacy Shaders/Transparent/Cutout/VertexLit"},
    {"Transparent/Cutout/Soft Edge Unlit", "Legacy Shaders/Transparent/Cutout/Soft Edge Unlit"},
    {"Transparent/Cutout/Specular", "Legacy Shaders/Transparent/Cutout/Specular"},
    {"Transparent/Cutout/Diffuse", "Legacy Shaders/Transparent/Cutout/Diffuse"},
    {"Transparent/Cutout/Bumped Specular", "Legacy Shaders/Transparent/Cutout/Bumped Specular"},
    {"Transparent/Cutout/Bumped Diffuse", "Legacy Shaders/Transparent/Cutout/Bumped Diffuse"},
    {"RenderFX/Skybox Cubed", "Skybox/Cubemap"},
    {"RenderFX/Skybox", "Skybox/6 Sided"},
    {" VertexLit", "Legacy Shaders/VertexLit"},
    {" Diffuse", "Legacy Shaders/Diffuse"},
    {" Glossy", "Legacy Shaders/Specular"},
    {" Bumped", "Legacy Shaders/Bumped Diffuse"},
    {" BumpedSpecular", "Legacy Shaders/Bumped Specular"},
    {"ParallaxBump/Diffuse", "Legacy Shaders/Parallax Diffuse"},
    {"ParallaxBump/Specular", "Legacy Shaders/Parallax Specular"},
    {"Alpha/VertexLit", "Legacy Shaders/Transparent/VertexLit"},
    {"Alpha/Diffuse", "Legacy Shaders/Transparent/Diffuse"},
    {"Alpha/Glossy", "Legacy Shaders/Transparent/Specular"},
    {"Alpha/Bumped", "Legacy Shaders/Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Legacy Shaders/Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Legacy Shaders/Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Legacy Shaders/Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Legacy Shaders/Reflective/Specular"},
    {"Reflective/Bumped", "Legacy Shaders/Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Legacy Shaders/Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Legacy Shaders/Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Legacy Shaders/Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Legacy Shaders/Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Legacy Shaders/Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Legacy Shaders/Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Legacy Shaders/Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Legacy Shaders/Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Legacy Shaders/Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Legacy Shaders/Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "Hidden/TerrainEngine/Splatmap/Diffuse-AddPass"},
};

// All the bits of 61 must be set, and others are ignored: flags of 61 or 63 count as internal, 60
// does not because bit 0 is missing.
bool IsInternal(const Shader& shader)
{
    return (shader.GetHideFlags() & kInternalHideFlags) == kInternalHideFlags;
}

// Linear search by instance ID; it keeps FindShaderForDependency from adding a shader twice.
bool Contains(const DynamicArray<int32_t>& list, int32_t instanceID)
{
    for (int32_t id : list)
    {
        if (id == instanceID)
            return true;
    }
    return false;
}
} // namespace

ScriptMapper::ScriptMapper(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

ScriptMapper::~ScriptMapper() = default;

void ScriptMapper::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    // Both conditions are needed to skip the map. On a read, m_PreloadShaders still has the value
    // from before the read, because that field is transferred last. A skipped map leaves the one
    // in memory untouched.
    const bool skipMap = transfer.HasFlag(kTransferSkipShaderMap) && !m_PreloadShaders;
    if (!skipMap && transfer.BeginField("m_Shaders", "NameToObjectMap", 0))
    {
        // The keys of a std::map cannot be changed in place, so the transfer works on a list of
        // pairs, and the map is rebuilt from it when reading or remapping.
        std::vector<std::pair<int32_t, EngineString>> pairs;
        if (!transfer.IsReading())
        {
            // Filled in map order for anything but a read; the remapping branch below relies on
            // that order.
            pairs.reserve(m_ObjectToName.size());
            for (const auto& [instanceID, name] : m_ObjectToName)
                pairs.emplace_back(instanceID, EngineString(name.data(), name.size()));
        }
        TransferSequence(transfer, "m_ObjectToName", "map", "pair", pairs,
                         [](Transfer& t, std::pair<int32_t, EngineString>& pair) {
                             // The ID goes through as a shader pointer rather than a plain
                             // integer, so that remapping can replace it.
                             TransferPPtr(t, "first", "PPtr<Shader>", pair.first);
                             TransferField(t, "second", pair.second);
                         });
        transfer.EndField();
        if (transfer.IsReading())
        {
            // A read replaces the whole map instead of merging into it. For a pointer that occurs
            // twice, emplace ignores the second pair.
            m_ObjectToName.clear();
            for (const auto& [instanceID, name] : pairs)
                m_ObjectToName.emplace(instanceID, std::string(name.c_str(), name.size()));
            RebuildNameIndex();
        }
        else if (transfer.IsRemapping() && transfer.WritesRemapResults())
        {
            // The index keeps the pointers it had until the next read.
            std::map<int32_t, std::string> remapped;
            // Walks the pairs in step with the map: pair k was made from the k-th entry, so its
            // new ID belongs to that entry's name. If two entries end up with the same ID, the
            // first keeps it.
            size_t k = 0;
            for (auto& entry : m_ObjectToName)
                remapped.emplace(pairs[k++].first, std::move(entry.second));
            m_ObjectToName = std::move(remapped);
        }
    }
    TransferField(transfer, "m_PreloadShaders", m_PreloadShaders);
}

// Inserts in ascending instance ID, and a multimap keeps equal keys in the order of insertion.
// Shaders sharing a name are therefore always visited from lowest to highest ID, which is what
// makes the choice in FindInNameIndex repeatable.
void ScriptMapper::RebuildNameIndex()
{
    m_NameIndex.clear();
    for (const auto& [instanceID, name] : m_ObjectToName)
        m_NameIndex.emplace(name, instanceID);
}

void ScriptMapper::AddShader(int32_t shaderInstanceID, const std::string& name)
{
    // An ID already present changes nothing, so the index is left alone. For a new one the whole
    // index is rebuilt, at a cost that grows with the map; inserting just the new entry would
    // place it last among equal names, whatever its ID, and could change which shader wins.
    if (m_ObjectToName.emplace(shaderInstanceID, name).second)
        RebuildNameIndex();
}

Shader* ScriptMapper::FindInNameIndex(const std::string& name) const
{
    Shader* candidate = nullptr;
    const auto range = m_NameIndex.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
    {
        // The index stores IDs, not objects, so each candidate is resolved here, which may load
        // it. One that does not resolve is skipped and the search goes on.
        Shader* shader = PPtr<Shader>(it->second).Get();
        if (shader == nullptr)
            continue;
        // The first shader that resolves is taken whatever its flags; after that only one that is
        // not internal replaces it. Internal A then normal B and C gives C, normal B then internal
        // A gives B, and two internal ones give the first.
        if (candidate == nullptr || !IsInternal(*shader))
            candidate = shader;
    }
    return candidate;
}

Shader* ScriptMapper::FindShader(const std::string& name) const
{
    // The exact name comes first, so a project shader really called "Diffuse" wins over "Legacy
    // Shaders/Diffuse". The second try also covers a name that is registered but whose shaders do
    // not resolve.
    if (Shader* shader = FindInNameIndex(name))
        return shader;
    const char* replacement = GetLegacyShaderReplacement(name);
    // One replacement step only: the new name is not looked up in the table again.
    return replacement != nullptr ? FindInNameIndex(replacement) : nullptr;
}

const char* ScriptMapper::GetLegacyShaderReplacement(const std::string& name)
{
    for (const LegacyShaderName& row : kLegacyShaderNames)
    {
        // The lengths are compared first, so memcmp stays within both strings and only whole names
        // match: "Diffuse Detail" does not stop at the row for "Diffuse".
        if (name.size() == std::strlen(row.oldName) && std::memcmp(name.data(), row.oldName, name.size()) == 0)
            return row.replacement;
    }
    return nullptr;
}

Shader* ScriptMapper::FindShaderForDependency(const std::string& name, DynamicArray<int32_t>* dependencies,
                                              bool listOnly)
{
    // Held as a copy so that it outlasts the lookups below, which may load or parse other shaders,
    // and can be put back after them.
    const std::string savedName = Marliq::GetCurrentShaderName();
    Shader* found = nullptr;
    if (listOnly)
    {
        const char* replacement = GetLegacyShaderReplacement(name);
        // Without a list there is nothing to search, so a list-only call returns null; it never
        // turns to the manager.
        const size_t count = dependencies != nullptr ? dependencies->size() : 0;
        for (size_t k = 0; k < count && found == nullptr; ++k)
        {
            Shader* shader = PPtr<Shader>((*dependencies)[k]).Get();
            if (shader == nullptr)
                continue;
            // The comparison uses the parsed name, so a shader still waiting for its parse has to
            // be parsed before it can match.
            Shader::ParseIfPending(shader);
            const std::string& parsed = shader->GetParsedName();
            // Both names are tested on each shader in one pass, so list order decides: asked for
            // "Diffuse", a list holding "Legacy Shaders/Diffuse" before "Diffuse" gives the
            // former. FindShader differs, as it tries the exact name on all shaders first.
            if (parsed == name || (replacement != nullptr && std::strcmp(parsed.c_str(), replacement) == 0))
                found = shader;
        }
    }
    else if (const ScriptMapper* mapper = GetScriptMapper())
    {
        // Uses the manager of the current context, this being a static method; with no manager
        // loaded, the result stays null.
        found = mapper->FindShader(name);
    }
    Marliq::SetCurrentShaderName(savedName);
    if (found == nullptr)
        return nullptr;
    Shader::ParseIfPending(found);
    // Only a lookup through the manager records its result. In list-only mode the shader came from
    // the list, which stays as it was.
    if (!listOnly && dependencies != nullptr && !Contains(*dependencies, found->GetInstanceID()))
        dependencies->PushBack(found->GetInstanceID());
    return found;
}

void ScriptMapper::RegisterClassRecord()
{
    // The base class's own registration function is handed over so that the base can be registered
    // first if it is not yet known.
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "ScriptMapper", int32_t(sizeof(ScriptMapper)), &ProduceObjectOfClass<ScriptMapper>, false);
}

ScriptMapper* GetScriptMapper()
{
    // The cast is unchecked, so this slot must hold nothing but a ScriptMapper; a null slot gives
    // null, which callers have to test.
    return static_cast<ScriptMapper*>(GetManagerPtrFromContext(ManagerContext::kScriptMapper));
}

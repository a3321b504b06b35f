#include "tools/builtin/BuiltinResourcesWriter.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/ui/text/Font.h"
#include "tools/fonts/FontFixtureWriter.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <map>

namespace
{
struct BuiltinShaderRow
{
    const char* fileName;
    const char* shaderName;
    int64_t pathID;
};

// Path IDs of the built-in resource table; "Standard" has none there and is reached by name.
const BuiltinShaderRow kRows[] = {
    {"Internal-ErrorShader.shader", "Hidden/InternalErrorShader", 17},
    {"Camera-DepthNormalTexture.shader", "Hidden/Camera-DepthNormalTexture", 62},
    {"Internal-PrePassCollectShadows.shader", "Hidden/Internal-PrePassCollectShadows", 64},
    {"Internal-BlitCopy.shader", "Hidden/BlitCopy", 66},
    {"Internal-Clear.shader", "Hidden/Internal-Clear", 68},
    {"Standard.shader", "Standard", 46},
    {"Sprites-Default.shader", "Sprites/Default", 10753},
    {"Font.shader", "GUI/Text Shader", 10101},
    {"UI-Default.shader", "UI/Default", 10770},
    {"Internal-CubeBlur.shader", "Hidden/CubeBlur", 10790},
    {"Internal-CubeCopy.shader", "Hidden/CubeCopy", 10791},
    {"Internal-CubeBlend.shader", "Hidden/CubeBlend", 10792},
    {"Internal-CombineDepthNormals.shader", "Hidden/Internal-CombineDepthNormals", 65},
    // The lens flares' and halos' shaders.
    {"Internal-Flare.shader", "Hidden/Internal-Flare", 102},
    {"Internal-Halo.shader", "Hidden/Internal-Halo", 105},
    // The render paths' lighting shaders, reached by name (the graphics settings point at them).
    {"Internal-DeferredShading.shader", "Hidden/Internal-DeferredShading", 12101},
    {"Internal-DeferredReflections.shader", "Hidden/Internal-DeferredReflections", 12102},
    {"Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting", 12103},
    // The immediate-mode GUI's shaders: textures and text faded out by the GUI clip texture, the
    // unclipped blit, and the GUI elements' texture shader.
    {"Internal-GUITextureClip.shader", "Hidden/Internal-GUITextureClip", 9000},
    {"Internal-GUITextureClipText.shader", "Hidden/Internal-GUITextureClipText", 9001},
    {"Internal-GUITexture.shader", "Hidden/Internal-GUITexture", 9002},
    {"Internal-GUITextureBlit.shader", "Hidden/Internal-GUITextureBlit", 9003},
    // The terrain's diffuse shaders: the first splat pass, the add pass and the base map's.
    {"Terrain-Diffuse.shader", "Nature/Terrain/Diffuse", 12300},
    {"Terrain-Diffuse-AddPass.shader", "Hidden/TerrainEngine/Splatmap/Diffuse-AddPass", 12301},
    {"Diffuse.shader", "Diffuse", 12302},
    // The terrain's detail shaders: billboard grass, vertex-lit details and waving grass.
    {"TerrainEngine-Details-BillboardWavingDoublePass.shader", "Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
     12303},
    {"TerrainEngine-Details-Vertexlit.shader", "Hidden/TerrainEngine/Details/Vertexlit", 12304},
    {"TerrainEngine-Details-WavingDoublePass.shader", "Hidden/TerrainEngine/Details/WavingDoublePass", 12305},
    // The far legacy trees' billboards, textured from the tree imposter.
    {"TerrainEngine-BillboardTree.shader", "Hidden/TerrainEngine/BillboardTree", 12306},
    // The legacy trees' leaves and the version the imposter draws them with.
    {"TerrainEngine-SoftOcclusionLeavesRendertex.shader", "Hidden/TerrainEngine/Soft Occlusion Leaves rendertex",
     12307},
    {"Nature-SoftOcclusionLeaves.shader", "Nature/Tree Soft Occlusion Leaves", 12308},
};

struct BuiltinMeshRow
{
    const char* resourceName;
    const char* meshName;
    int64_t pathID;
    void (*build)(Mesh&);
};

// The cube of the reflection boxes and the light volumes of the deferred paths.
const BuiltinMeshRow kMeshRows[] = {
    {"Cube.fbx", "Cube", 10202, &BuildCubeMesh},
    {"icosphere.fbx", "icosphere", 10211, &BuildIcosphereMesh},
    {"icosahedron.fbx", "icosahedron", 10212, &BuildIcosahedronMesh},
    {"pyramid.fbx", "pyramid", 10213, &BuildPyramidMesh},
};

// The default sprite material, of the sprite shader above.
constexpr const char* kSpriteMaterialName = "Sprites-Default.mat";
constexpr int64_t kSpriteMaterialPathID = 10754;
constexpr const char* kSpriteShaderFileName = "Sprites-Default.shader";

// The built-in font "Arial.ttf": the font, its glyph texture and its material of the text shader.
constexpr const char* kFontResourceName = "Arial.ttf";
constexpr const char* kFontShaderFileName = "Font.shader";
constexpr int64_t kFontMaterialPathID = 10100;
constexpr int64_t kFontPathID = 10102;
constexpr int64_t kFontTexturePathID = 10103;

// While the file is written, the instance IDs of its objects as objects of that file: (0, path ID).
const std::vector<const std::vector<BuiltinResourcesWriter::Entry>*>* gWrittenObjects = nullptr;

void ToBuiltinFileIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    fileID = 0;
    pathID = 0;
    if (gWrittenObjects == nullptr)
        return;
    for (const std::vector<BuiltinResourcesWriter::Entry>* list : *gWrittenObjects)
        for (const BuiltinResourcesWriter::Entry& entry : *list)
            if (entry.instanceID == instanceID && instanceID != 0)
                pathID = entry.pathID;
}
} // namespace

BuiltinResourcesWriter::BuiltinResourcesWriter()
{
    if (FindClassByID(Shader::kClassID) == nullptr)
        return;
    for (const BuiltinShaderRow& row : kRows)
    {
        const char* text = FindBuiltinShaderText(row.fileName);
        if (text == nullptr)
            continue;
        Nuvra::Object* object = Nuvra::Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        if (object == nullptr)
            continue;
        object->Reset();
        auto* shader = static_cast<Shader*>(object);
        shader->SetScriptText(EngineString(text));
        shader->SetName(row.fileName);
        m_Entries.push_back({row.fileName, row.shaderName, row.pathID, shader->GetInstanceID()});
        if (std::string(row.fileName) == kSpriteShaderFileName && FindClassByID(Nuvra::Material::kClassID) != nullptr)
        {
            Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);
            material->SetName("Sprites-Default");
            m_Materials.push_back({kSpriteMaterialName, row.shaderName, kSpriteMaterialPathID, material->GetInstanceID()});
        }
        if (std::string(row.fileName) == kFontShaderFileName)
            MakeBuiltinFont(*shader, row.shaderName);
    }
    // Stored shaders find their dependencies only in their list: the leaves name the version the
    // tree imposter draws them with.
    const auto idOf = [this](const char* shaderName) {
        for (const Entry& entry : m_Entries)
            if (entry.shaderName == shaderName)
                return entry.instanceID;
        return int32_t(0);
    };
    const int32_t leaves = idOf("Nature/Tree Soft Occlusion Leaves");
    const int32_t rendertex = idOf("Hidden/TerrainEngine/Soft Occlusion Leaves rendertex");
    if (leaves != 0 && rendertex != 0)
        static_cast<Shader*>(Nuvra::Object::IDToPointer(leaves))->GetDependencies().PushBack(rendertex);
    if (FindClassByID(Mesh::kClassID) == nullptr)
        return;
    for (const BuiltinMeshRow& row : kMeshRows)
    {
        auto* mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        if (mesh == nullptr)
            continue;
        row.build(*mesh);
        mesh->SetName(row.meshName);
        m_Meshes.push_back({row.resourceName, row.meshName, row.pathID, mesh->GetInstanceID()});
    }
}

void BuiltinResourcesWriter::MakeBuiltinFont(Shader& shader, const char* shaderName)
{
    using TextRenderingPrivate::Font;
    if (FindClassByID(Font::kClassID) == nullptr || FindClassByID(Nuvra::Material::kClassID) == nullptr ||
        FindClassByID(Nuvra::Texture2D::kClassID) == nullptr)
        return;
    Font* font = MakeBuiltinArialFont();
    if (font->m_FontData.empty())
    {
        DestroySingleObject(font);
        return;
    }
    // A blank glyph texture of the font's starting size: the font fills it as text asks.
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    texture->SetName("Font Texture");
    texture->InitTexture(int(font->m_TexWidth), int(font->m_TexHeight), kTexFormatAlpha8, false);
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(&shader, 0);
    material->SetName("Font Material");
    // The shader is not parsed here: the material gets its texture slot directly.
    material->GetSavedProperties().GetOrAddTexEnv(ShaderPropertyName::NameToID("_MainTex")).m_Texture =
        texture->GetInstanceID();
    font->m_Texture = texture;
    font->m_DefaultMaterial = material;
    m_Materials.push_back({kFontResourceName, shaderName, kFontMaterialPathID, material->GetInstanceID()});
    m_Assets.push_back({kFontResourceName, "", kFontTexturePathID, texture->GetInstanceID()});
    m_Assets.push_back({kFontResourceName, "", kFontPathID, font->GetInstanceID()});
}

BuiltinResourcesWriter::~BuiltinResourcesWriter()
{
    for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
        DestroySingleObject(Nuvra::Object::IDToPointer(it->instanceID));
    for (auto it = m_Meshes.rbegin(); it != m_Meshes.rend(); ++it)
        DestroySingleObject(Nuvra::Object::IDToPointer(it->instanceID));
    for (auto it = m_Materials.rbegin(); it != m_Materials.rend(); ++it)
        DestroySingleObject(Nuvra::Object::IDToPointer(it->instanceID));
    for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it)
        DestroySingleObject(Nuvra::Object::IDToPointer(it->instanceID));
}

void BuiltinResourcesWriter::AddObject(const std::string& resourceName, int64_t pathID, int32_t instanceID,
                                       int64_t scriptPathID)
{
    m_Added.push_back({resourceName, "", pathID, instanceID, scriptPathID});
}

void BuiltinResourcesWriter::NameShaders(ScriptMapper& mapper) const
{
    for (const Entry& entry : m_Entries)
        mapper.AddShader(entry.instanceID, entry.shaderName);
}

bool BuiltinResourcesWriter::Write(const std::string& path, std::string& error) const
{
    if (m_Entries.empty())
    {
        error = "no built-in shaders to write (the shader class is not registered)";
        return false;
    }
    SerializedFileBuilder builder;
    for (const Entry& entry : m_Meshes)
    {
        if (Nuvra::Object* mesh = Nuvra::Object::IDToPointer(entry.instanceID))
            builder.AddObject(entry.pathID, *mesh);
    }
    // The shaders (their dependencies), the materials and the font point at their shaders,
    // textures and materials in this file.
    {
        PersistentManagerHooks hooks = GetPersistentManagerHooks();
        const PersistentManagerHooks previous = hooks;
        hooks.instanceIDToSerializedObjectIdentifier = &ToBuiltinFileIdentifier;
        const std::vector<const std::vector<Entry>*> written = {&m_Entries, &m_Materials, &m_Assets, &m_Added};
        gWrittenObjects = &written;
        SetPersistentManagerHooks(&hooks);
        for (const Entry& entry : m_Entries)
            if (Nuvra::Object* shader = Nuvra::Object::IDToPointer(entry.instanceID))
                builder.AddObject(entry.pathID, *shader);
        std::map<int64_t, int16_t> scriptTypes;
        for (const std::vector<Entry>* list : {&m_Materials, &m_Assets, &m_Added})
            for (const Entry& entry : *list)
            {
                Nuvra::Object* object = Nuvra::Object::IDToPointer(entry.instanceID);
                if (object == nullptr)
                    continue;
                if (entry.scriptPathID == 0)
                {
                    builder.AddObject(entry.pathID, *object);
                    continue;
                }
                auto found = scriptTypes.find(entry.scriptPathID);
                if (found == scriptTypes.end())
                {
                    LocalObjectIdentifier script;
                    script.fileID = 0;
                    script.pathID = entry.scriptPathID;
                    found = scriptTypes.emplace(entry.scriptPathID, builder.AddScriptType(script)).first;
                }
                builder.AddScriptObject(entry.pathID, *object, found->second);
            }
        SetPersistentManagerHooks(&previous);
        gWrittenObjects = nullptr;
    }
    if (builder.WriteToFile(path.c_str()))
        return true;
    error = "cannot write " + path;
    return false;
}

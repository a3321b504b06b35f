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
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/serialize/SerializedFileBuilder.h"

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
    // The render paths' lighting shaders, reached by name (the graphics settings point at them).
    {"Internal-DeferredShading.shader", "Hidden/Internal-DeferredShading", 12101},
    {"Internal-DeferredReflections.shader", "Hidden/Internal-DeferredReflections", 12102},
    {"Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting", 12103},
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

// While the file is written, the shaders' instance IDs as objects of that file: (0, path ID).
const std::vector<BuiltinResourcesWriter::Entry>* gWrittenShaders = nullptr;

void ToBuiltinFileIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    fileID = 0;
    pathID = 0;
    if (gWrittenShaders == nullptr)
        return;
    for (const BuiltinResourcesWriter::Entry& entry : *gWrittenShaders)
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
    }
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

BuiltinResourcesWriter::~BuiltinResourcesWriter()
{
    for (auto it = m_Meshes.rbegin(); it != m_Meshes.rend(); ++it)
        DestroySingleObject(Nuvra::Object::IDToPointer(it->instanceID));
    for (auto it = m_Materials.rbegin(); it != m_Materials.rend(); ++it)
        DestroySingleObject(Nuvra::Object::IDToPointer(it->instanceID));
    for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it)
        DestroySingleObject(Nuvra::Object::IDToPointer(it->instanceID));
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
    for (const Entry& entry : m_Entries)
    {
        if (Nuvra::Object* shader = Nuvra::Object::IDToPointer(entry.instanceID))
            builder.AddObject(entry.pathID, *shader);
    }
    for (const Entry& entry : m_Meshes)
    {
        if (Nuvra::Object* mesh = Nuvra::Object::IDToPointer(entry.instanceID))
            builder.AddObject(entry.pathID, *mesh);
    }
    // The materials point at their shaders in this file.
    {
        PersistentManagerHooks hooks = GetPersistentManagerHooks();
        const PersistentManagerHooks previous = hooks;
        hooks.instanceIDToSerializedObjectIdentifier = &ToBuiltinFileIdentifier;
        gWrittenShaders = &m_Entries;
        SetPersistentManagerHooks(&hooks);
        for (const Entry& entry : m_Materials)
        {
            if (Nuvra::Object* material = Nuvra::Object::IDToPointer(entry.instanceID))
                builder.AddObject(entry.pathID, *material);
        }
        SetPersistentManagerHooks(&previous);
        gWrittenShaders = nullptr;
    }
    if (builder.WriteToFile(path.c_str()))
        return true;
    error = "cannot write " + path;
    return false;
}

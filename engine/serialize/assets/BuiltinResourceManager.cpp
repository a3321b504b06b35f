#include "engine/serialize/assets/BuiltinResourceManager.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/serialize/PersistentManager.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
const char* const kResourceFilePath = "Library/nuvra default resources";

constexpr int32_t kShader = 48;
constexpr int32_t kTexture2D = 28;
constexpr int32_t kMaterial = 21;
constexpr int32_t kFont = 128;
constexpr int32_t kMesh = 43;
constexpr int32_t kMonoBehaviour = 114;
constexpr int32_t kMonoScript = 115;

struct TableRow
{
    int64_t fileID;
    const char* name;
    int32_t classID;
};

// In registration order.
const TableRow kTable[] = {
    {17, "Internal-ErrorShader.shader", kShader},
    {62, "Camera-DepthNormalTexture.shader", kShader},
    {64, "Internal-PrePassCollectShadows.shader", kShader},
    {65, "Internal-CombineDepthNormals.shader", kShader},
    {66, "Internal-BlitCopy.shader", kShader},
    {68, "Internal-Clear.shader", kShader},
    {69, "Internal-Colored.shader", kShader},
    {102, "Internal-Flare.shader", kShader},
    {105, "Internal-Halo.shader", kShader},
    {111, "Internal-BlitScaleCopy.shader", kShader},
    {10001, "Soft.psd", kTexture2D},
    {9000, "Internal-GUITextureClip.shader", kShader},
    {9001, "Internal-GUITextureClipText.shader", kShader},
    {9002, "Internal-GUITexture.shader", kShader},
    {9003, "Internal-GUITextureBlit.shader", kShader},
    {10100, "Arial.ttf", kMaterial},
    {10101, "Font.shader", kShader},
    {10102, "Arial.ttf", kFont},
    {10103, "Arial.ttf", kTexture2D},
    {10202, "Cube.fbx", kMesh},
    {10206, "New-Cylinder.fbx", kMesh},
    {10207, "New-Sphere.fbx", kMesh},
    {10208, "New-Capsule.fbx", kMesh},
    {10209, "New-Plane.fbx", kMesh},
    {10210, "Quad.fbx", kMesh},
    {10211, "icosphere.fbx", kMesh},
    {10212, "icosahedron.fbx", kMesh},
    {10213, "pyramid.fbx", kMesh},
    {10200, "Sphere.fbx", kMesh},
    {10203, "Cylinder.fbx", kMesh},
    {10204, "Plane.fbx", kMesh},
    {10205, "Capsule.fbx", kMesh},
    {10401, "EscToExit_back.png", kTexture2D},
    {10402, "EscToExit_text.png", kTexture2D},
    {10411, "WarningSign.psd", kTexture2D},
    {10753, "Sprites-Default.shader", kShader},
    {10754, "Sprites-Default.mat", kMaterial},
    {11000, "GameSkin/GameSkin.guiskin", kMonoBehaviour},
    {11001, "GameSkin/box.png", kTexture2D},
    {11002, "GameSkin/button active.png", kTexture2D},
    {11003, "GameSkin/button hover.png", kTexture2D},
    {11004, "GameSkin/button on hover.png", kTexture2D},
    {11005, "GameSkin/button on.png", kTexture2D},
    {11006, "GameSkin/button.png", kTexture2D},
    {11007, "GameSkin/horizontal scrollbar thumb.png", kTexture2D},
    {11008, "GameSkin/horizontal scrollbar.png", kTexture2D},
    {11009, "GameSkin/horizontalslider.png", kTexture2D},
    {11010, "GameSkin/slider thumb active.png", kTexture2D},
    {11011, "GameSkin/slider thumb.png", kTexture2D},
    {11012, "GameSkin/slidert humb hover.png", kTexture2D},
    {11013, "GameSkin/toggle active.png", kTexture2D},
    {11014, "GameSkin/toggle hover.png", kTexture2D},
    {11015, "GameSkin/toggle on hover.png", kTexture2D},
    {11016, "GameSkin/toggle on.png", kTexture2D},
    {11017, "GameSkin/toggle on active.png", kTexture2D},
    {11018, "GameSkin/toggle.png", kTexture2D},
    {11019, "GameSkin/vertical scrollbar thumb.png", kTexture2D},
    {11020, "GameSkin/vertical scrollbar.png", kTexture2D},
    {11021, "GameSkin/verticalslider.png", kTexture2D},
    {11022, "GameSkin/window on.png", kTexture2D},
    {11023, "GameSkin/window.png", kTexture2D},
    {11024, "GameSkin/textfield.png", kTexture2D},
    {11025, "GameSkin/textfield on.png", kTexture2D},
    {11026, "GameSkin/textfield hover.png", kTexture2D},
    {11998, "DeveloperConsole", kMonoScript},
    {11999, "UserAuthorizationDialog", kMonoScript},
    {12001, "GUISkin", kMonoScript},
};

// Names asked for while graphics start, before the table is filled.
const char* const kNamesBeforeReady[] = {"Internal-Halo.shader", "Internal-GUITexture.shader", "Soft.psd",
                                         "UI/UI-Default.shader", "UI/UI-DefaultFont.shader",
                                         "Normal-Diffuse.shader"};

bool Less(const BuiltinResourceManager::Resource& a, const char* name, int32_t classID)
{
    const int order = std::strcmp(a.name, name);
    return order < 0 || (order == 0 && a.classID < classID);
}

BuiltinResourceManager* g_Manager = nullptr;
} // namespace

void BuiltinResourceManager::RegisterResources()
{
    m_ResourceFilePath = kResourceFilePath;
    m_Ready = true;
    m_Resources.clear();
    m_Resources.reserve(sizeof(kTable) / sizeof(kTable[0]));
    PersistentManager& persistent = GetPersistentManager();
    for (const TableRow& row : kTable)
        m_Resources.push_back({row.name, row.classID, row.fileID,
                               persistent.GetInstanceIDOfObject(m_ResourceFilePath.c_str(), row.fileID)});
    std::stable_sort(m_Resources.begin(), m_Resources.end(),
                     [](const Resource& a, const Resource& b) { return Less(a, b.name, b.classID); });
}

const BuiltinResourceManager::Resource* BuiltinResourceManager::Find(int32_t classID, const char* name) const
{
    auto it = std::lower_bound(m_Resources.begin(), m_Resources.end(), 0,
                               [&](const Resource& r, int) { return Less(r, name, classID); });
    if (it == m_Resources.end() || it->classID != classID || std::strcmp(it->name, name) != 0)
        return nullptr;
    return &*it;
}

int32_t BuiltinResourceManager::GetResourceInstanceID(int32_t classID, const char* name) const
{
    const Resource* resource = name != nullptr ? Find(classID, name) : nullptr;
    return resource != nullptr ? resource->instanceID : 0;
}

Nuvra::Object* BuiltinResourceManager::GetResource(int32_t classID, const char* name)
{
    if (name == nullptr)
        return nullptr;
    if (!m_Ready &&
        std::none_of(std::begin(kNamesBeforeReady), std::end(kNamesBeforeReady),
                     [&](const char* allowed) { return std::strcmp(allowed, name) == 0; }))
        return nullptr;
    const int32_t instanceID = GetResourceInstanceID(classID, name);
    Nuvra::Object* object = nullptr;
    if (instanceID != 0)
    {
        object = Nuvra::Object::IDToPointer(instanceID);
        if (object == nullptr)
            object = ReadObjectFromPersistentManager(instanceID);
    }
    if (object != nullptr && IsDerivedFrom(object->GetClassID(), classID))
        return object;
    NUVRA_ERROR_MSG((std::string("The resource ") + name + " could not be loaded from the resource file!").c_str());
    return nullptr;
}

void BuiltinResourceManager::UnloadAll()
{
    for (const Resource& resource : m_Resources)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(resource.instanceID))
            DestroySingleObject(object);
    m_Resources.clear();
}

BuiltinResourceManager& GetBuiltinResourceManager()
{
    if (g_Manager == nullptr)
        g_Manager = new BuiltinResourceManager();
    return *g_Manager;
}

void DestroyBuiltinResourceManager()
{
    delete g_Manager;
    g_Manager = nullptr;
}

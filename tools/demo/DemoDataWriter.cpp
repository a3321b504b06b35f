#include "tools/demo/DemoDataWriter.h"
#include "tools/demo/DemoAudio.h"
#include "tools/demo/DemoGI.h"
#include "tools/demo/DemoNavigation.h"
#include "tools/demo/DemoProcedural.h"
#include "tools/demo/DemoTerrain.h"
#include "tools/demo/DemoTrees.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/GraphicsSettings.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "tools/demo/DemoLighting.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/ShaderVariantCollection.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/modules/physics/Rigidbody.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/serialize/assets/BuildSettings.h"
#include "platform/ios/NSPropertyList.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"
#include "tools/builtin/BuiltinResourcesWriter.h"
#include "tools/imgui/GUIDefaultSkinWriter.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/avatar/AvatarShaders.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/demo/DemoAnimation.h"
#include "tools/demo/DemoAnimator.h"
#include "tools/demo/DemoParticles.h"
#include "tools/demo/DemoSceneEffects.h"
#include "tools/demo/DemoPhysics.h"
#include "tools/demo/DemoScripts.h"
#include "tools/fonts/FontFixtureWriter.h"
#include "tools/serialize/SerializedFileBuilder.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMesh.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <map>
#include <utility>
#include <vector>

namespace
{
const char* const kSharedAssetsName = "sharedassets0.assets";
const char* const kDefaultResourcesName = "nuvra default resources";
// Scene objects follow the global managers (path ID = slot + 1) in "mainData".
constexpr int64_t kFirstScenePathID = 100;
constexpr int64_t kScriptPathID = 1;
constexpr int64_t kCollectionPathID = 2;
// In the shared assets, so that it is loaded (and parsed) when the sky material first names it.
constexpr int64_t kSkyShaderPathID = 3;
// The label's dynamic font (the bytes of the installed DejaVu Sans), its glyph texture and its
// material in the text shader.
constexpr int64_t kFontPathID = 4;
constexpr int64_t kFontTexturePathID = 5;
constexpr int64_t kFontMaterialPathID = 6;
constexpr int64_t kWatcherScriptPathID = 7;
constexpr int64_t kListenerScriptPathID = 8;
constexpr int64_t kBurstWatcherScriptPathID = 9;
// Like the sky's, so that it is parsed when the particle material first names it.
constexpr int64_t kParticleShaderPathID = 10;
constexpr int64_t kTapperScriptPathID = 11;
// The cube's procedural material, its albedo texture and its package.
constexpr int64_t kProceduralPathIDs[3] = {12, 13, 14};
// The avatar atlas blit shader, named in the shader name map (the walking demo's avatar).
constexpr int64_t kAvatarBlitShaderPathID = 15;
const char* const kAvatarBlitShaderName = "Avatar/AtlasBlit";
constexpr int kFontTextureSize = 256;
const char* const kLabelText = "Nuvra";

// File identifiers of the objects being written, relative to the file being built: an object
// of that file is (0, path ID); the script is external file 1 of "mainData".
struct FileIdentifiers
{
    std::map<int32_t, std::pair<int32_t, int64_t>> byInstanceID;
};
FileIdentifiers* gCurrent = nullptr;
PersistentManagerHooks gHooks;

const char* const kMissingScriptReport = "The referenced script on this Behaviour is missing!";
std::string gBindingConsole;

int CaptureBindingConsole(int, const char* format, va_list args)
{
    char text[1024];
    std::vsnprintf(text, sizeof(text), format, args);
    gBindingConsole += text;
    return 0;
}
void ToFileIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    fileID = 0;
    pathID = 0;
    if (gCurrent == nullptr)
        return;
    auto found = gCurrent->byInstanceID.find(instanceID);
    if (found == gCurrent->byInstanceID.end())
        return;
    fileID = found->second.first;
    pathID = found->second.second;
}

// Objects made for writing, destroyed in reverse order of making.
class MadeObjects
{
public:
    ~MadeObjects()
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(Nuvra::Object::IDToPointer(*it));
    }
    template <class T>
    T* Make(int32_t classID)
    {
        Nuvra::Object* object = Nuvra::Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (object == nullptr)
            return nullptr;
        object->Reset();
        m_Objects.push_back(object->GetInstanceID());
        return static_cast<T*>(object);
    }

private:
    std::vector<int32_t> m_Objects;
};

bool Write(const SerializedFileBuilder& builder, const std::filesystem::path& path, std::string& error)
{
    if (builder.WriteToFile(path.c_str()))
        return true;
    error = "cannot write " + path.string();
    return false;
}

struct SceneObject
{
    Nuvra::GameObject* gameObject;
    Nuvra::Transform* transform;
};

SceneObject MakeGameObject(MadeObjects& made, const char* name, Nuvra::Transform* parent)
{
    SceneObject result{made.Make<Nuvra::GameObject>(Nuvra::GameObject::kClassID),
                       made.Make<Nuvra::Transform>(Nuvra::Transform::kClassID)};
    if (result.gameObject == nullptr || result.transform == nullptr)
        return SceneObject{nullptr, nullptr};
    result.gameObject->SetName(name);
    // Stored active; switched on while it has no component, so nothing wakes in the writer.
    result.gameObject->SetActive(true);
    result.gameObject->AppendComponentRaw(*result.transform);
    if (parent != nullptr &&
        !result.transform->SetParent(parent, kLocalPositionStays | kDisableTransformMessage))
        return SceneObject{nullptr, nullptr};
    return result;
}

// A script behaviour of `script` on the holder, appended to `scene`.
bool AddScriptBehaviour(MadeObjects& made, const SceneObject& holder, Nuvra::MonoScript& script,
                        std::vector<Nuvra::Object*>& scene, std::string& error)
{
    auto* behaviour = made.Make<Nuvra::MonoBehaviour>(Nuvra::MonoBehaviour::kClassID);
    if (behaviour == nullptr)
    {
        error = "cannot make the scene's script behaviours";
        return false;
    }
    holder.gameObject->AppendComponentRaw(*behaviour);
    // Only the reference is written. The writer's script manager has no common table, so the
    // behaviour gets no script instance here and reports its script missing: that report is
    // dropped, anything else it prints is passed on.
    const PrintfConsoleCallback console = GetPrintfConsoleCallback();
    gBindingConsole.clear();
    SetPrintfConsoleCallback(&CaptureBindingConsole);
    behaviour->AssignScriptFromLoad(script.GetInstanceID(), nullptr);
    SetPrintfConsoleCallback(console);
    if (gBindingConsole.find(kMissingScriptReport) == std::string::npos)
        std::fputs(gBindingConsole.c_str(), stderr);
    if (behaviour->GetScriptInstanceID() != script.GetInstanceID())
    {
        error = "cannot set the script of the scene's script behaviours";
        return false;
    }
    scene.push_back(behaviour);
    return true;
}

// Places a game object at `position`, turned to look along `forward`.
SceneObject MakePlacedObject(MadeObjects& made, const char* name, const Vector3f& position, const Vector3f& forward)
{
    SceneObject result = MakeGameObject(made, name, nullptr);
    if (result.transform == nullptr)
        return result;
    Quaternionf rotation(0, 0, 0, 1);
    LookRotationToQuaternion(forward, Vector3f(0, 1, 0), rotation);
    result.transform->SetPositionAndRotation(position, rotation);
    return result;
}

// The rendered part of the scene, appended to `scene`: a camera clearing to the sky, a directional
// and a red point light, the render settings with our six-pass sky, and a cube in our "Standard"
// over the ground "Ground" (drawn by the demo terrain); the meshes, materials and the sky shader
// are objects of the scene file.
bool AddRenderedScene(MadeObjects& made, int32_t standardShaderID, std::vector<Nuvra::Object*>& scene,
                      Shader*& skyShaderOut, std::string& error)
{
    auto* standard = static_cast<Shader*>(Nuvra::Object::IDToPointer(standardShaderID));
    const char* skyText = FindBuiltinShaderText("Skybox-6Sided.shader");
    auto* skyShader = made.Make<Shader>(Shader::kClassID);
    auto* cubeMesh = made.Make<Mesh>(Mesh::kClassID);
    auto* lit = made.Make<Nuvra::Material>(Nuvra::Material::kClassID);
    auto* sky = made.Make<Nuvra::Material>(Nuvra::Material::kClassID);
    auto* settings = made.Make<Nuvra::RenderSettings>(Nuvra::RenderSettings::kClassID);
    if (standard == nullptr || skyText == nullptr || skyShader == nullptr || cubeMesh == nullptr || lit == nullptr ||
        sky == nullptr || settings == nullptr)
    {
        error = "cannot make the scene's render assets";
        return false;
    }
    skyShader->SetScriptText(EngineString(skyText));
    skyShader->SetName("Skybox-6Sided");
    BuildCubeMesh(*cubeMesh);
    cubeMesh->SetName("Cube");
    lit->SetName("Lit");
    lit->SetShader(standard);
    sky->SetName("Sky");
    sky->SetShader(skyShader);
    // The shaders are not parsed here: the materials list their values themselves.
    NuvraPropertySheet& skyValues = sky->GetSavedProperties();
    skyValues.m_Colors[ShaderPropertyName::NameToID("_Top")] = ColorRGBAf(0.15f, 0.35f, 0.8f, 1.0f);
    skyValues.m_Colors[ShaderPropertyName::NameToID("_Horizon")] = ColorRGBAf(0.7f, 0.82f, 0.95f, 1.0f);
    skyValues.m_Colors[ShaderPropertyName::NameToID("_Ground")] = ColorRGBAf(0.3f, 0.27f, 0.25f, 1.0f);
    lit->GetSavedProperties().m_Colors[ShaderPropertyName::NameToID("_Color")] = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    settings->m_SkyboxMaterial = sky->GetInstanceID();
    settings->m_AmbientMode = Nuvra::RenderSettings::kAmbientFlat;
    settings->m_AmbientSkyColor = ColorRGBAf(0.25f, 0.25f, 0.25f, 1.0f);
    settings->m_AmbientIntensity = 1.0f;

    const SceneObject eye = MakePlacedObject(made, "Main Camera", Vector3f(0, 3.0f, -7.0f), Vector3f(0, -0.3f, 1.0f));
    const SceneObject sunObject = MakePlacedObject(made, "Sun", Vector3f(0, 5, 0), Vector3f(1.0f, -0.6f, 0.3f));
    const SceneObject lampObject = MakePlacedObject(made, "Lamp", Vector3f(2.4f, 0.4f, -1.2f), Vector3f(0, 0, 1));
    const SceneObject cubeObject = MakePlacedObject(made, "Cube", Vector3f(0, 0.75f, 0), Vector3f(1, 0, 1));
    const SceneObject groundObject = MakePlacedObject(made, "Ground", Vector3f(0, 0, 0), Vector3f(0, 0, 1));
    auto* camera = made.Make<Nuvra::Camera>(Nuvra::Camera::kClassID);
    auto* sun = made.Make<Light>(Light::kClassID);
    auto* lamp = made.Make<Light>(Light::kClassID);
    if (eye.transform == nullptr || sunObject.transform == nullptr || lampObject.transform == nullptr ||
        cubeObject.transform == nullptr || groundObject.transform == nullptr || camera == nullptr || sun == nullptr ||
        lamp == nullptr)
    {
        error = "cannot make the scene's camera and lights";
        return false;
    }
    camera->SetClearFlags(Nuvra::Camera::kClearSkybox);
    camera->SetFar(100.0f);
    eye.gameObject->AppendComponentRaw(*camera);
    sun->SetType(kLightDirectional);
    sun->SetColor(ColorRGBAf(1.0f, 1.0f, 0.9f, 1.0f));
    sun->SetIntensity(0.6f);
    sunObject.gameObject->AppendComponentRaw(*sun);
    lamp->SetType(kLightPoint);
    lamp->SetColor(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    lamp->SetIntensity(2.0f);
    lamp->SetRange(2.0f);
    lamp->SetRenderMode(kLightRenderModeImportant);
    lampObject.gameObject->AppendComponentRaw(*lamp);
    cubeObject.transform->SetLocalScale(Vector3f(1.5f, 1.5f, 1.5f));
    skyShaderOut = skyShader;
    scene.insert(scene.end(), {cubeMesh, lit, sky, settings, eye.gameObject, eye.transform, camera,
                               sunObject.gameObject, sunObject.transform, sun, lampObject.gameObject,
                               lampObject.transform, lamp, groundObject.gameObject, groundObject.transform});
    if (!AddDemoTerrain([&](int32_t classID) { return made.Make<Nuvra::Object>(classID); }, scene, error))
        return false;
    for (const auto& [holder, mesh] : {std::make_pair(cubeObject, cubeMesh)})
    {
        auto* filter = made.Make<MeshFilter>(MeshFilter::kClassID);
        auto* renderer = made.Make<MeshRenderer>(MeshRenderer::kClassID);
        if (filter == nullptr || renderer == nullptr)
        {
            error = "cannot make the scene's mesh renderers";
            return false;
        }
        holder.gameObject->AppendComponentRaw(*filter);
        holder.gameObject->AppendComponentRaw(*renderer);
        filter->SetSharedMesh(mesh);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(lit->GetInstanceID(), 0);
        scene.insert(scene.end(), {holder.gameObject, holder.transform, filter, renderer});
    }
    return true;
}

// The physics part of the scene, appended to `scene`: a box collider under the plane "Ground" and
// a rigid-body cube "Falling Cube" (the scene's cube mesh in its lit material, a box collider and
// the falling cube's watcher) that starts 2.5 above the plane and falls onto it.
bool AddFallingCube(MadeObjects& made, Nuvra::MonoScript& watcher, std::vector<Nuvra::Object*>& scene,
                    std::string& error)
{
    Mesh* cubeMesh = nullptr;
    Nuvra::Material* lit = nullptr;
    Nuvra::GameObject* ground = nullptr;
    for (Nuvra::Object* object : scene)
    {
        const std::string name = object->GetName();
        if (object->GetClassID() == Mesh::kClassID && name == "Cube")
            cubeMesh = static_cast<Mesh*>(object);
        else if (object->GetClassID() == Nuvra::Material::kClassID && name == "Lit")
            lit = static_cast<Nuvra::Material*>(object);
        else if (object->GetClassID() == Nuvra::GameObject::kClassID && name == "Ground")
            ground = static_cast<Nuvra::GameObject*>(object);
    }
    const SceneObject cube = MakePlacedObject(made, "Falling Cube", Vector3f(-1.8f, 2.5f, 0.8f), Vector3f(1, 0, 2));
    auto* floor = made.Make<BoxCollider>(BoxCollider::kClassID);
    auto* filter = made.Make<MeshFilter>(MeshFilter::kClassID);
    auto* renderer = made.Make<MeshRenderer>(MeshRenderer::kClassID);
    auto* box = made.Make<BoxCollider>(BoxCollider::kClassID);
    auto* body = made.Make<Rigidbody>(Rigidbody::kClassID);
    if (cubeMesh == nullptr || lit == nullptr || ground == nullptr || cube.transform == nullptr || floor == nullptr ||
        filter == nullptr || renderer == nullptr || box == nullptr || body == nullptr)
    {
        error = "cannot make the scene's falling cube";
        return false;
    }
    // The plane is 8 wide in x and z; its collider is a slab whose top is the plane.
    floor->SetSize(Vector3f(8, 0.2f, 8));
    floor->SetCenter(Vector3f(0, -0.1f, 0));
    ground->AppendComponentRaw(*floor);
    cube.gameObject->AppendComponentRaw(*filter);
    cube.gameObject->AppendComponentRaw(*renderer);
    cube.gameObject->AppendComponentRaw(*box);
    cube.gameObject->AppendComponentRaw(*body);
    filter->SetSharedMesh(cubeMesh);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(lit->GetInstanceID(), 0);
    scene.insert(scene.end(), {floor, cube.gameObject, cube.transform, filter, renderer, box, body});
    return AddScriptBehaviour(made, cube, watcher, scene, error);
}

// What the player sees of "Counter B" moving: a child "Counter B Mesh" carrying a small cube of
// its own ("Marker", 0.3 on a side, in the lit material) in front of the lit cube and below the
// camera's line of sight, so that Counter B's 0.01 a frame along z carries it from near the
// bottom of the screen towards the cube's front face over 300 frames.
bool AddCounterMesh(MadeObjects& made, const SceneObject& counter, std::vector<Nuvra::Object*>& scene,
                    std::string& error)
{
    Nuvra::Material* lit = nullptr;
    for (Nuvra::Object* object : scene)
    {
        if (object->GetClassID() == Nuvra::Material::kClassID && object->GetName() == std::string("Lit"))
            lit = static_cast<Nuvra::Material*>(object);
    }
    const SceneObject holder = MakeGameObject(made, "Counter B Mesh", counter.transform);
    auto* mesh = made.Make<Mesh>(Mesh::kClassID);
    auto* filter = made.Make<MeshFilter>(MeshFilter::kClassID);
    auto* renderer = made.Make<MeshRenderer>(MeshRenderer::kClassID);
    if (lit == nullptr || holder.transform == nullptr || mesh == nullptr || filter == nullptr || renderer == nullptr)
    {
        error = "cannot make Counter B's mesh";
        return false;
    }
    BuildCubeMesh(*mesh);
    mesh->SetName("Marker");
    holder.transform->SetLocalPosition(Vector3f(0.0f, 1.0f, -4.0f));
    holder.transform->SetLocalScale(Vector3f(0.3f, 0.3f, 0.3f));
    holder.gameObject->AppendComponentRaw(*filter);
    holder.gameObject->AppendComponentRaw(*renderer);
    filter->SetSharedMesh(mesh);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(lit->GetInstanceID(), 0);
    scene.insert(scene.end(), {mesh, holder.gameObject, holder.transform, filter, renderer});
    return true;
}

// The label's assets, written to the shared assets.
struct LabelAssets
{
    TextRenderingPrivate::Font* font = nullptr;
    Nuvra::Texture2D* texture = nullptr;
    Nuvra::Material* material = nullptr;
};

// A text line over the cube: a TextMesh in a dynamic font of ours, drawn by its MeshRenderer in
// the font's material ("Font.shader"), appended to `scene`.
bool AddLabel(MadeObjects& made, int32_t fontShaderID, std::vector<Nuvra::Object*>& scene, LabelAssets& assets,
              std::string& error)
{
    assets.font = made.Make<TextRenderingPrivate::Font>(TextRenderingPrivate::Font::kClassID);
    assets.texture = made.Make<Nuvra::Texture2D>(Nuvra::Texture2D::kClassID);
    assets.material = made.Make<Nuvra::Material>(Nuvra::Material::kClassID);
    auto* shader = static_cast<Shader*>(Nuvra::Object::IDToPointer(fontShaderID));
    std::vector<uint8_t> fontData = ReadDejaVuSans();
    if (assets.font == nullptr || assets.texture == nullptr || assets.material == nullptr || shader == nullptr)
    {
        error = "cannot make the label's font assets";
        return false;
    }
    if (fontData.empty())
    {
        error = "DejaVuSans.ttf is not installed (scripts/bootstrap.sh installs it)";
        return false;
    }
    // The glyph texture at the font's starting size, blank: the font fills it as text asks.
    assets.texture->SetName("Font Texture");
    if (!assets.texture->InitTexture(kFontTextureSize, kFontTextureSize, kTexFormatAlpha8, false))
    {
        error = "cannot make the label's font texture";
        return false;
    }
    assets.material->SetName("Font Material");
    assets.material->SetShader(shader);
    assets.material->GetSavedProperties().GetOrAddTexEnv(ShaderPropertyName::NameToID("_MainTex")).m_Texture =
        assets.texture->GetInstanceID();
    assets.font->SetName("Demo Sans");
    assets.font->m_ConvertCase = TextRenderingPrivate::Font::kDynamicFont;
    assets.font->m_FontSize = 32;
    assets.font->m_FontData = std::move(fontData);
    assets.font->m_FontNames = {"DejaVu Sans"};
    assets.font->m_Texture = assets.texture;
    assets.font->m_DefaultMaterial = assets.material;

    const SceneObject labelObject = MakePlacedObject(made, "Label", Vector3f(0, 2.3f, 0), Vector3f(0, 0, 1));
    auto* renderer = made.Make<MeshRenderer>(MeshRenderer::kClassID);
    auto* text = made.Make<TextRenderingPrivate::TextMesh>(TextRenderingPrivate::TextMesh::kClassID);
    if (labelObject.transform == nullptr || renderer == nullptr || text == nullptr)
    {
        error = "cannot make the scene's label";
        return false;
    }
    labelObject.gameObject->AppendComponentRaw(*renderer);
    labelObject.gameObject->AppendComponentRaw(*text);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(assets.material->GetInstanceID(), 0);
    text->m_Text = EngineString(kLabelText);
    text->m_Font = assets.font->GetInstanceID();
    // Middle centre, centred lines; at the font's pixel scale of 0.1 a 32 px line is about 1 unit.
    text->m_Anchor = 4;
    text->m_Alignment = 1;
    text->m_CharacterSize = 0.3f;
    text->m_Color = ColorRGBA32(255, 230, 40, 255);
    scene.insert(scene.end(), {labelObject.gameObject, labelObject.transform, renderer, text});
    return true;
}

// The engine demo's showcase in the scene, by the roots' names: what a run of the game's session
// switches off (the game's stages keep the camera, the sky, the sun, the ground and its terrain);
// the speaker's tone with them.
const char* const kShowcaseObjects[] = {"Counter B Mesh", "Lamp",  "Cube Animation", "Falling Cube", "Demo Particles",
                                        "Demo Smoke",     "Demo Humanoid", "Label",  "Demo Wind",    "Speaker"};

// The tag manager learns the showcase's tag (the first user tag), and each showcase object gets it;
// then the game's tag of usable scene objects (the second) and its other scene tags, which no
// object of this scene carries.
bool TagShowcase(const std::vector<std::pair<int64_t, Nuvra::Object*>>& managers,
                 const std::vector<Nuvra::Object*>& scene, std::string& error)
{
    Nuvra::TagManager* tags = nullptr;
    for (const auto& [pathID, manager] : managers)
        if (manager->GetClassID() == Nuvra::TagManager::kClassID)
            tags = static_cast<Nuvra::TagManager*>(manager);
    if (tags == nullptr)
    {
        error = "the engine registers no tag manager";
        return false;
    }
    tags->RegisterTag(Nuvra::TagManager::kFirstUserTag, EngineString(kDemoShowcaseTag));
    tags->RegisterTag(Nuvra::TagManager::kFirstUserTag + 1, EngineString(kDemoInteractableTag));
    uint32_t next = Nuvra::TagManager::kFirstUserTag + 2;
    for (const char* tag : kDemoGameTags)
        tags->RegisterTag(next++, EngineString(tag));
    for (const char* name : kShowcaseObjects)
    {
        Nuvra::GameObject* found = nullptr;
        for (Nuvra::Object* object : scene)
            if (object->GetClassID() == Nuvra::GameObject::kClassID && std::string(object->GetName()) == name)
                found = static_cast<Nuvra::GameObject*>(object);
        if (found == nullptr)
        {
            error = std::string("the scene has no showcase object \"") + name + "\"";
            return false;
        }
        found->SetTag(static_cast<uint16_t>(Nuvra::TagManager::kFirstUserTag));
    }
    return true;
}
} // namespace

bool WriteDemoInfoPlist(const std::string& bundleFolder, std::string& error)
{
    auto info = std::make_shared<NSDictionary>();
    info->setObject("CFBundleIdentifier", MakeString("com.nuvra.demo"));
    info->setObject("UIStatusBarHidden", MakeBool(true));
    auto orientations = std::make_shared<NSArray>();
    for (const char* name : {"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeRight",
                             "UIInterfaceOrientationLandscapeLeft"})
        orientations->items.push_back(MakeString(name));
    info->setObject("UISupportedInterfaceOrientations", orientations);
    return WritePropertyListFile((std::filesystem::path(bundleFolder) / "Info.plist").string(), info, error);
}

bool WriteDemoData(const std::string& bundleFolder, std::string& error)
{
    namespace fs = std::filesystem;
    const fs::path data = fs::path(bundleFolder) / "Data";
    std::error_code code;
    fs::create_directories(data / "Managed", code);
    if (code)
    {
        error = "cannot create " + (data / "Managed").string() + ": " + code.message();
        return false;
    }

    gHooks = GetPersistentManagerHooks();
    gHooks.instanceIDToSerializedObjectIdentifier = &ToFileIdentifier;
    const PersistentManagerHooks previous = GetPersistentManagerHooks();
    SetPersistentManagerHooks(&gHooks);
    struct RestoreHooks
    {
        PersistentManagerHooks hooks;
        ~RestoreHooks()
        {
            gCurrent = nullptr;
            SetPersistentManagerHooks(&hooks);
        }
    } restore{previous};

    MadeObjects made;
    std::vector<std::pair<int64_t, Nuvra::Object*>> managers;
    Nuvra::MonoManager* scriptManager = nullptr;
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int32_t classID = GetManagerContext().m_ManagerClassIDs[slot];
        const ClassRecord* record = classID >= 0 ? FindClassByID(classID) : nullptr;
        if (record == nullptr || record->factory == nullptr)
            continue;
        Nuvra::Object* manager = made.Make<Nuvra::Object>(classID);
        if (manager == nullptr)
            continue;
        if (classID == Nuvra::BuildSettings::kClassID)
        {
            auto* settings = static_cast<Nuvra::BuildSettings*>(manager);
            settings->SetVersion("5.2.5f1");
            settings->GetScenes() = {"Assets/Demo.nuvra"};
            // Metal first, then OpenGL ES 3: the host takes the first one the device offers.
            const int32_t apis[] = {16, 11};
            settings->GetGraphicsAPIs().Assign(std::begin(apis), std::end(apis));
        }
        else if (classID == Nuvra::PlayerSettings::kClassID)
        {
            auto* settings = static_cast<Nuvra::PlayerSettings*>(manager);
            settings->companyName = "Nuvra";
            settings->productName = "Nuvra Demo";
        }
        else if (classID == Nuvra::QualitySettings::kClassID)
        {
            // The demo's levels draw without multisampling: the headless player's software
            // rasterizer pays four samples a pixel for any anti-aliasing (it offers no two), which
            // was half the cost of every frame. Their shadow maps take the lowest resolution: the
            // top level's made the rasterizer clear and draw a map of 4096 x 4096 for the game's
            // 1136 x 640 screen every frame, a quarter of a session's time. Anisotropic filtering
            // is each texture's own (none of the demo's asks for it): the top levels' forced
            // filtering took nine samples a look-up of the demo's textures of 4 x 4 and 16 x 16
            // texels, a fifth of a frame. The rest of each level stays the engine's.
            auto* quality = static_cast<Nuvra::QualitySettings*>(manager);
            for (int32_t level = 0; level < quality->GetLevelCount(); ++level)
            {
                quality->GetLevel(level).antiAliasing = 0;
                quality->GetLevel(level).shadowResolution = 0;
                quality->GetLevel(level).anisotropicTextures = std::min(quality->GetLevel(level).anisotropicTextures, 1);
            }
        }
        else if (classID == Nuvra::MonoManager::kClassID)
        {
            scriptManager = static_cast<Nuvra::MonoManager*>(manager);
            // The UI's assembly too: the stored events of its widgets (a button's click listeners)
            // are read as its classes.
            scriptManager->SetAssemblyNames({"NuvraEngine.dll", "NuvraEngine.UI.dll", kDemoAssemblyName});
            scriptManager->LoadAssemblies();
        }
        managers.emplace_back(slot + 1, manager);
    }
    if (scriptManager == nullptr)
    {
        error = "the engine registers no script manager";
        return false;
    }

    ScriptingClassPtr counterClass = scriptManager->FindClass(kDemoAssemblyName, kDemoNamespace, kUpdateCounterClassName);
    if (counterClass == nullptr)
    {
        error = "the demo scripts are not registered (RegisterDemoScripts)";
        return false;
    }
    auto* script = made.Make<Nuvra::MonoScript>(Nuvra::MonoScript::kClassID);
    if (script == nullptr)
    {
        error = "cannot make the demo script";
        return false;
    }
    script->InitFromClass(counterClass);
    script->SetName(kUpdateCounterClassName);
    ScriptingClassPtr watcherClass =
        scriptManager->FindClass(kDemoAssemblyName, kDemoNamespace, kFallingCubeWatcherClassName);
    auto* watcher = watcherClass != nullptr ? made.Make<Nuvra::MonoScript>(Nuvra::MonoScript::kClassID) : nullptr;
    if (watcher == nullptr)
    {
        error = "cannot make the falling cube's script";
        return false;
    }
    watcher->InitFromClass(watcherClass);
    watcher->SetName(kFallingCubeWatcherClassName);
    ScriptingClassPtr listenerClass =
        scriptManager->FindClass(kDemoAssemblyName, kDemoNamespace, kAnimationEventListenerClassName);
    auto* listener = listenerClass != nullptr ? made.Make<Nuvra::MonoScript>(Nuvra::MonoScript::kClassID) : nullptr;
    if (listener == nullptr)
    {
        error = "cannot make the demo animation's script";
        return false;
    }
    listener->InitFromClass(listenerClass);
    listener->SetName(kAnimationEventListenerClassName);
    ScriptingClassPtr burstClass =
        scriptManager->FindClass(kDemoAssemblyName, kDemoNamespace, kParticleBurstWatcherClassName);
    auto* burstWatcher = burstClass != nullptr ? made.Make<Nuvra::MonoScript>(Nuvra::MonoScript::kClassID) : nullptr;
    if (burstWatcher == nullptr)
    {
        error = "cannot make the demo particles' script";
        return false;
    }
    burstWatcher->InitFromClass(burstClass);
    burstWatcher->SetName(kParticleBurstWatcherClassName);
    ScriptingClassPtr tapperClass = scriptManager->FindClass(kDemoAssemblyName, kDemoNamespace, kAnimatorTapperClassName);
    auto* tapper = tapperClass != nullptr ? made.Make<Nuvra::MonoScript>(Nuvra::MonoScript::kClassID) : nullptr;
    if (tapper == nullptr)
    {
        error = "cannot make the demo animator's script";
        return false;
    }
    tapper->InitFromClass(tapperClass);
    tapper->SetName(kAnimatorTapperClassName);
    scriptManager->GetScriptSet() = {script->GetInstanceID(), watcher->GetInstanceID(), listener->GetInstanceID(),
                                     burstWatcher->GetInstanceID(), tapper->GetInstanceID()};

    // Our built-in shaders, named in the shader name map; "mainData" points at them in the
    // built-in resources file.
    BuiltinResourcesWriter builtins;
    int32_t standardShader = 0;
    int32_t fontShader = 0;
    int32_t leavesShader = 0;
    for (const BuiltinResourcesWriter::Entry& entry : builtins.GetEntries())
    {
        if (entry.shaderName == "Standard")
            standardShader = entry.instanceID;
        else if (entry.shaderName == "Nature/Tree Soft Occlusion Leaves")
            leavesShader = entry.instanceID;
        else if (entry.resourceName == "Font.shader")
            fontShader = entry.instanceID;
    }
    // The scene: "Demo" with the children "Counter A" and "Counter B", each with a counter.
    const SceneObject root = MakeGameObject(made, "Demo", nullptr);
    const SceneObject counterA = MakeGameObject(made, "Counter A", root.transform);
    const SceneObject counterB = MakeGameObject(made, "Counter B", root.transform);
    if (root.gameObject == nullptr || counterA.gameObject == nullptr || counterB.gameObject == nullptr)
    {
        error = "cannot make the scene's game objects";
        return false;
    }
    std::vector<Nuvra::Object*> scene = {root.gameObject, root.transform, counterA.gameObject, counterA.transform,
                                         counterB.gameObject, counterB.transform};
    for (const SceneObject& holder : {counterA, counterB})
        if (!AddScriptBehaviour(made, holder, *script, scene, error))
            return false;

    Shader* skyShader = nullptr;
    std::vector<Nuvra::Object*> procedural;
    if (!AddRenderedScene(made, standardShader, scene, skyShader, error) ||
        !AddDemoProcedural([&](int32_t classID) { return made.Make<Nuvra::Object>(classID); }, standardShader, scene,
                           procedural, error))
        return false;
    for (Nuvra::Object* object : std::vector<Nuvra::Object*>(scene))
        if (object->GetClassID() == Nuvra::TerrainData::kClassID &&
            !AddDemoTrees([&](int32_t classID) { return made.Make<Nuvra::Object>(classID); },
                          *static_cast<Nuvra::TerrainData*>(object), leavesShader, scene, error))
            return false;
    if (!AddFallingCube(made, *watcher, scene, error) || !AddCounterMesh(made, counterB, scene, error))
        return false;
    Nuvra::Object* particleShader = nullptr;
    if (!AddDemoParticles([&](int32_t classID) { return made.Make<Nuvra::Object>(classID); },
                          [&](const char* name) { return MakeGameObject(made, name, nullptr).gameObject; },
                          [&](Nuvra::GameObject& go) {
                              return AddScriptBehaviour(made, SceneObject{&go, go.GetTransformPtr()}, *burstWatcher,
                                                        scene, error);
                          },
                          scene, particleShader, error))
        return false;
    if (!AddDemoSceneEffects([&](int32_t classID) { return made.Make<Nuvra::Object>(classID); },
                             [&](const char* name) { return MakeGameObject(made, name, nullptr).gameObject; },
                             particleShader, scene, error))
        return false;
    if (!AddDemoProbeLighting([&](int32_t classID) { return made.Make<Nuvra::Object>(classID); },
                              [&](const char* name) { return MakeGameObject(made, name, nullptr).gameObject; }, scene,
                              error))
        return false;
    // The lit cube bobs and spins under a legacy Animation above it; its event reaches the listener.
    const SceneObject animated = MakeGameObject(made, "Cube Animation", nullptr);
    for (Nuvra::Object* object : std::vector<Nuvra::Object*>(scene))
        if (object->GetClassID() == Nuvra::GameObject::kClassID && std::string(object->GetName()) == "Cube")
        {
            Nuvra::Transform& cube = static_cast<Nuvra::GameObject*>(object)->GetTransform();
            scene.insert(scene.end(), {animated.gameObject, animated.transform});
            if (!cube.SetParent(animated.transform, kLocalPositionStays | kDisableTransformMessage) ||
                !AddDemoAnimation([&](int32_t classID) { return made.Make<Nuvra::Object>(classID); },
                                  *animated.gameObject, "Cube", cube.GetLocalPosition(), cube.GetLocalRotation(),
                                  scene, error) ||
                !AddScriptBehaviour(made, animated, *listener, scene, error))
                return false;
        }
    if (!AddDemoAnimator([&](int32_t classID) { return made.Make<Nuvra::Object>(classID); },
                         [&](const char* name) { return MakeGameObject(made, name, nullptr).gameObject; },
                         [&](Nuvra::GameObject& go) {
                             return AddScriptBehaviour(made, SceneObject{&go, go.GetTransformPtr()}, *tapper, scene,
                                                       error);
                         },
                         standardShader, scene, error))
        return false;
    LabelAssets label;
    if (!AddLabel(made, fontShader, scene, label, error))
        return false;
    if (!AddDemoGI([&](int32_t classID) { return made.Make<Nuvra::Object>(classID); }, data, scene, error))
        return false;
    if (!AddDemoAudio(data, [&](int32_t classID) { return made.Make<Nuvra::Object>(classID); }, scene, error) ||
        !AddDemoNavigation([&](int32_t classID) { return made.Make<Nuvra::Object>(classID); }, scene, error) ||
        !TagShowcase(managers, scene, error))
        return false;

    // A variant collection of the "Standard" shader's plain pass, preloaded by the graphics
    // settings: the graphics start-up warms it up.
    auto* collection = made.Make<Nuvra::ShaderVariantCollection>(Nuvra::ShaderVariantCollection::kClassID);
    if (collection == nullptr || standardShader == 0)
    {
        error = "cannot make the preloaded shader variant collection";
        return false;
    }
    collection->SetName("Preloaded");
    Nuvra::ShaderVariantCollection::ShaderInfo standardVariants;
    standardVariants.variants.push_back(Nuvra::ShaderVariantCollection::VariantInfo());
    collection->AddShader(standardShader, standardVariants);
    auto* avatarBlit = made.Make<Shader>(Shader::kClassID);
    if (avatarBlit == nullptr)
    {
        error = "cannot make the avatar atlas shader";
        return false;
    }
    avatarBlit->SetScriptText(EngineString(AtlasBlitShaderText()));
    avatarBlit->SetName(kAvatarBlitShaderName);
    for (const auto& [pathID, manager] : managers)
    {
        if (manager->GetClassID() == ScriptMapper::kClassID)
        {
            builtins.NameShaders(*static_cast<ScriptMapper*>(manager));
            static_cast<ScriptMapper*>(manager)->AddShader(avatarBlit->GetInstanceID(), kAvatarBlitShaderName);
        }
        else if (manager->GetClassID() == Nuvra::GraphicsSettings::kClassID)
            static_cast<Nuvra::GraphicsSettings*>(manager)->GetPreloadedShaders().PushBack(collection->GetInstanceID());
    }

    FileIdentifiers mainIdentifiers;
    for (const auto& [pathID, manager] : managers)
        mainIdentifiers.byInstanceID[manager->GetInstanceID()] = {0, pathID};
    for (size_t i = 0; i < scene.size(); ++i)
        mainIdentifiers.byInstanceID[scene[i]->GetInstanceID()] = {0, kFirstScenePathID + int64_t(i)};
    SerializedFileBuilder mainData;
    const int32_t sharedFile = mainData.AddExternal(kSharedAssetsName);
    mainIdentifiers.byInstanceID[script->GetInstanceID()] = {sharedFile, kScriptPathID};
    mainIdentifiers.byInstanceID[watcher->GetInstanceID()] = {sharedFile, kWatcherScriptPathID};
    mainIdentifiers.byInstanceID[listener->GetInstanceID()] = {sharedFile, kListenerScriptPathID};
    mainIdentifiers.byInstanceID[burstWatcher->GetInstanceID()] = {sharedFile, kBurstWatcherScriptPathID};
    mainIdentifiers.byInstanceID[tapper->GetInstanceID()] = {sharedFile, kTapperScriptPathID};
    mainIdentifiers.byInstanceID[particleShader->GetInstanceID()] = {sharedFile, kParticleShaderPathID};
    mainIdentifiers.byInstanceID[collection->GetInstanceID()] = {sharedFile, kCollectionPathID};
    mainIdentifiers.byInstanceID[skyShader->GetInstanceID()] = {sharedFile, kSkyShaderPathID};
    mainIdentifiers.byInstanceID[avatarBlit->GetInstanceID()] = {sharedFile, kAvatarBlitShaderPathID};
    mainIdentifiers.byInstanceID[label.font->GetInstanceID()] = {sharedFile, kFontPathID};
    mainIdentifiers.byInstanceID[label.texture->GetInstanceID()] = {sharedFile, kFontTexturePathID};
    mainIdentifiers.byInstanceID[label.material->GetInstanceID()] = {sharedFile, kFontMaterialPathID};
    for (size_t k = 0; k < procedural.size(); ++k)
        mainIdentifiers.byInstanceID[procedural[k]->GetInstanceID()] = {sharedFile, kProceduralPathIDs[k]};
    const int32_t resourcesFile = mainData.AddExternal(BuiltinResourcesWriter::kResourceFilePath);
    for (const BuiltinResourcesWriter::Entry& entry : builtins.GetEntries())
        mainIdentifiers.byInstanceID[entry.instanceID] = {resourcesFile, entry.pathID};
    gCurrent = &mainIdentifiers;
    for (const auto& [pathID, manager] : managers)
        mainData.AddObject(pathID, *manager);
    for (size_t i = 0; i < scene.size(); ++i)
        mainData.AddObject(kFirstScenePathID + int64_t(i), *scene[i]);
    if (!Write(mainData, data / "mainData", error))
        return false;

    FileIdentifiers sharedIdentifiers;
    sharedIdentifiers.byInstanceID[script->GetInstanceID()] = {0, kScriptPathID};
    sharedIdentifiers.byInstanceID[watcher->GetInstanceID()] = {0, kWatcherScriptPathID};
    sharedIdentifiers.byInstanceID[listener->GetInstanceID()] = {0, kListenerScriptPathID};
    sharedIdentifiers.byInstanceID[burstWatcher->GetInstanceID()] = {0, kBurstWatcherScriptPathID};
    sharedIdentifiers.byInstanceID[tapper->GetInstanceID()] = {0, kTapperScriptPathID};
    sharedIdentifiers.byInstanceID[particleShader->GetInstanceID()] = {0, kParticleShaderPathID};
    sharedIdentifiers.byInstanceID[avatarBlit->GetInstanceID()] = {0, kAvatarBlitShaderPathID};
    sharedIdentifiers.byInstanceID[label.font->GetInstanceID()] = {0, kFontPathID};
    sharedIdentifiers.byInstanceID[label.texture->GetInstanceID()] = {0, kFontTexturePathID};
    sharedIdentifiers.byInstanceID[label.material->GetInstanceID()] = {0, kFontMaterialPathID};
    for (size_t k = 0; k < procedural.size(); ++k)
        sharedIdentifiers.byInstanceID[procedural[k]->GetInstanceID()] = {0, kProceduralPathIDs[k]};
    gCurrent = &sharedIdentifiers;
    SerializedFileBuilder sharedAssets;
    const int32_t sharedResourcesFile = sharedAssets.AddExternal(BuiltinResourcesWriter::kResourceFilePath);
    for (const BuiltinResourcesWriter::Entry& entry : builtins.GetEntries())
        sharedIdentifiers.byInstanceID[entry.instanceID] = {sharedResourcesFile, entry.pathID};
    sharedAssets.AddObject(kScriptPathID, *script);
    sharedAssets.AddObject(kCollectionPathID, *collection);
    sharedAssets.AddObject(kSkyShaderPathID, *skyShader);
    sharedAssets.AddObject(kAvatarBlitShaderPathID, *avatarBlit);
    sharedAssets.AddObject(kFontPathID, *label.font);
    sharedAssets.AddObject(kFontTexturePathID, *label.texture);
    sharedAssets.AddObject(kFontMaterialPathID, *label.material);
    sharedAssets.AddObject(kWatcherScriptPathID, *watcher);
    sharedAssets.AddObject(kListenerScriptPathID, *listener);
    sharedAssets.AddObject(kBurstWatcherScriptPathID, *burstWatcher);
    sharedAssets.AddObject(kTapperScriptPathID, *tapper);
    sharedAssets.AddObject(kParticleShaderPathID, *particleShader);
    for (size_t k = 0; k < procedural.size(); ++k)
        sharedAssets.AddObject(kProceduralPathIDs[k], *procedural[k]);
    if (!Write(sharedAssets, data / kSharedAssetsName, error))
        return false;

    gCurrent = nullptr;
    // The default GUI skin joins the built-in resources (made after the managers were written,
    // so its script stays out of their script set).
    GUIDefaultSkinWriter defaultSkin;
    if (!defaultSkin.AddTo(builtins, error) || !builtins.Write((data / kDefaultResourcesName).string(), error))
        return false;
    return WriteDemoInfoPlist(bundleFolder, error);
}

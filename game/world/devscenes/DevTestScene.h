// The developer test scenes that exercise the game's loading path outside the real start-up:
// EffectTestScene (plays and stops a scene effect), ModelLoadTestScene (a character built from
// its loaded parts against one loaded prefab) and SceneLoadTestScene (the scene manager's scene
// build, cycling scenes 1 and 2; preloads of meshes, textures and materials into dictionaries by
// name, and placing them on scene objects). Each first runs the loading prelude its start step starts: the
// server list, the content update and the start-up tables, each waited for through the
// coroutine of its started routine; then it is ready. Before that its GUI draws nothing.
//
// The GUI: a label at (100, 50, 100, 50) with the label text, buttons at (100, 100), (100, 200)
// and, for the first two scenes, (100, 300), each 100 x 50. Controls lists what one GUI pass
// draws (so the layout reads without a GUI pass); Press runs button 1, 2 or 3. Timings go to the
// label and the log. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NuvraEngine
{
class GameObject;
class Material;
class Mesh;
class RuntimeAnimatorController;
class Texture;
} // namespace NuvraEngine
namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}
class FxHandle;
class SkinnedModelData;

class DevTestScene : public NuvraEngine::MonoBehaviour
{
public:
    struct Control
    {
        // 0 the label, else the button's number.
        int32_t button;
        int32_t x, y, width, height;
        std::string text;
    };
    // Nothing before ready; else the label and the buttons with these captions.
    static std::vector<Control> Controls(bool ready, const std::string& label, const std::vector<std::string>& captions);

    bool IsReady() const { return ready; }
    void SetReady() { ready = true; }
    const std::string& GetLabel() const { return label; }

    // Starts the prelude (the start step).
    void Start();
    void OnGUI();
    // Button 1 to 3; nothing before ready.
    void Press(int32_t button);

    // The label text and the log line of a finished timing.
    void ShowElapsed(double seconds);

protected:
    virtual std::vector<std::string> Captions() const = 0;
    virtual void OnButton(int32_t button) = 0;

    bool ready = false;
    std::string label;
};

// The loading prelude: states 0 to 2 start the next routine and yield its coroutine; state 3 sets
// the scene ready and ends.
class DevScenePrelude final : public System::Object, public System::Collections::IEnumerator
{
public:
    DevScenePrelude() {}
    explicit DevScenePrelude(DevTestScene* owner) : scene(owner) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<DevScenePrelude>& builder);

private:
    DevTestScene* scene = nullptr;
    int32_t state = 0;
    System::Object* current = nullptr;
};

class EffectTestScene final : public DevTestScene
{
public:
    static constexpr int32_t kEffectKind = 0;
    static constexpr uint16_t kEffectId = 5;
    static constexpr const char* kHandleNullText = "Effect handle is null: ";
    static constexpr const char* kNoteText = "Effect test scene";

    FxHandle* GetHandle() const { return handle; }
    void LogNote();

    static void RegisterClass(Runtime::ClassBuilder<EffectTestScene>& builder);

private:
    std::vector<std::string> Captions() const override { return {"Play", "Stop", "Handle"}; }
    void OnButton(int32_t button) override;

    NuvraEngine::GameObject* anchor = nullptr;
    FxHandle* handle = nullptr;
};

class ModelLoadTestScene final : public DevTestScene
{
public:
    static constexpr const char* kModelDataPattern = "Models/Data/model_{0}";
    static constexpr const char* kTexturePattern = "Models/Textures/model_{0}";
    static constexpr const char* kControllerPattern = "Models/Controllers/controller_{0}";
    static constexpr const char* kMaterialPath = "Models/Materials/model_default";
    static constexpr const char* kPrefabPattern = "Models/Prefabs/model_{0}";

    static std::string Path(const char* pattern, int32_t id);
    NuvraEngine::GameObject* GetSpawnedModel() const { return spawnedModel; }
    int32_t GetPendingLoads() const { return pendingLoads; }

    static void RegisterClass(Runtime::ClassBuilder<ModelLoadTestScene>& builder);

private:
    friend class ModelAssemblyTest;
    friend class ModelPrefabTest;

    std::vector<std::string> Captions() const override { return {"Assemble", "Prefab", "Unload"}; }
    void OnButton(int32_t button) override;
    void OnModelData(NuvraEngine::Object* asset);
    void OnTexture(NuvraEngine::Object* asset);
    void OnController(NuvraEngine::Object* asset);
    void OnMaterial(NuvraEngine::Object* asset);

    int32_t modelId = 1;
    int32_t controllerId = 1;
    NuvraEngine::GameObject* spawnedModel = nullptr;
    SkinnedModelData* modelData = nullptr;
    NuvraEngine::Texture* texture = nullptr;
    NuvraEngine::RuntimeAnimatorController* animatorController = nullptr;
    NuvraEngine::Material* material = nullptr;
    int32_t pendingLoads = 4;
};

class SceneLoadTestScene final : public DevTestScene
{
public:
    static constexpr const char* kPreloadGroup = "devscene";
    // A loaded mesh object's clone is stored under its name cut at this marker.
    static constexpr const char* kPartMarker = "_part";
    static constexpr const char* kMeshNames[8] = {"Dev/Meshes/rock_part1", "Dev/Meshes/rock_part2",  "Dev/Meshes/rock_part3",
                                                  "Dev/Meshes/tree_part1", "Dev/Meshes/tree_part2",  "Dev/Meshes/tree_part3",
                                                  "Dev/Meshes/house_part1", "Dev/Meshes/house_part2"};
    static constexpr const char* kTextureNames[9] = {"Dev/Textures/rock",   "Dev/Textures/tree",   "Dev/Textures/house",
                                                     "Dev/Textures/ground", "Dev/Textures/water",  "Dev/Textures/sky",
                                                     "Dev/Textures/road",   "Dev/Textures/wall",   "Dev/Textures/roof"};
    static constexpr const char* kMaterialNames[4] = {"Dev/Materials/rock", "Dev/Materials/tree", "Dev/Materials/house",
                                                      "Dev/Materials/ground"};
    static constexpr const char* kOneAssetPath = "Dev/Meshes/rock_part1";
    static constexpr const char* kMeshesDoneText = "Scene load test: meshes preloaded";
    static constexpr const char* kTexturesDoneText = "Scene load test: textures preloaded";
    static constexpr const char* kMaterialsDoneText = "Scene load test: materials preloaded";
    static constexpr const char* kMissingMeshText = "Scene load test: a mesh did not load";
    static constexpr const char* kMissingTextureText = "Scene load test: a texture did not load";
    static constexpr const char* kMissingMaterialText = "Scene load test: a material did not load";
    // The existing objects of the first placement, the new objects of the other two, and the
    // mesh and material keys each gets.
    static constexpr const char* kExistingObjects[2] = {"Rock", "Tree"};
    static constexpr const char* kNewObjects[2] = {"DevRock", "DevHouse"};
    static constexpr const char* kMeshKeys[2] = {"rock", "house"};
    static constexpr const char* kMaterialKeys[2] = {"rock", "house"};

    // The next scene build's id: 1 after 2 (ids cycle 1, 2).
    uint16_t TakeNextSceneId();
    uint16_t GetLastSceneId() const { return lastSceneId; }

    // New, unstarted routines: each keeps the preload group retained while its loads run, waits
    // until every distinct name arrived, then lets the group go and logs.
    System::Collections::IEnumerator* PreloadMeshes();
    System::Collections::IEnumerator* PreloadTextures();
    System::Collections::IEnumerator* PreloadMaterials();
    // Loads the asset at kOneAssetPath and logs its name.
    static System::Collections::IEnumerator* LoadOneAsset();
    // The first existing object gets the first keys, the second the second; a missing object is
    // made at the origin. The other two make the new objects.
    void PlaceOnExisting();
    void PlaceFirstNew();
    void PlaceSecondNew();

    System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Mesh*>* GetMeshes() const { return meshes; }
    System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Texture*>* GetTextures() const
    {
        return textures;
    }
    System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Material*>* GetMaterials() const
    {
        return materials;
    }
    int32_t GetMeshesPending() const { return meshesPending; }
    int32_t GetTexturesPending() const { return texturesPending; }
    int32_t GetMaterialsPending() const { return materialsPending; }

    SceneLoadTestScene();

    // The preloads' load callbacks. A mesh object is cloned for its mesh filter's mesh and named
    // by the clone's name cut at kPartMarker; a texture or material by its own name. A name
    // already stored neither replaces nor counts; nothing loaded logs an error.
    void OnMesh(NuvraEngine::Object* asset);
    void OnTexture(NuvraEngine::Object* asset);
    void OnMaterial(NuvraEngine::Object* asset);

    static void RegisterClass(Runtime::ClassBuilder<SceneLoadTestScene>& builder);

private:
    friend class ScenePreloadRoutine;

    std::vector<std::string> Captions() const override { return {"Build scene", "Build scene"}; }
    void OnButton(int32_t button) override;
    void Place(const char* objectName, int32_t key);

    System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Mesh*>* meshes = nullptr;
    System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Texture*>* textures = nullptr;
    System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Material*>* materials = nullptr;
    uint16_t nextSceneId = 1;
    int32_t meshesPending = 3;
    int32_t texturesPending = 9;
    int32_t materialsPending = 4;
    uint16_t lastSceneId = 0;
};

// Registers the test scenes' classes; later calls do nothing.
void RegisterDevTestSceneClasses();

/*
 * Builds one scene object from borrowed and new parts: the mesh and material come from an object
 * already in the scene, the holder, its two components and the camera texture are made here.
 * Script objects serve to find and create, and the rest works on the native objects behind them,
 * reached through their cached pointers. Parts are checked in two rounds, the borrowed ones with
 * the holder first and the created ones second, before anything is wired together.
 */
#include "tools/demo/DemoWebcam.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/textures/WebCamDevices.h"
#include "engine/gfx/textures/WebCamTexture.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

// True means either a finished screen or no camera at all; false comes with `error` set.
bool StartDemoWebcam(std::string& error)
{
    if (BuildWebCamDeviceList().empty())
        return true;
    NuvraEngine::GameObject* falling = NuvraEngine::GameObject::Find(System::String::NewUtf8("Falling Cube"));
    auto* fallingNative = falling != nullptr ? static_cast<Nuvra::GameObject*>(falling->GetCachedPtr()) : nullptr;
    const MeshFilter* shape = fallingNative != nullptr ? fallingNative->QueryComponent<MeshFilter>() : nullptr;
    const MeshRenderer* look = fallingNative != nullptr ? fallingNative->QueryComponent<MeshRenderer>() : nullptr;
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Webcam Screen"));
    auto* native = holder != nullptr ? static_cast<Nuvra::GameObject*>(holder->GetCachedPtr()) : nullptr;
    // The renderer hands out an instance ID, not a pointer; an ID that resolves to something other
    // than a material gives null here.
    const Nuvra::Material* source =
        look != nullptr ? dynamic_cast<Nuvra::Material*>(Nuvra::Object::IDToPointer(look->GetMaterial(0))) : nullptr;
    // Each lookup above passes null on, so this one test also covers a missing falling cube.
    if (shape == nullptr || source == nullptr || native == nullptr)
    {
        error = "cannot make the webcam demo's screen";
        return false;
    }
    native->GetTransform().SetPosition(Vector3f(0.0f, 2.3f, -3.0f));
    native->GetTransform().SetLocalScale(Vector3f(1.2f, 1.2f, 0.05f));
    auto* filter = static_cast<MeshFilter*>(AddComponentByName(*native, "MeshFilter", nullptr));
    auto* renderer = static_cast<MeshRenderer*>(AddComponentByName(*native, "MeshRenderer", nullptr));
    Nuvra::Object* produced = ProduceObjectOfClass<Nuvra::WebCamTexture>(kMemTexture, kCreateObjectDefault);
    auto* texture = static_cast<Nuvra::WebCamTexture*>(Nuvra::Object::AllocateAndAssignInstanceID(produced));
    // The camera texture goes into a copy, since setting it on the source would change the falling
    // cube's look too.
    Nuvra::Material* material = Nuvra::Material::CreateMaterialCopy(*source, 0);
    if (filter == nullptr || renderer == nullptr || texture == nullptr || material == nullptr)
    {
        error = "cannot make the webcam demo's screen";
        return false;
    }
    texture->SetName("Webcam");
    texture->Play();
    material->SetTexture(ShaderPropertyName::NameToID("_MainTex"), texture);
    filter->SetSharedMesh(shape->GetSharedMeshID());
    // The slot count is set first so that slot 0 exists when the material is assigned to it.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material->GetInstanceID(), 0);
    return true;
}

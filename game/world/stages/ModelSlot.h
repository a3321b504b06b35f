// ModelSlot: one of the model preview slots of ModelSlotMgr: a game object (named kNamePrefix and
// its index, on layer 5) holding one model loaded through its ModelHost, attached under a
// window's transform when shown, parked under the manager when hidden, and released for reuse.
// The flags say where the slot is: requestActive (a load request under way), loading (its load
// routine runs), loaded (it holds a model and may be driven), created, parked (hidden by Hide).
// Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Material;
class Transform;
} // namespace NuvraEngine
class ModelHost;

class ModelSlot final : public System::Object
{
public:
    static constexpr const char* kNamePrefix = "ModelSlot";
    static constexpr int32_t kLayer = 5;
    static constexpr const char* kMainColor = "_Color";
    static constexpr const char* kRimColor = "_RimColor";
    static constexpr const char* kRimPower = "_RimPower";

    ModelSlot() {}

    void EnsureCreated(int32_t index);
    void Create(int32_t index);
    // Re-parented keeping the world position, then local pose zero and scale one.
    void AttachTo(NuvraEngine::Transform* transform);
    // The slot's model host, added on first use (pooled).
    ModelHost* GetModel();
    // material = the renderer's own instance of the material of the model's first renderer (active
    // or not), so that the slot's tints stay on its copy; false without a renderer or a material.
    bool ResolveMaterial();
    void SetColor(NuvraEngine::Color color);
    // Black: rim power 1 and a black rim; any other colour: rim power 4 and that colour.
    void SetRim(NuvraEngine::Color color);
    void Hide();
    void Restore();
    void Release();

    bool get_RequestActive() const { return requestActive; }
    void set_RequestActive(bool value) { requestActive = value; }
    bool get_Loaded() const { return loaded; }
    void set_Loaded(bool value) { loaded = value; }
    bool get_Loading() const { return loading; }
    void set_Loading(bool value) { loading = value; }
    NuvraEngine::Transform* get_Parent() const { return parent; }
    void set_Parent(NuvraEngine::Transform* value) { parent = value; }
    bool get_Parked() const { return parked; }
    void set_Parked(bool value) { parked = value; }
    bool get_Created() const { return created; }
    NuvraEngine::GameObject* get_Object() const { return object; }
    NuvraEngine::Material* get_Material() const { return material; }

    static void RegisterClass(Runtime::ClassBuilder<ModelSlot>& builder);

private:
    // The grey a parked or released model shows.
    void SetGrey();
    // The model's animator at this speed, its movement parameter back at 0 once it is initialised.
    void SetAnimatorSpeed(float speed);

    bool requestActive = false;
    bool loaded = false;
    bool loading = false;
    bool created = false;
    NuvraEngine::Transform* parent = nullptr;
    bool parked = false;
    NuvraEngine::GameObject* object = nullptr;
    NuvraEngine::Material* material = nullptr;
    ModelHost* host = nullptr;
};

/*
 * Drives one preview slot: a game object made once, its model host, and the material whose colours
 * are changed. EnsureCreated comes first, then GetModel gives the host to load through, and
 * ResolveMaterial picks up the material once the model is there. Hide and Restore move the object
 * between the manager and the window's transform without unloading it, while Release resets the
 * flags and keeps the object for the next use.
 */
#include "game/world/stages/ModelSlot.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "game/data/records/GameConst.h"
#include "game/ui/UIUtil.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
System::String* SlotText(const char* text)
{
    return System::String::NewUtf8(text);
}

bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

NuvraEngine::Transform* ManagerTransform()
{
    return ModelSlotMgr::Instance()->get_CachedTransform();
}
} // namespace

// The index only matters on the first call, where it goes into the name; later calls do nothing.
void ModelSlot::EnsureCreated(int32_t index)
{
    if (!created)
        Create(index);
    created = true;
}

void ModelSlot::Create(int32_t index)
{
    // An object that still exists is kept, with its name and layer.
    if (Alive(object))
        return;
    object = Runtime::New<NuvraEngine::GameObject>(
        System::String::NewUtf8((std::string(kNamePrefix) + std::to_string(index)).c_str()));
    object->set_layer(kLayer);
    AttachTo(ManagerTransform());
}

// The local pose is reset on every attach, so a position or rotation set earlier is lost and must
// be set again afterwards.
void ModelSlot::AttachTo(NuvraEngine::Transform* transform)
{
    if (!Alive(object))
        return;
    object->get_transform()->SetParent(transform, true);
    UIUtil::ResetLocalTransform(object->get_transform());
}

// Needs the slot's object, so EnsureCreated must have run. The host is looked for on the object
// before one is added, which avoids a second component.
ModelHost* ModelSlot::GetModel()
{
    if (Alive(host))
        return host;
    host = object->GetComponent<ModelHost>();
    if (!Alive(host))
        host = object->AddComponent<ModelHost>();
    return host;
}

// Call it after the model has loaded. When it returns false at one of the early checks, the
// material found before stays in place.
bool ModelSlot::ResolveMaterial()
{
    if (!Alive(host) || !Alive(host->GetModelObject()))
        return false;
    // The slot's object is still inactive when its load ends (it is shown after), so inactive
    // renderers count: the main renderer is the model's first.
    System::ArrayOf<NuvraEngine::Renderer*>* renderers =
        host->GetModelObject()->GetComponentsInChildren<NuvraEngine::Renderer>(true);
    if (renderers == nullptr || renderers->GetLength() == 0 || !Alive((*renderers)[0]))
        return false;
    // The renderer's own instance of its material: the slot's tints (its colour, rim and grey)
    // must not reach the material the battle's and the world's models of that id share.
    if (!Alive((*renderers)[0]->get_sharedMaterial()))
        return false;
    material = (*renderers)[0]->get_material();
    return Alive(material);
}

// Ignored until the slot is loaded, unlike SetGrey, which Release calls after it has cleared that
// flag.
void ModelSlot::SetColor(NuvraEngine::Color color)
{
    if (loaded && Alive(material))
        material->SetColor(SlotText(kMainColor), color);
}

void ModelSlot::SetRim(NuvraEngine::Color color)
{
    if (!loaded || !Alive(material))
        return;
    // Only opaque black counts as black: (0, 0, 0, 1) gives power 1, while (0, 0, 0, 0) is taken
    // as another colour and gives power 4.
    const bool black = color.r == 0.0f && color.g == 0.0f && color.b == 0.0f && color.a == 1.0f;
    material->SetFloat(SlotText(kRimPower), black ? 1.0f : 4.0f);
    material->SetColor(SlotText(kRimColor), black ? NuvraEngine::Color{0, 0, 0, 1} : color);
}

// 189 / 255 is about 0.74 on each channel, fully opaque.
void ModelSlot::SetGrey()
{
    if (Alive(material))
        material->SetColor(SlotText(kMainColor), NuvraEngine::Color{189 / 255.0f, 189 / 255.0f, 189 / 255.0f, 1.0f});
}

// Only the first animator found is changed. The object must exist; both callers check that first.
void ModelSlot::SetAnimatorSpeed(float speed)
{
    // Inactive children count: a release deactivates the object first, and a parked one is
    // inactive already.
    System::ArrayOf<NuvraEngine::Animator*>* animators = object->GetComponentsInChildren<NuvraEngine::Animator>(true);
    if (animators == nullptr || animators->GetLength() == 0)
        return;
    NuvraEngine::Animator* animator = (*animators)[0];
    if (!Alive(animator))
        return;
    animator->set_speed(speed);
    // The speed is set either way, but the parameter is left alone on an animator that is not
    // initialised yet.
    if (animator->get_isInitialized())
        animator->SetFloatID(GameConst::AnimFloatParamA(), 0.0f);
}

// The slot stays loaded and keeps its parent, which Restore needs to put it back. The parked flag
// is set even when there is no object.
void ModelSlot::Hide()
{
    parked = true;
    if (!Alive(object))
        return;
    SetAnimatorSpeed(0.5f);
    SetGrey();
    AttachTo(ManagerTransform());
    object->SetActive(false);
}

void ModelSlot::Restore()
{
    parked = false;
    if (!Alive(object))
        return;
    object->SetActive(true);
    // Goes back under the parent last set on the slot, with its local pose reset by AttachTo.
    AttachTo(parent);
}

void ModelSlot::Release()
{
    // Cleared first, so the manager's calls that need a loaded slot ignore this one from here on.
    // The created flag, object, material and host are kept for reuse.
    loaded = false;
    parked = false;
    loading = false;
    parent = nullptr;
    if (Alive(object))
    {
        object->get_transform()->SetParent(ManagerTransform(), true);
        object->SetActive(false);
        SetGrey();
        SetAnimatorSpeed(1.0f);
    }
    // The host forgets its description; its model stays for the next use of the same id.
    if (created && Alive(host))
        host->OnDespawn();
}

void ModelSlot::RegisterClass(Runtime::ClassBuilder<ModelSlot>& builder)
{
    builder.Field("requestActive", &ModelSlot::requestActive);
    builder.Field("loaded", &ModelSlot::loaded);
    builder.Field("loading", &ModelSlot::loading);
    builder.Field("created", &ModelSlot::created);
    builder.Field("parent", &ModelSlot::parent);
    builder.Field("parked", &ModelSlot::parked);
    builder.Field("object", &ModelSlot::object);
    builder.Field("material", &ModelSlot::material);
    builder.Field("host", &ModelSlot::host);
}

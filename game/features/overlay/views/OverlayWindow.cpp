/*
 * Gives the window one parent transform per layer and a pool of bar elements. OnInit fills the
 * missing anchors first, because the pool then parents its bars under anchor 0. Until OnInit has
 * run with a bar prefab set, there is no pool: SpawnElement returns null and DespawnElement does
 * nothing. A spawned element is placed in a layer by a separate AttachToAnchor call.
 */
#include "game/features/overlay/views/OverlayWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/lib/generic/GameObjectPool.h"
#include "game/features/account/AccountStore.h"
#include "game/features/scene/SceneMgr.h"
#include "game/ui/ActorBarElement.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"
#include "platform/runtime/Throw.h"

System::String* OverlayWindow::GetWindowName()
{
    return System::String::NewUtf8("UI008Overlay");
}

void OverlayWindow::OnInit()
{
    if (anchors == nullptr)
        anchors = System::ArrayOf<NuvraEngine::Transform*>::New(kLayerCount);
    // Both bounds matter, since the array may already be set and shorter or longer than the layer
    // list. Slots that already hold a transform are kept: with five slots and the first two
    // filled, the loop creates Names, Marks and Top.
    for (int32_t i = 0; i < anchors->GetLength() && i < kLayerCount; ++i)
    {
        if (NuvraEngine::Object::op_Implicit(anchors->At(i)))
            continue;
        auto* anchor = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kLayerNames[i]));
        anchor->get_transform()->SetParent(get_transform(), false);
        anchors->At(i) = anchor->get_transform();
    }
    get_transform()->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
    if (NuvraEngine::Object::op_Implicit(barPrefab))
        barPrefab->SetActive(false);
    // The pooled bars wait under the first anchor.
    if (pool == nullptr && NuvraEngine::Object::op_Implicit(barPrefab) && anchors->GetLength() > 0)
    {
        pool = NewGameObjectPoolCore();
        pool->Init(anchors->At(0), kPoolCapacity, barPrefab, NuvraEngine::Vector3{0, 0, 0},
                   NuvraEngine::Quaternion{0, 0, 0, 1}, NuvraEngine::TypeOf<ActorBarElement>());
    }
}

ActorBarElement* OverlayWindow::SpawnElement()
{
    if (pool == nullptr)
        return nullptr;
    return Runtime::As<ActorBarElement>(pool->Spawn());
}

void OverlayWindow::DespawnElement(ActorBarElement* element)
{
    if (pool != nullptr)
        pool->Despawn(element);
}

// The valid range is the array's own length, not kLayerCount, so an array of three rejects index
// 3.
NuvraEngine::Transform* OverlayWindow::GetAnchor(int32_t index) const
{
    if (anchors == nullptr || index < 0 || index >= anchors->GetLength())
        Runtime::ThrowIndexOutOfRange();
    return anchors->At(index);
}

void OverlayWindow::AttachToAnchor(ActorBarElement* element, int32_t anchorIndex)
{
    // The index is checked before the element is touched, so a bad index throws and leaves the
    // element under its old parent.
    NuvraEngine::Transform* anchor = GetAnchor(anchorIndex);
    element->get_transform()->SetParent(anchor, false);
}

void OverlayWindow::RegisterClass(Runtime::ClassBuilder<OverlayWindow>& builder)
{
    builder.Field("barPrefab", &OverlayWindow::barPrefab, Runtime::kFieldPublic);
    builder.Field("anchors", &OverlayWindow::anchors);
    builder.Field("pool", &OverlayWindow::pool);
}

void OverlayWindow::SetSceneShadows(bool enable)
{
    // With enable false the account setting is not consulted.
    SceneMgr::SetLightShadows(enable && AccountStore::get_Instance()->IsShadowOn());
}

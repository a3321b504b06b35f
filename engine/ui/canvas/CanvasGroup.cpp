/*
 * Scales the opacity of a UI subtree and tells that subtree when the scale may have changed. No
 * product is stored here: NotifySubtree only broadcasts a message, CanvasRenderer answers it by
 * marking its alpha dirty, and GetGroupAlpha later walks up the parents and multiplies. A setter
 * therefore has to store its new value before it notifies.
 */
#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"

#include <cmath>

namespace UI
{
namespace
{
constexpr uint32_t kGroupFieldMetaFlags = 2048;

float ClampAlpha(float alpha)
{
    return alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
}

// A new parent can put other groups above this one, which changes the product for the elements
// below it although no alpha was set.
void HandleParentChanged(Nuvra::Object* receiver, int32_t, MessageData&)
{
    static_cast<CanvasGroup*>(static_cast<Nuvra::Component*>(receiver))->NotifySubtree();
}
} // namespace

CanvasGroup::CanvasGroup(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    // Mode 1 or mode 4 alone still notifies, because 1 & 5 is 1 and not 5; modes 5 and 7 stay
    // silent.
    if ((mode & 5) != 5)
        NotifySubtree();
}

void CanvasGroup::CheckConsistency()
{
    Behaviour::CheckConsistency();
    // NaN has to be caught first: both comparisons in ClampAlpha are false for it, so it would
    // come through unchanged.
    m_Alpha = std::isnan(m_Alpha) ? 1.0f : ClampAlpha(m_Alpha);
}

void CanvasGroup::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    TransferField(transfer, "m_Alpha", m_Alpha, kGroupFieldMetaFlags);
    TransferField(transfer, "m_Interactable", m_Interactable, kGroupFieldMetaFlags);
    TransferField(transfer, "m_BlocksRaycasts", m_BlocksRaycasts, kGroupFieldMetaFlags);
    TransferField(transfer, "m_IgnoreParentGroups", m_IgnoreParentGroups, kGroupFieldMetaFlags);
    transfer.Align();
}

void CanvasGroup::AddToManager()
{
    NotifySubtree();
}

void CanvasGroup::RemoveFromManager()
{
    NotifySubtree();
}

void CanvasGroup::SetAlpha(float alpha)
{
    // A NaN alpha is ignored.
    if (std::isnan(alpha) || alpha == m_Alpha)
        return;
    m_Alpha = ClampAlpha(alpha);
    NotifySubtree();
}

void CanvasGroup::SetIgnoreParentGroups(bool value)
{
    if (value == m_IgnoreParentGroups)
        return;
    m_IgnoreParentGroups = value;
    NotifySubtree();
}

void CanvasGroup::NotifySubtree()
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy())
        return;
    MessageData data;
    go->GetTransform().BroadcastMessageToHierarchy(kOnCanvasGroupChanged, data);
}

void CanvasGroup::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "CanvasGroup",
                          int32_t(sizeof(CanvasGroup)), &ProduceObjectOfClass<CanvasGroup>, false);
}

void CanvasGroup::InitializeClass()
{
    RegisterMessage(kClassID, kOnTransformParentChanged, &HandleParentChanged, kMessageArgumentNone);
}

float GetGroupAlpha(const Nuvra::Transform* from, const Nuvra::Transform* stop, float factor)
{
    float r = 1.0f;
    for (const Nuvra::Transform* t = from; t != nullptr && t != stop; t = t->GetParent())
    {
        Nuvra::GameObject* go = t->GetGameObjectPtr();
        if (go == nullptr)
            continue;
        auto* group = static_cast<CanvasGroup*>(go->QueryComponentByClassID(CanvasGroup::kClassID));
        if (group == nullptr || !group->GetEnabled())
            continue;
        // The group's own alpha counts before its ignore switch is looked at. With 0.5 on the
        // element, 0.8 on an ignoring parent and 0.5 above that, the result is 0.4; the outer 0.5
        // and the factor are left out.
        r *= group->GetAlpha();
        if (group->GetIgnoreParentGroups())
            return r;
    }
    return r * factor;
}
} // namespace UI

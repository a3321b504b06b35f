/*
 * Keeps three things of a rect transform in step: the layout fields, the local position and the
 * cached rect. Setters, loading and a change of parent run `UpdateRectAndNotify`, which lays the
 * object out through `LayOutIn` and `UpdateRectIn` and then walks down the children. The opposite
 * direction enters through the transform-changed message, where `OnTransformChanged` turns a move
 * made elsewhere into an anchored position. Both directions use that message, so layout marks its
 * own moves with `kLoadOrLayoutChanged`. `RestoreAfterReparent` relies on the values that
 * `SaveForReparent` stored before the parent changed.
 */
#include "engine/core/Objects/RectTransform.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/Transfer.h"

#include <algorithm>
#include <cmath>

namespace UI
{
namespace
{
// Shared by all rect transforms; while it is null, `SendReapplyDrivenProperties` does nothing.
RectTransform::ReapplyDrivenPropertiesCallback gReapplyDrivenProperties = nullptr;

bool IsRectTransform(const Nuvra::Object* object)
{
    return IsObjectDerivedFrom(object, RectTransform::kClassID);
}

void TransferVector2(Transfer& transfer, const char* name, Vector2f& value)
{
    if (!transfer.BeginField(name, "Vector2f", 0x200000))
        return;
    TransferField(transfer, "x", value.x);
    TransferField(transfer, "y", value.y);
    transfer.EndField();
}

// The first name that `BeginField` accepts is transferred and the other is not tried, so the
// current name wins over the old one. If neither is accepted, `value` keeps what it held and the
// result is false.
bool TransferVector2Renamed(Transfer& transfer, const char* name, const char* oldName,
                            Vector2f& value)
{
    const char* names[] = {name, oldName};
    for (const char* fieldName : names)
    {
        if (!transfer.BeginField(fieldName, "Vector2f", 0x200000))
            continue;
        TransferField(transfer, "x", value.x);
        TransferField(transfer, "y", value.y);
        transfer.EndField();
        return true;
    }
    return false;
}

void HandleTransformChanged(Nuvra::Object* receiver, int32_t messageID, MessageData& data)
{
    (void)messageID;
    // The cast relies on `InitializeClass` registering this handler under the class's own id, with
    // an int argument.
    static_cast<RectTransform*>(receiver)->OnTransformChanged(data.intValue);
}

void SendDimensionsChange(RectTransform& rectTransform)
{
    Nuvra::GameObject* go = rectTransform.GetGameObjectPtr();
    if (go == nullptr)
        return;
    MessageData data;
    go->SendMessage(kOnRectTransformDimensionsChange, data);
}
} // namespace

RectTransform::RectTransform(MemLabel label, ObjectCreationMode mode)
    : Transform(label, mode),
      m_Rect{0.0f, 0.0f, 0.0f, 0.0f},
      m_SavedRect{0.0f, 0.0f, 0.0f, 0.0f},
      m_SavedWorldPosition(0.0f, 0.0f, 0.0f)
{
    SetLayoutDefaults();
    SetListensForTransformChanged(true);
}

RectTransform::~RectTransform() = default;

void RectTransform::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Transform::kClassID, &Transform::RegisterClassRecord,
                          "RectTransform", sizeof(RectTransform),
                          &ProduceObjectOfClass<RectTransform>, false);
}

void RectTransform::InitializeClass()
{
    RegisterMessage(kClassID, kOnTransformChanged, &HandleTransformChanged, kMessageArgumentInt);
    RegisterAllowNameConversion("RectTransform", "m_Position", "m_AnchoredPosition");
}

void RectTransform::CleanupClass() {}

// Stores the fields without laying out. In a parent rect {-200, -100, 400, 200} these values give
// local position (0, 0) and cached rect {-50, -50, 100, 100}.
void RectTransform::SetLayoutDefaults()
{
    m_AnchorMin = Vector2f(0.5f, 0.5f);
    m_AnchorMax = Vector2f(0.5f, 0.5f);
    m_AnchoredPosition = Vector2f(0.0f, 0.0f);
    m_SizeDelta = Vector2f(100.0f, 100.0f);
    m_Pivot = Vector2f(0.5f, 0.5f);
}

void RectTransform::Reset()
{
    Transform::Reset();
    SetLayoutDefaults();
}

void RectTransform::SmartReset()
{
    Transform::SmartReset();
}

void RectTransform::OnAfterLoad(int mode)
{
    Transform::OnAfterLoad(mode);
    UpdateRectAndNotify();
    SendReapplyDrivenProperties();
}

void RectTransform::TransferFields(Transfer& transfer)
{
    Transform::TransferFields(transfer);
    TransferVector2(transfer, "m_AnchorMin", m_AnchorMin);
    TransferVector2(transfer, "m_AnchorMax", m_AnchorMax);
    TransferVector2Renamed(transfer, "m_AnchoredPosition", "m_Position", m_AnchoredPosition);
    TransferVector2(transfer, "m_SizeDelta", m_SizeDelta);
    TransferVector2(transfer, "m_Pivot", m_Pivot);
}

void RectTransform::SupportedMessagesDidChange(uint32_t mask)
{
    (void)mask;
    // Without the flag a direct move of the local position would no longer reach
    // `OnTransformChanged`, and the anchored position would go stale.
    SetListensForTransformChanged(true);
}

void RectTransform::Deactivate(int operation)
{
    if (operation == kDeactivateWillDestroyComponent)
    {
        MessageData data;
        BroadcastMessageToHierarchy(kOnRectTransformRemoved, data);
    }
    SendReapplyDrivenProperties();
}

void RectTransform::LocalValuesTakenOverHook()
{
    // Written to the field directly, not through the setter, so no layout runs and no message is
    // sent from here.
    m_AnchoredPosition = Vector2f(GetLocalPosition().x, GetLocalPosition().y);
}

// ---- Layout ----

bool RectTransform::CompareApproximatelyVector2(const Vector2f& a, const Vector2f& b)
{
    const auto close = [](float oldValue, float newValue) {
        // The fixed floor decides up to a magnitude of 80; above it the tolerance grows with the
        // value, for example 0.001 at 1000. A NaN is never close, so it counts as a change.
        const float tolerance =
            std::max(1e-6f * std::max(std::fabs(oldValue), std::fabs(newValue)), 8e-5f);
        return std::fabs(newValue - oldValue) < tolerance;
    };
    return close(a.x, b.x) && close(a.y, b.y);
}

void RectTransform::StoreAndLayOut(Vector2f& field, const Vector2f& value)
{
    if (CompareApproximatelyVector2(field, value))
        return;
    field = value;
    UpdateRectAndNotify();
}

void RectTransform::SetAnchorMin(const Vector2f& value) { StoreAndLayOut(m_AnchorMin, value); }
void RectTransform::SetAnchorMax(const Vector2f& value) { StoreAndLayOut(m_AnchorMax, value); }
void RectTransform::SetAnchoredPosition(const Vector2f& value)
{
    StoreAndLayOut(m_AnchoredPosition, value);
}
void RectTransform::SetSizeDelta(const Vector2f& value) { StoreAndLayOut(m_SizeDelta, value); }
void RectTransform::SetPivot(const Vector2f& value) { StoreAndLayOut(m_Pivot, value); }

namespace
{
bool IsZeroRect(const RectTransform::Rectf& r)
{
    return r.x == 0.0f && r.y == 0.0f && r.width == 0.0f && r.height == 0.0f;
}

RectTransform* RectParent(const RectTransform& t)
{
    Nuvra::Transform* father = t.GetParent();
    return father != nullptr && IsRectTransform(father) ? static_cast<RectTransform*>(father) : nullptr;
}
} // namespace

RectTransform::Rectf RectTransform::GetRect()
{
    if (!IsZeroRect(m_Rect))
        return m_Rect;
    // Ancestors whose rect was never computed are laid out first, top-down, each from the rect
    // just computed above it, so that no layout nests inside another however deep the chain.
    DynamicArray<RectTransform*> pending(kMemTempAlloc);
    // This object's own rect is zero here, so `pending` gets at least one entry and `back()` is
    // valid. The walk stops at the first ancestor with a computed rect, or at the end of the
    // rect-transform chain.
    for (RectTransform* r = this; r != nullptr && IsZeroRect(r->m_Rect); r = RectParent(*r))
        pending.PushBack(r);
    RectTransform* top = RectParent(*pending.back());
    Rectf parentRect = top != nullptr ? top->m_Rect : Rectf{0.0f, 0.0f, 0.0f, 0.0f};
    for (size_t i = pending.size(); i-- > 0;)
    {
        pending[i]->UpdateRectIn(parentRect);
        parentRect = pending[i]->m_Rect;
    }
    pending.ClearDealloc();
    return m_Rect;
}

RectTransform::Rectf RectTransform::GetRectInParentSpace()
{
    RectTransform* parent = RectParent(*this);
    return LayOutIn(parent != nullptr ? parent->GetRect() : Rectf{0.0f, 0.0f, 0.0f, 0.0f});
}

// The anchors give two points in the parent and the size delta is added to the distance between
// them. With parent x -200 and width 400, anchors 0 and 1, size delta -20, pivot 0.5 and anchored
// x 0, `minX` is -200, `r.x` is -190 and the width 380: an inset of 10 on each side.
RectTransform::Rectf RectTransform::LayOutIn(const Rectf& parent) const
{
    const float minX = parent.x + parent.width * m_AnchorMin.x;
    const float minY = parent.y + parent.height * m_AnchorMin.y;
    Rectf r;
    r.x = minX + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x;
    r.y = minY + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y;
    r.width = (parent.x + parent.width * m_AnchorMax.x) - minX + m_SizeDelta.x;
    r.height = (parent.y + parent.height * m_AnchorMax.y) - minY + m_SizeDelta.y;
    return r;
}

int RectTransform::UpdateRect()
{
    RectTransform* parent = RectParent(*this);
    return UpdateRectIn(parent != nullptr ? parent->GetRect() : Rectf{0.0f, 0.0f, 0.0f, 0.0f});
}

int RectTransform::UpdateRectIn(const Rectf& parentRect)
{
    const Rectf r = LayOutIn(parentRect);
    // The local position is the pivot's point in the parent's space; z does not take part in the
    // layout and is kept.
    const Vector3f local(r.x + r.width * m_Pivot.x, r.y + r.height * m_Pivot.y,
                         GetLocalPosition().z);
    int result = 0;
    if (local != GetLocalPosition())
    {
        StoreLocalPosition(local);
        AddPendingChanges(kPositionChanged);
        // `kLoadOrLayoutChanged` makes `OnTransformChanged` ignore this move. Without it, layout
        // would be fed back into the anchored position it came from.
        SendTransformChanged(kLoadOrLayoutChanged | kPositionChanged);
        result |= kLocalPositionMoved;
    }
    // Relative to the pivot, the rect depends on size and pivot but not on where the object sits:
    // width 100 with pivot 0.5 gives x -50 at any position.
    const Rectf rect{r.x - local.x, r.y - local.y, r.width, r.height};
    if (rect != m_Rect)
    {
        m_Rect = rect;
        result |= kRectChanged;
    }
    return result;
}

void RectTransform::UpdateRectAndNotify()
{
    // A plain move ends here: children are laid out in the pivot-relative rect, which the move
    // leaves as it was.
    if ((UpdateRect() & kRectChanged) == 0)
        return;

    // Post-order over the rect-transform children whose rect changed: a frame is finished (and
    // its game object told) once all its children were visited.
    struct Frame
    {
        RectTransform* rectTransform;
        int nextChild;
    };
    DynamicArray<Frame> stack(kMemTempAlloc);
    stack.PushBack(Frame{this, 0});
    while (!stack.empty())
    {
        Frame& frame = stack.back();
        RectTransform* current = frame.rectTransform;
        if (frame.nextChild < current->GetChildrenCount())
        {
            // The index advances before a child is pushed, so the frame resumes at the next
            // sibling. `frame` must not be used after the push, which may relocate the stack's
            // storage.
            Transform& child = current->GetChild(frame.nextChild++);
            if (!IsRectTransform(&child))
                continue;
            RectTransform& rectChild = static_cast<RectTransform&>(child);
            // A child whose rect stays the same is not pushed, so its subtree is neither laid out
            // nor notified by this walk.
            if (rectChild.UpdateRectIn(current->m_Rect) & kRectChanged)
                stack.PushBack(Frame{&rectChild, 0});
            continue;
        }
        stack.PopBack();
        SendDimensionsChange(*current);
    }
    stack.ClearDealloc();
}

void RectTransform::OnTransformChanged(int32_t mask)
{
    if (mask & kParentChanged)
    {
        // The same anchors give another rect in another parent, so the layout is redone from the
        // fields, even if the position bit is set too.
        UpdateRectAndNotify();
        return;
    }
    if ((mask & kPositionChanged) == 0 ||
        (mask & (kLoadOrLayoutChanged | kSiblingOrderChanged)) != 0)
        return;
    const Rectf r = GetRectInParentSpace();
    const Vector3f& local = GetLocalPosition();
    // The distance between the actual local position and the one the layout would give. If
    // anchored x 10 puts the pivot at 10 and the object is moved to 25, 15 is added; the new
    // layout then lands on 25 and finds nothing to move.
    const Vector2f moved(local.x - (r.x + r.width * m_Pivot.x),
                         local.y - (r.y + r.height * m_Pivot.y));
    SetAnchoredPosition(m_AnchoredPosition + moved);
}

void RectTransform::SaveForReparent()
{
    m_SavedRect = GetRect();
    m_SavedWorldPosition = GetPosition();
}

void RectTransform::RestoreAfterReparent()
{
    UpdateRect();
    // The width grows one for one with the size delta, so adding the difference restores the old
    // size: saved width 100 against 150 under the new parent changes the delta by -50. The first
    // `UpdateRect` is needed to measure the new size, the second to refresh the cached rect.
    m_SizeDelta.x += m_SavedRect.width - m_Rect.width;
    m_SizeDelta.y += m_SavedRect.height - m_Rect.height;
    UpdateRect();

    const Vector3f d = m_SavedWorldPosition - GetPosition();
    const Transform* space = GetParent() != nullptr ? GetParent() : this;
    const Matrix4x4f m = space->GetWorldToLocalMatrix();
    // The difference `d` is a direction, not a point, so only the matrix's 3 by 3 part is applied
    // and its translation is left out. The anchored position shifts the local position one for
    // one, so the result can be added directly.
    m_AnchoredPosition.x += m.Get(0, 0) * d.x + m.Get(0, 1) * d.y + m.Get(0, 2) * d.z;
    m_AnchoredPosition.y += m.Get(1, 0) * d.x + m.Get(1, 1) * d.y + m.Get(1, 2) * d.z;
    UpdateRectAndNotify();
}

void RectTransform::SetReapplyDrivenPropertiesCallback(ReapplyDrivenPropertiesCallback callback)
{
    gReapplyDrivenProperties = callback;
}

void RectTransform::SendReapplyDrivenProperties()
{
    if (gReapplyDrivenProperties != nullptr)
        gReapplyDrivenProperties(*this);
}
} // namespace UI

/*
 * Keeps a tree of transforms, each with a local position, rotation and scale, and derives world
 * values from it by walking the parent links. The links are stored on both sides, m_Father in the
 * child and m_Children in the parent, so code that changes one side has to keep the other in step.
 * Setters store the local value, refresh m_OwnScaleKind when the scale changes, and then either
 * call SendTransformChanged, which walks the subtree, drops cached matrices and sends messages, or
 * record pending changes that FlushDeferredChanges sends later. Matrix queries fill the caches
 * lazily, while the position, rotation and point queries walk the chain without them. The upward
 * walks need a chain without cycles, which SetParent and TakeOverHierarchyOf check for before
 * linking.
 */
#include "engine/core/Objects/Transform.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace Nuvra
{
namespace
{
// Absolute tolerance when a scale is classified. A scale of (1.00005, 1, 1) differs from one by
// less than this, counts as no scale, and is then left out of the local matrix altogether.
constexpr float kScaleKindEpsilon = 1e-4f;
// An axis whose scale is at or below this size counts as collapsed: its inverse becomes 0 instead
// of a huge or infinite number.
constexpr float kInverseScaleEpsilon = 1e-5f;
// Bounds the stack array in GetLocalToWorldMatrixCached. Deeper chains still work, because the
// part above the array goes through ComputeWorldMatrixUncached.
constexpr int kCachedChainLength = 31;
// Limit on nested FindByPath calls. Each path segment costs one level of recursion, so a very long
// path ends with null before it can exhaust the stack.
constexpr int kMaxFindByPathNesting = 2000;
// One unit in the last place above the nearest float to pi/180, and one below 180/pi.
const float kDegreesToRadians = std::bit_cast<float>(0x3C8EFA36u);
const float kRadiansToDegrees = std::bit_cast<float>(0x42652EE0u);

// Number of FindByPath calls now running, including those entered again through
// FindActiveTransformByPath. PathLookupScope keeps it balanced.
int gFindByPathNesting = 0;

// An explicit LIFO of (transform, mask) entries for subtree walks: inline storage for the common
// case, spilling to temporary memory for very wide or deep hierarchies.
class TransformWalkStack
{
public:
    struct Entry
    {
        // Not owned; the transform has to stay alive until its entry is popped.
        Transform* transform;
        // Change mask handed down by SendTransformChanged. Walks that need no mask push 0.
        int32_t mask;
    };

    TransformWalkStack() : m_Size(0), m_Overflow(kMemTempAlloc) {}
    ~TransformWalkStack() { m_Overflow.ClearDealloc(); }
    TransformWalkStack(const TransformWalkStack&) = delete;
    TransformWalkStack& operator=(const TransformWalkStack&) = delete;

    bool Empty() const { return m_Size == 0 && m_Overflow.empty(); }
    // The overflow only ever holds entries above a full inline part.
    void Push(Transform* transform, int32_t mask)
    {
        // Testing the overflow as well keeps the order last in, first out: the 65th entry goes to
        // the overflow, and nothing may enter the inline part again until the overflow is drained.
        if (m_Size < kInlineCount && m_Overflow.empty())
            m_Inline[m_Size++] = Entry{transform, mask};
        else
            m_Overflow.PushBack(Entry{transform, mask});
    }
    Entry Pop()
    {
        // Overflow entries are newer than all inline ones, so they leave first.
        if (!m_Overflow.empty())
        {
            const Entry entry = m_Overflow.back();
            m_Overflow.PopBack();
            return entry;
        }
        // The caller checks Empty() first; on an empty stack the unsigned m_Size would wrap
        // around.
        return m_Inline[--m_Size];
    }
    // The children of `t` so that they pop in list order.
    void PushChildren(const Transform& t, int32_t mask)
    {
        // Pushed from last to first, so that the first child ends on top. GetChild yields a
        // reference, so the list must hold no null slots by now; CheckConsistency removes those
        // left by a load.
        for (int i = t.GetChildrenCount(); i-- > 0;)
            Push(&t.GetChild(i), mask);
    }

private:
    static constexpr size_t kInlineCount = 64;
    Entry m_Inline[kInlineCount];
    size_t m_Size;
    DynamicArray<Entry> m_Overflow;
};

void SendToGameObject(Transform& t, const MessageIdentifier& message)
{
    // A transform without a game object has nobody to notify and is skipped silently.
    GameObject* go = t.GetGameObjectPtr();
    if (go == nullptr)
        return;
    MessageData data;
    go->SendMessage(message, data);
}

// Visits parents before their children. The children are read after the parent's message has gone
// out, so changes a handler makes to the child list take effect in this walk.
void SendBeforeParentChangedToSubtree(Transform& root)
{
    TransformWalkStack stack;
    stack.Push(&root, 0);
    while (!stack.Empty())
    {
        Transform* t = stack.Pop().transform;
        SendToGameObject(*t, kOnBeforeTransformParentChanged);
        stack.PushChildren(*t, 0);
    }
}

bool IsNonFinite(float value)
{
    // All exponent bits set means infinity or NaN. 1.0f has the bits 0x3F800000 and passes as
    // finite, while infinity is 0x7F800000. Testing bits also keeps working where the compiler may
    // assume that NaN does not occur.
    return (std::bit_cast<uint32_t>(value) & 0x7F800000u) == 0x7F800000u;
}

float ZeroIfNonFinite(float value) { return IsNonFinite(value) ? 0.0f : value; }

// Divides per axis. With p.x = 6 and s.x = 2 the result is 3; with s.x = 0 it is 0, since the
// coordinate along a collapsed axis can't be recovered.
Vector3f InverseScaleComponents(const Vector3f& p, const Vector3f& s)
{
    return Vector3f(std::fabs(s.x) > kInverseScaleEpsilon ? p.x * (1.0f / s.x) : 0.0f,
                    std::fabs(s.y) > kInverseScaleEpsilon ? p.y * (1.0f / s.y) : 0.0f,
                    std::fabs(s.z) > kInverseScaleEpsilon ? p.z * (1.0f / s.z) : 0.0f);
}

// Uses the same threshold as InverseScaleComponents, so that the inverse matrix and the inverse
// point transform agree on which axes are collapsed.
float InverseOrZero(float s) { return std::fabs(s) > kInverseScaleEpsilon ? 1.0f / s : 0.0f; }

// Reads or writes `count` consecutive floats starting at `values`. Callers pass the address of x,
// which relies on the components lying next to each other in memory in the order of `names`.
void TransferFloats(Transfer& transfer, const char* name, const char* typeName, float* values,
                    const char* const* names, int count, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, typeName, metaFlags))
        return;
    for (int i = 0; i < count; ++i)
        TransferField(transfer, names[i], values[i]);
    transfer.EndField();
}

// Shared by quaternions and vectors; a vector uses the first three names.
const char* const kXYZW[] = {"x", "y", "z", "w"};

// Walks `from`'s parent chain (from included) looking for `target`, with Brent's cycle detection
// so that a corrupt (cyclic) chain ends the walk. `cyclic` tells whether the chain loops.
bool ChainReaches(const Transform* from, const Transform* target, bool& cyclic)
{
    // Cleared first, so the caller's old value doesn't matter. A true result leaves it false,
    // because the walk stops at the target without learning what lies above.
    cyclic = false;
    const Transform* tortoise = from;
    size_t power = 1;
    size_t length = 1;
    for (const Transform* p = from; p != nullptr; p = p->GetParent())
    {
        // Tested from the first node on, so a chain that starts at the target counts as reaching
        // it. SetParent depends on this to refuse a transform as its own parent.
        if (p == target)
            return true;
        if (p != from && p == tortoise)
        {
            cyclic = true;
            return false;
        }
        if (length == power)
        {
            // The marker moves up at steps 2, 6, 14 and so on, with each gap twice the one before.
            tortoise = p;
            power *= 2;
            length = 0;
        }
        ++length;
    }
    return false;
}
} // namespace

// ---- Construction ----

Transform::Transform(MemLabel label, ObjectCreationMode mode)
    : Component(label, mode),
      m_LocalRotation(0.0f, 0.0f, 0.0f, 0.0f),
      m_LocalPosition(0.0f, 0.0f, 0.0f),
      m_LocalScale(0.0f, 0.0f, 0.0f),
      m_HasChangedListener(false),
      m_CachedWorldKind(0),
      m_CacheValid(false),
      m_PendingChanges(kPositionChanged | kRotationChanged | kScaleChanged),
      m_OwnScaleKind(0),
      m_Children(label),
      m_Father(nullptr)
{
    // The cached matrix gets a defined value but is not marked valid. The local rotation and scale
    // are still all zero at this point, until Reset or a read supplies real ones.
    m_CachedLocalToWorld.SetIdentity();
}

Transform::~Transform()
{
    // Frees the pointer array, not the children. Links from relatives to this object are not cut
    // here; DetachHierarchyLinks does that.
    m_Children.ClearDealloc();
}

void Transform::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Component::kClassID, &Component::RegisterClassRecord,
                          "Transform", sizeof(Transform), &ProduceObjectOfClass<Transform>, false);
}

// Returns the local values to the identity pose and leaves parent and children as they are.
void Transform::Reset()
{
    Component::Reset();
    m_LocalRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    UpdateOwnScaleKind();
    // SendTransformChanged drops caches too, but it runs only with a game object, so the subtree
    // is invalidated here for both cases.
    InvalidateCacheOfHierarchy();
    if (GetGameObjectPtr() != nullptr)
        SendTransformChanged(kPositionChanged | kRotationChanged | kScaleChanged);
}

void Transform::OnAfterLoad(int mode)
{
    Component::OnAfterLoad(mode);
    // Other load modes leave caches and listeners alone.
    if (mode != kLoadModeDefault && mode != kLoadModeFromFile)
        return;
    // Done for the whole subtree before the first message, so that a handler asking for the matrix
    // of a descendant not yet visited doesn't get one from before the load.
    InvalidateCacheOfHierarchy();
    UpdateOwnScaleKind();
    SendTransformChanged(kLoadOrLayoutChanged | kScaleChanged | kRotationChanged | kPositionChanged);
}

// Repairs loaded data in steps that build on each other: finite values first, then the parent
// link, then the child list, which is judged by the children's parent links.
void Transform::CheckConsistency()
{
    Component::CheckConsistency();

    float* values[] = {&m_LocalRotation.x, &m_LocalRotation.y, &m_LocalRotation.z,
                       &m_LocalRotation.w, &m_LocalPosition.x, &m_LocalPosition.y,
                       &m_LocalPosition.z, &m_LocalScale.x,    &m_LocalScale.y,
                       &m_LocalScale.z};
    for (float* value : values)
        *value = ZeroIfNonFinite(*value);
    // Comes after the zeroing, because a single NaN component would spread to all four through the
    // length.
    m_LocalRotation = NormalizeSafe(m_LocalRotation);

    // A loaded parent chain that leads back here would make every upward walk endless.
    bool cyclic = false;
    if (m_Father != nullptr && ChainReaches(m_Father, this, cyclic))
    {
        NUVRA_ERROR_OBJ("CheckConsistency: Transform parent chain leads back to itself; "
                        "detached from its parent",
                        GetInstanceID());
        // The slot has to go while m_Father still tells whose list it is in.
        m_Father->RemoveChildPointer(this);
        m_Father = nullptr;
    }

    // FindChildSlot returns the child count for "not found". The parent link is taken as the truth
    // here, and the missing slot is added at the end of the parent's list.
    if (m_Father != nullptr && m_Father->FindChildSlot(this) == m_Father->GetChildrenCount())
        m_Father->AddChildSlot(this);

    // The index advances only past a slot that is kept, because a removal moves the next child
    // into the current position.
    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i];
        if (child == nullptr)
        {
            NUVRA_ERROR_OBJ("CheckConsistency: Transform child can't be loaded", GetInstanceID());
            RemoveChildSlot(int(i));
            continue;
        }
        // The child's own parent link decides; only the slot here is dropped and the child is left
        // unchanged.
        if (child->m_Father != this)
        {
            NUVRA_ERROR_OBJ("CheckConsistency: Transform child has another parent",
                            child->GetInstanceID());
            RemoveChildSlot(int(i));
            continue;
        }
        bool removed = false;
        // Runs from the back so that a removal doesn't shift slots still to be checked. For [A, B,
        // A] with i = 0 it visits slots 2 and 1 and leaves [A, B], so the first occurrence keeps
        // its place.
        for (size_t j = m_Children.size(); j-- > i + 1;)
        {
            if (m_Children[j] == child)
            {
                RemoveChildSlot(int(j));
                removed = true;
            }
        }
        if (removed)
            NUVRA_ERROR_OBJ("CheckConsistency: Transform child is linked multiple times to parent; "
                            "removed extraneous links from parent",
                            child->GetInstanceID());
        ++i;
    }
}

void Transform::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    TransferFloats(transfer, "m_LocalRotation", "Quaternionf", &m_LocalRotation.x, kXYZW, 4,
                   0x200800);
    TransferFloats(transfer, "m_LocalPosition", "Vector3f", &m_LocalPosition.x, kXYZW, 3, 0x200800);
    TransferFloats(transfer, "m_LocalScale", "Vector3f", &m_LocalScale.x, kXYZW, 3, 0x200800);

    if (!transfer.OmitsHierarchyLinks())
    {
        // Links travel as instance IDs, with 0 for none. The IDs go through a temporary array, so
        // a plain write never touches the member pointers.
        DynamicArray<int32_t> childIDs(GetMemoryLabel());
        childIDs.Reserve(m_Children.size());
        for (Transform* child : m_Children)
            childIDs.PushBack(child != nullptr ? child->GetInstanceID() : 0);
        int32_t fatherID = m_Father != nullptr ? m_Father->GetInstanceID() : 0;

        TransferPPtrArray(transfer, "m_Children", "PPtr<Transform>", childIDs, 0x10041);
        TransferPPtr(transfer, "m_Father", "PPtr<Transform>", fatherID, 0x10001);

        if (transfer.IsReading() || (transfer.IsRemapping() && transfer.WritesRemapResults()))
        {
            // Resolved like the component links: a read on the loading path finds the transforms
            // of the file being read, also those it has not read yet.
            auto resolve = [&transfer](int32_t instanceID) -> Transform* {
                Object* object = PPtrBase::DereferenceDuringTransfer(transfer, instanceID);
                // An ID that leads to no transform becomes null, which prevents a cast of some
                // other object type.
                return IsObjectDerivedFrom(object, Transform::kClassID) ? static_cast<Transform*>(object) : nullptr;
            };
            // Unresolved children keep their slot as null for now, which preserves the order;
            // CheckConsistency removes them afterwards.
            m_Children.Resize(childIDs.size());
            for (size_t i = 0; i < childIDs.size(); ++i)
                m_Children[i] = resolve(childIDs[i]);
            m_Father = resolve(fatherID);
        }
        childIDs.ClearDealloc();
    }

    // The scale kind is derived and not transferred, so it has to follow the scale just read.
    if (transfer.IsReading())
        UpdateOwnScaleKind();
}

// Returns 8 if a component on the game object handles the transform-changed message.
// SupportedMessagesDidChange tests the same bit, so the two must change together.
uint32_t Transform::GetSupportedMessages()
{
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return 0;
    const int32_t messageID = kOnTransformChanged.messageID;
    for (int i = 0; i < go->GetComponentCount(); ++i)
    {
        if (HandlesMessage(go->GetComponentClassIDAtIndex(i), messageID))
            return 8;
    }
    return 0;
}

void Transform::SupportedMessagesDidChange(uint32_t mask)
{
    // Remembered so that SendTransformChanged can skip the message without asking the components
    // on each visit.
    m_HasChangedListener = (mask & 8) != 0;
}

// ---- Kinds ----

uint8_t Transform::ComputeScaleKind(const Vector3f& s)
{
    // Comparing x with y and y with z is enough for "all equal" within the tolerance, though x and
    // z may then differ by up to twice as much.
    if (std::fabs(s.x - s.y) <= kScaleKindEpsilon && std::fabs(s.y - s.z) <= kScaleKindEpsilon)
    {
        if (std::fabs(s.x - 1.0f) <= kScaleKindEpsilon)
            return kNoScaleTransform;
        // Three equal negative factors mirror the space, as their product is negative. So (-2, -2,
        // -2) is reported as non-uniform and odd negative, while (2, 2, 2) is uniform.
        return s.x < 0.0f ? uint8_t(kNonUniformScaleTransform | kOddNegativeScaleTransform)
                          : uint8_t(kUniformScaleTransform);
    }
    // The sign of the product tells whether an odd number of axes is flipped: (-1, 1, 1) mirrors,
    // (-1, -1, 1) is only a rotation. A zero axis makes the product 0 and so never sets the odd
    // flag.
    return s.x * s.y * s.z < 0.0f ? uint8_t(kNonUniformScaleTransform | kOddNegativeScaleTransform)
                                  : uint8_t(kNonUniformScaleTransform);
}

void Transform::UpdateOwnScaleKind()
{
    // Has to run after each change of m_LocalScale, because GetLocalMatrix and the inverse
    // transforms leave the scale out when the kind says there is none.
    m_OwnScaleKind = ComputeScaleKind(m_LocalScale);
}

// Turns the OR of the kinds along a chain into the kind of the whole chain. `t` is the lowest
// transform of that chain.
uint8_t Transform::CombineTransformKind(uint8_t orKind, const Transform* t)
{
    uint8_t kind = uint8_t(orKind & (kUniformScaleTransform | kNonUniformScaleTransform));
    if (orKind & kOddNegativeScaleTransform)
    {
        bool odd = false;
        // The OR only shows that some transform mirrors, so the flips are counted up to the root.
        // A parent and a child both scaled (-1, 1, 1) toggle `odd` twice, and the pair is not
        // mirrored.
        for (const Transform* p = t; p != nullptr; p = p->m_Father)
            odd ^= (p->m_OwnScaleKind & kOddNegativeScaleTransform) != 0;
        if (odd)
            kind |= kOddNegativeScaleTransform;
    }
    // One non-uniform member makes the chain non-uniform, so the two scale flags never appear
    // together in the result.
    if (kind & kNonUniformScaleTransform)
        kind &= uint8_t(~kUniformScaleTransform);
    return kind;
}

// ---- Hierarchy ----

int Transform::FindChildSlot(const Transform* child) const
{
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        if (m_Children[i] == child)
            return int(i);
    }
    // The child count stands for "not found". RemoveChildSlot ignores that index, so the two can
    // be chained without a check.
    return int(m_Children.size());
}

void Transform::RemoveChildSlot(int index)
{
    // A negative index becomes a huge unsigned value and fails the range test below along with
    // those past the end.
    const size_t i = size_t(index);
    if (i >= m_Children.size())
        return;
    Transform** data = m_Children.data();
    // Closes the gap while keeping the sibling order. For the last slot the byte count is 0.
    memmove(static_cast<void*>(data + i), data + i + 1,
            (m_Children.size() - i - 1) * sizeof(Transform*));
    m_Children.PopBack();
}

void Transform::AddChildSlot(Transform* child)
{
    // Links one side only: the caller sets the child's m_Father and makes sure that it isn't in
    // the list already.
    m_Children.PushBack(child);
}

void Transform::RemoveChildPointer(const Transform* child)
{
    // Leaves the child's m_Father as it is. A child that isn't in the list is ignored.
    RemoveChildSlot(FindChildSlot(child));
}

// Cuts the links in both directions without sending messages. The former children become roots.
void Transform::DetachHierarchyLinks()
{
    if (m_Father != nullptr)
    {
        m_Father->RemoveChildPointer(this);
        m_Father = nullptr;
    }
    for (Transform* child : m_Children)
    {
        // A child that points to another parent by now keeps that link.
        if (child != nullptr && child->m_Father == this)
            child->m_Father = nullptr;
    }
    m_Children.Clear();
}

// Puts this transform in the place of `other`: under its parent, at the same sibling position
// where possible, and above its children. `other` ends up without links.
void Transform::TakeOverHierarchyOf(Transform& other, bool copyLocalValues)
{
    if (&other == this)
        return;

    if (Transform* otherParent = other.m_Father)
    {
        const int slot = otherParent->FindChildSlot(&other);
        // This transform may step in only if it has no parent yet and the parent in question
        // doesn't lie below it, which would close a cycle.
        const bool canTakePlace = m_Father == nullptr && otherParent != this &&
                                  !otherParent->IsChildOf(*this);
        if (canTakePlace && slot < otherParent->GetChildrenCount())
        {
            // Overwriting the slot keeps the sibling order of the parent's list.
            otherParent->m_Children[size_t(slot)] = this;
            m_Father = otherParent;
        }
        else
        {
            otherParent->RemoveChildSlot(slot);
        }
    }

    for (Transform* child : other.m_Children)
    {
        // FindChildSlot differs from the child count when the child is listed here already;
        // skipping it avoids a double link.
        if (child == nullptr || child == this || FindChildSlot(child) != GetChildrenCount())
            continue;
        // Adopting an ancestor of this transform would close a cycle: it becomes a root instead.
        if (IsChildOf(*child))
        {
            child->m_Father = nullptr;
            continue;
        }
        child->m_Father = this;
        AddChildSlot(child);
    }
    other.m_Children.Clear();
    other.m_Father = nullptr;

    if (copyLocalValues)
    {
        m_LocalRotation = other.m_LocalRotation;
        m_LocalPosition = other.m_LocalPosition;
        m_LocalScale = other.m_LocalScale;
        // No message goes out here; the change is recorded and is reported when
        // SendTransformChanged next reaches this transform.
        AddPendingChanges(kPositionChanged | kRotationChanged | kScaleChanged);
        UpdateOwnScaleKind();
        LocalValuesTakenOverHook();
    }
    // Needed even without copied values, because a new parent changes the world matrices of the
    // whole subtree.
    InvalidateCacheOfHierarchy();
}

// Returns true if `parent` is the parent afterwards, also when it was before and nothing had to be
// done. Returns false, with the links unchanged, if one of the game objects is being destroyed, a
// parent is activating, or the link would involve a cycle. A null parent makes this transform a
// root.
bool Transform::SetParent(Transform* parent, int32_t flags)
{
    if (parent == m_Father)
        return true;

    GameObject* go = GetGameObjectPtr();
    GameObject* parentGO = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
    if ((go != nullptr && go->IsDestroying()) || (parentGO != nullptr && parentGO->IsDestroying()))
        return false;

    GameObject* oldParentGO = m_Father != nullptr ? m_Father->GetGameObjectPtr() : nullptr;
    if ((oldParentGO != nullptr && oldParentGO->IsActivating()) ||
        (parentGO != nullptr && parentGO->IsActivating()))
    {
        NUVRA_ERROR_OBJ("Cannot change GameObject hierarchy while activating or deactivating the "
                        "parent.",
                        GetInstanceID());
        return false;
    }

    if (parent != nullptr)
    {
        bool cyclic = false;
        // Also true when `parent` is this transform itself.
        if (ChainReaches(parent, this, cyclic))
            return false;
        if (cyclic)
        {
            NUVRA_ERROR_OBJ("SetParent: the new parent's hierarchy contains a cycle",
                            GetInstanceID());
            return false;
        }
    }

    const bool sendMessages = (flags & kDisableTransformMessage) == 0;
    const bool keepWorld = (flags & kWorldPositionStays) != 0;
    const bool isRect = GetClassID() == 224;

    // Sent while the old links still stand, so handlers can look at the old parent.
    if (sendMessages)
        SendBeforeParentChangedToSubtree(*this);

    Vector3f savedPosition(0.0f, 0.0f, 0.0f);
    Quaternionf savedRotation(0.0f, 0.0f, 0.0f, 1.0f);
    Matrix3x3f savedRotationAndScale;
    savedRotationAndScale.SetIdentity();
    if (keepWorld)
    {
        // World values depend on the parent chain, so they have to be saved before the links
        // change.
        GetPositionAndRotation(savedPosition, savedRotation);
        savedRotationAndScale = GetWorldRotationAndScale();
    }
    if (isRect)
        SaveForReparentHook();

    Transform* oldParent = m_Father;
    if (oldParent != nullptr)
        oldParent->RemoveChildPointer(this);
    if (parent != nullptr)
        parent->AddChildSlot(this);
    m_Father = parent;

    if (sendMessages)
    {
        // With the local values kept, the new parent can change all of the world pose, so all
        // parts are reported. If the world pose is restored, the parent change alone is.
        int32_t mask = kPositionChanged | kRotationChanged | kScaleChanged | kParentChanged;
        if (keepWorld)
        {
            SetPositionAndRotationSilently(savedPosition, savedRotation);
            // Comes after the rotation is set, because it measures the scale against the new local
            // rotation.
            RestoreWorldScale(savedRotationAndScale);
            if (isRect)
                RestoreAfterReparentHook();
            mask = kParentChanged;
        }
        SendTransformChanged(mask);
        if (oldParent != nullptr)
            SendToGameObject(*oldParent, kOnTransformChildrenChanged);
        if (parent != nullptr)
            SendToGameObject(*parent, kOnTransformChildrenChanged);
    }

    // Covers the case without messages, and also caches that handlers filled while the messages
    // were going out.
    InvalidateCacheOfHierarchy();
    return true;
}

void Transform::RemoveFromParent(bool notify)
{
    Transform* parent = m_Father;
    if (parent == nullptr)
        return;
    // Without a game object of its own, this transform notifies neither its subtree nor the
    // parent.
    const bool notifies = notify && GetGameObjectPtr() != nullptr;
    if (notifies)
        SendBeforeParentChangedToSubtree(*this);
    parent->RemoveChildPointer(this);
    if (notifies)
    {
        SendTransformChanged(kParentChanged);
        SendToGameObject(*parent, kOnTransformChildrenChanged);
    }
}

// Moves this transform within the parent's list. An index past the end, or a negative one, means
// the last place.
void Transform::SetSiblingIndex(int32_t index, bool notify)
{
    Transform* parent = m_Father;
    if (parent == nullptr)
        return;
    DynamicArray<Transform*>& list = parent->m_Children;
    const size_t count = list.size();
    // -1 turns into 4294967295 here, fails the range tests and is clamped to the last slot below.
    const uint32_t unsignedIndex = uint32_t(index);
    if (unsignedIndex < count && list[unsignedIndex] == this)
        return;
    const int current = parent->FindChildSlot(this);
    // Not in the parent's list, so there is nothing to move. Past this point count is at least 1,
    // and count - 1 can't wrap.
    if (size_t(current) >= count)
        return;
    const size_t target = unsignedIndex <= count - 1 ? size_t(unsignedIndex) : count - 1;
    parent->RemoveChildSlot(current);
    // Restores the length after the removal, so the tail can move up by one. Moving A in [A, B, C,
    // D] to index 2 gives [B, C, D, null], then [B, C, D, D], and finally [B, C, A, D].
    list.PushBack(nullptr);
    Transform** data = list.data();
    memmove(static_cast<void*>(data + target + 1), data + target,
            (list.size() - 1 - target) * sizeof(Transform*));
    data[target] = this;
    if (notify)
        SendTransformChanged(kSiblingOrderChanged);
}

// A root reports 0, the same as a first child. A transform missing from its parent's list reports
// the child count.
int32_t Transform::GetSiblingIndex() const
{
    if (m_Father == nullptr)
        return 0;
    return m_Father->FindChildSlot(this);
}

Transform& Transform::GetRoot()
{
    Transform* t = this;
    while (t->m_Father != nullptr)
        t = t->m_Father;
    return *t;
}

// A transform counts as a child of itself, which the cycle checks in TakeOverHierarchyOf rely on.
bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t != nullptr; t = t->m_Father)
    {
        if (t == &other)
            return true;
    }
    return false;
}

// 0 for a root, 1 for its children.
int32_t Transform::GetDepth() const
{
    int32_t depth = 0;
    for (const Transform* t = m_Father; t != nullptr; t = t->m_Father)
        ++depth;
    return depth;
}

namespace
{
// Counts in the constructor and destructor so that each return path of FindByPath restores the
// counter.
struct PathLookupScope
{
    PathLookupScope() { ++gFindByPathNesting; }
    ~PathLookupScope() { --gFindByPathNesting; }
};

// `segment` points into the path and isn't zero-terminated at its end, so the length is compared
// first and then that many bytes.
bool NameMatches(const Transform& t, const char* segment, size_t length)
{
    const GameObject* go = t.GetGameObjectPtr();
    if (go == nullptr)
        return false;
    const char* name = go->GetName();
    return strlen(name) == length && memcmp(name, segment, length) == 0;
}
} // namespace

// Resolves one segment per call and passes the rest to the child found. For "Arm/Hand" it finds
// the child "Arm", which then looks up "Hand". The result may be null.
Transform* Transform::FindByPath(const char* path, bool onlyActive) const
{
    PathLookupScope scope;
    if (gFindByPathNesting > kMaxFindByPathNesting)
        return nullptr;
    Transform* self = const_cast<Transform*>(this);
    // This also makes a trailing slash harmless: "Arm/" ends with an empty rest on "Arm".
    if (path[0] == '\0')
        return self;
    // Only ".." as a whole segment means the parent. A name such as "..x" falls through to the
    // search among the children.
    if (path[0] == '.' && path[1] == '.')
    {
        if (path[2] == '\0')
            return m_Father;
        if (path[2] == '/')
            return m_Father != nullptr ? m_Father->FindByPath(path + 3, false) : nullptr;
    }
    // A leading slash leaves this subtree and searches the game object lists instead.
    if (path[0] == '/')
        return FindActiveTransformByPath(path);

    const char* slash = strchr(path, '/');
    const size_t length = slash != nullptr ? size_t(slash - path) : strlen(path);
    for (Transform* child : m_Children)
    {
        if (child == nullptr)
            continue;
        // Applies to the direct children only; deeper levels are called with false.
        if (onlyActive)
        {
            const GameObject* go = child->GetGameObjectPtr();
            if (go == nullptr || !go->IsActiveInHierarchy())
                continue;
        }
        if (!NameMatches(*child, path, length))
            continue;
        if (slash == nullptr)
            return child;
        // If the rest isn't found below this child, the loop goes on, because a later sibling may
        // have the same name.
        if (Transform* found = child->FindByPath(slash + 1, false))
            return found;
    }
    return nullptr;
}

// Builds the names from below `ancestor` down to this transform. For Hand under Arm under Body,
// with Body as ancestor, the result is "Arm/Hand". An ancestor that is null or not in the chain
// gives the path from the root.
EngineString Transform::BuildPath(const Transform* ancestor) const
{
    EngineString path;
    for (const Transform* t = this; t != nullptr && t != ancestor; t = t->m_Father)
    {
        const GameObject* go = t->GetGameObjectPtr();
        EngineString segment(go != nullptr ? go->GetName() : "");
        if (!path.empty())
        {
            segment += "/";
            segment += path;
        }
        path = segment;
    }
    return path;
}

// Reaches this transform first, then its descendants, parents before children. All receivers get
// the same `data` object, so what one handler writes to it is seen by the next.
void Transform::BroadcastMessageToHierarchy(const MessageIdentifier& message, MessageData& data)
{
    TransformWalkStack stack;
    stack.Push(this, 0);
    while (!stack.Empty())
    {
        Transform* t = stack.Pop().transform;
        if (GameObject* go = t->GetGameObjectPtr())
            go->SendMessage(message, data);
        stack.PushChildren(*t, 0);
    }
}

// Finds the start among the listed game objects, then lets FindByPath follow the rest. With a
// leading slash, the first segment must name a root; without one it may lie at any depth.
Transform* FindActiveTransformByPath(const char* path)
{
    const bool absolute = path[0] == '/';
    if (absolute)
        ++path;
    if (path[0] == '\0')
        return nullptr;

    // The tagged list is searched first, so a match there wins over an equal name in the active
    // list.
    GameObjectListNode* lists[] = {GetTaggedGameObjectList(), GetActiveGameObjectList()};
    for (GameObjectListNode* head : lists)
    {
        if (head == nullptr)
            continue;
        // The list is circular and `head` carries no game object of its own, so the walk starts
        // after it and ends on returning to it.
        for (GameObjectListNode* node = head->next; node != nullptr && node != head;
             node = node->next)
        {
            GameObject* go = node->owner;
            if (go == nullptr)
                continue;
            const char* name = go->GetName();
            const size_t length = strlen(name);
            // The name must be a whole segment of the path, not merely a prefix of it.
            if (strncmp(name, path, length) != 0 || (path[length] != '\0' && path[length] != '/'))
                continue;
            const char* rest = path + length;
            if (*rest == '/')
                ++rest;
            Transform* t = go->GetTransformPtr();
            if (t == nullptr || (absolute && t->GetParent() != nullptr))
                continue;
            if (*rest == '\0')
                return t;
            // On failure the search goes on, since another listed object may have the same name.
            if (Transform* found = t->FindByPath(rest, true))
                return found;
        }
    }
    return nullptr;
}

// ---- Local values ----

void Transform::SetLocalPosition(const Vector3f& position)
{
    // An unchanged value causes neither cache work nor messages in the subtree.
    if (position == m_LocalPosition)
        return;
    m_LocalPosition = position;
    SendTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    SetLocalRotationUnnormalized(NormalizeSafe(rotation));
}

// Stores the quaternion as given, so the caller answers for its length. The conjugate serves as
// the inverse rotation elsewhere, which holds only for unit quaternions.
void Transform::SetLocalRotationUnnormalized(const Quaternionf& rotation)
{
    if (rotation == m_LocalRotation)
        return;
    m_LocalRotation = rotation;
    SendTransformChanged(kRotationChanged);
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    if (scale == m_LocalScale)
        return;
    m_LocalScale = scale;
    UpdateOwnScaleKind();
    SendTransformChanged(kPositionChanged | kRotationChanged | kScaleChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    SetLocalRotation(EulerToQuaternion(degrees * kDegreesToRadians));
}

Vector3f Transform::GetLocalEulerAngles() const
{
    return QuaternionToEuler(NormalizeSafe(m_LocalRotation)) * kRadiansToDegrees;
}

// Sets all three values before a single notification, so listeners never see a half-updated pose.
void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation,
                            const Vector3f& scale)
{
    const Quaternionf normalized = NormalizeSafe(rotation);
    if (normalized == m_LocalRotation && position == m_LocalPosition && scale == m_LocalScale)
        return;
    m_LocalRotation = normalized;
    m_LocalPosition = position;
    if (scale == m_LocalScale)
    {
        UpdateOwnScaleKind();
        SendTransformChanged(kPositionChanged | kRotationChanged);
        return;
    }
    m_LocalScale = scale;
    UpdateOwnScaleKind();
    SendTransformChanged(kPositionChanged | kRotationChanged | kScaleChanged);
}

// The scale kind is copied along with the scale it belongs to. No message is sent.
void Transform::CopyLocalValues(const Transform& other)
{
    m_LocalRotation = other.m_LocalRotation;
    m_LocalPosition = other.m_LocalPosition;
    m_LocalScale = other.m_LocalScale;
    m_OwnScaleKind = other.m_OwnScaleKind;
}

// ---- Deferred setters ----

namespace
{
// Compared with squared lengths, so it stands for a distance of 1e-5. A move of 5e-6 gives 2.5e-11
// and is dropped, a move of 1e-4 gives 1e-8 and is kept. A dropped value isn't stored, so slow
// drift still gets through once it adds up.
const float kDeferredThreshold = 1e-5f * 1e-5f;
}

void Transform::SetLocalPositionDeferred(const Vector3f& position)
{
    if (SqrMagnitude(position - m_LocalPosition) <= kDeferredThreshold)
        return;
    m_LocalPosition = position;
    AddPendingChanges(kPositionChanged);
}

void Transform::SetLocalRotationDeferred(const Quaternionf& rotation)
{
    const Quaternionf difference = rotation - m_LocalRotation;
    // q and -q describe the same rotation, so a value near the negated current one counts as
    // unchanged too.
    const Quaternionf sum = rotation + m_LocalRotation;
    if (Dot(difference, difference) <= kDeferredThreshold || Dot(sum, sum) <= kDeferredThreshold)
        return;
    m_LocalRotation = rotation;
    AddPendingChanges(kRotationChanged);
}

void Transform::SetLocalScaleDeferred(const Vector3f& scale)
{
    if (SqrMagnitude(scale - m_LocalScale) <= kDeferredThreshold)
        return;
    m_LocalScale = scale;
    // Updated at once although the notification waits, so that matrices computed in between treat
    // the new scale correctly.
    UpdateOwnScaleKind();
    AddPendingChanges(kScaleChanged);
}

void Transform::FlushDeferredChanges()
{
    TransformWalkStack stack;
    stack.Push(this, 0);
    while (!stack.Empty())
    {
        Transform* t = stack.Pop().transform;
        // The mask 0 suffices, because SendTransformChanged merges the pending bits itself. It
        // also covers everything below, so the walk goes deeper only where nothing is pending.
        if (t->m_PendingChanges != 0)
            t->SendTransformChanged(0);
        else
            stack.PushChildren(*t, 0);
    }
}

// ---- Notification and caches ----

void Transform::InvalidateCacheOfHierarchy()
{
    // The walk can't stop at a transform that is already invalid: ComputeWorldMatrixUncached
    // caches its own result past invalid ancestors, so a valid cache may lie below an invalid one.
    TransformWalkStack stack;
    stack.Push(this, 0);
    while (!stack.Empty())
    {
        Transform* t = stack.Pop().transform;
        t->m_CacheValid = false;
        stack.PushChildren(*t, 0);
    }
}

// Walks the subtree from the top, merges each transform's pending changes into the mask it
// inherits, and notifies the game objects that need it. Children get the parent's mask, so a
// parent change reaches all descendants as one.
void Transform::SendTransformChanged(int32_t mask)
{
    TransformWalkStack stack;
    stack.Push(this, mask);
    while (!stack.Empty())
    {
        const TransformWalkStack::Entry entry = stack.Pop();
        Transform* t = entry.transform;
        const int32_t m = entry.mask | t->m_PendingChanges;
        // A transform with changes of its own doesn't report itself as merely affected from above.
        // Its children still get the ancestor bit.
        const int32_t ownMask = t->m_PendingChanges != 0 ? (m & ~kAncestorChanged) : m;
        // Cleared before the messages, so that changes a handler records meanwhile aren't lost,
        // and the cache is dropped so that the handler reads the new pose.
        t->m_PendingChanges = 0;
        t->m_CacheValid = false;

        GameObject* go = t->GetGameObjectPtr();
        if (go != nullptr && (t->m_HasChangedListener || (ownMask & kParentChanged)))
        {
            if (t->m_HasChangedListener)
            {
                MessageData data = MessageData::FromInt(kMessageArgumentInt, ownMask);
                go->SendMessage(kOnTransformChanged, data);
            }
            if (ownMask & (kParentChanged | kSiblingOrderChanged))
            {
                // The activation state is brought up to date first, so that handlers of the
                // message see it as it is under the new parent.
                go->RefreshActivation();
                MessageData data;
                go->SendMessage(kOnTransformParentChanged, data);
            }
        }
        // Whatever changed above may have moved the children, so they get the position bit in any
        // case. A rotation alone arrives as rotation, position and ancestor changed.
        stack.PushChildren(*t, m | kAncestorChanged | kPositionChanged);
    }
}

Matrix4x4f Transform::GetLocalMatrix() const
{
    Matrix4x4f matrix;
    // Skipping the scale saves work, and scales within the tolerance of 1 are treated as exactly
    // 1.
    if (m_OwnScaleKind != kNoScaleTransform)
        matrix.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    else
        matrix.SetTR(m_LocalPosition, m_LocalRotation);
    return matrix;
}

// Despite its name, this uses a valid cache and fills the one of this transform. Invalid ancestors
// on the way are computed but not cached.
void Transform::ComputeWorldMatrixUncached(Matrix4x4f& matrix, uint8_t& kind) const
{
    if (m_CacheValid)
    {
        matrix = m_CachedLocalToWorld;
        kind = m_CachedWorldKind;
        return;
    }
    Matrix4x4f m = GetLocalMatrix();
    uint8_t orKind = m_OwnScaleKind;
    for (const Transform* a = m_Father; a != nullptr; a = a->m_Father)
    {
        // A cached ancestor already includes everything above it, so the walk ends there.
        if (a->m_CacheValid)
        {
            MultiplyMatrices4x4(a->m_CachedLocalToWorld, m, m);
            // The cached kind may have lost its odd flag because two flips cancelled. That does no
            // harm: without the flag from here or below, the total is even as well.
            orKind |= a->m_CachedWorldKind;
            break;
        }
        MultiplyMatrices4x4(a->GetLocalMatrix(), m, m);
        orKind |= a->m_OwnScaleKind;
    }
    m_CachedLocalToWorld = m;
    m_CachedWorldKind = CombineTransformKind(orKind, this);
    m_CacheValid = true;
    matrix = m;
    kind = m_CachedWorldKind;
}

// Returns the kind and writes the matrix to the parameter. Although const, it fills the caches of
// this transform and of ancestors, so it writes to shared state.
int Transform::GetLocalToWorldMatrixCached(Matrix4x4f& matrix) const
{
    if (m_CacheValid)
    {
        matrix = m_CachedLocalToWorld;
        return m_CachedWorldKind;
    }
    if (m_Father == nullptr)
    {
        // A root: the chain below for one entry without a base, written into the cache at once.
        if (m_OwnScaleKind != kNoScaleTransform)
            m_CachedLocalToWorld.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        else
            m_CachedLocalToWorld.SetTR(m_LocalPosition, m_LocalRotation);
        m_CachedWorldKind = CombineTransformKind(m_OwnScaleKind, this);
        m_CacheValid = true;
        matrix = m_CachedLocalToWorld;
        return m_CachedWorldKind;
    }
    // The cache of every transform from this one up to the first with a valid cache (at most the
    // chain's length), from the top down; apart, so that the root case above needs no room for
    // the chain.
    const auto fillChain = [this, &matrix]() __attribute__((noinline)) {
        const Transform* chain[kCachedChainLength];
        int count = 0;
        const Transform* base = this;
        // Collects invalid transforms from here up. The loop ends past the root, at a valid cache,
        // or when the array is full.
        while (base != nullptr && !base->m_CacheValid && count < kCachedChainLength)
        {
            chain[count++] = base;
            base = base->m_Father;
        }

        Matrix4x4f world;
        uint8_t orKind = 0;
        if (base != nullptr)
        {
            uint8_t baseKind = 0;
            // Either returns the valid cache or, above a full array, computes the matrix. In a
            // chain of 40 without caches, 31 go into the array, the 32nd is the base, and the 8
            // above it are walked here.
            base->ComputeWorldMatrixUncached(world, baseKind);
            orKind = baseKind;
        }
        for (int i = count - 1; i >= 0; --i)
        {
            const Transform* entry = chain[i];
            orKind |= entry->m_OwnScaleKind;
            // No base means that this entry is the root, whose local matrix is its world matrix.
            // Setting `base` at the end of each pass makes the following entries multiply.
            if (base != nullptr)
                MultiplyMatrices4x4(world, entry->GetLocalMatrix(), world);
            else
                world = entry->GetLocalMatrix();
            entry->m_CachedLocalToWorld = world;
            entry->m_CachedWorldKind = CombineTransformKind(orKind, entry);
            entry->m_CacheValid = true;
            base = entry;
        }
        // chain[0] is this transform and was filled last, so its own cache now holds the result.
        matrix = m_CachedLocalToWorld;
        return m_CachedWorldKind;
    };
    return fillChain();
}

Matrix4x4f Transform::GetLocalToWorldMatrixCached() const
{
    Matrix4x4f matrix;
    GetLocalToWorldMatrixCached(matrix);
    return matrix;
}

// Neither reads nor writes caches, and multiplies the whole chain each time.
Matrix4x4f Transform::ComputeLocalToWorldMatrixNoCache() const
{
    Matrix4x4f m = GetLocalMatrix();
    for (const Transform* a = m_Father; a != nullptr; a = a->m_Father)
        MultiplyMatrices4x4(a->GetLocalMatrix(), m, m);
    return m;
}

// Inverts link by link. The inverse of a product reverses the order, so each ancestor's inverse is
// multiplied on the right.
Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f result;
    bool first = true;
    for (const Transform* t = this; t != nullptr; t = t->m_Father)
    {
        Matrix4x4f local;
        local.SetTRInverse(t->m_LocalPosition, t->m_LocalRotation);
        if (t->m_OwnScaleKind != kNoScaleTransform)
        {
            Matrix4x4f inverseScale;
            inverseScale.SetScale(Vector3f(InverseOrZero(t->m_LocalScale.x),
                                           InverseOrZero(t->m_LocalScale.y),
                                           InverseOrZero(t->m_LocalScale.z)));
            // Undoing translation, rotation and scale takes the scale last, so its inverse stands
            // on the left. Collapsed axes give zeros instead of infinities.
            MultiplyMatrices4x4(inverseScale, local, local);
        }
        if (first)
            result = local;
        else
            MultiplyMatrices4x4(result, local, result);
        first = false;
    }
    return result;
}

// Leaves scale out of the axes only; the position still includes the scales of the ancestors.
Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    return matrix;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f matrix;
    matrix.SetTRInverse(position, rotation);
    return matrix;
}

int Transform::GetWorldScaleMatrix(Matrix4x4f& matrix) const
{
    Matrix4x4f localToWorld;
    const int kind = GetLocalToWorldMatrixCached(localToWorld);
    // The odd flag is set only together with the non-uniform one, so testing these two bits is
    // enough.
    if ((kind & (kUniformScaleTransform | kNonUniformScaleTransform)) == 0)
    {
        matrix.SetIdentity();
        return kind;
    }
    Matrix4x4f inverseNoScale = GetWorldToLocalMatrixNoScale();
    MultiplyMatrices4x4(inverseNoScale, localToWorld, matrix);
    // The translation cancels out in the product except for rounding, which is removed here.
    matrix.SetPosition(Vector3f(0.0f, 0.0f, 0.0f));
    return kind;
}

// ---- World values ----

Vector3f Transform::GetPosition() const
{
    Vector3f p = m_LocalPosition;
    // Takes the point into the next space up: scale, rotate, then translate. The point (1, 0, 0)
    // under an unrotated parent with scale 2 at (0, 5, 0) becomes (2, 5, 0).
    for (const Transform* a = m_Father; a != nullptr; a = a->m_Father)
        p = RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, p)) + a->m_LocalPosition;
    return p;
}

// Multiplies the rotations alone, ancestors on the left. Mirroring or shear from scales doesn't
// show in the result.
Quaternionf Transform::GetRotation() const
{
    Quaternionf q = m_LocalRotation;
    for (const Transform* a = m_Father; a != nullptr; a = a->m_Father)
        q = a->m_LocalRotation * q;
    return q;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    Vector3f p = m_LocalPosition;
    Quaternionf q = m_LocalRotation;
    for (const Transform* a = m_Father; a != nullptr; a = a->m_Father)
    {
        p = RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, p)) + a->m_LocalPosition;
        q = a->m_LocalRotation * q;
    }
    position = p;
    rotation = q;
}

void Transform::GetPositionRotationAndKind(Vector3f& position, Quaternionf& rotation,
                                           int& kind) const
{
    GetPositionAndRotation(position, rotation);
    uint8_t orKind = 0;
    for (const Transform* t = this; t != nullptr; t = t->m_Father)
        orKind |= t->m_OwnScaleKind;
    kind = CombineTransformKind(orKind, this);
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f p = point;
    // Starts with this transform, unlike GetPosition, because the point lies in its local space.
    // The local origin therefore maps to GetPosition().
    for (const Transform* t = this; t != nullptr; t = t->m_Father)
        p = RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, p)) + t->m_LocalPosition;
    return p;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    // Applied from the root down: gather the chain first.
    TransformWalkStack chain;
    // The root is pushed last and so popped first. The cast serves the entry type; nothing is
    // modified.
    for (const Transform* t = this; t != nullptr; t = t->m_Father)
        chain.Push(const_cast<Transform*>(t), 0);
    Vector3f p = point;
    while (!chain.Empty())
    {
        const Transform* t = chain.Pop().transform;
        // Undoes the steps of TransformPoint in reverse: translation, rotation, then scale.
        p = RotateVectorByQuat(Conjugate(t->m_LocalRotation), p - t->m_LocalPosition);
        if (t->m_OwnScaleKind != kNoScaleTransform)
            p = InverseScaleComponents(p, t->m_LocalScale);
    }
    return p;
}

// Applies the rotation only, so the length is kept whatever the scales are.
Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

// Keeps the full 3x3 product, including the shear that arises when a rotated child sits under a
// non-uniform scale.
Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f result;
    bool first = true;
    for (const Transform* t = this; t != nullptr; t = t->m_Father)
    {
        Matrix3x3f scale;
        scale.SetScale(t->m_LocalScale);
        const Matrix3x3f local = QuaternionToMatrix3x3(t->m_LocalRotation) * scale;
        result = first ? local : local * result;
        first = false;
    }
    return result;
}

Matrix3x3f Transform::GetWorldScale3x3() const
{
    // Taking the world rotation off the left leaves scale and shear.
    return QuaternionToMatrix3x3(Conjugate(GetRotation())) * GetWorldRotationAndScale();
}

Vector3f Transform::GetWorldScaleLossy() const
{
    const Matrix3x3f m = GetWorldScale3x3();
    // Keeps the diagonal and drops the shear, so the result is exact only without shear.
    return Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
}

// Finds the local scale that comes closest to the saved world matrix under the current parent.
// Parent and local rotation must be set before the call.
void Transform::RestoreWorldScale(const Matrix3x3f& savedWorld)
{
    // With a scale of 1 the product below contains everything but the own scale; its inverse times
    // the saved matrix leaves that scale. Under a parent of scale 2, a saved world scale of 1
    // gives 0.5.
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f inverse = GetWorldRotationAndScale();
    inverse.Invert();
    const Matrix3x3f local = inverse * savedWorld;
    m_LocalScale = Vector3f(local.Get(0, 0), local.Get(1, 1), local.Get(2, 2));
    UpdateOwnScaleKind();
}

void Transform::SetPosition(const Vector3f& position)
{
    // Converted to the parent's space, since that is what the local position is relative to.
    SetLocalPosition(m_Father != nullptr ? m_Father->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    // The world rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    const Quaternionf local = m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation
                                                  : rotation;
    SetLocalRotationUnnormalized(NormalizeSafe(local));
}

void Transform::SetRotationUnnormalized(const Quaternionf& rotation)
{
    SetLocalRotationUnnormalized(m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation
                                                     : rotation);
}

// Stores a world pose as local values without sending messages. SetParent uses it so that it can
// report the parent change alone.
void Transform::SetPositionAndRotationSilently(const Vector3f& position,
                                               const Quaternionf& rotation)
{
    if (m_Father != nullptr)
    {
        m_LocalPosition = m_Father->InverseTransformPoint(position);
        m_LocalRotation = NormalizeSafe(Conjugate(m_Father->GetRotation()) * rotation);
    }
    else
    {
        m_LocalPosition = position;
        m_LocalRotation = NormalizeSafe(rotation);
    }
    InvalidateCacheOfHierarchy();
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionAndRotationSilently(position, rotation);
    // Sent even if the pose is the same as before; there is no comparison here.
    SendTransformChanged(kPositionChanged | kRotationChanged);
}

void Transform::SetPositionSilently(const Vector3f& position)
{
    m_LocalPosition = m_Father != nullptr ? m_Father->InverseTransformPoint(position) : position;
}

void Transform::SetRotationSilently(const Quaternionf& rotation)
{
    m_LocalRotation = m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation : rotation;
}

Vector3f Transform::GetPositionForLocalPoint(const Vector3f& localPoint,
                                             const Vector3f& worldTarget) const
{
    // Shifts the position by the distance the point still has to go. With the position at x = 1,
    // the point at x = 3 and the target at x = 10, the result is 8, and the point then lands on
    // 10.
    return worldTarget - TransformPoint(localPoint) + GetPosition();
}

void Transform::SetPositionOfLocalPoint(const Vector3f& localPoint, const Vector3f& worldTarget)
{
    SetPosition(GetPositionForLocalPoint(localPoint, worldTarget));
}
} // namespace Nuvra

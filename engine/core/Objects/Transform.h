// `Nuvra::Transform` (class 4 "Transform", base Component): places a game object in the scene.
// It holds a local rotation, position and scale relative to its parent, the ordered list of its
// children, and a per-transform cache of the local-to-world matrix and of the world transform
// kind. World values are derived on demand by walking the parent chain; only the matrix and its
// kind are cached, and every change invalidates the changed transform and its whole subtree.
//
// Ownership: a transform does not own its parent or its children (they are components of other
// game objects); it owns its children array (unless the array borrows a resource image's memory).
// The hierarchy never has a cycle: `SetParent` refuses a parent that is the transform itself or
// one of its descendants. Walks over a subtree (notification, invalidation, path building) use
// explicit stacks, so depth is bounded only by memory, never by the call stack.
//
// Threads: main thread only; no lock protects a transform.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Matrix3x3f.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>

struct MessageData;
struct MessageIdentifier;

// Transform kind bits (own scale kind and world kind).
enum TransformKind : uint8_t
{
    kNoScaleTransform = 0,
    kUniformScaleTransform = 1,
    kNonUniformScaleTransform = 2,
    // The scale mirrors; in a world kind: an odd number of mirroring scales along the chain.
    kOddNegativeScaleTransform = 4,
};

// Change-mask bits: the argument of `SendTransformChanged` and of "OnTransformChanged".
enum TransformChangeMask : int32_t
{
    kPositionChanged = 1,
    kRotationChanged = 2,
    kScaleChanged = 8,
    kParentChanged = 32,
    kLoadOrLayoutChanged = 64,
    kSiblingOrderChanged = 128,
    kAncestorChanged = 256,
};

// Flags of `Transform::SetParent`.
enum SetParentFlags : int32_t
{
    kWorldPositionStays = 1,
    kLocalPositionStays = 2,
    kDisableTransformMessage = 8,
};

namespace Nuvra
{
class Transform : public Component
{
public:
    static constexpr int32_t kClassID = 4;

    // Cache invalid, listen flag clear, own kind 0, no parent or children, pending changes 11.
    // The local values are zero until `Reset` or a transfer gives them their real values.
    Transform(MemLabel label, ObjectCreationMode mode);
    ~Transform() override;

    // ---- Object / Component operations ----
    int32_t GetClassID() const override { return kClassID; }
    // Mode 0 (read from a file or cloned): invalidates the subtree's caches, recomputes the own
    // kind and sends mask 75.
    void OnAfterLoad(int mode) override;
    // Zeroes non-finite local values, normalises the rotation, relinks the parent and removes
    // null, foreign and duplicate children (each logged).
    void CheckConsistency() override;
    // Identity rotation, zero position, unit scale; invalidates the cache; mask 11 when attached.
    void Reset() override;
    // "m_LocalRotation", "m_LocalPosition", "m_LocalScale", "m_Children", "m_Father" after the
    // component's fields; the hierarchy links are left out with kTransferOmitHierarchyLinks.
    void TransferFields(Transfer& transfer) override;
    // 8 when some component of the game object handles "OnTransformChanged", else 0.
    uint32_t GetSupportedMessages() override;
    // The listen flag follows bit 8 of the mask.
    void SupportedMessagesDidChange(uint32_t mask) override;

    static void RegisterClassRecord();

    // ---- Hierarchy ----
    // Re-parents to `parent` (null: make a root). Flags: kWorldPositionStays keeps the world pose,
    // kLocalPositionStays the local values, kDisableTransformMessage sends nothing. False when
    // refused (destroyed objects, a parent being activated, a cycle).
    bool SetParent(Transform* parent, int32_t flags = kWorldPositionStays);
    // Unlinks from the parent's list without clearing the parent pointer (destruction).
    void RemoveFromParent(bool notify);
    // Before a transform that belongs to no game object is destroyed: leaves its parent's list
    // and makes its children roots, so that no transform keeps a pointer to it.
    void DetachHierarchyLinks();
    Transform* GetParent() const { return m_Father; }
    int GetChildrenCount() const { return int(m_Children.size()); }
    Transform& GetChild(int index) const { return *m_Children[size_t(index)]; }
    const DynamicArray<Transform*>& GetChildren() const { return m_Children; }
    // Index 0 is the first sibling; negative values and 0x7fffffff mean the last place.
    void SetSiblingIndex(int32_t index, bool notify = true);
    int32_t GetSiblingIndex() const;
    Transform& GetRoot();
    // True when `other` is this transform or one of its ancestors.
    bool IsChildOf(const Transform& other) const;
    int32_t GetDepth() const;
    // Path of game-object names below this transform ("..", "../x", "a/b", "/absolute").
    Transform* FindByPath(const char* path, bool onlyActive) const;
    // Names from just below `ancestor` down to this transform, joined by "/".
    EngineString BuildPath(const Transform* ancestor) const;
    // The message to this game object, then to every descendant's, pre-order.
    void BroadcastMessageToHierarchy(const MessageIdentifier& message, MessageData& data);
    // Position of `child` in the children list; the list's size when absent.
    int FindChildSlot(const Transform* child) const;
    // Removes the slot (later slots move up), no notification.
    void RemoveChildSlot(int index);
    // Appends without notification or checks (game-object component replacement, loading).
    void AddChildSlot(Transform* child);
    // Sets the parent pointer only (game-object component replacement, destruction).
    void SetParentPointerInternal(Transform* parent) { m_Father = parent; }
    // Component replacement on one game object: this transform takes `other`'s slot in its
    // parent's list (or `other` is just unlinked when this one already has a parent), adopts
    // every child of `other` it does not have yet and, with `copyLocalValues`, takes `other`'s
    // local values (all marked pending). `other` is left without parent or children. No message.
    void TakeOverHierarchyOf(Transform& other, bool copyLocalValues);

    // ---- Local values ----
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalRotationUnnormalized(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalEulerAngles(const Vector3f& degrees);
    Vector3f GetLocalEulerAngles() const;
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    // Rotation, position, scale and own kind; no notification, no cache change.
    void CopyLocalValues(const Transform& other);

    // ---- Deferred setters (no notification until `FlushDeferredChanges`) ----
    void SetLocalPositionDeferred(const Vector3f& position);
    void SetLocalRotationDeferred(const Quaternionf& rotation);
    void SetLocalScaleDeferred(const Vector3f& scale);
    // Pre-order: a transform with pending bits sends them (covering its subtree).
    void FlushDeferredChanges();
    uint8_t GetPendingChanges() const { return m_PendingChanges; }

    // ---- World values ----
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    // The combined kind of the chain, computed without the cache.
    void GetPositionRotationAndKind(Vector3f& position, Quaternionf& rotation, int& kind) const;
    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix3x3f GetWorldScale3x3() const;
    Vector3f GetWorldScaleLossy() const;
    // The cached local-to-world matrix (recomputed when invalid) and the world kind.
    int GetLocalToWorldMatrixCached(Matrix4x4f& matrix) const;
    Matrix4x4f GetLocalToWorldMatrixCached() const;
    // The product of the local matrices up the chain, reading and filling no cache.
    Matrix4x4f ComputeLocalToWorldMatrixNoCache() const;
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    // The world kind; `matrix` is the scale left after removing the world rotation and position.
    int GetWorldScaleMatrix(Matrix4x4f& matrix) const;
    // SetTRS of the local values when the own kind is not 0, else SetTR.
    Matrix4x4f GetLocalMatrix() const;

    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationUnnormalized(const Quaternionf& rotation);
    // Always notifies with mask 3.
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    // No notification and no cache invalidation: the caller sends `SendTransformChanged`.
    void SetPositionSilently(const Vector3f& position);
    void SetRotationSilently(const Quaternionf& rotation);
    void SetPositionOfLocalPoint(const Vector3f& localPoint, const Vector3f& worldTarget);
    Vector3f GetPositionForLocalPoint(const Vector3f& localPoint, const Vector3f& worldTarget) const;

    // ---- Kinds and caches ----
    uint8_t GetOwnScaleKind() const { return m_OwnScaleKind; }
    void UpdateOwnScaleKind();
    bool IsCacheValid() const { return m_CacheValid; }
    bool GetListensForTransformChanged() const { return m_HasChangedListener; }
    // Marks this transform and all its descendants invalid.
    void InvalidateCacheOfHierarchy();

    // ---- Notification ----
    // Sends `mask` (with the pending bits) to this transform and every descendant (descendants
    // also get 257); invalidates their caches.
    void SendTransformChanged(int32_t mask);

    // Sets the local scale so that the world rotation-and-scale matches `savedWorld` as closely
    // as a scale can.
    void RestoreWorldScale(const Matrix3x3f& savedWorld);

    // The own kind of a scale (tolerance 1e-4).
    static uint8_t ComputeScaleKind(const Vector3f& scale);

protected:
    // The rect transform's hooks around re-parenting; nothing here.
    virtual void SaveForReparentHook() {}
    virtual void RestoreAfterReparentHook() {}
    // After `TakeOverHierarchyOf` copied local values; nothing here.
    virtual void LocalValuesTakenOverHook() {}
    void SetListensForTransformChanged(bool listens) { m_HasChangedListener = listens; }
    void AddPendingChanges(uint8_t bits) { m_PendingChanges = uint8_t(m_PendingChanges | bits); }
    // Stores the local position without comparing, notifying or invalidating.
    void StoreLocalPosition(const Vector3f& position) { m_LocalPosition = position; }

private:
    // Combines the OR of chain kinds, fixing the mirror parity by walking from `t` to the root.
    static uint8_t CombineTransformKind(uint8_t orKind, const Transform* t);
    void ComputeWorldMatrixUncached(Matrix4x4f& matrix, uint8_t& kind) const;
    void RemoveChildPointer(const Transform* child);

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    bool m_HasChangedListener;
    // The cache is logically const: it is filled by const queries.
    mutable Matrix4x4f m_CachedLocalToWorld;
    mutable uint8_t m_CachedWorldKind;
    mutable bool m_CacheValid;
    uint8_t m_PendingChanges;
    uint8_t m_OwnScaleKind;
    DynamicArray<Transform*> m_Children;
    Transform* m_Father;
};

// Path lookup from the active root game objects; a leading "/" asks for a root.
Transform* FindActiveTransformByPath(const char* path);
} // namespace Nuvra

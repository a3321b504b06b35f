// `AnimationClip` (class 74 "AnimationClip", base Motion): a named asset holding the curves of an
// animation (rotation, position, scale, float and object-reference curves), its events, its
// settings and, for clips made for the animator, the compiled muscle clip constant with its
// generic bindings. This header is the live object: fields, defaults, queries, change notices,
// the event walk of animator playback, the time range and length, and the rotation-curve
// compression step. The stored form is in clipformat/ (AnimationClipFormat.h); frame ranges are
// copied by `CopyCurvesInRange` (ClipRangeExtraction.h).
//
// Range: computed from the keys and events on first request after loading and cached; a clip
// without curves and events has the range (0, 1). Every change that invalidates derived data
// goes through `ResetDerivedData` or the post-load step, which tell the users
// ("OnDidModifyMotion") and drop the cached range. The clean-up before destruction tells the
// legacy states that play the clip (through the clip-changed hook) and the users
// ("OnDidDeleteMotion"), so nothing keeps a pointer to a destroyed clip.
//
// Main thread only, except that the animator reads the muscle clip and the queries from job
// workers while no clip changes.
#pragma once

#include "engine/core/Math/AnimationCurve.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/mesh/CompressedAnimationCurve.h"
#include "engine/modules/animation/AnimationEvent.h"
#include "engine/modules/animation/Motion.h"
#include "engine/modules/animation/runtime/Memory.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorvin
{
struct ClipMuscleConstant;
}
class AnimationState;

// Position and scale curves.
struct Vector3Curve
{
    std::string path;
    AnimationCurveVec3 curve;
};

// A float curve on a field of a component (or a script of class 114).
struct FloatCurve
{
    AnimationCurve curve;
    std::string attribute;
    std::string path;
    int32_t classID = 0;
    // Instance ID of the script asset, 0 when none.
    int32_t script = 0;
};

struct PPtrKeyframe
{
    float time = 0.0f;
    int32_t value = 0;
};

struct PPtrCurve
{
    std::vector<PPtrKeyframe> curve;
    std::string attribute;
    std::string path;
    int32_t classID = 0;
    int32_t script = 0;
};

// The animator's name of one animated property (stored 24 bytes: path, attribute, script
// reference, class ID, custom type, reference-curve flag).
struct GenericBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
    int32_t script = 0;
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;
};

struct AABBData
{
    Vector3f center = Vector3f(0, 0, 0);
    Vector3f extent = Vector3f(0, 0, 0);
};

// The legacy states that play a clip: an intrusive doubly linked list whose nodes live in the
// states (AnimationState.h).
struct ClipStateLink
{
    ClipStateLink* previous = nullptr;
    ClipStateLink* next = nullptr;
    AnimationState* state = nullptr;
    bool IsLinked() const { return previous != nullptr; }
};
struct ClipStateList
{
    ClipStateLink head;
    ClipStateList() { head.previous = head.next = &head; }
    bool empty() const { return head.next == &head; }
    void PushBack(ClipStateLink& link);
    static void Unlink(ClipStateLink& link);
};

class AnimationClip : public Motion
{
public:
    static constexpr int32_t kClassID = 74;
    static constexpr int32_t kStoredVersion = 6;
    static constexpr uint64_t kMuscleClipBlockSize = 4096;

    // Called with the clip (loaded or changed) or null (going away) and its list of states.
    using ClipChangedHook = void (*)(AnimationClip* clip, ClipStateList& states);

    AnimationClip(MemLabel label, ObjectCreationMode mode);
    ~AnimationClip() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void SetName(const char* name) override;
    void TransferFields(Transfer& transfer) override;

    float GetDuration() const override;
    float GetAverageAngularSpeed() const override;
    Vector3f GetAverageSpeed() const override;
    float GetApparentSpeed() const override;
    bool IsHumanMotion() const override;
    bool IsLooping() const override;
    bool IsLegacy() const override { return m_Legacy; }
    // One element: the clip's own instance ID.
    std::vector<int32_t> GetAnimationClips() const { return {GetInstanceID()}; }

    std::pair<float, float> GetRange();
    float GetLength();
    // Null unless both the pointer and the recorded size are set.
    const quorvin::ClipMuscleConstant* GetMuscleClip() const;
    quorvin::ClipMuscleConstant* GetMuscleClipMutable() { return m_MuscleClip; }
    uint32_t GetMuscleClipSize() const { return m_MuscleClipSize; }
    // Installs a constant living in the clip's own allocator (`GetMuscleClipAllocator`).
    void SetMuscleClip(quorvin::ClipMuscleConstant* constant, uint32_t size);
    quorvin::memory::ChainedAllocator& GetMuscleClipAllocator() { return m_MuscleClipMemory; }

    // The animator's event walk from `from` to `to` (see the event Part of the legacy side).
    // `deliver` is called for each event that fires, in firing order.
    using EventDelivery = void (*)(void* user, AnimationEvent& event);
    void FireEvents(float from, float to, bool backwards, EventDelivery deliver, void* user);

    // Removes every curve (events stay), then `ResetDerivedData(true)`.
    void ClearCurves();
    // With `dropMuscleData` the muscle clip and the generic bindings go; then the post-load
    // steps (users told, range dropped, states refreshed).
    void ResetDerivedData(bool dropMuscleData);
    void SendMessageToUsers(const MessageIdentifier& message);

    // One compressed record per rotation curve; logs the negative-time warning at most once.
    void CompressRotationCurves(std::vector<CompressedAnimationCurve>& out) const;
    // Rotation curves rebuilt from the records; a damaged record becomes an empty curve (with
    // one warning per call).
    void DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& in);

    static void SetClipChangedHook(ClipChangedHook hook);
    static ClipChangedHook GetClipChangedHook();
    static void RegisterClassRecord();
    // The stored-name conversions of older data ("m_UseCompression", "m_MuscleClipInfo").
    static void InitializeClass();

    ClipStateList& GetStates() { return m_States; }

    // ---- Stored fields (the format's order is in clipformat/) ----
    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true;
    int32_t m_WrapMode = 0;
    std::vector<QuaternionCurve> m_RotationCurves;
    std::vector<Vector3Curve> m_PositionCurves;
    std::vector<Vector3Curve> m_ScaleCurves;
    std::vector<FloatCurve> m_FloatCurves;
    std::vector<PPtrCurve> m_PPtrCurves;
    std::vector<AnimationEvent> m_Events;
    bool m_Legacy = false;
    std::vector<GenericBinding> m_GenericBindings;
    std::vector<int32_t> m_PPtrCurveMapping;
    AABBData m_Bounds;

private:
    friend class AnimationClipFormat;

    quorvin::memory::ChainedAllocator m_MuscleClipMemory;
    ClipStateList m_States;
    quorvin::ClipMuscleConstant* m_MuscleClip = nullptr;
    uint32_t m_MuscleClipSize = 0;
    std::pair<float, float> m_CachedRange;
};

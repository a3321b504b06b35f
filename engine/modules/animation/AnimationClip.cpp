/*
 * Holds an animation clip's curves, events and built muscle data, and answers questions about its
 * length, speed and kind. The time range is computed on demand and cached; loading or resetting
 * derived data invalidates it, messages the clip's users and calls a shared hook so that the
 * animation states linked to the clip can follow. Those states hang on an intrusive list that is
 * emptied before the clip goes away. The rest delivers the events passed in a time step and
 * converts rotation curves to and from their compressed form.
 */
#include "engine/modules/animation/AnimationClip.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/modules/animation/AnimationState.h"
#include "engine/modules/animation/runtime/MuscleClip.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace
{
// One slot shared by all clips: setting a hook replaces the previous one, and null turns
// notification off.
AnimationClip::ClipChangedHook gClipChangedHook = nullptr;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
} // namespace

void ClipStateList::PushBack(ClipStateLink& link)
{
    // The list is a ring through `head`, so head.previous is the last link and an empty list needs
    // no special case. The link must not be in a list already, or its old neighbours would keep
    // pointing at it.
    link.previous = head.previous;
    link.next = &head;
    head.previous->next = &link;
    head.previous = &link;
}

void ClipStateList::Unlink(ClipStateLink& link)
{
    // A link that is in no list is left alone, so unlinking twice does nothing.
    if (!link.IsLinked())
        return;
    link.previous->next = link.next;
    link.next->previous = link.previous;
    link.previous = link.next = nullptr;
}

// The range starts as 0 to 0, which GetRange takes for a filled cache; it computes a range only
// once the inverted infinite pair has been stored, as OnAfterLoad and ResetDerivedData do.
AnimationClip::AnimationClip(MemLabel label, ObjectCreationMode mode)
    : Motion(label, mode), m_MuscleClipMemory(kMuscleClipBlockSize), m_CachedRange(0.0f, 0.0f)
{
}

AnimationClip::~AnimationClip()
{
    // The constant lives in the chained allocator, which frees its blocks with it.
    m_MuscleClip = nullptr;
    // Each pass removes the first link, so the loop ends with an empty ring and no state link is
    // left pointing at this clip's head.
    while (!m_States.empty())
        ClipStateList::Unlink(*m_States.head.next);
}

void AnimationClip::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Motion::kClassID, &Motion::RegisterClassRecord, "AnimationClip",
                          int32_t(sizeof(AnimationClip)), &ProduceObjectOfClass<AnimationClip>, false);
}

void AnimationClip::InitializeClass()
{
    // Data stored under the earlier field names is read into the present ones.
    RegisterOldFieldName("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterOldFieldName("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
    // The legacy states keep their clips' ranges current and never outlive a clip's pointer.
    SetClipChangedHook(&AnimationClipStatesNotify);
}

void AnimationClip::SetClipChangedHook(ClipChangedHook hook)
{
    gClipChangedHook = hook;
}

AnimationClip::ClipChangedHook AnimationClip::GetClipChangedHook()
{
    return gClipChangedHook;
}

void AnimationClip::CleanupBeforeDestroy()
{
    // A null clip tells the hook that the clip is going away. This has to run while the list is
    // still filled, since the hook finds the affected states through it.
    if (gClipChangedHook != nullptr)
        gClipChangedHook(nullptr, m_States);
    while (!m_States.empty())
        ClipStateList::Unlink(*m_States.head.next);
    SendMessageToUsers(kOnDidDeleteMotion);
    Motion::CleanupBeforeDestroy();
}

void AnimationClip::OnAfterLoad(int mode)
{
    Motion::OnAfterLoad(mode);
    SendMessageToUsers(kOnDidModifyMotion);
    // The inverted pair marks the range as unknown. It is stored before the hook runs, so a range
    // asked for from there is computed from the loaded curves.
    m_CachedRange = {kInfinity, -kInfinity};
    if (gClipChangedHook != nullptr)
        gClipChangedHook(this, m_States);
}

void AnimationClip::SetName(const char* name)
{
    const char* text = name != nullptr ? name : "";
    // Compared before the base class replaces the name, so users hear only of a real change. Null
    // counts as the empty name.
    const bool changed = std::string(GetName()) != text;
    Motion::SetName(text);
    if (changed)
        SendMessageToUsers(kOnDidModifyMotion);
}

void AnimationClip::SendMessageToUsers(const MessageIdentifier& message)
{
    GetUserList().SendMessage(message);
}

const quorvin::ClipMuscleConstant* AnimationClip::GetMuscleClip() const
{
    // Both pointer and size must be set. The getters built on this return zero or false when it
    // gives null.
    return m_MuscleClip != nullptr && m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
}

void AnimationClip::SetMuscleClip(quorvin::ClipMuscleConstant* constant, uint32_t size)
{
    // Keeps just the pointer and size; nothing is copied, and no earlier constant is released.
    m_MuscleClip = constant;
    m_MuscleClipSize = size;
}

float AnimationClip::GetDuration() const
{
    const quorvin::ClipMuscleConstant* constant = GetMuscleClip();
    return constant != nullptr ? constant->m_StopTime - constant->m_StartTime : 0.0f;
}

float AnimationClip::GetAverageAngularSpeed() const
{
    const quorvin::ClipMuscleConstant* constant = GetMuscleClip();
    return constant != nullptr ? constant->m_AverageAngularSpeed : 0.0f;
}

Vector3f AnimationClip::GetAverageSpeed() const
{
    const quorvin::ClipMuscleConstant* constant = GetMuscleClip();
    if (constant == nullptr)
        return Vector3f(0, 0, 0);
    return Vector3f(constant->m_AverageSpeed.x, constant->m_AverageSpeed.y, constant->m_AverageSpeed.z);
}

float AnimationClip::GetApparentSpeed() const
{
    const Vector3f speed = GetAverageSpeed();
    const float length = std::sqrt(speed.x * speed.x + speed.y * speed.y + speed.z * speed.z);
    const float half = GetAverageAngularSpeed() / 2.0f;
    // Scales the linear speed by one plus the square of half the angular speed. A speed of (3, 0,
    // 4) has length 5; with an angular speed of 2 the result is 5 * (1 + 1) = 10, and with no
    // turning it stays 5.
    return float(double(length) * (1.0 + double(half) * double(half)));
}

bool AnimationClip::IsHumanMotion() const
{
    constexpr int32_t kAnimatorClassID = 95;
    // A float curve counts only if it targets the animator class and its attribute hash maps to a
    // muscle index of 14 or more; index 13 does not qualify.
    for (const FloatCurve& curve : m_FloatCurves)
        if (curve.classID == kAnimatorClassID &&
            quorvin::FindMuscleCurveIndex(ComputeCRC32(curve.attribute.data(), curve.attribute.size())) > 13)
            return true;
    // Generic bindings are consulted only beside a muscle constant, and here the animator class
    // alone is enough.
    if (m_MuscleClip != nullptr && !m_GenericBindings.empty())
        for (const GenericBinding& binding : m_GenericBindings)
            if (binding.classID == kAnimatorClassID)
                return true;
    return false;
}

bool AnimationClip::IsLooping() const
{
    const quorvin::ClipMuscleConstant* constant = GetMuscleClip();
    return constant != nullptr && constant->m_LoopTime;
}

std::pair<float, float> AnimationClip::GetRange()
{
    // Either half differing from the inverted pair means the range is already known.
    if (m_CachedRange.first != kInfinity)
        return m_CachedRange;
    if (m_CachedRange.second != -kInfinity)
        return m_CachedRange;
    float start = kInfinity;
    float end = -kInfinity;
    auto widen = [&](int keyCount, float first, float last)
    {
        if (keyCount == 0)
            return;
        start = std::min(start, first);
        end = std::max(end, last);
    };
    // Only the first and last keys are read, which relies on keys being in time order. Empty
    // curves are skipped because they have no such keys.
    for (const QuaternionCurve& c : m_RotationCurves)
        if (c.curve.GetKeyCount() != 0)
            widen(1, c.curve.GetKey(0).time, c.curve.GetKey(c.curve.GetKeyCount() - 1).time);
    for (const Vector3Curve& c : m_PositionCurves)
        if (c.curve.GetKeyCount() != 0)
            widen(1, c.curve.GetKey(0).time, c.curve.GetKey(c.curve.GetKeyCount() - 1).time);
    for (const Vector3Curve& c : m_ScaleCurves)
        if (c.curve.GetKeyCount() != 0)
            widen(1, c.curve.GetKey(0).time, c.curve.GetKey(c.curve.GetKeyCount() - 1).time);
    for (const FloatCurve& c : m_FloatCurves)
        if (c.curve.GetKeyCount() != 0)
            widen(1, c.curve.GetKey(0).time, c.curve.GetKey(c.curve.GetKeyCount() - 1).time);
    // The last object reference is held for one more sample: a final key at 2.0 with a sample rate
    // of 50 ends the range at 2.02.
    for (const PPtrCurve& c : m_PPtrCurves)
        if (!c.curve.empty())
            widen(1, c.curve.front().time, c.curve.back().time + 1.0f / m_SampleRate);
    if (!m_Events.empty())
        widen(1, m_Events.front().time, m_Events.back().time);
    // With neither keys nor events the clip gets the range 0 to 1 instead of infinities.
    if (start == kInfinity && end == -kInfinity)
    {
        start = 0.0f;
        end = 1.0f;
    }
    m_CachedRange = {start, end};
    return m_CachedRange;
}

float AnimationClip::GetLength()
{
    if (!m_Legacy && m_MuscleClip != nullptr)
        return m_MuscleClip->m_StopTime - m_MuscleClip->m_StartTime;
    // The end of the range is returned, not its width: keys from 1 to 3 give a length of 3. Clips
    // that are not legacy also come here while they have no muscle constant.
    return GetRange().second;
}

void AnimationClip::FireEvents(float from, float to, bool backwards, EventDelivery deliver, void* user)
{
    if (from == to)
        return;
    // The count is read once and events are passed by reference into the vector, so `deliver` must
    // not add or remove events of this clip.
    const int32_t n = int32_t(uint32_t(m_Events.size()));
    auto fire = [&](int32_t i) { deliver(user, m_Events[size_t(i)]); };
    if (!backwards)
    {
        if (from < to)
        {
            for (int32_t i = 0; i < n && m_Events[size_t(i)].time <= to; ++i)
                if (m_Events[size_t(i)].time > from)
                    fire(i);
        }
        else
        {
            // Playing forward with `to` before `from` means the time wrapped. For events at 0.1,
            // 0.5 and 0.9, a step from 0.8 to 0.2 fires 0.9 and then 0.1.
            for (int32_t i = 0; i < n; ++i)
                if (m_Events[size_t(i)].time > from)
                    fire(i);
            for (int32_t i = 0; i < n; ++i)
                if (m_Events[size_t(i)].time < to)
                    fire(i);
        }
        return;
    }
    if (to < from)
    {
        // From the last event down; the walk stops after the first event at or below `to`.
        for (int32_t i = n - 1; i >= 0; --i)
        {
            const float time = m_Events[size_t(i)].time;
            if (time >= to && time < from)
                fire(i);
            if (time <= to)
                break;
        }
    }
    else
    {
        // Wrapped backwards: with the same events, a step from 0.2 to 0.8 fires 0.1 first and then
        // 0.9, keeping the order in which playback passes them.
        for (int32_t i = n - 1; i >= 0; --i)
            if (m_Events[size_t(i)].time < from)
                fire(i);
        for (int32_t i = n - 1; i >= 0; --i)
            if (m_Events[size_t(i)].time > to)
                fire(i);
    }
}

void AnimationClip::ClearCurves()
{
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    // Events are kept, so the next range comes from them alone, or is 0 to 1 if there are none.
    ResetDerivedData(true);
}

void AnimationClip::ResetDerivedData(bool dropMuscleData)
{
    if (dropMuscleData)
    {
        // The pointer is cleared along with the memory it points into, so GetMuscleClip cannot
        // hand out released data. Swapping with empty vectors gives their storage back, which
        // clear() would not.
        m_MuscleClip = nullptr;
        m_MuscleClipSize = 0;
        m_MuscleClipMemory.Reset();
        std::vector<GenericBinding>().swap(m_GenericBindings);
        std::vector<int32_t>().swap(m_PPtrCurveMapping);
    }
    SendMessageToUsers(kOnDidModifyMotion);
    m_CachedRange = {kInfinity, -kInfinity};
    if (gClipChangedHook != nullptr)
        gClipChangedHook(this, m_States);
}

void AnimationClip::CompressRotationCurves(std::vector<CompressedAnimationCurve>& out) const
{
    out.clear();
    // Record i always belongs to rotation curve i, including curves without keys.
    out.resize(m_RotationCurves.size());
    bool warned = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const AnimationCurveQuat& curve = m_RotationCurves[i].curve;
        // Times down to -0.00001 are tolerated as rounding. A curve beyond that is still encoded;
        // the warning appears at most once per call.
        if (!warned && curve.GetKeyCount() != 0 && curve.GetKey(0).time < -1e-5f)
        {
            char message[1024];
            snprintf(message, sizeof(message),
                     "Animation Clip %s contains negative time keys. This may cause your animation to look wrong, as "
                     "negative time keys are not supported in compressed animation clips!",
                     GetName());
            ReportEngineMessage(message, 0, "", 0, kLogWarningWithFileLine, GetInstanceID());
            warned = true;
        }
        out[i].EncodeRotationCurve(m_RotationCurves[i]);
    }
}

namespace
{
// The record's counts agree with each other and with the bytes stored (checked before anything
// is sized by them): n times and n rotations of 32 bits, 4n or 8n slopes.
bool IsDecodable(const CompressedAnimationCurve& record)
{
    // Counted in 64 bits so that 4 * n and 8 * n do not wrap for a large stored count. For 3 keys
    // the record needs at least 12 bytes of rotations and exactly 12 or 24 slopes.
    const uint64_t n = record.m_Times.numItems;
    const uint64_t slopes = record.m_Slopes.numItems;
    return record.m_Times.IsConsistent() && record.m_Slopes.IsConsistent() && record.m_Values.numItems == n &&
           record.m_Values.data.size() / 4 >= n && (slopes == 4 * n || slopes == 8 * n);
}
} // namespace

void AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& in)
{
    // The present curves are replaced, not extended. As damaged records are left out, positions
    // can shift: if the second of three is damaged, the third ends up at index 1.
    m_RotationCurves.clear();
    m_RotationCurves.reserve(in.size());
    bool warned = false;
    for (const CompressedAnimationCurve& record : in)
    {
        QuaternionCurve curve;
        // The consistency check must stay first, since decoding sizes its work by the stored
        // counts.
        if (IsDecodable(record) && record.DecodeRotationCurve(curve))
        {
            m_RotationCurves.push_back(std::move(curve));
            continue;
        }
        if (!warned)
        {
            char message[1024];
            snprintf(message, sizeof(message),
                     "Animation Clip %s holds a damaged compressed rotation curve; the curve is left out.", GetName());
            ReportEngineMessage(message, 0, "", 0, kLogWarningWithFileLine, GetInstanceID());
            warned = true;
        }
    }
}

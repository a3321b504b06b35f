/*
 * Adjusts a posed humanoid skeleton so that it looks at a target and its hands and feet meet their
 * goals. SolveHumanIK drives the rest: look-at from the spine out to the eyes, then limb positions
 * and hints, then end rotations. Steps read global transforms, turn a node and write its local
 * rotation back, which leaves globals further down the chain stale until it is refreshed. The
 * globals must match the locals on entry. The local pose holds the result, since the last changes
 * are not carried into the globals.
 */
#include "engine/modules/animation/runtime/HumanIK.h"

#include "engine/modules/animation/runtime/BoneDoF.h"
#include "engine/modules/animation/runtime/HumanBody.h"
#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quorvin
{
namespace
{
float Length3(const float4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float Dot3(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float Root(float m)
{
    // Zero would otherwise multiply an infinite reciprocal; negative input and NaN also return 0.
    // For m = 4 the result is 4 · 0.5 = 2.
    return m > 0.0f ? m * ReciprocalSqrt(m) : 0.0f;
}

// The shortest rotation carrying u onto v.
float4 Arc(const float4& u, const float4& v)
{
    // The parts are |u||v| sin and |u||v| (1 + cos), which normalize to the half-angle quaternion,
    // so the inputs need not be unit length. From (1, 0, 0) to (0, 1, 0), (0, 0, 1, 1) becomes (0,
    // 0, 0.707, 0.707), 90 degrees about z.
    const float4 c = Cross3(u, v);
    return Normalize({c.x, c.y, c.z, Dot3(u, v) + Root(Dot3(u, u) * Dot3(v, v))});
}

// NaN fails the comparison and becomes 0, which switches the effect off.
float Clamp01(float w)
{
    return w > 0.0f ? std::min(w, 1.0f) : 0.0f;
}

float4 PostQ(const Skeleton& skeleton, int32_t node)
{
    const Axes* axes = GetNodeAxes(skeleton, node);
    return axes != nullptr ? axes->m_PostQ : IdentityQuaternion();
}

// Holds references, so it must not outlive the poses. Node returns −1 unless the bone's node lies
// inside the skeleton and both poses; G and L index unchecked and rely on that test.
struct Context
{
    const Human& human;
    const Skeleton& skeleton;
    SkeletonPose& local;
    SkeletonPose& global;

    int32_t Node(int32_t bone) const
    {
        const int32_t node = human.m_HumanBoneIndex[bone];
        return node >= 0 && uint32_t(node) < skeleton.m_NodeCount && uint32_t(node) < local.m_X.size() &&
                       uint32_t(node) < global.m_X.size()
                   ? node
                   : -1;
    }
    // Rebuilds globals from locals along the chain from node a up to its ancestor b; the global of
    // b's parent must already be right.
    void Refresh(int32_t a, int32_t b) { PoseLocalToGlobalChain(skeleton, local, global, a, b); }
    void Relocalize(int32_t a) { PoseGlobalToLocalRotationChain(skeleton, global, local, a, a); }
    xform& G(int32_t node) { return global.m_X[uint32_t(node)]; }
    xform& L(int32_t node) { return local.m_X[uint32_t(node)]; }
};

// The head position, moved between the eyes when both are present.
float4 EyePosition(Context& c, int32_t head)
{
    const xform& h = c.G(head);
    const int32_t left = c.Node(kLeftEye), right = c.Node(kRightEye);
    const SkeletonPose* reference = c.human.m_SkeletonPose.Get();
    if (left < 0 || right < 0 || reference == nullptr || uint32_t(std::max(left, right)) >= reference->m_X.size())
        return h.t;
    // The reference translations serve as offsets in head space, so their midpoint is scaled and
    // turned with the head. Eyes at x = −0.03 and 0.03, both at y = 0.1, give (0, 0.1, 0).
    const float4 middle = (reference->m_X[uint32_t(left)].t + reference->m_X[uint32_t(right)].t) * 0.5f;
    return h.t + Rotate(h.q, middle * h.s);
}

// Turns node so that the head's gaze, −y in its axes frame, moves toward the target. When node is
// an ancestor of the head, the head's global does not follow until the chain is refreshed.
void LookStep(Context& c, int32_t node, int32_t head, bool eyeOffset, const float4& target, float w)
{
    const float4 eye = eyeOffset ? EyePosition(c, head) : c.G(head).t;
    const float4 axes = Normalize(QuatMul(c.G(head).q, PostQ(c.skeleton, head)));
    const float4 r = LookAtRotation(c.G(node), eye, axes, {0.0f, -1.0f, 0.0f, 0.0f}, target, w);
    c.G(node).q = Normalize(QuatMul(r, c.G(node).q));
    c.Relocalize(node);
}

// Takes the exponent bits as the whole part and approximates log2(1 + m) by a cubic that is 0 at m
// = 0 and 1 at m = 1, so neighbouring powers of two join. x must be positive and normal; 0.5 gives
// −1.
float FastLog2(float x)
{
    uint32_t bits;
    std::memcpy(&bits, &x, 4);
    const int32_t e = int32_t((bits >> 23) & 0xFF) - 127;
    const uint32_t mantissaBits = (bits & 0x007FFFFFu) | 0x3F800000u;
    float m;
    std::memcpy(&m, &mantissaBits, 4);
    m -= 1.0f;
    return float(e) + m * (1.4379071f + m * (-0.6322882f + m * 0.19438113f));
}

// The whole part goes into the exponent bits and the quadratic runs from 1 to 2 over the fraction.
// y must lie from −127, where the result is 0, to below 128.
float FastExp2(float y)
{
    const float whole = std::floor(y);
    const float f = y - whole;
    const uint32_t bits = uint32_t(int32_t(whole) + 127) << 23;
    float scale;
    std::memcpy(&scale, &bits, 4);
    return (1.0f + f * (0.6822701f + f * 0.31772992f)) * scale;
}
} // namespace

// Approximates (1 − w)^4 as 2^(4 · log2(1 − w)): w = 0.5 gives 2^−4 = 0.0625. NaN, or w of 1 and
// above, gives 0.
float FastFourthPowerOfComplement(float w)
{
    const float base = 1.0f - w;
    if (!(base > 0.0f))
        return 0.0f;
    const float y = std::max(4.0f * FastLog2(base), -127.0f);
    return FastExp2(y);
}

float4 ClampLookAtRotation(const float4& m, const float4& g, float clampWeight)
{
    float4 o = Arc(m, g);
    if (o.w < 0.0f)
        o = -o;
    // CosTurn takes whole turns, hence the division by 2π, and o.w is the cosine of half the turn.
    // clampWeight 0.5 allows 90 degrees, so the cosine is that of 45 degrees, 0.707.
    const float cosine = CosTurn((1.0f - clampWeight) * 180.0f * 0.017453292f * 0.5f * 0.15915494f);
    if (cosine > o.w)
    {
        // Past the limit the turn shrinks back instead of stopping there, and nears none as the
        // target moves straight behind. With cosine 0.707 and o.w 0.5, u = 0.293, the vector part
        // is scaled by 0.707 and w becomes 0.786.
        const float u = (cosine - o.w) / cosine;
        o = {o.x * (1.0f - u), o.y * (1.0f - u), o.z * (1.0f - u), cosine + (1.0f - cosine) * u};
    }
    return o;
}

// Swings the point now looked at, taken at the target's distance, onto the target about the bone's
// position. If the eye is not at that pivot the aim is approximate, because the eye moves with the
// bone.
float4 LookAtRotation(const xform& bone, const float4& eye, const float4& eyeAxes, const float4& direction,
                      const float4& target, float w)
{
    const float distance = Length3(target - eye);
    const float4 looked = eye + Rotate(eyeAxes, direction * distance);
    const float4 r = Arc(looked - bone.t, target - bone.t);
    // Scaling the vector part alone scales the half angle's tangent: 90 degrees at w = 0.5 becomes
    // 2 · atan(0.5) = 53.1 degrees.
    return Normalize({w * r.x, w * r.y, w * r.z, r.w});
}

void StretchLimb(const Skeleton&, int32_t top, int32_t middle, int32_t end, const float4& target, float stretch,
                 SkeletonPose& local, SkeletonPose& global)
{
    const float4 a = global.m_X[uint32_t(top)].t, b = global.m_X[uint32_t(middle)].t, c = global.m_X[uint32_t(end)].t;
    const float reach = Length3(b - a) + Length3(c - b);
    if (!(reach > 0.0f) || !(stretch > 0.0f))
        return;
    const float ratio = Length3(target - a) / reach;
    if (!(ratio > 1.0f - stretch))
        return;
    // u rises from 0 at ratio 1 − stretch to 1 at 1 + stretch. With stretch 0.1 and a target
    // exactly at full reach, u = 0.5 and k = 1.025; k stops at 1.1.
    const float u = std::clamp((ratio - (1.0f - stretch)) / (2.0f * stretch), 0.0f, 1.0f);
    const float k = 1.0f + stretch * u * u;
    local.m_X[uint32_t(middle)].t = local.m_X[uint32_t(middle)].t * k;
    local.m_X[uint32_t(end)].t = local.m_X[uint32_t(end)].t * k;
}

// Bends the middle joint until the limb's length fits the goal's distance, then swings the top
// joint to aim the end at the goal. The weight is blended in per joint, and the globals do not yet
// include the top joint's blend on return.
void SolveTwoBoneIK(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const xform& goal,
                    SkeletonPose& local, SkeletonPose& global, float w)
{
    const float4 qa0 = local.m_X[uint32_t(top)].q;
    const float4 qb0 = local.m_X[uint32_t(middle)].q;
    const float4 dof = GetBoneDoF(skeleton, local, middle);
    SetBoneDoF(skeleton, local, {dof.x, 0.0f, dof.z * 0.9f, 0.0f}, middle);
    PoseLocalToGlobalChain(skeleton, local, global, end, middle);

    const float4 A = global.m_X[uint32_t(top)].t, M = global.m_X[uint32_t(middle)].t,
                 E = global.m_X[uint32_t(end)].t;
    const float l1 = Length3(M - A), l2 = Length3(E - M), dc = Length3(E - A), dt = Length3(goal.t - A);
    const float lengths = l1 * l2;
    if (lengths > 0.0f)
    {
        // The law of cosines gives the middle joint's present and needed angles. With both bones 1
        // long, the end at 1.414 and the goal at 1, they are 90 and 60 degrees, so the joint folds
        // 30 further. The clamp turns a goal beyond reach into a straight limb.
        const float cc = std::clamp((l1 * l1 + l2 * l2 - dc * dc) / lengths / 2.0f, -1.0f, 1.0f);
        const float ct = std::clamp((l1 * l1 + l2 * l2 - dt * dt) / lengths / 2.0f, -1.0f, 1.0f);
        // The library's arc cosine: the polynomial one leaves the hand up to 2e-4 off a goal
        // within reach, and weight 1 must put it on the goal.
        const float delta = std::acos(cc) - std::acos(ct);
        const float4 n = Normalize(Cross3(M - A, E - M));
        const float x = delta * 0.5f * 0.15915494f;
        const float s = SinTurn(x);
        const float4 r{n.x * s, n.y * s, n.z * s, CosTurn(x)};
        global.m_X[uint32_t(middle)].q = Normalize(QuatMul(r, global.m_X[uint32_t(middle)].q));
        PoseGlobalToLocalChain(skeleton, global, local, middle, middle);
    }
    float4 q = local.m_X[uint32_t(middle)].q;
    // q and −q are the same rotation; the one nearer qb0 makes the blend take the short way.
    if (Dot(q, qb0) < 0.0f)
        q = -q;
    local.m_X[uint32_t(middle)].q = Normalize(qb0 + (q - qb0) * w);
    PoseLocalToGlobalChain(skeleton, local, global, end, middle);

    // Aiming turns the limb about A, which leaves the distance set by the middle joint unchanged.
    const float4 u = global.m_X[uint32_t(end)].t - A, v = goal.t - A;
    const float4 aim = Arc(u, v);
    global.m_X[uint32_t(top)].q = Normalize(QuatMul(aim, global.m_X[uint32_t(top)].q));
    PoseGlobalToLocalChain(skeleton, global, local, top, top);

    // The top joint keeps (1 − w)^4 of its incoming rotation, 0.0625 at w = 0.5, so it follows the
    // aim sooner than the linearly blended middle joint.
    const float k = FastFourthPowerOfComplement(w);
    const float4 solved = local.m_X[uint32_t(top)].q;
    const float4 incoming = Dot(qa0, solved) < 0.0f ? -qa0 : qa0;
    local.m_X[uint32_t(top)].q = Normalize(solved + (incoming - solved) * k);
}

// Turns the limb about the line from top to end, so the end stays in place while the middle joint
// swings toward the hint.
void ApplyLimbHint(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& hint,
                   SkeletonPose& local, SkeletonPose& global, float w, float threshold)
{
    const float4 A = global.m_X[uint32_t(top)].t, M = global.m_X[uint32_t(middle)].t,
                 E = global.m_X[uint32_t(end)].t;
    const float4 d = E - A;
    const float dl = Length3(d);
    if (!(dl > 0.0f))
        return;
    const float4 n = d * (1.0f / dl);
    const float4 p = (M - A) - n * Dot3(M - A, n);
    const float pl = Length3(p);
    if (!(pl > 0.0f))
        return;
    const float4 q = (hint - A) - n * Dot3(n, hint - A);
    if (!(Length3(q) > 0.0f))
        return;
    const float len = (Length3(M - A) + Length3(E - M)) * threshold;
    if (!(pl > len))
        return;
    // A nearly straight limb has an unsteady bend direction, so the hint fades in between len and
    // 2 · len. For a limb 1 long and threshold 0.05, pl = 0.075 gives k = 0.5 · w.
    const float k = w * (pl > 2.0f * len ? 1.0f : 1.0f - (2.0f * len - pl) / (2.0f * len - len));
    const float4 c = Cross3(p, q) * k;
    const float4 r = Normalize({c.x, c.y, c.z, Dot3(p, q) + Root(Dot3(p, p) * Dot3(q, q))});
    global.m_X[uint32_t(top)].q = Normalize(QuatMul(r, global.m_X[uint32_t(top)].q));
    PoseGlobalToLocalChain(skeleton, global, local, top, top);
}

// Moves the end bone's twist into the middle bone while keeping the end's rotation relative to the
// middle bone's parent. Nodes without axes are left unchanged.
void TransferEndTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t middleBone,
                      int32_t endBone, int32_t passes, float thresholdDegrees)
{
    const Skeleton* skeleton = human.m_Skeleton.Get();
    if (skeleton == nullptr)
        return;
    Context c{human, *skeleton, local, scratch};
    const int32_t m = c.Node(middleBone), e = c.Node(endBone);
    const Axes* axesM = m >= 0 ? GetNodeAxes(*skeleton, m) : nullptr;
    const Axes* axesE = e >= 0 ? GetNodeAxes(*skeleton, e) : nullptr;
    if (axesM == nullptr || axesE == nullptr)
        return;
    const int32_t parent = skeleton->m_Node[m].m_ParentId;
    // With the parent at identity, scratch rotations come out relative to it and the real global
    // pose is not needed.
    if (parent >= 0)
        scratch.m_X[uint32_t(parent)].q = IdentityQuaternion();
    PoseLocalToGlobalRotationChain(*skeleton, local, scratch, e, m);
    const float4 keep = scratch.m_X[uint32_t(e)].q;
    const float4 qm0 = local.m_X[uint32_t(m)].q;
    const float4 restM = Normalize(QuatMul(axesM->m_PreQ, Conjugate(axesM->m_PostQ)));
    const float4 restE = Normalize(QuatMul(axesE->m_PreQ, Conjugate(axesE->m_PostQ)));
    if (passes < 1)
        return;
    float previous = 360.0f;
    for (int32_t i = 0; i < passes; ++i)
    {
        // In axis space the rotation splits as swing · twist: tx is the half-angle tangent of the
        // twist about x, ty and tz those of the swing. vx = 1 means a 90 degree twist.
        const float4 qa =
            Normalize(QuatMul(QuatMul(Conjugate(axesE->m_PreQ), local.m_X[uint32_t(e)].q), axesE->m_PostQ));
        const float w = qa.w != 0.0f ? qa.w : 1e-6f;
        const float vx = qa.x / w, vy = qa.y / w, vz = qa.z / w;
        const float k = 1.0f + vx * vx;
        const float tx = vx, ty = (vy - vz * vx) / k, tz = (vz + vy * vx) / k;
        const float angle = std::fabs(2.0f * std::atan(tx) * 57.29578f);
        if (angle < thresholdDegrees || (i >= 2 && angle > previous))
            break;
        int32_t start;
        if (i == 0)
        {
            // The first pass starts from both bones at rest; later passes keep the middle bone and
            // strip the end bone's twist.
            local.m_X[uint32_t(m)].q = restM;
            local.m_X[uint32_t(e)].q = restE;
            start = m;
        }
        else
        {
            local.m_X[uint32_t(e)].q =
                Normalize(QuatMul(QuatMul(axesE->m_PreQ, Normalize({0.0f, ty, tz, 1.0f})), Conjugate(axesE->m_PostQ)));
            start = e;
        }
        PoseLocalToGlobalRotationChain(*skeleton, local, scratch, e, start);
        // This product makes the twist-free end land on keep, so the middle bone takes up what was
        // removed.
        local.m_X[uint32_t(m)].q =
            Normalize(QuatMul(QuatMul(keep, Conjugate(scratch.m_X[uint32_t(e)].q)), local.m_X[uint32_t(m)].q));
        float4 realigned = local.m_X[uint32_t(m)].q;
        local.m_X[uint32_t(m)].q = RealignBoneAxis(*skeleton, qm0, realigned, m);
        PoseLocalToGlobalRotationChain(*skeleton, local, scratch, e, m);
        // Deriving the end's local from the kept rotation cancels whatever the middle bone gained.
        scratch.m_X[uint32_t(e)].q = keep;
        PoseGlobalToLocalRotationChain(*skeleton, scratch, local, e, e);
        previous = angle;
    }
}

// Takes a global node rotation and needs the parent's global current, which SolveHumanIK ensures
// by refreshing the chain first.
void SetEndRotation(const Human& human, const float4& rotation, uint32_t goal, SkeletonPose& local,
                    SkeletonPose& global, SkeletonPose& scratch)
{
    const Skeleton* skeleton = human.m_Skeleton.Get();
    if (skeleton == nullptr || goal >= kGoalCount)
        return;
    Context c{human, *skeleton, local, global};
    const GoalBones& bones = GoalBoneTable(goal);
    const int32_t e = c.Node(bones.end);
    if (e < 0)
        return;
    const int32_t p = skeleton->m_Node[e].m_ParentId;
    const float4 parent = p >= 0 ? global.m_X[uint32_t(p)].q : IdentityQuaternion();
    local.m_X[uint32_t(e)].q = Normalize(QuatMul(Conjugate(parent), rotation));
    TransferEndTwist(human, local, scratch, bones.middle, bones.end, 1, 0.05f);
}

void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                  SkeletonPose& scratch)
{
    const Skeleton* skeleton = human.m_Skeleton.Get();
    if (skeleton == nullptr || scratch.m_X.size() < skeleton->m_NodeCount)
        return;
    Context c{human, *skeleton, local, global};
    const float4 f{Clamp01(pose.m_LookAtWeight.x), Clamp01(pose.m_LookAtWeight.y), Clamp01(pose.m_LookAtWeight.z),
                   Clamp01(pose.m_LookAtWeight.w)};
    float4 target = pose.m_LookAtPosition;
    const int32_t head = c.Node(kHead), spine = c.Node(kSpine), hips = c.Node(kHips);
    const int32_t chest = c.Node(kChest), neck = c.Node(kNeck);
    const bool lookAt = head >= 0 && spine >= 0;

    // 1. Clamp the target to the turn the clamp weight allows.
    if (lookAt && f.x > 0.0f)
    {
        const float4 eye = EyePosition(c, head);
        const float4 axes = Normalize(QuatMul(c.G(head).q, PostQ(*skeleton, head)));
        const float4 g = target - eye;
        // The present gaze at the target's distance. Turning it by the clamped rotation moves the
        // target itself, so later steps aim at the limited point.
        const float4 m = Rotate(axes, {0.0f, -Length3(g), 0.0f, 0.0f});
        target = eye + Rotate(ClampLookAtRotation(m, g, f.x), m);
    }
    // 2. Body.
    if (lookAt && f.y > 0.0f)
    {
        LookStep(c, spine, head, false, target, chest >= 0 ? f.y * 0.5f : f.y);
        if (chest >= 0)
        {
            c.Refresh(head, spine);
            LookStep(c, chest, head, false, target, f.y);
        }
    }
    // 3. Head.
    if (lookAt && f.z > 0.0f)
    {
        c.Refresh(head, spine);
        const xform headBefore = c.G(head);
        if (neck >= 0)
            LookStep(c, neck, head, true, target, f.z * 0.5f);
        c.G(head) = headBefore;
        for (int iteration = 0; iteration < 3; ++iteration)
        {
            // Turning the head moves the point between the eyes, so the aim is repeated. The
            // weight is squared: 0.5 becomes 0.25 per pass.
            LookStep(c, head, head, true, target, f.z * f.z);
            c.Refresh(head, head);
        }
    }
    // 4. Eyes.
    if (lookAt && f.w > 0.0f)
    {
        for (int32_t bone : {int32_t(kLeftEye), int32_t(kRightEye)})
        {
            const int32_t e = c.Node(bone);
            if (e < 0)
                continue;
            // Brings in the turns made further up. An eye pivots about its own position, so one
            // step is enough.
            c.Refresh(e, spine);
            const float4 axes = Normalize(QuatMul(c.G(e).q, PostQ(*skeleton, e)));
            const float4 r = LookAtRotation(c.G(e), c.G(e).t, axes, {1.0f, 0.0f, 0.0f, 0.0f}, target, f.w);
            c.G(e).q = Normalize(QuatMul(r, c.G(e).q));
            c.Relocalize(e);
        }
    }
    if (hips < 0)
        return;
    // 5. Position goals.
    for (uint32_t g = 0; g < kGoalCount; ++g)
    {
        const HumanGoal& goal = pose.m_GoalArray[g];
        const GoalBones& bones = GoalBoneTable(g);
        const int32_t a = c.Node(bones.top), b = c.Node(bones.middle), e = c.Node(bones.end);
        if (a < 0 || b < 0 || e < 0)
            continue;
        if (goal.m_WeightT > 0.0f)
        {
            const float w = Clamp01(goal.m_WeightT);
            c.Refresh(e, hips);
            // Stretching follows the weighted target, while the solver gets the full goal and
            // applies w itself.
            const float4 reach = c.G(e).t + (goal.m_X.t - c.G(e).t) * w;
            StretchLimb(*skeleton, a, b, e, reach, w * (g < 2 ? human.m_LegStretch : human.m_ArmStretch), local,
                        global);
            // The stretch changed local translations, and the solver measures bone lengths from
            // globals.
            c.Refresh(e, a);
            SolveTwoBoneIK(*skeleton, a, b, e, goal.m_X, local, global, w);
        }
        if (goal.m_HintWeightT > 0.0f)
        {
            c.Refresh(e, a);
            ApplyLimbHint(*skeleton, a, b, e, goal.m_HintT, local, global, Clamp01(goal.m_HintWeightT), 0.05f);
        }
    }
    // 6. Rotation goals.
    for (uint32_t g = 0; g < kGoalCount; ++g)
    {
        // Rotations wait until the limb positions are done, since turning a limb carries its end
        // along.
        const HumanGoal& goal = pose.m_GoalArray[g];
        const int32_t e = c.Node(GoalBoneTable(g).end);
        if (e < 0 || !(goal.m_WeightR > 0.0f))
            continue;
        const float w = Clamp01(goal.m_WeightR);
        c.Refresh(e, hips);
        const float4 post = PostQ(*skeleton, e);
        // The goal rotation is in the end bone's axes frame, so post is multiplied in here and
        // taken out again after the blend.
        const float4 current = Normalize(QuatMul(c.G(e).q, post));
        float4 wanted = goal.m_X.q;
        if (Dot(wanted, current) < 0.0f)
            wanted = -wanted;
        const float4 r = Normalize(current + (wanted - current) * w);
        SetEndRotation(human, Normalize(QuatMul(r, Conjugate(post))), g, local, global, scratch);
    }
}

} // namespace quorvin

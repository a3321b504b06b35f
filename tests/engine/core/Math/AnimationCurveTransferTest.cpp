/*
 * Checks how a curve passes through TransferAnimationCurve in the three modes of TapeTransfer:
 * building a type tree, writing, and reading. The write mode records events on a tape, and a read
 * replays those events into another curve. Reading has to replace the keys and drop cached
 * polynomials, while stored data that lacks a field must leave a defined value behind.
 */
#include "engine/core/Math/AnimationCurveTransfer.h"

#include "tests/engine/core/Objects/TapeTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Sets the modes in their stored form, without the conversion that SetPreInfinity and
// SetPostInfinity apply, so 0 means ping-pong, 1 repeat and 2 clamp.
AnimationCurve MakeStoredCurve(std::initializer_list<Keyframe> keys, int pre, int post)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.AddKey(key);
    curve.SetPreInfinityInternal(pre);
    curve.SetPostInfinityInternal(post);
    return curve;
}
} // namespace

TEST(AnimationCurveTransferTest, Layout)
{
    AnimationCurve curve = MakeStoredCurve({{0, 1, 2, 3}, {1, 4, 5, 6}}, 2, 2);
    TapeTransfer t(TapeTransfer::kTypeTree);
    TransferAnimationCurve(t, "curve", curve, 1);
    // Pins the stored layout: names, types, nesting and order. The number after a type is the flag
    // value given for that field; the 1 passed above shows up on the root line only.
    EXPECT_EQ(t.Outline(), (std::vector<std::string>{
                               "curve AnimationCurve 1",
                               "  version 2",
                               "  m_Curve vector 0",
                               "    [array]",
                               "      data Keyframe 0",
                               "        time float 0",
                               "        value float 0",
                               "        inSlope float 0",
                               "        outSlope float 0",
                               "  m_PreInfinity int 0",
                               "  m_PostInfinity int 0",
                           }));
    EXPECT_EQ(curve.GetKeyCount(), 2) << "a type-tree build leaves the keys alone";
}

TEST(AnimationCurveTransferTest, ReadReplacesKeysModesAndCaches)
{
    // Keys (0, 0) and (1, 1), zero slopes, repeat after the end.
    AnimationCurve stored = MakeStoredCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}, AnimationCurve::kInternalClamp,
                                            AnimationCurve::kInternalRepeat);
    TapeTransfer w(TapeTransfer::kWrite);
    TransferAnimationCurve(w, "curve", stored);

    AnimationCurve curve = MakeStoredCurve({{0, 5, 0, 0}, {2, 5, 0, 0}, {3, 7, 0, 0}}, 0, 0);
    EXPECT_EQ(curve.Evaluate(0.5f), 5.0f); // fills the evaluation cache with the old segment
    // The reader takes the address of the writer's events, so the writer has to stay alive while
    // reading.
    TapeTransfer r(TapeTransfer::kRead, 0, &w.events);
    TransferAnimationCurve(r, "curve", curve);
    EXPECT_FALSE(r.mismatch);
    ASSERT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.GetKey(1).time, 1.0f);
    EXPECT_EQ(curve.GetPreInfinityInternal(), AnimationCurve::kInternalClamp);
    EXPECT_EQ(curve.GetPostInfinityInternal(), AnimationCurve::kInternalRepeat);
    // The old segment would still give 5 here if its cached window had survived the read.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    // Repeat maps 1.25 to 0.25. The ping-pong mode the curve had before would map it to 0.75 and
    // give 0.84375 instead of 0.15625.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.25f), curve.Evaluate(0.25f));
}

TEST(AnimationCurveTransferTest, SafeReadOfKeysWithMissingFields)
{
    // A stored key without slopes, and no infinity modes.
    TapeTransfer w(TapeTransfer::kWrite);
    // The tape is written by hand to leave fields out, so each Begin call needs its End call in
    // reverse order.
    w.BeginField("curve", "AnimationCurve", 0);
    w.BeginField("m_Curve", "vector", 0);
    int32_t size = 1;
    w.BeginArray(size, 0);
    w.BeginField("data", "Keyframe", 0);
    float time = 2, value = 3;
    TransferField(w, "time", time);
    TransferField(w, "value", value);
    w.EndField();
    w.EndArray();
    w.EndField();
    w.EndField();

    AnimationCurve curve = MakeStoredCurve({{0, 9, 9, 9}, {1, 9, 9, 9}}, 0, 1);
    TapeTransfer r(TapeTransfer::kRead, 0, &w.events);
    r.safeRead = true;
    TransferAnimationCurve(r, "curve", curve);
    ASSERT_EQ(curve.GetKeyCount(), 1);
    EXPECT_EQ(curve.GetKey(0).time, 2.0f);
    EXPECT_EQ(curve.GetKey(0).value, 3.0f);
    // The slopes are 0 and not the 9 of the old keys: a key that is read starts afresh instead of
    // being laid over the one in its place.
    EXPECT_EQ(curve.GetKey(0).inSlope, 0.0f);
    EXPECT_EQ(curve.GetKey(0).outSlope, 0.0f);
    // The modes belong to the curve itself, so when the data has none they keep their earlier
    // values.
    EXPECT_EQ(curve.GetPreInfinityInternal(), 0);
    EXPECT_EQ(curve.GetPostInfinityInternal(), 1);
}

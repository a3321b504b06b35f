/*
 * Checks the transfer functions for vectors, quaternions and 4x4 matrices against a TapeTransfer.
 * Type-tree runs pin down names, types and flags, write runs pin down the order of the floats, and
 * read runs replay a tape into other objects. Reads look fields up by name, so a tape with gaps
 * leaves the matching members as they were.
 */
#include "engine/core/Math/MathTransfers.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "tests/engine/core/Objects/TapeTransfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The stored float values of a tape.
std::vector<float> Floats(const Tape& tape)
{
    std::vector<float> floats;
    for (const TapeEvent& e : TapeTransfer::Values(tape))
    {
        float f;
        // The tape holds the bit pattern of the float, so it is copied rather than converted:
        // 0x3FC00000 becomes 1.5f, not 1069547520.
        const uint32_t bits = uint32_t(e.bits);
        memcpy(&f, &bits, 4);
        floats.push_back(f);
    }
    return floats;
}
} // namespace

TEST(MathTransfersTest, VectorLayouts)
{
    // The number at the end of an outline line is the field's flags. 0x200000 is 2097152, and with
    // the owner's 4 it makes 2097156; the components show 0, so they don't inherit either flag.
    struct Case
    {
        const char* type;
        // The transfer functions take different value types, so each is wrapped in a lambda with
        // one common signature. The lambdas capture the values above by reference, and those
        // outlive the table.
        std::function<void(Transfer&)> transfer;
        std::vector<std::string> lines;
    };
    Vector2f v2(0, 0);
    Vector3f v3(0, 0, 0);
    Vector4f v4(0, 0, 0, 0);
    Quaternionf q(0, 0, 0, 1);
    // The owner's flags (4) are kept; the compact flag 0x200000 is added.
    const Case cases[] = {
        {"Vector2f", [&](Transfer& t) { TransferVector2f(t, "v", v2, 4); },
         {"v Vector2f 2097156", "  x float 0", "  y float 0"}},
        {"Vector3f", [&](Transfer& t) { TransferVector3f(t, "v", v3, 4); },
         {"v Vector3f 2097156", "  x float 0", "  y float 0", "  z float 0"}},
        {"Vector4f", [&](Transfer& t) { TransferVector4f(t, "v", v4, 4); },
         {"v Vector4f 2097156", "  x float 0", "  y float 0", "  z float 0", "  w float 0"}},
        {"Quaternionf", [&](Transfer& t) { TransferQuaternionf(t, "q", q, 4); },
         {"q Quaternionf 2097156", "  x float 0", "  y float 0", "  z float 0", "  w float 0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // A new tape for each case keeps the outline free of lines from the previous type.
        TapeTransfer t(TapeTransfer::kTypeTree);
        c.transfer(t);
        EXPECT_EQ(t.Outline(), c.lines);
    }
}

TEST(MathTransfersTest, VectorsRoundTripAndSafeReadKeepsMissingComponents)
{
    Vector2f v2(1.5f, -2.0f);
    Vector3f v3(3, 4, 5);
    Vector4f v4(6, 7, 8, 9);
    // This quaternion isn't unit length (its squares add up to 0.95), so a transfer that
    // normalised it would fail the exact comparisons below.
    Quaternionf q(0.1f, 0.2f, 0.3f, 0.9f);
    TapeTransfer w(TapeTransfer::kWrite);
    TransferVector2f(w, "a", v2);
    TransferVector3f(w, "b", v3);
    TransferVector4f(w, "c", v4);
    TransferQuaternionf(w, "d", q);
    EXPECT_EQ(Floats(w.events), (std::vector<float>{1.5f, -2, 3, 4, 5, 6, 7, 8, 9, 0.1f, 0.2f, 0.3f, 0.9f}));

    // The targets start at zero, which none of the stored components equals, so a component that
    // is never read fails its comparison.
    Vector2f r2(0, 0);
    Vector3f r3(0, 0, 0);
    Vector4f r4(0, 0, 0, 0);
    Quaternionf rq(0, 0, 0, 0);
    TapeTransfer r(TapeTransfer::kRead, 0, &w.events);
    TransferVector2f(r, "a", r2);
    TransferVector3f(r, "b", r3);
    TransferVector4f(r, "c", r4);
    TransferQuaternionf(r, "d", rq);
    EXPECT_FALSE(r.mismatch);
    EXPECT_TRUE(r2 == v2);
    EXPECT_TRUE(r3 == v3);
    EXPECT_TRUE(r4 == v4);
    EXPECT_TRUE(rq.x == q.x && rq.y == q.y && rq.z == q.z && rq.w == q.w);

    // Stored data without "y": the component keeps its value; an absent vector stays whole.
    TapeTransfer partial(TapeTransfer::kWrite);
    // The vector is written by hand as a field with two children. BeginField and EndField must
    // pair up for x and z to sit inside "b".
    partial.BeginField("b", "Vector3f", 0);
    float x = 10, z = 30;
    TransferField(partial, "x", x);
    TransferField(partial, "z", z);
    partial.EndField();
    Vector3f kept(1, 2, 3);
    Vector3f untouched(4, 5, 6);
    TapeTransfer safe(TapeTransfer::kRead, 0, &partial.events);
    // z is found although y is missing before it. Matching by position would have put 30 into y.
    TransferVector3f(safe, "b", kept);
    TransferVector3f(safe, "missing", untouched);
    EXPECT_TRUE(kept == Vector3f(10, 2, 30));
    EXPECT_TRUE(untouched == Vector3f(4, 5, 6));
}

TEST(MathTransfersTest, MatrixStreamsRowByRow)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = float(i); // memory is column by column: (row r, column c) holds 4c + r

    TapeTransfer t(TapeTransfer::kTypeTree);
    TransferMatrix4x4f(t, "m", m, 4);
    // The matrix carries just the owner's flag 4; unlike the vectors it doesn't gain the compact
    // flag.
    std::vector<std::string> lines = {"m Matrix4x4f 4"};
    for (int row = 0; row < 4; ++row)
    {
        // The digits in a name are row then column: e01 is row 0, column 1.
        for (int column = 0; column < 4; ++column)
            lines.push_back("  e" + std::to_string(row) + std::to_string(column) + " float 0");
    }
    EXPECT_EQ(t.Outline(), lines);

    TapeTransfer w(TapeTransfer::kWrite);
    TransferMatrix4x4f(w, "m", m);
    // The second streamed value is e01, which lives at index 4 * 1 + 0 and so holds 4. Streaming
    // memory as it lies would give 0, 1, 2, 3 instead.
    EXPECT_EQ(Floats(w.events),
              (std::vector<float>{0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15}));

    Matrix4x4f back;
    back.SetZero();
    TapeTransfer r(TapeTransfer::kRead, 0, &w.events);
    TransferMatrix4x4f(r, "m", back);
    EXPECT_FALSE(r.mismatch);
    // Compares by memory index, so a read that filled the matrix in stream order would fail at
    // index 1 with 4 instead of 1.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back[i], float(i)) << i;
}

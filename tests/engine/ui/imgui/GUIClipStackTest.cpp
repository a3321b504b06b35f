// Clip-local mouse positions, the inside test, cutting to the parent and the balance reports.
#include "engine/ui/imgui/GUIClipStack.h"

#include "tests/engine/gfx/renderers/RendererLogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The clip stack rewrites the position in the event it is given, so the tests read their results
// back from this record. The type matters as well, since scroll wheels have their delta treated
// differently.
GUIEventRecord MakeMouseAt(float x, float y, int64_t type = kGUIMouseDown)
{
    GUIEventRecord event;
    event.type = type;
    event.position[0] = x;
    event.position[1] = y;
    return event;
}

// Passed for both offset arguments of Push. Without a scroll offset, a clip's local origin is the
// corner of its rectangle.
const Vector2f kNoOffset(0.0f, 0.0f);
} // namespace

TEST(GUIClipStackTest, TheRootClipKeepsPointsAndAPushMakesThemLocal)
{
    GUIClipStack clips;
    GUIEventRecord event = MakeMouseAt(15, 25);
    // Begin puts the root clip on the stack, which Push needs. The root neither shifts nor cuts,
    // so even a negative coordinate comes back as it was.
    clips.Begin(event);
    EXPECT_EQ(clips.Unclip(Vector2f(123, -4)).x, 123.0f);
    EXPECT_EQ(clips.Unclip(Vector2f(123, -4)).y, -4.0f);

    // The push turns the mouse local in the event itself: 15 - 10 = 5 and 25 - 20 = 5. Pop goes
    // back to the parent's coordinates, 15 and 25.
    clips.Push(event, Rectf(10, 20, 100, 50), kNoOffset, kNoOffset, false);
    EXPECT_EQ(clips.GetTop().physicalRect, Rectf(10, 20, 100, 50));
    EXPECT_EQ(event.position[0], 5.0f);
    EXPECT_EQ(event.position[1], 5.0f);
    EXPECT_TRUE(clips.IsMouseInsideClip());
    clips.Pop(event);
    EXPECT_EQ(event.position[0], 15.0f);
    clips.End(event);
    EXPECT_EQ(event.position[1], 25.0f);
}

TEST(GUIClipStackTest, InsideIncludesTheLeftAndTopEdgesOnly)
{
    struct Case
    {
        float x, y;
        bool inside;
    };
    // The clip spans x from 10 up to 110 and y from 20 up to 70, with the upper ends outside. So
    // (10, 20) is in, x = 110 is out and so is y = 70.
    const Case cases[] = {{10, 20, true}, {109.5f, 69.5f, true}, {110, 25, false}, {15, 70, false}, {9.9f, 25, false}};
    for (const Case& c : cases)
    {
        GUIClipStack clips;
        GUIEventRecord event = MakeMouseAt(c.x, c.y);
        clips.Begin(event);
        clips.Push(event, Rectf(10, 20, 100, 50), kNoOffset, kNoOffset, false);
        EXPECT_EQ(clips.IsMouseInsideClip(), c.inside) << c.x << ", " << c.y;
    }
}

TEST(GUIClipStackTest, AChildIsCutToItsParentAndKeepsItsContentOrigin)
{
    GUIClipStack clips;
    GUIEventRecord event = MakeMouseAt(0, 10);
    clips.Begin(event);
    clips.Push(event, Rectf(0, 0, 200, 200), kNoOffset, kNoOffset, false);
    // The child covers -5 to 95 and is cut to 0 to 95, hence the width of 95. The 5 units cut off
    // go into the scroll offset as -5, so the content does not move: the mouse at 0 reads 0 - (-5)
    // = 5.
    clips.Push(event, Rectf(-5, 0, 100, 50), kNoOffset, kNoOffset, false);
    EXPECT_EQ(clips.GetTop().physicalRect.x, 0.0f);
    EXPECT_EQ(clips.GetTop().physicalRect.width, 95.0f);
    EXPECT_EQ(clips.GetTop().scrollOffset.x, -5.0f);
    EXPECT_EQ(event.position[0], 5.0f) << "local 0 still sits at absolute -5";
    clips.Pop(event);

    // Starts at 300, past the parent's end at 200. The width becomes 0 and not negative, and a
    // clip without width contains no point.
    clips.Push(event, Rectf(300, 0, 50, 50), kNoOffset, kNoOffset, false);
    EXPECT_EQ(clips.GetTop().physicalRect.width, 0.0f) << "completely outside";
    EXPECT_FALSE(clips.IsMouseInsideClip());
    clips.Pop(event);

    // Nested clips with a scroll offset: the mouse at absolute (0, 10) in a child at (20, 30)
    // of a parent scrolled by (-10, 0) inside a clip at (0, 0).
    clips.Push(event, Rectf(0, 0, 100, 100), Vector2f(-10, 0), kNoOffset, false);
    // The scroll moves the content left by 10, so the mouse at absolute 0 is over local 0 - (-10)
    // = 10.
    EXPECT_EQ(event.position[0], 10.0f);
    clips.Push(event, Rectf(20, 30, 10, 10), kNoOffset, kNoOffset, false);
    // The child's corner lies at absolute 20 - 10 = 10 and 30, which gives 0 - 10 = -10 and 10 -
    // 30 = -20. Its global scroll is the parent's -10, as it has none of its own.
    EXPECT_EQ(event.position[0], -10.0f);
    EXPECT_EQ(event.position[1], -20.0f);
    EXPECT_EQ(clips.GetTop().globalScrollOffset.x, -10.0f);
}

TEST(GUIClipStackTest, DeltaFollowsTheClipExceptForScrollWheels)
{
    GUIClipStack clips;
    GUIEventRecord drag = MakeMouseAt(50, 50, kGUIMouseDrag);
    drag.delta[0] = 4;
    clips.Begin(drag);
    clips.Push(drag, Rectf(10, 10, 100, 100), kNoOffset, kNoOffset, false);
    // A clip that only shifts moves both ends of the drag alike, so the difference stays 4.
    EXPECT_EQ(drag.delta[0], 4.0f);

    GUIEventRecord wheel = MakeMouseAt(50, 50, kGUIScrollWheel);
    wheel.delta[1] = 3;
    clips.Begin(wheel);
    wheel.delta[1] = 7; // the scroll amount is the event's own
    // Begin saw an amount of 3. Finding 7 after the push and the pop shows that neither of them
    // wrote the earlier amount back.
    clips.Push(wheel, Rectf(10, 10, 100, 100), kNoOffset, kNoOffset, false);
    clips.Pop(wheel);
    EXPECT_EQ(wheel.delta[1], 7.0f);
}

TEST(GUIClipStackTest, MisuseIsReportedAndChangesNothing)
{
    RendererLogCapture log;
    GUIClipStack clips;
    GUIEventRecord event = MakeMouseAt(1, 1);
    // Without Begin there is no root clip to cut against, so the push is reported and dropped.
    clips.Push(event, Rectf(0, 0, 10, 10), kNoOffset, kNoOffset, false);
    EXPECT_EQ(log.Count("GUIClip pushing empty stack not allowed."), 1);

    clips.Begin(event);
    clips.Pop(event);
    EXPECT_EQ(log.Count("Invalid GUIClip stack popping"), 1);
    EXPECT_EQ(clips.GetCount(), 1u) << "the root stays";

    clips.Push(event, Rectf(0, 0, 10, 10), kNoOffset, kNoOffset, false);
    clips.Push(event, Rectf(0, 0, 10, 10), kNoOffset, kNoOffset, false);
    clips.Pop(event);
    // Two pushes and one pop leave one clip above the root. End reports it and takes off just that
    // one, so the root remains for the next End.
    clips.End(event);
    EXPECT_EQ(log.Count("You are pushing more GUIClips than you are popping"), 1);

    clips.End(event); // the extra push is left: this one pops the root quietly
    EXPECT_EQ(log.Count("GUI Error"), 1);
    clips.End(event);
    EXPECT_EQ(log.Count("You are popping more GUIClips than you are pushing"), 1);
    event.type = kGUIUsed;
    clips.End(event);
    // The log keeps its earlier messages, so a count still at 1 means that this End on an empty
    // stack added none.
    EXPECT_EQ(log.Count("You are popping more GUIClips"), 1) << "used events skip the checks";

    Matrix4x4f flat;
    // A z scale of 0 leaves the matrix without an inverse. SetMatrix refuses it and the identity
    // stays in place.
    flat.SetScale(Vector3f(1, 1, 0));
    clips.Begin(event);
    clips.SetMatrix(event, flat);
    EXPECT_EQ(log.Count("Ignoring invalid matrix assinged to GUI.matrix"), 1);
    EXPECT_TRUE(clips.GetMatrix().IsIdentity(0.0f));
}

TEST(GUIClipStackTest, AScaledMatrixMapsTheMouseIntoGUISpace)
{
    GUIClipStack clips;
    GUIEventRecord event = MakeMouseAt(40, 60);
    clips.Begin(event);
    Matrix4x4f twice;
    twice.SetScale(Vector3f(2, 2, 1));
    clips.SetMatrix(event, twice);
    // The mouse is mapped through the inverse of the matrix: 40 / 2 = 20 and 60 / 2 = 30.
    EXPECT_EQ(event.position[0], 20.0f);
    EXPECT_EQ(event.position[1], 30.0f);
    // Covers 10 to 30 by 10 to 35 in GUI space. The mouse at (20, 30) is inside, while its
    // unscaled position (40, 60) would not be.
    clips.Push(event, Rectf(10, 10, 20, 25), kNoOffset, kNoOffset, false);
    EXPECT_TRUE(clips.IsMouseInsideClip());
    // Goes from local coordinates outwards: 10 plus the clip's corner 10 is 20, and doubled by the
    // matrix that is 40.
    EXPECT_EQ(clips.Clip(Vector2f(10, 20)).x, 40.0f);
}

TEST(GUIClipStackTest, TheClipTextureMatrixMapsTheVisibleRectOntoTheInnerTexels)
{
    // The corners land on 1/16 and 15/16, so the 100 units of width spread over 0.875 of the
    // texture, 0.00875 for each unit.
    const Matrix4x4f m = GUIClipStack::MakeClipTextureMatrix(Rectf(10, 20, 100, 50));
    const Vector3f topLeft = m.MultiplyPoint3(Vector3f(10, 20, 0));
    const Vector3f bottomRight = m.MultiplyPoint3(Vector3f(110, 70, 0));
    EXPECT_NEAR(topLeft.x, 0.0625f, 1e-6f);
    EXPECT_NEAR(topLeft.y, 0.0625f, 1e-6f);
    EXPECT_NEAR(bottomRight.x, 0.9375f, 1e-6f);
    EXPECT_NEAR(bottomRight.y, 0.9375f, 1e-6f);
    // A width of 0 ends in a floating-point division by zero: the x scale is infinite and no error
    // is raised.
    EXPECT_TRUE(std::isinf(GUIClipStack::MakeClipTextureMatrix(Rectf(0, 0, 0, 5)).Get(0, 0)));
}

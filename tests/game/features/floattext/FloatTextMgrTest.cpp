// The floating text queue of window 9: texts queue in order, one value change waits at a time,
// equal values add nothing, the colours of a rise and a fall, and the idle rule that lets the
// overlay close.
#include "game/features/floattext/FloatTextMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
class FloatTextMgrTest : public ApiTest
{
protected:
    FloatTextMgrTest() { FloatTextMgr::DestroyInstance(); }
    ~FloatTextMgrTest() override { FloatTextMgr::DestroyInstance(); }
    FloatTextMgr* Texts() { return FloatTextMgr::get_Instance(); }
};

void ExpectColour(const NuvraEngine::Color& c, int r, int g, int b, int a)
{
    EXPECT_NEAR(c.r * 255.0f, r, 0.01f);
    EXPECT_NEAR(c.g * 255.0f, g, 0.01f);
    EXPECT_NEAR(c.b * 255.0f, b, 0.01f);
    EXPECT_NEAR(c.a * 255.0f, a, 0.01f);
}
} // namespace

TEST_F(FloatTextMgrTest, TextsQueueInOrderAndMoveToTheShownList)
{
    EXPECT_EQ(Texts()->TakeText(), nullptr);
    Texts()->AddText(System::String::NewUtf8("+100 gold"), 1, 1, 0, 1, 4, 5, 6);
    Texts()->AddTextScaled(System::String::NewUtf8("level up"), 0, 1, 0, 1, 0, 0, 0, 2.0f);
    EXPECT_EQ(Texts()->GetPendingTextCount(), 2);

    FloatTextItem* gold = Texts()->TakeText();
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Caption->ToUtf8(), "+100 gold");
    EXPECT_EQ(gold->Scale, 1.5f);
    EXPECT_EQ(gold->StartPosition.y, 5.0f);
    EXPECT_EQ(Texts()->GetPendingTextCount(), 1);
    EXPECT_EQ(Texts()->GetShownCount(), 1);
    EXPECT_FALSE(Texts()->IsIdle());

    // Clearing the pending texts leaves the one shown: the overlay stays.
    Texts()->ClearTexts();
    EXPECT_EQ(Texts()->GetPendingTextCount(), 0);
    EXPECT_FALSE(Texts()->IsIdle());
    Texts()->Release(gold);
    EXPECT_TRUE(Texts()->IsIdle());
    Texts()->HideWindowIfIdle(); // no UI manager: nothing to hide
}

TEST_F(FloatTextMgrTest, OneValueChangeWaitsAndEqualValuesAddNothing)
{
    Texts()->ShowValueChange(100, 100);
    EXPECT_EQ(Texts()->GetPendingValueCount(), 0);

    struct Case
    {
        int32_t oldValue;
        int32_t newValue;
        int r, g, b;
    };
    const Case cases[] = {
        {100, 250, 146, 231, 63}, // a rise
        {250, 100, 255, 89, 67},  // a fall
        {5, -1, 146, 231, 63},    // -1 is the largest unsigned value: a rise
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.newValue);
        Texts()->ShowValueChange(c.oldValue, c.newValue);
        ASSERT_EQ(Texts()->GetPendingValueCount(), 1) << "a new change replaces the pending one";
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.newValue);
        Texts()->ShowValueChange(c.oldValue, c.newValue);
        FloatTextItem* item = Texts()->TakeValueChange();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->OldValue, c.oldValue);
        EXPECT_EQ(item->NewValue, c.newValue);
        EXPECT_EQ(item->Caption->ToUtf8(), "");
        EXPECT_EQ(item->StartPosition.y, -170.0f);
        ExpectColour(item->Colour, c.r, c.g, c.b, 255);
        Texts()->Release(item);
    }
    EXPECT_EQ(Texts()->TakeValueChange(), nullptr);
    EXPECT_TRUE(Texts()->IsIdle());
}

// Script-side GUI styles over their native records: wrapper identity and lifetime, copies, offsets
// assigned by value, the record's fields and the failures on a style without a record.
#include "engine/ui/imgui/GUIStyleBindings.h"

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIStyleState.h"
#include "engine/ui/imgui/RectOffset.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

using NuvraEngine::GUIStyle;
using NuvraEngine::GUIStyleState;
using NuvraEngine::RectOffset;

namespace
{
// Reads the pointer without a check, so the style must still have its record; it is not for a
// style that was finalized. Writes through the reference change the style itself.
GUIStyleRecord& RecordOf(GUIStyle* style)
{
    return *static_cast<GUIStyleRecord*>(style->m_Ptr);
}

System::String* StyleName(const char* text)
{
    return System::String::NewUtf8(text);
}

std::string NameOf(GUIStyle* style)
{
    return System::String::ToUtf8(style->get_name());
}

// A style reachable only through the margin wrapper it hands out; `record` is its native record.
[[gnu::noinline]] RectOffset* MarginOfAnUnreferencedStyle(const void*& record)
{
    // The local pointer lives only in this function's own frame, so after the return the margin
    // wrapper is the one reference handed on. The record address passed out serves to ask whether
    // the record is live and does not hold the style.
    auto* style = Runtime::New<GUIStyle>();
    style->get_margin()->set_left(7);
    record = style->m_Ptr;
    return style->get_margin();
}
} // namespace

TEST(GUIStyleTest, WrappersAreMadeOnceAndPointIntoTheStyleRecord)
{
    auto* style = Runtime::New<GUIStyle>();
    // These compare object identity, not values: a getter hands back the same wrapper each time,
    // and different offsets or states have different wrappers.
    RectOffset* margin = style->get_margin();
    EXPECT_EQ(style->get_margin(), margin);
    EXPECT_NE(style->get_padding(), margin);
    GUIStyleState* normal = style->get_normal();
    EXPECT_EQ(style->get_normal(), normal);
    EXPECT_NE(style->get_hover(), normal);

    margin->set_left(3);
    style->get_padding()->set_bottom(4);
    style->get_active()->set_textColor(NuvraEngine::Color{0.5f, 0.25f, 1, 1});
    const GUIStyleRecord& record = RecordOf(style);
    EXPECT_EQ(record.margin.left, 3);
    EXPECT_EQ(record.padding.bottom, 4);
    // Border and overflow still sum to 0, so the writes to margin and padding did not spill into
    // the other offsets.
    EXPECT_EQ(record.border.left + record.overflow.left, 0);
    // State 2 is the active one. Its green component took 0.25 while the normal state at index 0
    // kept 0.
    EXPECT_EQ(record.states[2].textColor[1], 0.25f);
    EXPECT_EQ(record.states[0].textColor[1], 0.0f);
    EXPECT_EQ(normal->get_background(), nullptr);

    // Assigning copies the numbers; the cached wrapper shows them and the source stays separate.
    auto* source = Runtime::New<RectOffset>(1, 2, 3, 4);
    style->set_margin(source);
    EXPECT_EQ(style->get_margin(), margin);
    EXPECT_EQ(margin->get_right(), 2);
    source->set_right(9);
    EXPECT_EQ(margin->get_right(), 2);
    // A null source is refused with an exception rather than taken as zero offsets. Script
    // exceptions are thrown as pointers, hence the pointer type here.
    EXPECT_THROW(style->set_padding(nullptr), System::NullReferenceException*);
}

TEST(GUIStyleTest, ACopyOwnsACopyOfTheRecordAndStartsWithoutWrappers)
{
    auto* original = Runtime::New<GUIStyle>();
    original->set_name(StyleName("button"));
    original->get_margin()->set_top(5);
    original->set_contentOffset(NuvraEngine::Vector2{1, 2});
    auto* copy = Runtime::New<GUIStyle>(original);
    EXPECT_NE(copy->m_Ptr, original->m_Ptr);
    EXPECT_EQ(NameOf(copy), "button");
    // The copy makes its own margin wrapper. Sharing the original's would send the copy's writes
    // into the original's record.
    EXPECT_NE(copy->get_margin(), original->get_margin());
    EXPECT_EQ(copy->get_margin()->get_top(), 5);
    EXPECT_EQ(copy->get_contentOffset().y, 2.0f);

    // Changes to the copy go to a string and to an offset, and the original must keep both
    // "button" and 5.
    copy->set_name(StyleName("copy"));
    copy->get_margin()->set_top(6);
    EXPECT_EQ(NameOf(original), "button");
    EXPECT_EQ(original->get_margin()->get_top(), 5);

    // The cast gives the null argument the style type, which selects the copying constructor.
    EXPECT_THROW(Runtime::New<GUIStyle>(static_cast<GUIStyle*>(nullptr)), System::NullReferenceException*);
}

TEST(GUIStyleTest, TheRecordIsFreedOnceAndOnlyByItsStyle)
{
    auto* style = Runtime::New<GUIStyle>();
    // A state created by itself owns a record, unlike the one from get_hover, which points into
    // the style's record.
    auto* ownState = Runtime::New<GUIStyleState>();
    // The addresses are kept now because the checks after Finalize ask about them when the objects
    // no longer give access to their records.
    const void* styleRecord = style->m_Ptr;
    const void* stateRecord = ownState->m_Ptr;
    ASSERT_TRUE(IsLiveGUIStyleRecord(styleRecord));
    ASSERT_TRUE(IsLiveGUIStyleRecord(stateRecord));

    // Wrappers bound to the style free nothing when they go.
    RectOffset* margin = style->get_margin();
    GUIStyleState* hover = style->get_hover();
    margin->set_left(8);
    margin->Finalize();
    hover->Finalize();
    EXPECT_TRUE(IsLiveGUIStyleRecord(styleRecord));
    EXPECT_EQ(RecordOf(style).margin.left, 8);

    // The second Finalize must find nothing left to free, or the same record would be released
    // twice.
    style->Finalize();
    style->Finalize();
    ownState->Finalize();
    ownState->Finalize();
    EXPECT_FALSE(IsLiveGUIStyleRecord(styleRecord));
    EXPECT_FALSE(IsLiveGUIStyleRecord(stateRecord));

    // Once the record is gone, getters, setters and copying from the style all throw instead of
    // reaching the freed memory.
    EXPECT_THROW(style->get_name(), System::NullReferenceException*);
    EXPECT_THROW(style->get_wordWrap(), System::NullReferenceException*);
    EXPECT_THROW(Runtime::New<GUIStyle>(style), System::NullReferenceException*);
    EXPECT_THROW(ownState->set_textColor(NuvraEngine::Color{1, 1, 1, 1}), System::NullReferenceException*);
    // EXPECT_THROW checks only the type, so the message is read in a catch block, and ADD_FAILURE
    // covers the getter returning normally.
    try
    {
        style->get_fixedWidth();
        ADD_FAILURE() << "no exception";
    }
    catch (System::NullReferenceException* error)
    {
        EXPECT_EQ(System::String::ToUtf8(error->GetMessage()), "GetRef");
    }
}

TEST(GUIStyleTest, AWrapperKeepsItsStyleAlive)
{
    const void* record = nullptr;
    RectOffset* margin = MarginOfAnUnreferencedStyle(record);
    // Collecting and running finalizers are separate steps, and it is Finalize that frees a
    // record. Both must run before the liveness check can reveal a style that was dropped too
    // early.
    Runtime::GarbageCollector::Collect();
    Runtime::GarbageCollector::RunPendingFinalizers();
    EXPECT_TRUE(IsLiveGUIStyleRecord(record));
    EXPECT_EQ(margin->get_left(), 7);
}

TEST(GUIStyleTest, FieldsReachTheRecordWithTheirDefaults)
{
    auto* style = Runtime::New<GUIStyle>();
    EXPECT_EQ(NameOf(style), "");
    // Of the three switches, only stretching in width starts on.
    EXPECT_TRUE(style->get_stretchWidth());
    EXPECT_FALSE(style->get_stretchHeight());
    EXPECT_FALSE(style->get_wordWrap());
    EXPECT_EQ(style->get_font(), nullptr);

    // A null name is accepted and reads back as the empty string.
    style->set_name(nullptr);
    EXPECT_EQ(NameOf(style), "");
    style->set_stretchWidth(false);
    style->set_stretchHeight(true);
    style->set_fixedHeight(12.5f);
    style->set_alignment(4);
    style->set_fontSize(20);
    style->set_fontStyle(1);
    style->set_Internal_clipOffset(NuvraEngine::Vector2{-3, 4});
    const GUIStyleRecord& record = RecordOf(style);
    EXPECT_EQ(record.stretchWidth, 0);
    EXPECT_EQ(record.stretchHeight, 1);
    EXPECT_EQ(style->get_fixedHeight(), 12.5f);
    EXPECT_EQ(record.alignment, 4);
    EXPECT_EQ(record.fontSize, 20);
    EXPECT_EQ(record.fontStyle, 1);
    // The clip offset and the content offset are separate fields: writing -3 to the first leaves
    // the second at 0.
    EXPECT_EQ(record.clipOffset[0], -3.0f);
    EXPECT_EQ(record.contentOffset[0], 0.0f);

    style->set_name(StyleName("label"));
    EXPECT_NE(System::String::ToUtf8(style->ToString()).find("label"), std::string::npos);
    EXPECT_EQ(GUIStyle::noStyle(), GUIStyle::noStyle());
}

TEST(GUIStyleTest, HeightDependsOnWidthOnlyForWrappedTextWithoutFixedHeight)
{
    struct Case
    {
        float fixedHeight;
        bool wordWrap;
        int32_t imagePosition;
        bool expected;
    };
    // Height follows width only if wrapping is on, the fixed height is 0 and text is shown.
    // Position 2 shows the image alone, so nothing can wrap, and a fixed height of 10 settles the
    // result by itself.
    const Case cases[] = {
        {0, true, 0, true}, {0, true, 3, true}, {0, true, 2, false}, {0, false, 0, false}, {10, true, 0, false},
    };
    auto* style = Runtime::New<GUIStyle>();
    for (const Case& c : cases)
    {
        style->set_fixedHeight(c.fixedHeight);
        style->set_wordWrap(c.wordWrap);
        RecordOf(style).imagePosition = c.imagePosition;
        EXPECT_EQ(style->HeightDependsOnWidth(), c.expected)
            << c.fixedHeight << " " << c.wordWrap << " " << c.imagePosition;
    }
}

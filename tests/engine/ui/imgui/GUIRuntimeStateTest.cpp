// Control IDs by hint, the event-type filters and Tab navigation of the GUI state.
#include "engine/ui/imgui/GUIRuntimeState.h"

#include "engine/ui/imgui/GUIControlIDList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int32_t kHintA = 100;
constexpr int32_t kHintB = 200;
constexpr int32_t kHintC = 300;
constexpr int32_t kKeyboardFocus = 1; // keyboard-focusable
constexpr int32_t kPassive = 2;       // not focusable

// Stands for one OnGUI call: the IDs are asked for between begin and end, in the order of the
// hints, and all with the same focus type. The event type has to be set beforehand, because
// GetControlID answers differently for a used event.
std::vector<int32_t> RunGUIPass(GUIRuntimeState& state, GUIControlIDList& list, const std::vector<int32_t>& hints,
                                int32_t focusType = kPassive)
{
    state.BeginOnGUI(&list);
    std::vector<int32_t> ids;
    for (int32_t hint : hints)
        ids.push_back(state.GetControlID(hint, focusType));
    state.EndOnGUI();
    return ids;
}

void SetGUIEventType(GUIRuntimeState& state, int64_t type)
{
    // Changes the type of the state's current event in place, so it stays in force for later
    // passes until a test sets another one.
    state.GetCurrentEvent().type = type;
}
} // namespace

TEST(GUIControlIDTest, TheSameHintsGetTheSameIDsInEveryEvent)
{
    GUIRuntimeState state;
    GUIControlIDList list;
    SetGUIEventType(state, kGUILayout);
    // The second kHintA gets an ID of its own, 3, since the search goes on after the last match
    // and does not return to the first entry. A loop that draws many controls with one hint
    // depends on this.
    const std::vector<int32_t> first = RunGUIPass(state, list, {kHintA, kHintB, kHintA});
    EXPECT_EQ(first, (std::vector<int32_t>{1, 2, 3}));
    for (int64_t type : {kGUIMouseDown, kGUIRepaint, kGUILayout})
    {
        SetGUIEventType(state, type);
        EXPECT_EQ(RunGUIPass(state, list, {kHintA, kHintB, kHintA}), first);
    }
    EXPECT_EQ(state.onGUIDepth, 0);
}

TEST(GUIControlIDTest, ANewHintIsAppendedAndLaterHintsKeepTheirIDs)
{
    GUIRuntimeState state;
    GUIControlIDList list;
    SetGUIEventType(state, kGUILayout);
    const std::vector<int32_t> ab = RunGUIPass(state, list, {kHintA, kHintB});
    // A matches entry 0. C is not found from entry 1 on and goes to index 2 with ID 3, which puts
    // the cursor past B at index 1.
    const std::vector<int32_t> acb = RunGUIPass(state, list, {kHintA, kHintC, kHintB});
    EXPECT_EQ(acb[0], ab[0]);
    EXPECT_EQ(acb[1], 3) << "C gets a fresh ID";
    ASSERT_EQ(list.entries.size(), 4u);
    EXPECT_EQ(list.entries[2].hint, kHintC) << "appended after B";
    // B lies before the cursor after C's append, so it too is new this pass.
    EXPECT_EQ(acb[2], 4);
    // Now A matches index 0, C skips the stale B and matches index 2, and B matches index 3, so
    // the pass yields 1, 3, 4 again with nothing appended.
    EXPECT_EQ(RunGUIPass(state, list, {kHintA, kHintC, kHintB}), acb) << "and stable from then on";
}

TEST(GUIControlIDTest, UsedEventsGetMinusOneAndOutsideOnGUITheGlobalCounterServes)
{
    GUIRuntimeState state;
    GUIControlIDList list;
    SetGUIEventType(state, kGUIUsed);
    // A used event neither reads nor extends the list, so a pass cut short by it cannot shift the
    // IDs of the next event.
    EXPECT_EQ(RunGUIPass(state, list, {kHintA, kHintB}), (std::vector<int32_t>{-1, -1}));
    EXPECT_TRUE(list.entries.empty());
    // With no list open the hint plays no part: the same hint asked twice gives 1 and then 2,
    // although the event is still a used one.
    EXPECT_EQ(state.GetControlID(kHintA, kPassive), 1);
    EXPECT_EQ(state.GetControlID(kHintA, kPassive), 2);
}

TEST(GUIControlIDTest, EachCallGrowsTheListByAtMostOneEntry)
{
    GUIRuntimeState state;
    GUIControlIDList list;
    SetGUIEventType(state, kGUIRepaint);
    state.BeginOnGUI(&list);
    for (int i = 0; i < 1000; ++i)
    {
        // Seven hints come round again and again within one pass, so from the eighth call on the
        // earlier entries with that hint lie behind the cursor. The list may then grow, but by no
        // more than one entry a call.
        state.GetControlID(i % 7, kPassive);
        ASSERT_LE(list.entries.size(), static_cast<size_t>(i + 1));
    }
    state.EndOnGUI();
}

TEST(GUIEventFilterTest, TypesAsControlsSeeThem)
{
    constexpr int kHot = 5;
    constexpr int kFocused = 6;
    struct Case
    {
        const char* what;
        int64_t type;
        bool enabled;
        bool inside;
        int32_t hot;
        int32_t control;
        int32_t expected;
    };
    // Repaint and layout get through whether the control is disabled or the mouse is outside;
    // other events are ignored when disabled, even for the hot control. While control 5 is hot, a
    // mouse up outside reaches 5 but not 1, and a key down outside reaches the focused 6 but not
    // 1. A mouse up inside still reaches control 1.
    const Case cases[] = {
        {"disabled mouse down", kGUIMouseDown, false, true, 0, 1, kGUIIgnore},
        {"disabled repaint", kGUIRepaint, false, true, 0, 1, kGUIRepaint},
        {"disabled layout", kGUILayout, false, false, 0, 1, kGUILayout},
        {"mouse down outside", kGUIMouseDown, true, false, 0, 1, kGUIIgnore},
        {"mouse drag outside", kGUIMouseDrag, true, false, 0, 1, kGUIMouseDrag},
        {"mouse down inside", kGUIMouseDown, true, true, 0, 1, kGUIMouseDown},
        {"hot: mouse up outside, other control", kGUIMouseUp, true, false, kHot, 1, kGUIIgnore},
        {"hot: mouse up outside, hot control", kGUIMouseUp, true, false, kHot, kHot, kGUIMouseUp},
        {"hot: mouse up inside, other control", kGUIMouseUp, true, true, kHot, 1, kGUIMouseUp},
        {"hot: key down outside, focused control", kGUIKeyDown, true, false, kHot, kFocused, kGUIKeyDown},
        {"hot: key down outside, other control", kGUIKeyDown, true, false, kHot, 1, kGUIIgnore},
        {"hot: disabled key down, hot control", kGUIKeyDown, false, true, kHot, kHot, kGUIIgnore},
        {"hot: repaint outside", kGUIRepaint, true, false, kHot, 1, kGUIRepaint},
    };
    GUIRuntimeState state;
    state.keyboardControl = kFocused;
    for (const Case& c : cases)
    {
        GUIEventRecord event;
        event.type = c.type;
        // 5 falls inside the outermost clip and 50000 far beyond it. The clip stack is begun anew
        // with this event, so no case inherits the mouse position of the one before.
        event.position[0] = c.inside ? 5.0f : 50000.0f;
        state.GetClipStack().Begin(event);
        state.SetCurrentEvent(event);
        state.enabled = c.enabled ? 1 : 0;
        state.GetControlGlobals().hotControl = c.hot;
        EXPECT_EQ(state.GetTypeForControl(c.control), c.expected) << c.what;
    }
}

TEST(GUITabNavigationTest, TabAndShiftTabMoveAcrossListsAndWrap)
{
    GUIRuntimeState state;
    GUIControlIDList first;
    GUIControlIDList second;
    GUIControlIDList empty;
    SetGUIEventType(state, kGUILayout);
    // These first passes fix the IDs that the table below is written in; the passes in the loop
    // must find the same ones again, or the expected values would not hold.
    const std::vector<int32_t> a = RunGUIPass(state, first, {kHintA, kHintB}, kKeyboardFocus);
    const std::vector<int32_t> b = RunGUIPass(state, second, {kHintA, kHintB}, kKeyboardFocus);

    struct Case
    {
        const char* what;
        int32_t keyboardControl;
        bool forward;
        int32_t expected;
    };
    const Case cases[] = {
        {"next in the same list", a[0], true, a[1]},
        {"last of a list passes to the next list's first", a[1], true, b[0]},
        {"last of the last list wraps", b[1], true, a[0]},
        {"first of the first list wraps backwards", a[0], false, b[1]},
        {"previous in the same list", b[1], false, b[0]},
        {"no focus: forward to the first", 0, true, a[0]},
        {"no focus: backward to the last", 0, false, b[1]},
    };
    for (const Case& c : cases)
    {
        // The focus has to be set before the passes: FindNextKeyboardControl gets just the lists
        // and a direction, so it relies on what the passes noted in them about the focused
        // control.
        state.keyboardControl = c.keyboardControl;
        SetGUIEventType(state, kGUIKeyDown);
        RunGUIPass(state, first, {kHintA, kHintB}, kKeyboardFocus);
        // This list holds one control that cannot take the focus. Tab has to step over it, so a[1]
        // leads forward to b[0] and not to 0.
        RunGUIPass(state, empty, {kHintC}, kPassive);
        RunGUIPass(state, second, {kHintA, kHintB}, kKeyboardFocus);
        EXPECT_EQ(FindNextKeyboardControl({&first, &empty, &second}, c.forward), c.expected) << c.what;
    }
    // 0 means no control: it comes back when the lists hold nothing focusable and also when there
    // are no lists.
    EXPECT_EQ(FindNextKeyboardControl({&empty}, true), 0);
    EXPECT_EQ(FindNextKeyboardControl({}, false), 0);
}

TEST(GUIRuntimeStateTest, BeginOnGUIResetsTheTintsFlagsAndDepth)
{
    GUIRuntimeState state;
    GUIControlIDList list;
    // Each value set here differs from what BeginOnGUI leaves behind. Green, for instance, goes
    // from 0 back to 1, so settings from one script's OnGUI cannot leak into the next.
    state.color = ColorRGBAf(1, 0, 0, 1);
    state.enabled = 0;
    state.changed = 1;
    state.depth = 7;
    state.BeginOnGUI(&list);
    EXPECT_EQ(state.color.g, 1.0f);
    EXPECT_EQ(state.enabled, 1);
    EXPECT_EQ(state.changed, 0);
    EXPECT_EQ(state.depth, 1);
    EXPECT_EQ(state.GetCurrentControlIDList(), &list);
    state.EndOnGUI();
    EXPECT_EQ(state.GetCurrentControlIDList(), nullptr);
}

TEST(GUIRuntimeStateTest, ANativeEventFromTheScriptIsBorrowed)
{
    // Made on the heap so that its destructor runs while the borrowed record is still alive. That
    // record lives on the stack, so a state that took ownership and freed it would break here.
    auto* state = new GUIRuntimeState();
    EXPECT_TRUE(state->OwnsCurrentEvent());
    GUIEventRecord scripts;
    scripts.type = kGUIKeyDown;
    state->SetNativeEvent(&scripts);
    EXPECT_FALSE(state->OwnsCurrentEvent());
    EXPECT_EQ(state->GetCurrentEvent().type, kGUIKeyDown);
    delete state; // leaves `scripts` alone
    EXPECT_EQ(scripts.type, kGUIKeyDown);
}

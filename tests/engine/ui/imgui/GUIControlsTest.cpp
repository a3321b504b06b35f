// The clickable GUI controls: toolbar and grid rectangles, the button under or nearest to a
// point, and, through the GUI pass, grid selection by press and release, the push button's click
// (not on a release outside), the repeat button while held and the toggle.
#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/imgui/GUIPassTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GUI;
using NuvraEngine::GUIStyle;
using NuvraEngine::Rect;

namespace
{
// Writes the margins straight into the style's native record, in the order left, right, top,
// bottom. The vertical pair defaults to 0, so a toolbar test names the horizontal ones alone.
GUIStyle* ControlStyleWithMargins(int32_t left, int32_t right, int32_t top = 0, int32_t bottom = 0)
{
    auto* style = Runtime::New<GUIStyle>();
    static_cast<GUIStyleRecord*>(style->m_Ptr)->margin = RectOffsetRecord{left, right, top, bottom};
    return style;
}

// Makes `count` contents labelled "0", "1" and so on; a selection grid shows one button for each
// of them.
System::ArrayOf<NuvraEngine::GUIContent*>* ControlContents(int32_t count)
{
    auto* contents = System::ArrayOf<NuvraEngine::GUIContent*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*contents)[i] = Runtime::New<NuvraEngine::GUIContent>(System::String::NewUtf8(std::to_string(i).c_str()));
    return contents;
}

// Compares each side with its own EXPECT, so one failing call reports all wrong sides, each with
// `what` to tell which rectangle it was.
void ExpectControlRect(const Rect& r, float x, float y, float w, float h, const std::string& what)
{
    EXPECT_FLOAT_EQ(r.x, x) << what;
    EXPECT_FLOAT_EQ(r.y, y) << what;
    EXPECT_FLOAT_EQ(r.width, w) << what;
    EXPECT_FLOAT_EQ(r.height, h) << what;
}
} // namespace

TEST(GUIButtonGridTest, ToolbarSegmentsAndGridRowsGetTheirRectangles)
{
    GUIStyle* segment = ControlStyleWithMargins(4, 4);
    // Three segments have two gaps. Neighbouring margins of 4 and 4 share one gap of 4 instead of
    // adding up to 8, and the outer margins of the row do not count: 2 * 4 = 8.
    EXPECT_EQ(GUI::TotalHorizontalSpacing(3, segment, segment, segment), 8);
    // 292 / 3 is 97.33, chosen not to be whole so that the rounding of the segments shows.
    const float width = (300.0f - 8.0f) / 3.0f;
    System::ArrayOf<Rect>* toolbar =
        GUI::ButtonRects(Rect{0, 0, 300, 20}, 3, 3, width, 20, segment, segment, segment, segment, false);
    // The edges are rounded, not the widths. The middle segment runs from 101.33 to 198.67, hence
    // from 101 to 199 and 98 wide, while its neighbours get 97. With the two gaps the sum is again
    // 97 + 4 + 98 + 4 + 97 = 300.
    ExpectControlRect((*toolbar)[0], 0, 0, 97, 20, "first segment");
    ExpectControlRect((*toolbar)[1], 101, 0, 98, 20, "middle segment");
    ExpectControlRect((*toolbar)[2], 203, 0, 97, 20, "last segment");

    // The top margin 2 and the bottom margin 6 share one gap of 6, so a row starts 20 + 6 = 26
    // below the one before: at 10, 36 and 62.
    GUIStyle* cell = ControlStyleWithMargins(0, 0, 2, 6);
    System::ArrayOf<Rect>* grid = GUI::ButtonRects(Rect{10, 10, 100, 90}, 5, 2, 50, 20, cell, cell, cell, cell, false);
    ExpectControlRect((*grid)[1], 60, 10, 50, 20, "second button, first row");
    ExpectControlRect((*grid)[2], 10, 36, 50, 20, "the second row after the larger vertical margin");
    ExpectControlRect((*grid)[4], 10, 62, 50, 20, "the fifth button starts the third row at the left");
}

TEST(GUIButtonGridTest, APointSelectsTheButtonUnderItOrTheNearest)
{
    // The two buttons leave a gap from x = 10 to x = 20, and the distances in the cases are
    // measured to its edges: 14 is 4 from the first and 6 from the second, 15 is 5 from both. 5000
    // is 4970 past the last edge, and there even a nearest search answers -1.
    auto* rects = System::ArrayOf<Rect>::New(2);
    (*rects)[0] = Rect{0, 0, 10, 10};
    (*rects)[1] = Rect{20, 0, 10, 10};
    struct Case
    {
        NuvraEngine::Vector2 point;
        bool nearest;
        int32_t expected;
        const char* what;
    };
    const Case cases[] = {
        {{25, 5}, false, 1, "inside the second"},
        {{14, 5}, true, 0, "on the gap, nearer the first"},
        {{16, 5}, true, 1, "on the gap, nearer the second"},
        {{15, 5}, true, 0, "halfway: the lower index"},
        {{15, 5}, false, -1, "on the gap without nearest"},
        {{5000, 5}, true, -1, "too far from every button"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUI::ButtonAtPoint(rects, c.point, c.nearest), c.expected) << c.what;
}

// A grid of four in two columns at (0, 0, 100, 40), a button at (0, 50, 100, 20), a repeat button
// at (0, 80, 100, 20) and a toggle at (0, 110, 20, 20); what each answered is kept.
class GUIControlsScript : public NuvraEngine::MonoBehaviour
{
public:
    // Runs for each event the pass sends. The selection and the toggle are handed in and replaced
    // by the answer, so a change made by one event is what the next event starts from.
    void OnGUI()
    {
        // Made on the first call and kept, so later events work with the same style and contents.
        if (m_Style == nullptr)
        {
            m_Style = Runtime::New<GUIStyle>();
            m_Contents = ControlContents(4);
        }
        // Read before the controls run, because a control that uses the event changes its type.
        const int32_t type = NuvraEngine::Event::get_current()->get_rawType();
        m_Selected = GUI::SelectionGrid(Rect{0, 0, 100, 40}, m_Selected, m_Contents, 2, m_Style);
        // Counted rather than stored as a flag: the answer is true for the event that completes
        // the click, and a later event would overwrite it with false.
        if (GUI::Button(Rect{0, 50, 100, 20}, NuvraEngine::GUIContent::get_none(), m_Style))
            ++m_Clicks;
        const bool held = GUI::RepeatButton(Rect{0, 80, 100, 20}, NuvraEngine::GUIContent::get_none(), m_Style, 2);
        // 7 is the repaint. One answer is stored for each repaint, so an index in the list stands
        // for a frame's repaint in the order they were sent.
        if (type == 7)
            m_HeldOnRepaint.push_back(held);
        m_Toggle = GUI::Toggle(Rect{0, 110, 20, 20}, m_Toggle, NuvraEngine::GUIContent::get_none(), m_Style);
    }
    static void RegisterClass(Runtime::ClassBuilder<GUIControlsScript>& builder)
    {
        builder.Method<&GUIControlsScript::OnGUI>("OnGUI");
    }

    GUIStyle* m_Style = nullptr;
    System::ArrayOf<NuvraEngine::GUIContent*>* m_Contents = nullptr;
    int32_t m_Selected = 0;
    int32_t m_Clicks = 0;
    bool m_Toggle = false;
    std::vector<bool> m_HeldOnRepaint;
};

namespace
{
class GUIControlsPassTest : public GUIPassTest
{
protected:
    GUIControlsPassTest()
    {
        Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
        // The fixture is built anew for each test while the registered class stays in the
        // registry, so it is registered by the first test and found by the others.
        if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "GUIControlsScript") == nullptr)
            Runtime::RegisterClass<GUIControlsScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUIControlsScript");
        script = Add<GUIControlsScript>(NewObject("controls"));
        // The script passes fixed rectangles to all its controls and asks the automatic layout for
        // nothing.
        script->set_useGUILayout(false);
    }
    // One input event at (x, y), then the frame's repaint there.
    void Send(int64_t type, float x, float y)
    {
        // The input goes first, so the repaint shows the state the input left behind.
        SendInput(type, x, y);
        Repaint();
    }

    GUIControlsScript* script = nullptr;
};
} // namespace

TEST_F(GUIControlsPassTest, AGridSelectsByPressAndReleaseAndTheNearestOutside)
{
    Send(kGUIMouseDown, 75, 30); // the fourth button
    EXPECT_EQ(script->m_Selected, 0) << "a press alone changes nothing";
    Send(kGUIMouseUp, 75, 30);
    EXPECT_EQ(script->m_Selected, 3);
    // Pressed on button 0 while 3 is selected, so the 1 expected below can come neither from the
    // press nor from the old selection.
    Send(kGUIMouseDown, 10, 5);
    Send(kGUIMouseUp, 300, 5); // far right of the first row
    EXPECT_EQ(script->m_Selected, 1) << "released outside: the nearest button";
    Send(kGUIMouseDown, 300, 5);
    // The release is over button 0. If a release alone were enough, the selection would change
    // from 1 to 0 here.
    Send(kGUIMouseUp, 10, 5);
    EXPECT_EQ(script->m_Selected, 1) << "a press outside the grid is ignored";
}

TEST_F(GUIControlsPassTest, AButtonClicksOnAReleaseInsideOnlyAndTheRepeatButtonWhileHeld)
{
    Send(kGUIMouseDown, 50, 60);
    Send(kGUIMouseUp, 50, 60);
    EXPECT_EQ(script->m_Clicks, 1);
    Send(kGUIMouseDown, 50, 60);
    // y = 200 lies below all the controls, so the press on the button ends without a click.
    Send(kGUIMouseUp, 50, 200);
    EXPECT_EQ(script->m_Clicks, 1) << "released outside";

    // The sends above have repainted too; without the clear their answers would come before the
    // three looked at below.
    script->m_HeldOnRepaint.clear();
    Send(kGUIMouseDown, 50, 90);
    Send(kGUIMouseDrag, 50, 300);
    // Back inside the button, so the last answer is false because of the release and not because
    // of the mouse position.
    Send(kGUIMouseUp, 50, 90);
    // Fatal, because the lines below index the list.
    ASSERT_EQ(script->m_HeldOnRepaint.size(), 3u);
    EXPECT_TRUE(script->m_HeldOnRepaint[0]) << "held with the mouse inside";
    EXPECT_FALSE(script->m_HeldOnRepaint[1]) << "held with the mouse outside";
    EXPECT_FALSE(script->m_HeldOnRepaint[2]) << "released";

    Send(kGUIMouseDown, 10, 120);
    Send(kGUIMouseUp, 10, 120);
    EXPECT_TRUE(script->m_Toggle);
    // The same click again, now starting from true, has to turn the toggle off.
    Send(kGUIMouseDown, 10, 120);
    Send(kGUIMouseUp, 10, 120);
    EXPECT_FALSE(script->m_Toggle);
}

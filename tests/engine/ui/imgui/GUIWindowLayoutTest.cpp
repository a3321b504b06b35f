// Windows on the script side through the GUI pass: an automatically laid-out window is widened to
// its contents and moved by the layout; the script's next declaration gets the moved rectangle
// once; a plain window lays out at its fixed rectangle size.
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIAutoLayout.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUILayoutUtility.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/ui/imgui/GUIPassTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using NuvraEngine::Rect;

namespace
{
// The window function receives just an ID, so the style it draws with reaches it through this
// static. The reference to the pointer lets the fixture set and reset it.
NuvraEngine::GUIStyle*& WideControl()
{
    static NuvraEngine::GUIStyle* style = nullptr;
    return style;
}

// Gains one entry per run of the window function, in layout as well as in later passes, so a test
// reads the last entry for the final placement.
std::vector<Rect>& ContentRects()
{
    static std::vector<Rect> rects;
    return rects;
}

// The window's contents: one control 120 x 20.
void WideWindowContents(int32_t)
{
    ContentRects().push_back(
        NuvraEngine::GUILayoutUtility::ReserveRect(NuvraEngine::GUIContent::get_none(), WideControl()));
}
} // namespace

class GUIWindowLayoutScript : public NuvraEngine::MonoBehaviour
{
public:
    // Declares window 1 with the current rectangle and records what comes back. If 50 wide is
    // passed and 120 is answered, m_Answers gets 120.
    void OnGUI()
    {
        if (m_Style == nullptr)
            m_Style = Runtime::New<NuvraEngine::GUIStyle>();
        auto* contents =
            System::Delegate::Of<&WideWindowContents>(Runtime::ClassOf<NuvraEngine::WindowFunction>(), nullptr);
        const Rect given = m_Rect;
        m_Rect = m_AutoLayout ? NuvraEngine::GUIAutoLayout::ShowWindowContent(1, given, contents, NuvraEngine::GUIContent::get_none(),
                                                                   m_Style)
                              : NuvraEngine::GUI::ShowWindow(1, given, contents, NuvraEngine::GUIContent::get_none(), m_Style);
        m_Answers.push_back(m_Rect);
        // Puts the old rectangle back, as a script that ignores the returned one would. This is
        // what lets a test see that a move is answered only once.
        if (!m_KeepAnswer)
            m_Rect = given;
    }
    static void RegisterClass(Runtime::ClassBuilder<GUIWindowLayoutScript>& builder)
    {
        builder.Method<&GUIWindowLayoutScript::OnGUI>("OnGUI");
    }

    NuvraEngine::GUIStyle* m_Style = nullptr;
    // At 50 wide, it is narrower than the 120 of the contents, so automatic layout has to widen
    // it.
    Rect m_Rect{10, 10, 50, 30};
    bool m_AutoLayout = true;
    // When true, the answer becomes the next declaration's rectangle, so a moved window stays
    // where it was put.
    bool m_KeepAnswer = false;
    std::vector<Rect> m_Answers;
};

namespace
{
class GUIWindowLayoutTest : public GUIPassTest
{
protected:
    GUIWindowLayoutTest()
    {
        Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
        // The fixture is built anew for each test while the registered class persists, so the
        // lookup keeps it from being registered twice. Registration has to come before the script
        // is added.
        if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "GUIWindowLayoutScript") == nullptr)
            Runtime::RegisterClass<GUIWindowLayoutScript, NuvraEngine::MonoBehaviour>(tests, "Tests",
                                                                                      "GUIWindowLayoutScript");
        WideControl() = Runtime::New<NuvraEngine::GUIStyle>();
        // m_Ptr leads to the native record behind the script-side style; the fixed sizes written
        // there give the control its 120 x 20.
        auto& record = *static_cast<GUIStyleRecord*>(WideControl()->m_Ptr);
        record.fixedWidth = 120;
        record.fixedHeight = 20;
        // The list is static, so entries of an earlier test would otherwise still be in it.
        ContentRects().clear();
        script = Add<GUIWindowLayoutScript>(NewObject("windows"));
    }
    // The static would otherwise keep pointing at this test's style after the test has ended.
    ~GUIWindowLayoutTest() override { WideControl() = nullptr; }

    GUIWindowLayoutScript* script = nullptr;
};
} // namespace

TEST_F(GUIWindowLayoutTest, AnAutoLayoutWindowWidensToItsContentsAndTheMoveIsAnsweredOnce)
{
    Repaint(); // layout (declares, lays out and moves the window), then repaint
    // Entry 0 comes from the layout event and entry 1 from the repaint. Further events would do no
    // harm, hence "at least".
    ASSERT_GE(script->m_Answers.size(), 2u);
    EXPECT_FLOAT_EQ(script->m_Answers[0].width, 50.0f) << "the first declaration answers the given rectangle";
    EXPECT_FLOAT_EQ(script->m_Answers[1].width, 120.0f) << "the repaint's declaration answers the moved one";
    EXPECT_FLOAT_EQ(script->m_Answers[1].x, 10.0f);
    ASSERT_FALSE(ContentRects().empty());
    EXPECT_FLOAT_EQ(ContentRects().back().width, 120.0f) << "the content placed at its width inside the window";
    // Emptied so that entry 0 is the next pass's first declaration, made with the restored width
    // of 50.
    script->m_Answers.clear();
    Repaint();
    ASSERT_GE(script->m_Answers.size(), 1u);
    EXPECT_FLOAT_EQ(script->m_Answers[0].width, 50.0f)
        << "the script passed its old rectangle again: the move was answered once, then it is taken";
}

TEST_F(GUIWindowLayoutTest, APlainWindowLaysOutAtItsFixedSize)
{
    script->m_AutoLayout = false;
    Repaint();
    ASSERT_GE(script->m_Answers.size(), 2u);
    // The contents are still 120 wide, so a window that grew to fit them in either event would
    // show up here.
    for (const Rect& answer : script->m_Answers)
        EXPECT_FLOAT_EQ(answer.width, 50.0f) << "force-rect keeps the window's width, nothing moves it";
}

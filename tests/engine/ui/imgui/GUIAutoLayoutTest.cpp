// Controls placed by the automatic layout, through the GUI pass: fixed and stretching spaces in
// rows and columns, a row's box behind a content, a one-segment toolbar's reserved width, and
// buttons laid out side by side and clicked at their laid-out place.
#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIAutoLayout.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUILayoutUtility.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/imgui/GUIPassTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using NuvraEngine::GUIAutoLayout;
using NuvraEngine::GUILayoutItem;
using NuvraEngine::GUILayoutItemGroup;
using NuvraEngine::GUIStyle;

// Lays out: a row (with a content when told) holding Space (8), a 30 x 10 button and a flexible
// space; a column holding Space (8); a toolbar of one 30 x 10 segment with margins 3 and 5.
class GUIAutoLayoutScript : public NuvraEngine::MonoBehaviour
{
public:
    void OnGUI()
    {
        if (m_Button == nullptr)
        {
            m_Button = Runtime::New<GUIStyle>();
            auto& record = *static_cast<GUIStyleRecord*>(m_Button->m_Ptr);
            record.fixedWidth = 30;
            record.fixedHeight = 10;
            record.margin = RectOffsetRecord{3, 5, 0, 0};
        }
        NuvraEngine::GUIContent* rowContent =
            m_RowContent ? Runtime::New<NuvraEngine::GUIContent>(System::String::NewUtf8("row")) : NuvraEngine::GUIContent::get_none();
        GUIAutoLayout::OpenRow(rowContent, GUIStyle::noStyle());
        GUIAutoLayout::Space(8);
        if (GUIAutoLayout::Button(System::String::NewUtf8("b"), m_Button))
            ++m_Clicks;
        GUIAutoLayout::StretchSpace();
        GUIAutoLayout::CloseRow();
        GUIAutoLayout::OpenColumn();
        GUIAutoLayout::Space(8);
        GUIAutoLayout::CloseColumn();
        auto* contents = System::ArrayOf<NuvraEngine::GUIContent*>::New(1);
        (*contents)[0] = Runtime::New<NuvraEngine::GUIContent>(System::String::NewUtf8("t"));
        GUIAutoLayout::Toolbar(0, contents, m_Button);
        if (NuvraEngine::Event::get_current()->get_rawType() == 8)
            m_Tree = NuvraEngine::GUILayoutUtility::current()->topLevel;
    }
    static void RegisterClass(Runtime::ClassBuilder<GUIAutoLayoutScript>& builder)
    {
        builder.Method<&GUIAutoLayoutScript::OnGUI>("OnGUI");
    }

    GUIStyle* m_Button = nullptr;
    bool m_RowContent = false;
    int32_t m_Clicks = 0;
    GUILayoutItemGroup* m_Tree = nullptr;
};

namespace
{
class GUIAutoLayoutTest : public GUIPassTest
{
protected:
    GUIAutoLayoutTest()
    {
        Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
        if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "GUIAutoLayoutScript") == nullptr)
            Runtime::RegisterClass<GUIAutoLayoutScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUIAutoLayoutScript");
        script = Add<GUIAutoLayoutScript>(NewObject("auto layout"));
    }
    static GUILayoutItem* Child(GUILayoutItem* group, int32_t index)
    {
        return static_cast<GUILayoutItemGroup*>(group)->GetItem(index);
    }
    static void Click(float x, float y)
    {
        SendInput(kGUIMouseDown, x, y);
        SendInput(kGUIMouseUp, x, y);
    }

    GUIAutoLayoutScript* script = nullptr;
};
} // namespace

TEST_F(GUIAutoLayoutTest, SpacesStretchSpacesAndAToolbarReserveWhatTheyShould)
{
    Repaint();
    ASSERT_NE(script->m_Tree, nullptr);
    GUILayoutItem* row = Child(script->m_Tree, 0);
    GUILayoutItem* rowSpace = Child(row, 0);
    EXPECT_FLOAT_EQ(rowSpace->minWidth, 8.0f);
    EXPECT_FLOAT_EQ(rowSpace->maxWidth, 8.0f);
    EXPECT_FLOAT_EQ(rowSpace->rect.width, 8.0f);
    EXPECT_FLOAT_EQ(rowSpace->rect.height, 0.0f);
    GUILayoutItem* stretch = Child(row, 2);
    EXPECT_EQ(stretch->stretchWidth, 10000);
    GUILayoutItem* columnSpace = Child(Child(script->m_Tree, 1), 0);
    EXPECT_FLOAT_EQ(columnSpace->rect.width, 0.0f);
    EXPECT_FLOAT_EQ(columnSpace->rect.height, 8.0f);
    EXPECT_FLOAT_EQ(columnSpace->minHeight, 8.0f);
    GUILayoutItem* toolbar = Child(script->m_Tree, 2);
    EXPECT_FLOAT_EQ(toolbar->minWidth, 38.0f) << "left margin 3 + 30 + right margin 5";
    EXPECT_FLOAT_EQ(toolbar->minHeight, 10.0f);
    // The button is the row's first item that is no gap: its left margin goes to the row, so it
    // starts right after the space.
    GUILayoutItem* button = Child(row, 1);
    EXPECT_FLOAT_EQ(button->rect.x, 8.0f);
    EXPECT_FLOAT_EQ(button->rect.width, 30.0f);
}

TEST_F(GUIAutoLayoutTest, ARowWithAContentDrawsABoxAndAButtonClicksAtItsLaidOutPlace)
{
    // The repaint's mouse is at (0, 0): over the row, left of its button. A box drawn there marks
    // the mouse as used by the GUI.
    Repaint();
    EXPECT_FALSE(GetGUIBehaviourManagerPtr()->GetPreviousMouseUsed()) << "no box behind a row without content";
    script->m_RowContent = true;
    Repaint();
    EXPECT_TRUE(GetGUIBehaviourManagerPtr()->GetPreviousMouseUsed()) << "the row's box";
    script->m_RowContent = false;

    Click(20, 5);
    EXPECT_EQ(script->m_Clicks, 1);
    Click(5, 5);
    EXPECT_EQ(script->m_Clicks, 1) << "on the space, not the button";
}

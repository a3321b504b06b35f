// The script-side GUI class over the native GUI: texture placement by scale mode, the errors
// outside a GUI pass, boxes taking their control ID in every event, and window functions running
// inside their window's skin; a press the GUI used reaches the mouse-event sender.
#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptableObject.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/api/events/SendMouseEvents.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"
#include "tests/engine/ui/imgui/GUIPassTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using NuvraEngine::GUI;
using NuvraEngine::GUISkin;

// Boxes, then a control of its own hint: the IDs seen in each event.
class GUIBoxScript : public NuvraEngine::MonoBehaviour
{
public:
    // Runs once for each event the pass delivers, so each call adds one entry to m_IDs.
    void OnGUI()
    {
        if (m_Style == nullptr)
            m_Style = Runtime::New<NuvraEngine::GUIStyle>();
        // Both boxes come before the control whose ID is recorded. A box that took an ID in some
        // events but not in others could shift the IDs that follow it.
        GUI::Box(NuvraEngine::Rect{0, 0, 10, 10}, NuvraEngine::GUIContent::get_none(), m_Style);
        GUI::Box(NuvraEngine::Rect{0, 20, 10, 10}, NuvraEngine::GUIContent::get_none(), m_Style);
        m_IDs.push_back(NuvraEngine::GUIUtility::GetControlID(77, 2));
        NuvraEngine::Event* current = NuvraEngine::Event::get_current();
        // The event is used only after the ID was taken, so turning this on does not change what
        // m_IDs records. The layout event that comes first is left alone.
        if (m_UseMouseDown && current->get_type() == kGUIMouseDown)
            current->Use();
    }
    static void RegisterClass(Runtime::ClassBuilder<GUIBoxScript>& builder)
    {
        builder.Method<&GUIBoxScript::OnGUI>("OnGUI");
    }

    NuvraEngine::GUIStyle* m_Style = nullptr;
    // Grows by one per OnGUI call and is not cleared by the script, so the size also counts the
    // events seen.
    std::vector<int32_t> m_IDs;
    bool m_UseMouseDown = false;
};

// Adds nothing to its base; it exists to give the window functions a delegate class of their own,
// which has to be registered before ClassOf is asked for it.
class GUISkinWindowFunction : public System::MulticastDelegate
{
};

namespace
{
struct WindowCall
{
    int32_t id;
    GUISkin* skin;
};

// The list is shared by the whole process, because the window functions are free functions without
// an object to store into. The fixture empties it before each test.
std::vector<WindowCall>& WindowCalls()
{
    static std::vector<WindowCall> calls;
    return calls;
}

// Reads the current skin while the call is running. Reading it after CallWindowDelegate returned
// would show the restored skin instead.
void RecordWindowCall(int32_t id)
{
    WindowCalls().push_back({id, GUISkin::get_current()});
}

void FailingWindowCall(int32_t)
{
    Runtime::ThrowInvalidOperation("the window function failed on purpose");
}

// The fixture's constructor calls this for every test, while registered classes stay. The lookup
// of GUIBoxScript stands for both classes, so a further class has to be registered together with
// them, below the early return.
void RegisterGUIClassTestScripts()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "GUIBoxScript") != nullptr)
        return;
    Runtime::RegisterClass<GUIBoxScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUIBoxScript");
    Runtime::RegisterClass<GUISkinWindowFunction, System::MulticastDelegate>(tests, "Tests", "GUISkinWindowFunction");
}

class GUIClassTest : public GUIPassTest
{
protected:
    GUIClassTest()
    {
        RegisterGUIClassTestScripts();
        WindowCalls().clear();
    }
};

// Compares exactly, without a tolerance. This works because the values used in the table have
// exact binary forms, such as 0.25 and 45.
bool SameRect(const NuvraEngine::Rect& a, const NuvraEngine::Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace

TEST(GUIDrawTextureTest, ScaleModesPlaceATwoToOneTextureInASquare)
{
    // The area has an aspect of 1, so a texture aspect of 2 is wider than it and 0.5 is taller.
    const NuvraEngine::Rect square{10, 20, 100, 100};
    struct Case
    {
        int32_t mode;
        float aspect;
        // screen is where the texture lands; source is the part of the texture shown, as fractions
        // from 0 to 1.
        NuvraEngine::Rect screen, source;
    };
    // Fitting aspect 2 keeps the width and halves the height: 100 / 2 = 50, centred at y = 20 +
    // (100 - 50) / 2 = 45. Cropping keeps the whole square and shows half of the texture's width,
    // from (1 - 0.5) / 2 = 0.25. Aspect 0.5 does the same on the other axis, so fitting starts at
    // x = 10 + 25 = 35.
    const Case cases[] = {
        {GUI::kStretchToFill, 2.0f, {10, 20, 100, 100}, {0, 0, 1, 1}},
        {GUI::kScaleAndCrop, 2.0f, {10, 20, 100, 100}, {0.25f, 0, 0.5f, 1}},
        {GUI::kScaleToFit, 2.0f, {10, 45, 100, 50}, {0, 0, 1, 1}},
        {GUI::kScaleAndCrop, 0.5f, {10, 20, 100, 100}, {0, 0.25f, 1, 0.5f}},
        {GUI::kScaleToFit, 0.5f, {35, 20, 50, 100}, {0, 0, 1, 1}},
        {GUI::kScaleToFit, 1.0f, {10, 20, 100, 100}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        NuvraEngine::Rect screen{}, source{};
        ASSERT_TRUE(GUI::CalculateScaledTextureRects(square, c.mode, c.aspect, screen, source));
        EXPECT_TRUE(SameRect(screen, c.screen)) << "mode " << c.mode << " aspect " << c.aspect;
        EXPECT_TRUE(SameRect(source, c.source)) << "mode " << c.mode << " aspect " << c.aspect;
    }
    NuvraEngine::Rect screen{}, source{};
    EXPECT_FALSE(GUI::CalculateScaledTextureRects(square, 3, 2.0f, screen, source)) << "an unknown mode draws nothing";
}

TEST_F(GUIClassTest, OutsideAGUIPassTheSkinAndTheControlsRaise)
{
    EXPECT_THROW(GUI::get_skin(), System::ArgumentException*);
    EXPECT_THROW(GUI::set_skin(nullptr), System::ArgumentException*);
    // A real style is passed, so the exceptions from Label and Box do not stem from a missing one.
    auto* style = Runtime::New<NuvraEngine::GUIStyle>();
    const NuvraEngine::Rect rect{0, 0, 10, 10};
    EXPECT_THROW(GUI::Label(rect, NuvraEngine::GUIContent::get_none(), style), System::ArgumentException*);
    EXPECT_THROW(GUI::Box(rect, NuvraEngine::GUIContent::get_none(), style), System::ArgumentException*);
    EXPECT_THROW(GUI::DrawTexture(rect, nullptr), System::ArgumentException*);
}

TEST_F(GUIClassTest, BoxesTakeTheirControlIDsInEveryEvent)
{
    auto* script = Add<GUIBoxScript>(NewObject("boxes"));
    SendInput(kGUIMouseDown, 0, 0);
    Repaint();
    // Layout and mouse down, then layout and repaint.
    ASSERT_EQ(script->m_IDs.size(), 4u);
    for (int32_t id : script->m_IDs)
        EXPECT_EQ(id, script->m_IDs[0]);
    // Four equal IDs would also result if every call gave back -1, so that value is ruled out
    // separately.
    EXPECT_NE(script->m_IDs[0], -1);
}

TEST_F(GUIClassTest, AMousePressTheGUIUsedTellsTheMouseEventSender)
{
    auto* script = Add<GUIBoxScript>(NewObject("boxes"));
    // The flag is static and may still be set from earlier input; without this the first check
    // could fail for an unrelated reason.
    NuvraEngine::SendMouseEvents::ClearMouseUsed();
    SendInput(kGUIMouseDown, 0, 0);
    EXPECT_FALSE(NuvraEngine::SendMouseEvents::GetMouseUsed()) << "a press nobody used";
    script->m_UseMouseDown = true;
    SendInput(kGUIMouseDown, 0, 0);
    EXPECT_TRUE(NuvraEngine::SendMouseEvents::GetMouseUsed());
    // Leaves the flag cleared for whichever test runs next.
    NuvraEngine::SendMouseEvents::ClearMouseUsed();
}

TEST_F(GUIClassTest, AWindowFunctionRunsInTheWindowsSkinWhichIsPutBackAfterwards)
{
    GUISkin* outer = NewSkin();
    GUISkin* window = NewSkin();
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(window, nullptr);
    // Sets the skin directly because no GUI pass is running, where set_skin would raise.
    GUI::SetSkinCore(outer);
    // The function is free, so the delegate has no target object.
    auto* record = System::Delegate::Of<&RecordWindowCall>(Runtime::ClassOf<GUISkinWindowFunction>(), nullptr);
    GUI::CallWindowDelegate(record, 5, window, 0, 100, 50, nullptr);
    // The window's skin is seen from inside the call and the outer skin after it, which together
    // show both the switch and the return.
    ASSERT_EQ(WindowCalls().size(), 1u);
    EXPECT_EQ(WindowCalls()[0].id, 5);
    EXPECT_EQ(WindowCalls()[0].skin, window);
    EXPECT_EQ(GUISkin::get_current(), outer);

    auto* failing = System::Delegate::Of<&FailingWindowCall>(Runtime::ClassOf<GUISkinWindowFunction>(), nullptr);
    // The exception travels through CallWindowDelegate to its caller, and the step that puts the
    // outer skin back is not reached.
    EXPECT_THROW(GUI::CallWindowDelegate(failing, 6, window, 0, 100, 50, nullptr), System::Exception*);
    EXPECT_EQ(GUISkin::get_current(), window) << "an exception leaves the window's skin";
    // A null delegate raises too; the check names the base class and so leaves the exact type
    // open.
    EXPECT_THROW(GUI::CallWindowDelegate(nullptr, 7, outer, 0, 100, 50, nullptr), System::Exception*);
}

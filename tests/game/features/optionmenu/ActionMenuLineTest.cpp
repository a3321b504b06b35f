// Window 126's menu lines: a line below the current source's entry count shows its label and
// runs its action once however often it was filled; a line at the count, or any line while the
// window is not registered, hides its root.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/optionmenu/views/ActionMenuLine.h"
#include "game/features/optionmenu/views/MenuSources.h"
#include "game/features/optionmenu/views/OptionMenuWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The list is a static local built on the first call, so it outlives a single test and the
// fixture's constructor has to empty it. Returning a reference lets the action's push and the
// tests' comparisons work on the same vector.
std::vector<std::string>& ChosenActions()
{
    static std::vector<std::string> chosen;
    return chosen;
}

// Serves as the target object of an entry's delegate: running the entry's action calls Run on this
// object, which appends its own name. A press can therefore be traced back to the entry that was
// filled.
class ChosenAction final : public System::Object
{
public:
    ChosenAction() {}
    explicit ChosenAction(const char* action) : name(action) {}
    void Run() { ChosenActions().push_back(name); }
    static void RegisterClass(Runtime::ClassBuilder<ChosenAction>& builder) { builder.Method<&ChosenAction::Run>("Run"); }

private:
    std::string name;
};

class ActionMenuLineTest : public ApiTest
{
protected:
    ActionMenuLineTest()
    {
        // The fixture is constructed again for each test, but the image and the class are to be
        // registered once per process. The static's initialiser runs at the first construction and
        // is skipped afterwards.
        static const bool registered = [] {
            Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ActionMenuTests.dll");
            Runtime::RegisterClass<ChosenAction, System::Object>(tests, "Tests", "ChosenAction");
            return true;
        }();
        (void)registered;
        RegisterActionMenuLineClasses();
        OptionMenuMgr::DestroyInstance();
        UIMgr::ResetStatics();
        ChosenActions().clear();
        NuvraEngine::GameObject* object = NewObject("MenuLine");
        line = object->AddComponent<ActionMenuLine>();
        // The root is the object that carries the line and its button, so hiding the line
        // deactivates all of them. Fill is still reachable then, as the tests call it directly on
        // the component.
        line->root = object;
        line->label = Add<NuvraEngine::UI::Text>(NewObject("Label", object));
        line->button = Add<NuvraEngine::UI::Button>(object);
    }
    ~ActionMenuLineTest() override
    {
        OptionMenuMgr::DestroyInstance();
        UIMgr::ResetStatics();
    }
    // Window 126 registered and shown with the plain source, whose entries become the named ones.
    void OpenWindow(const std::vector<const char*>& names)
    {
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        auto* window = NewObject("Window126")->AddComponent<MenuListWindow>();
        // A failed ASSERT returns from this helper and not from the test that called it; the test
        // would run on with the entries unfilled.
        ASSERT_TRUE(ui->RegisterWindow(MenuListWindow::kWindowId, window));
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = 0;
        window->Show(args);
        ASSERT_NE(window->GetCurrentSource(), nullptr);
        OptionMenuMgr::Options* entries = window->GetCurrentSource()->GetEntries();
        // Clearing comes after Show, because showing the window with argument 0 is what gives it a
        // current source. With the source's own entries gone, the entry count equals the number of
        // names, so the tests know exactly which index is the first one past the end.
        entries->Clear();
        for (const char* name : names)
        {
            auto* action = static_cast<MenuAction*>(
                System::Delegate::Of<&ChosenAction::Run>(Runtime::ClassOf<MenuAction>(), Runtime::New<ChosenAction>(name)));
            OptionMenuMgr::AddOption(entries, System::String::NewUtf8(name), action);
        }
    }
    // Invokes the click event directly, with no pointer input, so a press can also be tried on a
    // line whose object is inactive.
    void Press() { line->button->get_onClick()->Invoke(); }
    bool Shown() const { return line->root->get_activeSelf(); }

    ActionMenuLine* line = nullptr;
};
} // namespace

TEST_F(ActionMenuLineTest, LinesOfTheCurrentSourceShowTheirLabelAndRunTheirActionOnce)
{
    OpenWindow({"share", "copy"});
    // Filling 1, then 0 twice checks that a fill replaces the earlier press. If listeners piled
    // up, one press would record copy, share, share and not the single share expected below.
    line->Fill(1);
    line->Fill(0);
    line->Fill(0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(System::String::ToUtf8(line->label->get_text()), "share");
    Press();
    EXPECT_EQ(ChosenActions(), std::vector<std::string>{"share"});

    // Two entries give the valid indexes 0 and 1, so 2 is the boundary case: equal to the count
    // and already hidden.
    line->Fill(2);
    EXPECT_FALSE(Shown());
    line->Fill(1);
    EXPECT_TRUE(Shown());
    Press();
    // The record is not cleared between the presses, so the first share is still in front of copy.
    EXPECT_EQ(ChosenActions(), (std::vector<std::string>{"share", "copy"}));
    EXPECT_EQ(System::String::ToUtf8(line->GetLabel()), "copy");
}

TEST_F(ActionMenuLineTest, WithoutWindow126EveryLineIsHidden)
{
    // OpenWindow is not called here and the constructor has reset the UI manager's statics, so
    // there is no window to take a source from, and even index 0 counts as past the end.
    line->Fill(0);
    EXPECT_FALSE(Shown());
    Press();
    EXPECT_TRUE(ChosenActions().empty());
}

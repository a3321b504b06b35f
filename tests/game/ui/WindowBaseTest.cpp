// The window base: ids from window names, text-id markers in window texts, the show and hide
// hooks, the preparation after loading and the deferred calls of a loading window; the polling
// wait under them.
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/CoroutineUtil.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/ui/UIFrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
int g_ConditionCalls = 0;
bool g_ConditionResult = false;

bool CountedCondition()
{
    ++g_ConditionCalls;
    return g_ConditionResult;
}

PollCondition* Counted(bool result)
{
    g_ConditionCalls = 0;
    g_ConditionResult = result;
    return static_cast<PollCondition*>(System::Delegate::Of<&CountedCondition>(Runtime::ClassOf<PollCondition>(), nullptr));
}

class WindowBaseTest : public UIFrameworkTest
{
protected:
    RecordingWindow* MakeWindow(const char* name)
    {
        RecordingWindow* window = Add<RecordingWindow>(NewObject("Window"));
        window->windowName = Text(name);
        return window;
    }
    NuvraEngine::UI::Text* AddText(NuvraEngine::GameObject* parent, const char* text)
    {
        NuvraEngine::GameObject* holder = NewObject("Text", parent);
        NuvraEngine::UI::Text* component = Add<NuvraEngine::UI::Text>(holder);
        component->set_text(Text(text));
        return component;
    }
};
} // namespace

TEST_F(WindowBaseTest, TheIdIsTheNumberInCharactersTwoToFour)
{
    EXPECT_EQ(WindowBase::ParseIdOfName(Text("UI075Shop")), 75);
    EXPECT_EQ(WindowBase::ParseIdOfName(Text("UI001")), 1);
    EXPECT_EQ(WindowBase::ParseIdOfName(Text("XY999")), 999);
    for (const char* bad : {"UI07", "UIa75", "UI", ""})
        EXPECT_THROW(WindowBase::ParseIdOfName(Text(bad)), System::Exception*) << bad;
    EXPECT_THROW(WindowBase::ParseIdOfName(nullptr), System::Exception*);
}

TEST_F(WindowBaseTest, TextIdMarkersThenColourMarkupOfActiveTextsAreReplaced)
{
    auto* rows = System::ArrayOf<TextTable>::New(2);
    rows->At(0) = TextTable{12, Text("Twelve")};
    rows->At(1) = TextTable{13, Text("Go {text=Sea,color=2/}")};
    DataMgr::get_Instance()->StoreTextTable(rows);
    RecordingWindow* window = MakeWindow("UI040Texts");
    NuvraEngine::GameObject* root = window->get_gameObject();
    NuvraEngine::UI::Text* marker = AddText(root, "@12@");
    NuvraEngine::UI::Text* open = AddText(root, "@12");
    NuvraEngine::UI::Text* letter = AddText(root, "@1a@");
    NuvraEngine::UI::Text* disabled = AddText(root, "@12@");
    disabled->set_enabled(false);
    NuvraEngine::UI::Text* inactive = AddText(root, "@12@");
    inactive->get_gameObject()->SetActive(false);
    // Markers first, then the colour markup: a marker's text with a tag comes out expanded.
    NuvraEngine::UI::Text* marked = AddText(root, "@13@");
    NuvraEngine::UI::Text* tagged = AddText(root, "{text=Sky,color=3/}");
    NuvraEngine::UI::Text* inactiveTag = AddText(inactive->get_gameObject(), "{text=Sky,color=3/}");
    WindowBase::LocalizeTexts(root);
    EXPECT_EQ(Utf8(marked->get_text()), "Go <color='#0000FFFF'>Sea</color>");
    EXPECT_EQ(Utf8(tagged->get_text()), "<color='#00FF00FF'>Sky</color>");
    EXPECT_EQ(Utf8(inactiveTag->get_text()), "{text=Sky,color=3/}");
    EXPECT_EQ(Utf8(marker->get_text()), "Twelve");
    EXPECT_EQ(Utf8(open->get_text()), "@12");
    EXPECT_EQ(Utf8(letter->get_text()), "@1a@");
    EXPECT_EQ(Utf8(disabled->get_text()), "Twelve");
    EXPECT_EQ(Utf8(inactive->get_text()), "@12@");
}

TEST_F(WindowBaseTest, ATextIdTheTableLacksShowsEmptyAndIsLoggedOnceForItsElement)
{
    auto* rows = System::ArrayOf<TextTable>::New(1);
    rows->At(0) = TextTable{12, Text("Twelve")};
    DataMgr::get_Instance()->StoreTextTable(rows);
    NuvraEngine::GameObject* root = MakeWindow("UI043Missing")->get_gameObject();
    NuvraEngine::UI::Text* missing = AddText(root, "@99@");
    NuvraEngine::UI::Text* known = AddText(root, "@12@");
    // The warned elements are remembered for the process: each run of this case names its own.
    static int s_Run = 0;
    const std::string element = "Missing" + std::to_string(++s_Run);
    missing->get_gameObject()->set_name(Text(element.c_str()));
    LogCapture log;
    WindowBase::LocalizeTexts(root);
    missing->set_text(Text("@99@"));
    WindowBase::LocalizeTexts(root);
    EXPECT_EQ(Utf8(missing->get_text()), "");
    EXPECT_EQ(Utf8(known->get_text()), "Twelve");
    const std::string warning = "Window Window: element " + element + " names text @99@, which the text table lacks";
    size_t lines = 0;
    for (const CapturedMessage& message : log.Messages())
        lines += message.text.find(warning) != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

// A window whose texts have no font (one inside an inactive template too): they take the game's
// built-in UI font where it exists, and one warning names the window, the first such element and
// their count; a window whose texts all have their font gives none.
TEST_F(WindowBaseTest, TextsWithoutAFontTakeTheBuiltInFontWithOneWarningForTheWindow)
{
    NuvraEngine::GameObject* root = MakeWindow("UI044Fonts")->get_gameObject();
    NuvraEngine::UI::Text* first = AddText(root, "one");
    first->get_gameObject()->set_name(Text("Title"));
    NuvraEngine::GameObject* hidden = NewObject("Template", root);
    hidden->SetActive(false);
    NuvraEngine::UI::Text* inTemplate = AddText(hidden, "two");
    LogCapture log;
    EXPECT_EQ(WindowBase::GiveTextsTheFallbackFont(root), 2);
    std::vector<std::string> warnings;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.find("has no font") != std::string::npos)
            warnings.push_back(message.text);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Window Window: element Title has no font (2 texts in all); "), std::string::npos) << warnings[0];
    const bool given = NuvraEngine::Object::op_Implicit(first->get_font());
    EXPECT_EQ(given, warnings[0].find("they show the built-in Arial.ttf") != std::string::npos) << warnings[0];
    EXPECT_EQ(given, NuvraEngine::Object::op_Implicit(inTemplate->get_font()));
    if (given)
    {
        EXPECT_EQ(WindowBase::GiveTextsTheFallbackFont(root), 0) << "every text has its font now";
        size_t later = 0;
        for (const CapturedMessage& message : log.Messages())
            later += message.text.find("has no font") != std::string::npos;
        EXPECT_EQ(later, 1u);
    }
}

TEST_F(WindowBaseTest, ShowAndSetVisibleCallTheirHooks)
{
    RecordingWindow* window = MakeWindow("UI041Hooks");
    window->Show(Args({}));
    window->Show(nullptr);
    window->Show(Args({3}));
    window->SetVisible(false);
    EXPECT_EQ(window->Hooks(), std::vector<std::string>({"show ", "visible 1", "show 3", "visible 0"}));
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(window->get_gameObject()->get_activeSelf());
    // A window whose object is gone does nothing.
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    window->SetVisible(true);
    EXPECT_FALSE(window->IsShown());
}

TEST_F(WindowBaseTest, InitAfterLoadPreparesTheWindowHidden)
{
    RecordingWindow* window = MakeWindow("UI042Init");
    NuvraEngine::Transform* transform = window->get_transform();
    transform->set_localPosition(NuvraEngine::Vector3{5, 6, 7});
    transform->set_localScale(NuvraEngine::Vector3{2, 2, 2});
    transform->set_localRotation(NuvraEngine::Quaternion::Euler(0, 0, 90));
    window->SetLoading(true);
    window->InitAfterLoad();
    EXPECT_EQ(window->GetWindowId(), 42);
    // The widgets are set up before the id is parsed, OnInit after.
    EXPECT_EQ(window->Hooks(), std::vector<std::string>({"widgets 0", "init 42"}));
    EXPECT_TRUE(window->IsInitialized());
    EXPECT_FALSE(window->IsLoading());
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(window->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(transform->get_localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(transform->get_localScale().x, 1.0f);
    EXPECT_NEAR(transform->get_localRotation().w, 1.0f, 1e-6f);
    // Without a name that parses the preparation fails.
    RecordingWindow* unnamed = MakeWindow("UI");
    EXPECT_THROW(unnamed->InitAfterLoad(), System::Exception*);
    EXPECT_FALSE(unnamed->IsInitialized());
}

TEST_F(WindowBaseTest, ALoadingWindowDefersItsShowUntilTheMarkClears)
{
    RecordingWindow* window = MakeWindow("UI043Later");
    window->get_gameObject()->SetActive(false);
    window->SetLoading(true);
    window->SetVisible(true);
    window->Show(Args({5}));
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(window->Hooks().empty());
    Frames(3, 0.1);
    window->SetLoading(false);
    // The next check, half a second after the first, repeats both calls.
    Frames(1, 0.1);
    EXPECT_FALSE(window->IsShown());
    Frames(8, 0.1);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->Hooks(), std::vector<std::string>({"visible 1", "show 5"}));
}

TEST_F(WindowBaseTest, PollUntilChecksEveryHalfSecondUpToItsTimeOut)
{
    struct Case
    {
        bool result;
        float timeout;
        int calls;
    };
    // Already true: one check, no wait. Never true: 20 checks in 10 s. A 0.4 s time-out: one
    // check, one wait, no second check.
    for (const Case& c : {Case{true, 10.0f, 1}, Case{false, 10.0f, 20}, Case{false, 0.4f, 1}})
    {
        SCOPED_TRACE(std::to_string(c.calls));
        CoroutineEx* record = CoroutineMgr::StartRoutine(CoroutineUtil::PollUntil(Counted(c.result), c.timeout));
        Frames(110, 0.1);
        EXPECT_EQ(g_ConditionCalls, c.calls);
        EXPECT_FALSE(record->get_IsRunning());
    }
    // The ten-second form has ended by 10 s (and not at 9.5 s).
    CoroutineEx* record = CoroutineMgr::StartRoutine(CoroutineUtil::PollUntil(Counted(false)));
    Frames(94, 0.1);
    EXPECT_TRUE(record->get_IsRunning());
    Frames(12, 0.1);
    EXPECT_FALSE(record->get_IsRunning());
    EXPECT_EQ(g_ConditionCalls, 20);
    EXPECT_FALSE(CoroutineMgr::StartRoutine(CoroutineUtil::PollUntil(nullptr))->get_IsRunning());
}

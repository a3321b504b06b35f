// Window 126's option menu: which options the option-switch rows turn off, the open flag and the
// mode argument the window is opened with, the helpers that fill its option list, and the
// decorated option lines.
#include "game/data/DataMgr.h"
#include "game/data/records/OptionSwitchRow.h"
#include "game/ui/UIMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/features/optionmenu/views/OptionLineCellB.h"
#include "game/features/optionmenu/OptionMenuMgr.h"
#include "game/features/optionmenu/views/OptionMenuWindow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Runs each test from a menu without state. The reset covers the menu, the rows and the navigation
// stack but not an attached UI manager, so a test that attaches one destroys it itself at its end.
class OptionMenuMgrTest : public ApiTest
{
protected:
    OptionMenuMgrTest() { Reset(); }
    ~OptionMenuMgrTest() override { Reset(); }

    // Destroying the menu instance drops its excluded list and its open flag. The rows belong to
    // the data manager and the stack to the UI manager's statics, so both outlive the menu and are
    // cleared separately.
    static void Reset()
    {
        OptionMenuMgr::DestroyInstance();
        DataMgr::get_Instance()->StoreOptionSwitchRows(nullptr);
        UIMgr::ClearNavigationStack();
    }
    static OptionMenuMgr* Menu() { return OptionMenuMgr::get_Instance(); }
    // Stores the rows without touching the menu; the tests call RebuildExcluded afterwards to
    // bring its excluded list in line. An id is one byte, so rows can name 0 to 255.
    static void Rows(const std::vector<uint8_t>& ids)
    {
        auto* rows = System::ArrayOf<OptionSwitchRow>::New(static_cast<int32_t>(ids.size()));
        for (size_t i = 0; i < ids.size(); ++i)
            rows->At(static_cast<int32_t>(i)).optionId = ids[i];
        DataMgr::get_Instance()->StoreOptionSwitchRows(rows);
    }
    // Keeps the ids that are on, in the order asked, so one comparison covers both outcomes. With
    // 3 and 7 off, asking for 0, 1, 3, 5, 7 gives 0, 1, 5.
    static std::vector<int32_t> OnOf(std::initializer_list<int32_t> ids)
    {
        std::vector<int32_t> on;
        for (int32_t id : ids)
            if (Menu()->IsOptionOn(id))
                on.push_back(id);
        return on;
    }
};
} // namespace

TEST_F(OptionMenuMgrTest, TheSwitchRowsTurnOffTheOptionsTheyName)
{
    // No rows: nothing off.
    Menu()->RebuildExcluded();
    EXPECT_EQ(Menu()->GetExcludedOptions()->GetCount(), 0);
    EXPECT_EQ(OnOf({0, 1, 3, 255}), (std::vector<int32_t>{0, 1, 3, 255}));

    // A row naming 0 switches nothing off; repeats are kept in row order.
    Rows({3, 0, 7, 3});
    Menu()->RebuildExcluded();
    // Of the rows 3, 0, 7, 3 the zero is skipped and the second 3 is kept, which makes three
    // excluded options, not two.
    EXPECT_EQ(Menu()->GetExcludedOptions()->GetCount(), 3);
    EXPECT_EQ(OnOf({0, 1, 3, 5, 7}), (std::vector<int32_t>{0, 1, 5}));

    // Rebuilding starts from an empty list: new rows replace the old ones, none clears them.
    Rows({5});
    Menu()->RebuildExcluded();
    EXPECT_EQ(OnOf({3, 5, 7}), (std::vector<int32_t>{3, 7}));
    // Null rows must empty the list as well. If the rebuild returned early on null, option 5 would
    // stay off from the step before.
    DataMgr::get_Instance()->StoreOptionSwitchRows(nullptr);
    Menu()->RebuildExcluded();
    EXPECT_EQ(OnOf({3, 5, 7}), (std::vector<int32_t>{3, 5, 7}));
}

TEST_F(OptionMenuMgrTest, OnlyOpenWithFlagChangesTheFlagAndTheModeIsTheWindowsArgument)
{
    // Opening goes through the UI manager, which the game always has.
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    // A fresh menu starts with the flag true, so the false below can only come from OpenWithFlag.
    EXPECT_TRUE(Menu()->GetOpenFlag());
    Menu()->OpenWithFlag(OptionMenuMode::WithFlag, false);
    // Opened second and without a flag: it has to leave the false of the previous call alone, and
    // its mode is the one found on top of the stack below.
    OptionMenuMgr::Open(OptionMenuMode::Plain);
    EXPECT_FALSE(Menu()->GetOpenFlag());

    System::ArrayOf<NavEntry>* stack = UIMgr::GetNavigationStack();
    ASSERT_GE(stack->GetLength(), 1);
    // The newest entry is the last one of the array; the length check above keeps this index from
    // becoming -1.
    const NavEntry& top = stack->At(stack->GetLength() - 1);
    EXPECT_EQ(top.id, OptionMenuMgr::kWindowId);
    ASSERT_NE(top.args, nullptr);
    ASSERT_EQ(top.args->GetLength(), 1);
    // 0 is the plain mode's argument, so the top entry belongs to the second opening.
    EXPECT_EQ(top.args->At(0), 0);
    // The fixture's reset does not remove the manager, and the next test begins by expecting that
    // there is none.
    NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
}

TEST_F(OptionMenuMgrTest, Window126IsHandedOutOnlyWhenRegisteredAndOfTheMenusClass)
{
    EXPECT_EQ(OptionMenuWindow::Find(), nullptr) << "no UI manager";
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    EXPECT_EQ(OptionMenuWindow::Find(), nullptr) << "not registered";
    // A window of the base class takes the menu's id, so the lookup by id succeeds and the class
    // check alone has to turn it away.
    ASSERT_TRUE(ui->RegisterWindow(OptionMenuMgr::kWindowId, NewObject("Other")->AddComponent<WindowBase>()));
    EXPECT_EQ(OptionMenuWindow::Find(), nullptr) << "another class";
    NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());

    // A second manager gives a registry in which the id is not yet taken by the window of the
    // other class.
    UIMgr* next = UIMgr::Attach(NewObject("UIMgr2"));
    auto* window = NewObject("Window126")->AddComponent<OptionMenuWindow>();
    ASSERT_TRUE(next->RegisterWindow(OptionMenuMgr::kWindowId, window));
    EXPECT_EQ(OptionMenuWindow::Find(), window);
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    // The manager is still alive and the window was registered with it, so this shows that a
    // destroyed window is not handed out through a stale entry.
    EXPECT_EQ(OptionMenuWindow::Find(), nullptr) << "destroyed";
    NuvraEngine::Object::DestroyImmediate(next->get_gameObject());
}

TEST_F(OptionMenuMgrTest, TheHelpersAppendInOrder)
{
    auto* options = Runtime::New<OptionMenuMgr::Options>();
    auto* more = Runtime::New<OptionMenuMgr::Options>();
    // Filled before it is appended, so that AddOptions has two entries whose order can be checked
    // behind a and b.
    OptionMenuMgr::AddOption(more, System::String::NewUtf8("c"), nullptr);
    OptionMenuMgr::AddOption(more, System::String::NewUtf8("d"), nullptr);

    OptionMenuMgr::AddOption(options, System::String::NewUtf8("a"), nullptr);
    OptionMenuMgr::AddRawOption(options, MenuOption{System::String::NewUtf8("b"), nullptr});
    OptionMenuMgr::AddOptions(options, more);
    // A null list is accepted and adds nothing, which is why the total is five: a, b, c, d and the
    // entry by text id.
    OptionMenuMgr::AddOptions(options, nullptr);
    OptionMenuMgr::AddOptionByTextId(options, 999999, nullptr);

    std::vector<std::string> labels;
    for (int32_t i = 0; i < options->GetCount(); ++i)
    {
        System::String* label = options->Get(i).Label;
        // A null label gets a marker of its own, so the last check can tell it from a label that
        // is merely empty or unusual.
        labels.push_back(label != nullptr ? label->ToUtf8() : "<null>");
    }
    // Fatal on purpose: the range of four and the index 4 below are valid only with five labels.
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 4), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_NE(labels[4], "<null>") << "an unknown text id still gives a label";
}

namespace
{
// Holds the three arguments a callback received, so a test can check the object, the value and the
// flag of one press separately.
struct LineClick
{
    NuvraEngine::GameObject* line;
    int16_t value;
    uint8_t flag;
};
std::vector<LineClick> s_LineClicks;
// An option's callback is a plain function pointer that can carry no state, so the presses go into
// the file-level vector. That vector is not reset by the fixture; the test clears it after its
// checks.
void RecordLineClick(NuvraEngine::GameObject* line, int16_t value, uint8_t flag)
{
    s_LineClicks.push_back(LineClick{line, value, flag});
}
} // namespace

TEST_F(OptionMenuMgrTest, DecoratedLinesShowTheirOptionsMarkersAndRunTheOptionTheyWereFilledWith)
{
    RegisterOptionMenuClasses();
    RegisterOptionMenuWindowClasses();
    RegisterOptionLineCellBClasses();
    NuvraEngine::GameObject* lineObject = NewObject("Line");
    auto* cell = lineObject->AddComponent<OptionLineCellB>();
    EXPECT_EQ(cell->GetLine(), 0);
    cell->lineRoot = lineObject;
    cell->label = NewObject("Label", lineObject)->AddComponent<NuvraEngine::UI::Text>();
    cell->button = NewObject("Button", lineObject)->AddComponent<NuvraEngine::UI::Button>();
    cell->firstMarker = NewObject("First", lineObject)->AddComponent<NuvraEngine::UI::Image>();
    cell->secondMarker = NewObject("Second", lineObject)->AddComponent<NuvraEngine::UI::Image>();

    auto* options = Runtime::New<OptionMenuMgr::Options>();
    // The list pointer is captured by reference. When options is pointed at a new list further
    // down, this helper adds to the new one without being defined again.
    auto option = [&](uint8_t kind, int16_t value, uint8_t flag, const char* label) {
        MenuOption o{};
        o.Label = System::String::NewUtf8(label);
        o.Kind = kind;
        o.Value = value;
        o.Flag = flag;
        o.Callback = &RecordLineClick;
        options->Add(o);
    };
    option(1, 10, 0, "kind");
    option(2, 11, 0, "off");
    option(2, 12, 1, "on");
    option(0, 13, 0, "hidden");
    option(5, 14, 0, "plain");
    // The menu keeps working with this same list, not a copy: an entry added later, after the
    // Clear, is found by FillItem without setting the options again.
    Menu()->SetLineOptions(options);

    // Kind 1 the first marker, kind 2 the second coloured by the flag, kind 0 and a line past the
    // list hide the line, another kind keeps the markers of the previous fill.
    const struct
    {
        int32_t line;
        bool shown, first, second;
        int32_t colour;
        const char* label;
    } cases[] = {{0, true, true, false, -1, "kind"},
                 {1, true, false, true, OptionLineCellB::kClearColour, "off"},
                 {2, true, false, true, OptionLineCellB::kSetColour, "on"},
                 {4, true, false, true, OptionLineCellB::kSetColour, "plain"},
                 {3, false, false, true, -1, nullptr},
                 {9, false, false, true, -1, nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("line " + std::to_string(c.line));
        lineObject->SetActive(true);
        cell->FillItem(c.line);
        EXPECT_EQ(cell->GetLine(), c.line);
        EXPECT_EQ(lineObject->get_activeSelf(), c.shown);
        // For a hidden line the table's markers and label are not compared; they are placeholders
        // in those two cases.
        if (!c.shown)
            continue;
        EXPECT_EQ(cell->firstMarker->get_gameObject()->get_activeSelf(), c.first);
        EXPECT_EQ(cell->secondMarker->get_gameObject()->get_activeSelf(), c.second);
        EXPECT_EQ(cell->label->get_text()->ToUtf8(), c.label);
        if (c.colour >= 0)
        {
            // Compares red, green and blue and leaves alpha out. The colour -1 skips the check for
            // cases without a colour of interest.
            const NuvraEngine::Color want = ColorTable::Entry(c.colour);
            const NuvraEngine::Color got = cell->secondMarker->get_color();
            EXPECT_TRUE(want.r == got.r && want.g == got.g && want.b == got.b) << c.colour;
        }
    }
    const NuvraEngine::Color clear = ColorTable::Entry(OptionLineCellB::kClearColour);
    // Colours are stored as fractions, so the channel is scaled back and rounded to its byte: 68 /
    // 255 is about 0.267, and times 255 gives 68 again.
    EXPECT_EQ(std::lround(clear.r * 255.0f), 68);
    const NuvraEngine::Color set = ColorTable::Entry(OptionLineCellB::kSetColour);
    EXPECT_EQ(std::lround(set.g * 255.0f), 234);

    // The button runs the option of the last fill with the cell's object, its value and flag,
    // even after the list has changed; an option without a callback does nothing.
    cell->FillItem(2);
    options->Clear();
    cell->button->get_onClick()->Invoke();
    ASSERT_EQ(s_LineClicks.size(), 1u);
    EXPECT_EQ(s_LineClicks[0].line, lineObject);
    EXPECT_EQ(s_LineClicks[0].value, 12);
    EXPECT_EQ(s_LineClicks[0].flag, 1);
    MenuOption bare{};
    // Kind 1 keeps the line shown, so the press is bound to this option and its null callback is
    // really reached. With kind 0 the line would be hidden and the press would stay the earlier
    // one.
    bare.Kind = 1;
    options->Add(bare);
    cell->FillItem(0);
    cell->button->get_onClick()->Invoke();
    EXPECT_EQ(s_LineClicks.size(), 1u);
    s_LineClicks.clear();

    // A hidden line never runs the option it hides: its press stays the one it was last shown with.
    Menu()->SetLineOptions(options = Runtime::New<OptionMenuMgr::Options>());
    option(1, 20, 0, "shown");
    option(0, 21, 1, "hidden");
    for (int32_t hiding : {1, 5})
    {
        cell->FillItem(0);
        cell->FillItem(hiding);
        cell->button->get_onClick()->Invoke();
        ASSERT_EQ(s_LineClicks.size(), 1u) << hiding;
        EXPECT_EQ(s_LineClicks[0].value, 20) << hiding;
        // Emptied in each round, so the size check of 1 holds for the second index too.
        s_LineClicks.clear();
    }
}

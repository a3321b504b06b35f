// The ranking window's option rows: kind 1 the first marker, kind 2 the second coloured by the
// flag, other kinds the markers kept, kind 0 and a line past the options hiding the row with its
// label and press left as they were; the press runs the option's callback with the row, its value
// and its flag; the index -1 before the first fill.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/boards/views/OptionRowA.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A static local shared by the callback and the test. It is emptied by the fixture and again
// before each case, so a comparison sees the presses of one case.
std::vector<std::string>& RowPresses()
{
    static std::vector<std::string> presses;
    return presses;
}

// Joins the row's name, the value and the flag into one text, such as "Row 10 0", so a single
// comparison checks all three arguments. The byte flag is promoted to an integer by to_string and
// appears as a number, not as a character.
void RecordRowPress(NuvraEngine::GameObject* row, int16_t value, uint8_t flag)
{
    RowPresses().push_back(System::String::ToUtf8(row->get_name()) + " " + std::to_string(value) + " " + std::to_string(flag));
}

// The rows read their options from the ranking manager, so it is destroyed before and after each
// test to keep one test's options away from the next.
class OptionRowATest : public ApiTest
{
protected:
    OptionRowATest()
    {
        RegisterOptionRowAClasses();
        RankingMgr::DestroyInstance();
        RowPresses().clear();
    }
    ~OptionRowATest() override { RankingMgr::DestroyInstance(); }
};
} // namespace

TEST_F(OptionRowATest, RowsFollowTheirOptionsKindAndRunItsCallback)
{
    NuvraEngine::GameObject* object = NewObject("Row");
    auto* row = object->AddComponent<OptionRowA>();
    EXPECT_EQ(row->GetIndex(), -1);
    row->root = object;
    // This marker is a bare object that is just switched on and off, while the second is an image
    // because its colour changes too.
    row->firstMarker = NewObject("First", object);
    row->secondMarker = NewObject("Second", object)->AddComponent<NuvraEngine::UI::Image>();
    row->label = NewObject("Label", object)->AddComponent<NuvraEngine::UI::Text>();
    row->button = NewObject("Button", object)->AddComponent<NuvraEngine::UI::Button>();

    auto* options = Runtime::New<OptionMenuMgr::Options>();
    auto option = [&](uint8_t kind, int16_t value, uint8_t flag, const char* label) {
        MenuOption o{};
        o.Label = System::String::NewUtf8(label);
        o.Kind = kind;
        o.Value = value;
        o.Flag = flag;
        o.Callback = &RecordRowPress;
        options->Add(o);
    };
    option(1, 10, 0, "first");
    option(2, 11, 0, "off");
    option(2, 12, 1, "on");
    option(0, 13, 0, "hidden");
    option(7, 14, 1, "plain");
    RankingMgr::get_Instance()->SetOptions(options);

    // One fill with the state expected after it. The press is checked for hidden rows as well,
    // where it is the one of the last shown line.
    struct Case
    {
        int32_t line;
        bool shown, first, second;
        int32_t colour; // the second marker's palette entry; -1 not checked
        const char* label;
        const char* press;
    };
    for (const Case& c : {Case{0, true, true, false, -1, "first", "Row 10 0"}, Case{1, true, false, true, 103, "off", "Row 11 0"},
                          Case{2, true, false, true, 27, "on", "Row 12 1"}, Case{4, true, false, true, 27, "plain", "Row 14 1"},
                          Case{3, false, false, true, -1, "plain", "Row 14 1"}, Case{5, false, false, true, -1, "plain", "Row 14 1"}})
    {
        RowPresses().clear();
        row->Fill(c.line);
        // The index follows the fill even when the line is hidden, unlike the label and the press.
        EXPECT_EQ(row->GetIndex(), c.line);
        EXPECT_EQ(object->get_activeSelf(), c.shown) << c.line;
        // This reads the marker's own switch, not whether it is visible in the scene, so the check
        // stays meaningful while the row above it is inactive.
        EXPECT_EQ(row->firstMarker->get_activeSelf(), c.first) << c.line;
        EXPECT_EQ(row->secondMarker->get_gameObject()->get_activeSelf(), c.second) << c.line;
        if (c.colour >= 0)
        {
            EXPECT_EQ(row->secondMarker->get_color(), ColorTable::Entry(c.colour)) << c.line;
        }
        EXPECT_EQ(System::String::ToUtf8(row->label->get_text()), c.label) << c.line;
        // Comparing the whole list shows that the press ran exactly once: a listener left over
        // from an earlier fill would add a second text.
        row->button->get_onClick()->Invoke();
        EXPECT_EQ(RowPresses(), std::vector<std::string>{c.press}) << c.line;
    }
}

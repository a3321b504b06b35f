// Window 109's entry line: the texts, the four-part value, the state markers and the tag pairs
// of a filled line, a line past the list hidden, and the description's alignment.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/tasks/views/Window109EntryCell.h"
#include "game/features/tasks/Window109Mgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/CenteredRow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

namespace
{
// A missing component or an unset text reads as an empty string, so a failed lookup shows up as a
// failed comparison rather than a crash.
std::string LineText(UIText* text)
{
    return text != nullptr && text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
}

// The tags array gets exactly the length passed in, so an entry may carry fewer tags than the cell
// has pairs. The finished flags and the status are not set here; the state test sets them on the
// entry it gets back.
Window109Entry* Make109Entry(std::vector<uint8_t> tags, int32_t value = 0)
{
    auto* entry = Runtime::New<Window109Entry>();
    entry->name = System::String::NewUtf8("Patrol");
    entry->level = 12;
    entry->progress = 3;
    entry->target = 8;
    entry->description = System::String::NewUtf8("Walk the wall");
    entry->tags = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(tags.size()));
    for (size_t i = 0; i < tags.size(); ++i)
        entry->tags->At(static_cast<int32_t>(i)) = tags[i];
    entry->value = value;
    return entry;
}

// Builds one cell with its child objects wired by hand, in place of a prefab. Tests put entries
// into the manager with Show and then call Fill with a line index, because Show itself does not
// touch the cell.
class Window109EntryCellTest : public UIScriptTest
{
protected:
    Window109EntryCellTest()
    {
        // Registration comes first, before the constructor adds the cell component and before a
        // test creates an entry.
        RegisterWindow109EntryClasses();
        // The manager is a singleton, so it is dropped here to keep entries of an earlier test out
        // of this one.
        Window109Mgr::DestroyInstance();
        // The text source is handed over by address. The member is already constructed when this
        // body runs, and the destructor clears the pointer before the member goes away.
        TextUtil::SetTextSource(&texts);
        ActivityFeatureTest::InstallArgumentResolver();
        // These two texts get fixed wording so the tests can compare whole strings. The tag labels
        // keep the echoed form.
        texts.Set(Window109EntryCell::kLevelText, "Lv %1&0%");
        texts.Set(Window109EntryCell::kZeroValueText, "none yet");
        GameObject* canvas = MakeCanvas("Canvas");
        line = MakeElement("Line", canvas, 0, 0, 400, 120);
        cell = line->AddComponent<Window109EntryCell>();
        cell->nameText = MakeElement("Name", line, 0, 0, 200, 30)->AddComponent<UIText>();
        cell->levelText = MakeElement("Level", line, 0, 0, 100, 30)->AddComponent<UIText>();
        cell->progressText = MakeElement("Progress", line, 0, 0, 100, 30)->AddComponent<UIText>();
        cell->valueText = MakeElement("Value", line, 0, 0, 100, 30)->AddComponent<UIText>();
        cell->descriptionText = MakeElement("Description", line, 0, 0, 300, 60)->AddComponent<UIText>();
        cell->iconImage = MakeElement("Icon", line, 0, 0, 40, 40)->AddComponent<NuvraEngine::UI::Image>();
        // One marker object for each state, at the state's own index, which lets Markers be
        // compared with a list indexed by state.
        cell->stateMarkers = System::ArrayOf<GameObject*>::New(Window109EntryCell::kStateCount);
        for (int32_t i = 0; i < Window109EntryCell::kStateCount; ++i)
            cell->stateMarkers->At(i) = MakeElement(("State" + std::to_string(i)).c_str(), line, 0, 0, 20, 20);
        GameObject* row = MakeElement("Tags", line, 0, -40, 300, 30);
        cell->tagPairs = System::ArrayOf<GameObject*>::New(3);
        cell->tagTexts = System::ArrayOf<UIText*>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            GameObject* pair = MakeElement(("Tag" + std::to_string(i)).c_str(), row, 0, 0, 60, 30);
            cell->tagPairs->At(i) = pair;
            cell->tagTexts->At(i) = MakeElement("Label", pair, 0, 0, 60, 30)->AddComponent<UIText>();
        }
        // The row arranges the same three pair objects that the cell shows and hides, so the pairs
        // must exist before they are passed to it.
        cell->tagRow = row->AddComponent<CenteredRow>();
        cell->tagRow->set_items(cell->tagPairs);
    }
    ~Window109EntryCellTest() override
    {
        TextUtil::SetTextSource(nullptr);
        TextUtil::SetValueResolver(nullptr);
        Window109Mgr::DestroyInstance();
    }

    // Replaces the manager's whole list. The entries are kept by reference, so a test can change
    // one afterwards and see the change at the next Fill.
    void Show(std::vector<Window109Entry*> entries)
    {
        auto* list = Runtime::New<Window109Mgr::Entries>();
        for (Window109Entry* entry : entries)
            list->Add(entry);
        Window109Mgr::get_Instance()->SetEntries(list);
    }
    bool PairShown(int32_t i) { return cell->tagPairs->At(i)->get_activeSelf(); }
    // Returns all the markers together, so a comparison also catches a second marker left on by
    // mistake.
    std::vector<bool> Markers()
    {
        std::vector<bool> shown;
        for (int32_t i = 0; i < Window109EntryCell::kStateCount; ++i)
            shown.push_back(cell->stateMarkers->At(i)->get_activeSelf());
        return shown;
    }

    // A text without its own wording reads as "t" followed by its id, which is what the tag label
    // checks expect.
    EchoTextSource texts{"t"};
    GameObject* line = nullptr;
    Window109EntryCell* cell = nullptr;
};
} // namespace

TEST_F(Window109EntryCellTest, ALineShowsItsEntryAndALinePastTheListHidesTheCell)
{
    Show({Make109Entry({2, 9, 7}, 0x04030201), Make109Entry({1})});
    cell->Fill(0);
    EXPECT_TRUE(line->get_activeSelf());
    EXPECT_EQ(cell->GetEntry(), Window109Mgr::get_Instance()->GetEntries()->Get(0));
    EXPECT_EQ(LineText(cell->nameText), "Patrol");
    EXPECT_EQ(LineText(cell->levelText), "Lv 12");
    // The same level text is tried with the other placeholder form. Fill looks the text up again
    // each time, so the change shows without a new cell.
    texts.Set(Window109EntryCell::kLevelText, "Level {0}");
    cell->Fill(0);
    EXPECT_EQ(LineText(cell->levelText), "Level 12") << "the composite form is formatted too";
    texts.Set(Window109EntryCell::kLevelText, "Lv %1&0%");
    cell->Fill(0);
    EXPECT_EQ(LineText(cell->progressText), "3/8");
    EXPECT_EQ(LineText(cell->valueText), "1.2.3.4") << "the value's bytes, lowest first";
    EXPECT_EQ(LineText(cell->descriptionText), "Walk the wall");

    Window109Mgr::get_Instance()->GetEntries()->Get(1)->value = 0;
    cell->Fill(1);
    EXPECT_EQ(LineText(cell->valueText), "none yet");
    // The list holds two entries, so index 2 is the first one past its end.
    cell->Fill(2);
    EXPECT_FALSE(line->get_activeSelf()) << "a line equal to the list's length";
    // A valid index must switch the object back on, since the same cell is filled again after
    // being hidden.
    cell->Fill(1);
    EXPECT_TRUE(line->get_activeSelf());
    cell->Fill(-1);
    EXPECT_FALSE(line->get_activeSelf());
}

TEST_F(Window109EntryCellTest, TagPairsTakeTheirLabelAndGroupColourOrHide)
{
    const NuvraEngine::Color green = ColorTable::Entry(Window109EntryCell::kGreenColor);
    const NuvraEngine::Color red = ColorTable::Entry(Window109EntryCell::kRedColor);
    const NuvraEngine::Color yellow = ColorTable::Entry(Window109EntryCell::kYellowColor);
    // The palette holds the colours the line is drawn in.
    EXPECT_EQ(red, NuvraEngine::Color(225 / 255.0f, 75 / 255.0f, 75 / 255.0f, 1.0f));
    EXPECT_EQ(green, NuvraEngine::Color(87 / 255.0f, 255 / 255.0f, 86 / 255.0f, 1.0f));
    EXPECT_EQ(yellow, NuvraEngine::Color(1.0f, 1.0f, 0.0f, 1.0f));

    struct Case
    {
        std::vector<uint8_t> tags;
        std::vector<bool> shown;
        // Indexed by pair, like the colours. A hidden pair in the middle needs a filler, such as
        // the 0 in {2, 0, 7}, while hidden pairs at the end may be left out.
        std::vector<uint8_t> labels; // the tag whose label a shown pair carries
        std::vector<NuvraEngine::Color> colours;
    };
    // Tags 1 and 3 are green, 2 and 4 red, 7, 8 and 0 yellow, while 9 and 12 hide their pair. A 0
    // shows in the first pair but hides the later ones, and a pair without a tag is hidden.
    const std::vector<Case> cases = {
        {{2, 9, 7}, {true, false, true}, {2, 0, 7}, {red, {}, yellow}},
        {{0, 0, 0}, {true, false, false}, {0}, {yellow}},
        {{1, 4, 8}, {true, true, true}, {1, 4, 8}, {green, red, yellow}},
        {{3}, {true, false, false}, {3}, {green}},
        {{12}, {false, false, false}, {}, {}},
        {{}, {false, false, false}, {}, {}},
    };
    for (const Case& c : cases)
    {
        Show({Make109Entry(c.tags)});
        cell->Fill(0);
        for (int32_t i = 0; i < 3; ++i)
        {
            SCOPED_TRACE("tags of " + std::to_string(c.tags.size()) + ", pair " + std::to_string(i));
            // A mismatch ends the test here, because the label and colour lists below may have no
            // element for a pair that should be hidden.
            ASSERT_EQ(PairShown(i), c.shown[i]);
            if (!c.shown[i])
                continue;
            EXPECT_EQ(LineText(cell->tagTexts->At(i)), "t" + std::to_string(Window109EntryCell::kTagLabelTexts[c.labels[i]]));
            EXPECT_EQ(cell->tagTexts->At(i)->get_color(), c.colours[i]);
        }
    }
    // The shown pairs are centred side by side: two of three around the row's middle.
    Show({Make109Entry({2, 9, 7})});
    cell->Fill(0);
    const float first = cell->tagPairs->At(0)->get_transform()->get_localPosition().x;
    const float third = cell->tagPairs->At(2)->get_transform()->get_localPosition().x;
    // Opposite positions of equal size mean the two shown pairs balance around the row's origin,
    // with the first on the left.
    EXPECT_FLOAT_EQ(first, -third);
    EXPECT_LT(first, 0.0f);
}

TEST_F(Window109EntryCellTest, TheStateMarkerFollowsTheFlagsThenTheStatus)
{
    struct Case
    {
        bool finished;
        bool second;
        uint8_t status;
        int32_t state;
    };
    // The first finished flag wins over the second, and both win over the status. With neither
    // flag set, status 0 gives state 3, and statuses 1 and 2 give state 0. The last case must
    // leave marker 0 on for the check after the loop.
    const std::vector<Case> cases = {
        {true, true, 0, 1}, {false, true, 0, 2}, {false, false, 0, 3}, {false, false, 1, 0}, {false, false, 2, 0},
    };
    for (const Case& c : cases)
    {
        Window109Entry* entry = Make109Entry({1});
        entry->finished = c.finished;
        entry->secondFinished = c.second;
        entry->status = c.status;
        Show({entry});
        cell->Fill(0);
        std::vector<bool> expected(Window109EntryCell::kStateCount, false);
        // Exactly one marker is expected. The cell is reused between cases, so this also proves
        // that the previous case's marker was switched off.
        expected[static_cast<size_t>(c.state)] = true;
        EXPECT_EQ(Markers(), expected) << "status " << int(c.status);
    }
    // Another status keeps the markers the previous fill left.
    Window109Entry* entry = Make109Entry({1});
    entry->status = 5;
    Show({entry});
    cell->Fill(0);
    // Marker 0 is still on from the status 2 case, the last one filled, and the stored state stays
    // 0 with it.
    EXPECT_EQ(Markers(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(cell->GetState(), 0);
}

TEST_F(Window109EntryCellTest, ALongDescriptionAlignsUpperLeftAndAShortOneUpperCentre)
{
    UIText* description = cell->descriptionText;
    // The preferred height is measured from the font, so the font and size are fixed before the
    // first Fill.
    description->set_font(StaticFont(20));
    description->set_fontSize(20);
    Window109Entry* entry = Make109Entry({1});
    Show({entry});
    cell->Fill(0);
    EXPECT_EQ(description->get_alignment(), Window109EntryCell::kUpperCenter);
    // The entry is changed in place, so the list need not be set again. Three lines at size 20
    // exceed the height of 30 checked below.
    entry->description = System::String::NewUtf8("First line\nSecond line\nThird line");
    cell->Fill(0);
    EXPECT_GT(description->get_preferredHeight(), 30.0f);
    // The alignment has to come from the text just set, not from the short one of the previous
    // fill.
    EXPECT_EQ(description->get_alignment(), Window109EntryCell::kUpperLeft);
}

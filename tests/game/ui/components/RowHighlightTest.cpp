// Tab and button rows: the entry at the value's position highlighted, the others dimmed, and the
// errors that leave the whole row dimmed.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/ui/RowHighlight.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/OverflowException.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::UI::Graphic;

// The first three values match the row's positions. Past is a registered value with no entry in a
// row of three, for the test of the index error.
enum class RowPage : int32_t
{
    First = 0,
    Second = 1,
    Third = 2,
    Past = 3,
};

class RowHighlightTest : public UIComponentTest
{
protected:
    RowHighlightTest()
    {
        // The constructor runs for every test, but the registration outlasts the fixture, so the
        // enum is registered only the first time.
        if (!Runtime::ClassOf<RowPage>()->IsRegistered())
            Runtime::RegisterEnum<RowPage>(Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"), "Tests",
                                           "RowPage",
                                           {{"First", RowPage::First},
                                            {"Second", RowPage::Second},
                                            {"Third", RowPage::Third},
                                            {"Past", RowPage::Past}});
        tabs = System::ArrayOf<TabEntry*>::New(3);
        buttons = System::ArrayOf<ButtonEntry*>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            const std::string n = std::to_string(i);
            auto* tab = Runtime::New<TabEntry>();
            tab->image = Add<NuvraEngine::UI::Image>(MakeElement(("tab" + n).c_str(), canvas, 0, 0, 10, 10));
            tab->marker = MakeElement(("marker" + n).c_str(), canvas, 0, 0, 10, 10);
            tab->label = Add<NuvraEngine::UI::Text>(MakeElement(("tabLabel" + n).c_str(), canvas, 0, 0, 10, 10));
            tabs->At(i) = tab;
            auto* button = Runtime::New<ButtonEntry>();
            GameObject* buttonObject = MakeElement(("button" + n).c_str(), canvas, 0, 0, 10, 10);
            button->button = Add<NuvraEngine::UI::Button>(buttonObject);
            // The image is on the button's own object and is set as the button's image, because
            // Look reads the background through get_image.
            button->button->set_image(Add<NuvraEngine::UI::Image>(buttonObject));
            button->label = Add<NuvraEngine::UI::Text>(MakeElement(("label" + n).c_str(), canvas, 0, 0, 10, 10));
            buttons->At(i) = button;
        }
    }

    // 'H' highlighted, 'd' dimmed, '?' anything else, per entry: background and label.
    static char Look(Graphic* background, Graphic* label)
    {
        if (background->get_color() == ColorTable::Entry(1) && label->get_color() == ColorTable::Entry(9))
            return 'H';
        // A dimmed entry has the same colour on background and label, while a highlighted one uses
        // two different table entries.
        if (background->get_color() == ColorTable::Entry(45) && label->get_color() == ColorTable::Entry(45))
            return 'd';
        return '?';
    }
    // Two characters per tab, the look and then '+' or '-' for an active or inactive marker:
    // "H+d-d-" is the first of three tabs selected.
    std::string TabLooks() const
    {
        std::string looks;
        for (int32_t i = 0; i < 3; ++i)
            looks += Look(tabs->At(i)->image, tabs->At(i)->label) + std::string(tabs->At(i)->marker->get_activeSelf() ? "+" : "-");
        return looks;
    }
    std::string ButtonLooks() const
    {
        std::string looks;
        for (int32_t i = 0; i < 3; ++i)
            looks += Look(buttons->At(i)->button->get_image(), buttons->At(i)->label);
        return looks;
    }

    System::ArrayOf<TabEntry*>* tabs = nullptr;
    System::ArrayOf<ButtonEntry*>* buttons = nullptr;
};
} // namespace

TEST_F(RowHighlightTest, TheEntryAtTheValueIsHighlightedAndTheOthersDimmed)
{
    RowHighlight::SelectTab(tabs, RowPage::First);
    EXPECT_EQ(TabLooks(), "H+d-d-");
    // Selecting the tab that is already selected must leave the same picture, not switch it off.
    RowHighlight::SelectTab(tabs, RowPage::First);
    EXPECT_EQ(TabLooks(), "H+d-d-");
    // Moving from the first tab to the third also has to hide the first marker and dim that entry
    // again.
    RowHighlight::SelectTab(tabs, RowPage::Third);
    EXPECT_EQ(TabLooks(), "d-d-H+");

    RowHighlight::HighlightButton(buttons, RowPage::Second);
    EXPECT_EQ(ButtonLooks(), "dHd");
    // Uses the same row as the call before, so the byte variant also has to dim the second button.
    RowHighlight::HighlightButtonByte(buttons, RowPage::First);
    EXPECT_EQ(ButtonLooks(), "Hdd");
}

TEST_F(RowHighlightTest, AValueOutsideTheRowLeavesItAllDimmedAndRaises)
{
    // Gives the row a highlight first. Without it, the all-dimmed result could not be told from a
    // row the failing call had never touched.
    RowHighlight::SelectTab(tabs, RowPage::Second);
    // The runtime's exceptions are thrown as pointers, so the expected type is a pointer too. The
    // row is dimmed before the index is used, which is why no tab stays selected.
    EXPECT_THROW(RowHighlight::SelectTab(tabs, RowPage::Past), System::IndexOutOfRangeException*);
    EXPECT_EQ(TabLooks(), "d-d-d-");

    RowHighlight::HighlightButton(buttons, RowPage::Second);
    EXPECT_THROW(RowHighlight::HighlightButtonAt(buttons, -1), System::IndexOutOfRangeException*);
    EXPECT_EQ(ButtonLooks(), "ddd");
    // The highlight is set again because the failed call before has already dimmed the whole row.
    RowHighlight::HighlightButton(buttons, RowPage::Second);
    // 256 is one more than a byte holds. Cut down to a byte it would be 0 and highlight the first
    // button; the conversion raises an overflow instead, after the dimming.
    EXPECT_THROW(RowHighlight::HighlightButtonAtByte(buttons, 256), System::OverflowException*);
    EXPECT_EQ(ButtonLooks(), "ddd");

    // A missing graphic stops at its entry; the entries before it keep their new colours.
    RowHighlight::HighlightButton(buttons, RowPage::Third);
    buttons->At(1)->label = nullptr;
    EXPECT_THROW(RowHighlight::HighlightButtonAt(buttons, 0), System::NullReferenceException*);
    // Entry 0 was the one asked for, yet it is only dimmed, as the error comes before the
    // highlighting. The two entries are checked singly because ButtonLooks would also read the
    // missing label.
    EXPECT_EQ(Look(buttons->At(0)->button->get_image(), buttons->At(0)->label), 'd');
    EXPECT_EQ(Look(buttons->At(2)->button->get_image(), buttons->At(2)->label), 'H');
}

// Window 18's operations for its pages: the array setters fill the slots both arrays reach (a
// length difference logs one warning and raises nothing), a zero id hides its slot; the buttons'
// mask and the totals.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;

// Builds a window 18 with three tab slots, three currency slots, two totals and three buttons on a
// canvas, so its setters run directly, with no page, manager or connection behind them.
class RecyclePageOpsTest : public UIScriptTest
{
protected:
    RecyclePageOpsTest() : texts("t")
    {
        // The source is a member of this fixture and is registered by address, so the destructor
        // must unregister it.
        TextUtil::SetTextSource(&texts);
        GameObject* root = MakeElement(RecycleWindow::kName, MakeCanvas("Canvas"), 0, 0, 400, 400);
        window = root->AddComponent<RecycleWindow>();
        // Three slots let the tests pass arrays below, at and above the slot count.
        window->tabSlots = System::ArrayOf<TabSlotWidgets>::New(3);
        window->currencySlots = System::ArrayOf<IconSlotWidgets>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            GameObject* tab = MakeElement("Tab", root, 0, 0, 10, 10);
            // A tab slot keeps its root as a transform, while a currency slot keeps the object
            // itself; visibility checks on tabs therefore go through get_gameObject.
            window->tabSlots->At(i).root = tab->get_transform();
            window->tabSlots->At(i).label = MakeElement("Label", tab, 0, 0, 10, 10)->AddComponent<NuvraEngine::UI::Text>();
            GameObject* slot = MakeElement("Currency", root, 0, 0, 10, 10);
            window->currencySlots->At(i).root = slot;
            window->currencySlots->At(i).icon = MakeElement("Icon", slot, 0, 0, 10, 10)->AddComponent<NuvraEngine::UI::Image>();
            window->currencySlots->At(i).amount = MakeElement("Amount", slot, 0, 0, 10, 10)->AddComponent<NuvraEngine::UI::Text>();
        }
        window->totalAText = MakeElement("TotalA", root, 0, 0, 10, 10)->AddComponent<NuvraEngine::UI::Text>();
        window->totalBText = MakeElement("TotalB", root, 0, 0, 10, 10)->AddComponent<NuvraEngine::UI::Text>();
        window->buttonObject1 = MakeElement("Button1", root, 0, 0, 10, 10);
        window->buttonObject2 = MakeElement("Button2", root, 0, 0, 10, 10);
        window->buttonObject3 = MakeElement("Button3", root, 0, 0, 10, 10);
    }
    // The body runs before the members are destroyed, so the text source is cleared while texts
    // still exists.
    ~RecyclePageOpsTest() override { TextUtil::SetTextSource(nullptr); }

    // An empty vector gives an array of length 0, not null, which is how the empty case reaches
    // the setter.
    template <class T>
    static System::ArrayOf<T>* Array(const std::vector<T>& values)
    {
        auto* array = System::ArrayOf<T>::New(static_cast<int32_t>(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            array->At(static_cast<int32_t>(i)) = values[i];
        return array;
    }
    static std::string Of(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }
    // Matches a fragment of the logged warning, so rewording that message breaks the counts. The
    // count runs on across calls; tests compare differences.
    int Warnings() const { return CountLogged("the shorter one is used"); }

    EchoTextSource texts;
    RecycleWindow* window = nullptr;
};
} // namespace

// Tab texts and currency values over arrays shorter, equal and longer than the three slots.
TEST_F(RecyclePageOpsTest, TheArraySettersUseTheShorterLengthWithOneWarning)
{
    struct Case
    {
        std::vector<int32_t> values;
        // The increase caused by this one call; labels and shown describe all three slots
        // afterwards, including those the call did not reach.
        int warnings;
        std::vector<std::string> labels;
        std::vector<bool> shown;
    };
    // The cases share one window and depend on their order. {20011} writes slot 0 only, so slot 1
    // stays hidden and slot 2 keeps t20003 from the first case; the empty array leaves the third
    // case's texts in place.
    const Case cases[] = {
        {{20001, 0, 20003}, 0, {"t20001", "", "t20003"}, {true, false, true}},
        {{20011}, 1, {"t20011", "", "t20003"}, {true, false, true}},
        {{20021, 20022, 20023, 20024, 20025}, 1, {"t20021", "t20022", "t20023"}, {true, true, true}},
        {{}, 1, {"t20021", "t20022", "t20023"}, {true, true, true}},
    };
    for (const Case& c : cases)
    {
        const int before = Warnings();
        window->SetModeTabTexts(Array(c.values));
        EXPECT_EQ(Warnings() - before, c.warnings) << c.values.size();
        for (int32_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(Of(window->tabSlots->At(i).label), c.labels[i]) << c.values.size() << " " << i;
            EXPECT_EQ(window->tabSlots->At(i).root->get_gameObject()->get_activeSelf(), c.shown[i]);
        }
    }
    const int before = Warnings();
    // Two values for three slots warn once, four values warn again; the third slot then holds 3
    // and the value 4 is dropped.
    window->SetCurrencyValues(Array<int32_t>({7, 8}));
    window->SetCurrencyValues(Array<int32_t>({1, 2, 3, 4}));
    EXPECT_EQ(Warnings() - before, 2);
    EXPECT_EQ(Of(window->currencySlots->At(2).amount), "3");
    window->SetCurrencyIcons(Array<uint16_t>({16}));
    EXPECT_TRUE(window->currencySlots->At(0).root->get_activeSelf());
    window->SetResultIcons(Array<uint16_t>({16}));
    // Still counted from the same start: 2 for the currency values plus 1 for each icon call.
    EXPECT_EQ(Warnings() - before, 4);
}

TEST_F(RecyclePageOpsTest, TheButtonMaskAndTheTotals)
{
    // Each call must set all three buttons: going from mask 1 to 2 has to hide the first again,
    // and 5 (1 + 4) shows the first and third only.
    for (int32_t mask : {0, 1, 2, 4, 5, 7})
    {
        window->ShowButtons(mask);
        EXPECT_EQ(window->buttonObject1->get_activeSelf(), (mask & 1) != 0) << mask;
        EXPECT_EQ(window->buttonObject2->get_activeSelf(), (mask & 2) != 0) << mask;
        EXPECT_EQ(window->buttonObject3->get_activeSelf(), (mask & 4) != 0) << mask;
    }
    window->SetTotals(3600, 12);
    EXPECT_EQ(Of(window->totalAText), "3600");
    EXPECT_EQ(Of(window->totalBText), "12");
}

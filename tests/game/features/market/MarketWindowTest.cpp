// Window 74's frame: pages made once by the installed factory and entered on every show (a page
// number other than 0 and 1 enters the current page again), the sell page's title, category
// clicks reaching only a category page, the close and priced-action buttons' keep-state flag,
// the back key, the panel masks, the category labels, the tab and button looks and the money
// line; over the scripting API's test host.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/RowHighlight.h"
#include "game/features/market/views/IMarketPage.h"
#include "game/features/market/views/MarketBuyPage.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/market/views/MarketWindow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/ui/PrefabButtonBinding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;
using UIImage = NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

namespace
{
// Record of page and factory calls in the order they happen. It sits at namespace scope because
// the factory is a free function that gets the window and a page number, not the fixture. The
// fixture's constructor empties it, so entries from one test never reach the next.
std::vector<std::string> g_MarketPageCalls;

// Stands in for a real page and writes each call as its page number plus a word, such as "1
// category Cat2". It always implements the category interface, but the window can only reach that
// through AsCategoryPage, which returns null unless the probe was made with categories. The two
// row methods log nothing, so calls to them would not show up in a compared list.
class MarketProbePage : public IMarketPage, public IMarketCategoryPage
{
public:
    MarketProbePage(int32_t number, bool categories) : number(number), categories(categories) {}
    void Close() override { Log("close"); }
    void Refresh() override { Log("refresh"); }
    void Enter() override { Log("enter"); }
    void OnTabClick(GameObject* tab) override { Log("tab " + Utf8Of(tab->get_name())); }
    void FillListingRow(int32_t, MarketListingRowWidgets*) override {}
    void OnRowAction(int32_t, int32_t) override {}
    void OnCategoryClick(GameObject* button) override { Log("category " + Utf8Of(button->get_name())); }
    IMarketCategoryPage* AsCategoryPage() override { return categories ? this : nullptr; }

private:
    static std::string Utf8Of(System::String* text) { return text->ToUtf8(); }
    void Log(const std::string& what) { g_MarketPageCalls.push_back(std::to_string(number) + " " + what); }
    int32_t number;
    bool categories;
};

// Logs before it creates the page, so the count of "made" entries for a number is the count of
// factory calls for it. Only the sell page is made with categories.
IMarketPage* MakeMarketProbePage(MarketWindow*, int32_t page)
{
    g_MarketPageCalls.push_back("made " + std::to_string(page));
    return Runtime::New<MarketProbePage>(page, page == MarketWindow::kSellPage);
}

// Exact comparison with no tolerance: a look passes only if it carries the colour table's entry
// unchanged.
bool SameColour(NuvraEngine::Color a, NuvraEngine::Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class MarketWindowTest : public ApiTest
{
protected:
    MarketWindowTest()
    {
        // Both managers are singletons that outlive a fixture, so they are dropped here and again
        // in the destructor; otherwise a keep-state flag or an amount of currency would carry over
        // between tests.
        g_MarketPageCalls.clear();
        MarketMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        TextUtil::SetTextSource(&texts);
        RegisterMarketClasses();
        RegisterMarketPageClasses();
        RegisterMarketWindowClasses();
        // The earlier factory is kept for the destructor to put back. The probe factory has to be
        // in place before the first show, since that is when pages are made.
        previousFactory = MarketWindow::SetPageFactory(&MakeMarketProbePage);
        GameObject* root = NewObject("Wi074Market");
        window = root->AddComponent<MarketWindow>();
        window->money.text = NewObject("Money", root)->AddComponent<UIText>();
        window->pageTabs = System::ArrayOf<TabEntry*>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            TabEntry* tab = Runtime::New<TabEntry>();
            tab->image = NewObject("TabIcon", root)->AddComponent<UIImage>();
            tab->label = NewObject("TabLabel", root)->AddComponent<UIText>();
            tab->marker = NewObject("TabMark", root);
            window->pageTabs->At(i) = tab;
        }
        window->buyPanelA = NewObject("BuyA", root);
        window->sellPanelA = NewObject("SellA", root);
        window->buyPanelB = NewObject("BuyB", root);
        window->sellPanelB = NewObject("SellB", root);
        window->postPanel = NewObject("Post", root);
        window->firstActionButton = MakeButton(root, "Buy");
        window->postButton = MakeButton(root, "PostButton");
        window->titleImage = NewObject("Title", root)->AddComponent<UIImage>();
        window->titleText = NewObject("TitleText", root)->AddComponent<UIText>();
        window->slotCountText = NewObject("Slots", root)->AddComponent<UIText>();
        window->categoryButtons = System::ArrayOf<ButtonEntry*>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            ButtonEntry* entry = Runtime::New<ButtonEntry>();
            NuvraEngine::UI::Button* button = MakeButton(root, "Category");
            entry->button = button;
            // MakeButton adds a single text child, so this label and the text found under the
            // button are one object, and a change through either is seen by both.
            entry->label = button->GetComponentInChildren<UIText>();
            window->categoryButtons->At(i) = entry;
        }
    }
    ~MarketWindowTest() override
    {
        // The factory and the text source are global settings. The text source points at a member
        // of this fixture, so it must be unset before that member is destroyed.
        MarketWindow::SetPageFactory(previousFactory);
        TextUtil::SetTextSource(nullptr);
        MarketMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    NuvraEngine::UI::Button* MakeButton(GameObject* parent, const char* name)
    {
        GameObject* object = NewObject(name, parent);
        object->AddComponent<UIImage>();
        NuvraEngine::UI::Button* button = object->AddComponent<NuvraEngine::UI::Button>();
        // The image is linked to the button by hand so that get_image returns it when the tests
        // check the button's colour.
        button->set_image(object->GetComponent<UIImage>());
        NewObject("Label", object)->AddComponent<UIText>();
        return button;
    }

    // The window takes its page number from element 0 of an int array, so each call builds a
    // one-element array.
    void Show(int32_t page)
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = page;
        window->OnShow(args);
    }

    static std::string TextOf(UIText* text) { return text->get_text()->ToUtf8(); }

    // Answers a text id with the prefix and the id, so 20480 reads "t20480" and the tests can tell
    // which id was asked for.
    EchoTextSource texts{"t"};
    MarketWindow* window = nullptr;
    MarketWindow::PageFactory previousFactory = nullptr;
};
} // namespace

TEST_F(MarketWindowTest, PagesAreMadeOnceAndEnteredOnEveryShow)
{
    Show(1);
    EXPECT_EQ(TextOf(window->titleText), "t20480");
    // Overwrites the title so that the last check proves the second entry to the sell page wrote
    // it again, rather than finding the text left by the first show.
    window->titleText->set_text(System::String::NewUtf8("sell title"));
    Show(0);
    Show(7); // no such page: the buy page again
    Show(1);
    // Page 7 adds a second "0 enter" but no "made 7", and the last show adds "1 enter" without
    // another "made 1", so the page object is reused.
    EXPECT_EQ(g_MarketPageCalls, (std::vector<std::string>{"made 1", "1 enter", "made 0", "0 enter", "0 enter", "1 enter"}));
    // Entering the buy page leaves the sell title; entering the sell page sets it again.
    EXPECT_EQ(TextOf(window->titleText), "t20480");

    // Category clicks reach the sell page only.
    g_MarketPageCalls.clear();
    GameObject* button = NewObject("Cat2");
    window->OnCategoryClick(button);
    Show(0);
    // Page 0 is current now and its probe returns null from AsCategoryPage, so this click must
    // leave no entry; the tab click after it still arrives.
    window->OnCategoryClick(button);
    window->OnTabClick(NewObject("Tab1"));
    EXPECT_EQ(g_MarketPageCalls, (std::vector<std::string>{"1 category Cat2", "0 enter", "0 tab Tab1"}));

    // Close: the page's Close, then the keep-state flag cleared; the priced actions set it.
    window->OnPricedActionsClick();
    // The flag is seen set first, so the false after the close comes from the close and not from a
    // starting value.
    EXPECT_TRUE(MarketMgr::get_Instance()->GetKeepState());
    window->OnCloseClick();
    EXPECT_FALSE(MarketMgr::get_Instance()->GetKeepState());
    EXPECT_EQ(g_MarketPageCalls.back(), "0 close");
}

TEST_F(MarketWindowTest, WithoutAPageAShowOnlyTitlesTheSellPageAndAnEmptyShowRaises)
{
    // Replaces the probe factory only; previousFactory is untouched, so the destructor still
    // restores the right one.
    MarketWindow::SetPageFactory(nullptr);
    Show(1);
    Show(0);
    EXPECT_EQ(window->GetCurrentPage(), nullptr);
    EXPECT_EQ(TextOf(window->titleText), "t20480");
    window->OnCategoryClick(NewObject("Cat"));
    EXPECT_TRUE(g_MarketPageCalls.empty());
    // Runtime exceptions are thrown as pointers, hence the pointer type here.
    EXPECT_THROW(window->OnShow(System::ArrayOf<int32_t>::New(0)), System::IndexOutOfRangeException*);
}

TEST_F(MarketWindowTest, PanelMasksLabelsAndLooks)
{
    struct MaskCase
    {
        int32_t mask;
        bool buyA, sellA, buyB, sellB, post;
    };
    // The masks are sums of bits: 5 is 4 + 1 and shows both buy panels, 10 is 8 + 2 and shows both
    // sell panels, and 16 shows the post panel alone. Run in this order, each case also proves
    // that the panels of the one before are hidden again.
    for (const MaskCase& c : {MaskCase{5, true, false, true, false, false}, MaskCase{10, false, true, false, true, false},
                              MaskCase{16, false, false, false, false, true}})
    {
        window->ShowPanels(c.mask);
        EXPECT_EQ(window->buyPanelA->get_activeSelf(), c.buyA) << c.mask;
        EXPECT_EQ(window->sellPanelA->get_activeSelf(), c.sellA) << c.mask;
        EXPECT_EQ(window->buyPanelB->get_activeSelf(), c.buyB) << c.mask;
        EXPECT_EQ(window->sellPanelB->get_activeSelf(), c.sellB) << c.mask;
        EXPECT_EQ(window->postPanel->get_activeSelf(), c.post) << c.mask;
    }
    // The back control, bound by name in the prefab, hides a shown post panel and does nothing
    // else.
    using PrefabButtonBinding::ListenerArgumentMode;
    // The last mask, 16, left the post panel showing, so the first press has something to hide.
    // The second press finds it hidden and shows that the handler does not toggle it.
    PrefabButtonBinding::PressBound(window, "HandleBack", ListenerArgumentMode::NoArgument);
    EXPECT_FALSE(window->postPanel->get_activeSelf());
    PrefabButtonBinding::PressBound(window, "HandleBack", ListenerArgumentMode::NoArgument);
    EXPECT_FALSE(window->postPanel->get_activeSelf());

    // The third id is left at zero, and its button must end up inactive while the first two stay
    // active.
    auto* ids = System::ArrayOf<int32_t>::New(3);
    ids->At(0) = 20127;
    ids->At(1) = 20474;
    window->SetCategoryLabels(ids);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(window->categoryButtons->At(i)->button->get_gameObject()->get_activeSelf(), i < 2) << i;
    EXPECT_EQ(TextOf(static_cast<UIText*>(window->categoryButtons->At(1)->label)), "t20474");
    window->HighlightCategory(1);
    EXPECT_TRUE(SameColour(window->categoryButtons->At(1)->label->get_color(), ColorTable::Entry(9)));
    EXPECT_TRUE(SameColour(window->categoryButtons->At(0)->label->get_color(), ColorTable::Entry(45)));

    // Tabs: icon and label near-white with the mark on the chosen one; a tab past the row
    // raises once every tab is dimmed.
    window->HighlightTab(1);
    EXPECT_TRUE(SameColour(window->pageTabs->At(1)->label->get_color(), ColorTable::Entry(1)));
    EXPECT_TRUE(window->pageTabs->At(1)->marker->get_activeSelf());
    EXPECT_FALSE(window->pageTabs->At(0)->marker->get_activeSelf());
    EXPECT_THROW(window->HighlightTab(2), System::IndexOutOfRangeException*);
    // Tab 1 was lit before the failed call, so its hidden marker shows that the dimming ran ahead
    // of the exception.
    EXPECT_FALSE(window->pageTabs->At(1)->marker->get_activeSelf());

    window->SetButtonEnabled(MarketWindow::PageButton::Post, false);
    EXPECT_FALSE(window->postButton->get_interactable());
    // Disabling must tint the image and the label as well as clear the interactable state.
    EXPECT_TRUE(SameColour(window->postButton->get_image()->get_color(), ColorTable::Entry(45)));
    EXPECT_TRUE(SameColour(window->postButton->GetComponentInChildren<UIText>()->get_color(), ColorTable::Entry(45)));
    window->SetButtonEnabled(MarketWindow::PageButton::Post, true);
    EXPECT_TRUE(window->postButton->get_interactable());
    EXPECT_TRUE(SameColour(window->postButton->get_image()->get_color(), ColorTable::Entry(1)));

    // The money line is the currency as an unsigned number; the slot line text 20485.
    PlayerDataMgr::get_Instance()->SetResourceAmount(MarketMgr::kCurrencyKind, 4000000000u);
    window->RefreshMoney();
    // 4000000000 is above the signed 32-bit limit of 2147483647; read as signed it would print as
    // -294967296.
    EXPECT_EQ(TextOf(window->money.text), "4000000000");
    window->SetSlotCountText(2, 3);
    // Calling rfind with position 0 tests only the start of the string, so how the two counts are
    // appended is left open.
    EXPECT_EQ(TextOf(window->slotCountText).rfind("t20485", 0), 0u);
    // List numbers other than 0, 1 and 2 are ignored.
    window->SetListLineCount(4, 3);
    // Neither this call nor the one before has an expectation after it; the test passes as long as
    // they return without raising.
    window->RefreshList(-1);
}

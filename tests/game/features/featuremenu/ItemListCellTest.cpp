// Window 134's item list lines: the current entry's reward items through the cell's display, a
// zeroed record past them and without a current entry, the tip of the line's item on a press
// and the button's other listeners kept through refills.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/badges/BadgeCheckRegistry.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/featuremenu/views/ItemListCell.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/rewards/RewardRowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Fills a single list cell over and over and checks its record, its amount text and what one
// button press sets off. The fixture constructor builds all the cell reads: two item rows, one
// reward row, one menu entry that points at it, and a display wired by hand. The two file-level
// counters tell how often the foreign listener and the tip window were reached, so they go back to
// zero for each fixture. The test relies on order: a fill with nothing selected, then the
// selection, then the listener, the further fills and the press.
int g_OtherPresses = 0;
class OtherPress final : public System::Object
{
public:
    void Run() { ++g_OtherPresses; }
    static void RegisterClass(Runtime::ClassBuilder<OtherPress>& builder) { builder.Method<&OtherPress::Run>("Run"); }
};

int g_TipShows = 0;
class CountingTipWindow final : public WindowBase
{
public:
    // Ignores its arguments and only counts, so the test sees how many times the tip was opened,
    // while its content is read from ItemTipMgr's record.
    void OnShow(System::ArrayOf<int32_t>*) override { ++g_TipShows; }
    static void RegisterClass(Runtime::ClassBuilder<CountingTipWindow>&) {}
};

class ItemListCellTest : public ApiTest
{
protected:
    ItemListCellTest()
    {
        // A fixture is built for each test, but the function-local static runs this lambda once
        // per process, so the image and its two classes are registered only once.
        static const bool registered = [] {
            Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ItemListCellTests.dll");
            Runtime::RegisterClass<OtherPress, System::Object>(tests, "Tests", "OtherPress");
            Runtime::RegisterClass<CountingTipWindow, WindowBase>(tests, "Tests", "CountingTipWindow");
            return true;
        }();
        (void)registered;
        RegisterItemListCellClasses();
        // Has to come before the set-up below: it destroys the managers and clears UIMgr's
        // statics, so a later call would throw away the window, rows and entry just stored.
        Reset();
        g_OtherPresses = 0;
        g_TipShows = 0;
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* tip = NewObject("Window84");
        tip->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(ItemTipMgr::kWindowId, tip->AddComponent<CountingTipWindow>()));
        PlayerDataMgr::get_Instance()->SetMainLevel(10);
        // Items 3 and 4; reward row 40: (3, 2), (4, 6).
        auto* items = System::ArrayOf<ItemRow>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            items->At(i).Init(0);
            items->At(i).id = static_cast<uint16_t>(3 + i);
            items->At(i).type = 7;
        }
        DataMgr::get_Instance()->StoreItemRows(items);
        StoreRewardRows({{40, {{3, 2}, {4, 6}}}});
        auto* rows = System::ArrayOf<FeatureMenuRow>::New(1);
        // The zeroed row sits in category 0 with no level or flag demand, so the entry is unlocked
        // and can be selected.
        rows->At(0) = FeatureMenuRow{};
        rows->At(0).id = 1;
        rows->At(0).featureId = 1000;
        rows->At(0).rewardRowId = 40;
        FeatureMenuMgr::get_Instance()->LoadEntries(rows);
        FeatureMenuMgr::get_Instance()->SortCategories();

        NuvraEngine::GameObject* object = NewObject("ItemLine");
        cell = object->AddComponent<ItemListCell>();
        ItemDisplay* display = cell->GetDisplay();
        display->root = object;
        display->name = Add<NuvraEngine::UI::Text>(NewObject("Name", object));
        display->amount = Add<NuvraEngine::UI::Text>(NewObject("Amount", object));
        cell->GetDisplay()->button = Add<NuvraEngine::UI::Button>(object);
    }
    ~ItemListCellTest() override { Reset(); }
    static void Reset()
    {
        // The menu goes before the badge registry is reset, since its entries refer to checks held
        // there.
        for (void (*destroy)() : {&FeatureMenuMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &PlayerVarMgr::DestroyInstance,
                                  &DataMgr::DestroyInstance, &ItemTipMgr::DestroyInstance, &RewardListMgr::DestroyInstance})
            destroy();
        BadgeCheckRegistry::ResetForTests();
        UIMgr::ResetStatics();
    }
    // Raises the click event directly, so no pointer input or frame is needed.
    void Press() { cell->GetDisplay()->button->get_onClick()->Invoke(); }

    ItemListCell* cell = nullptr;
};
} // namespace

TEST_F(ItemListCellTest, LinesShowTheCurrentEntrysItemsAndTheirTips)
{
    // Without a current entry: a zeroed record.
    cell->Fill(0);
    EXPECT_EQ(cell->GetRecord().itemId, 0);

    FeatureMenuMgr::get_Instance()->SelectCategory(0);
    FeatureMenuMgr::get_Instance()->SelectEntry(0);
    ASSERT_NE(FeatureMenuMgr::get_Instance()->GetSelectedEntry(), nullptr);
    // Added after one fill and before four more, so a refill that cleared the click event would
    // leave the count at 0.
    cell->GetDisplay()->button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&OtherPress::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), Runtime::New<OtherPress>())));
    struct Case
    {
        int32_t line;
        uint16_t item;
        int32_t amount;
    };
    for (const Case& c : {Case{1, 4, 6}, Case{0, 3, 2}, Case{2, 0, 0}, Case{1, 4, 6}})
    {
        cell->Fill(c.line);
        EXPECT_EQ(cell->GetRecord().itemId, c.item) << c.line;
        EXPECT_EQ(cell->GetRecord().amount, c.amount) << c.line;
        if (c.item != 0)
        {
            EXPECT_EQ(System::String::ToUtf8(cell->GetDisplay()->amount->get_text()), std::to_string(c.amount)) << c.line;
        }
    }
    Press();
    ASSERT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_Id(), 4);
    EXPECT_EQ(g_OtherPresses, 1) << "the button's other listener stays, once";
    // Were a click listener added on every fill, the fill before the selection and the four in the
    // loop would make this 5.
    EXPECT_EQ(g_TipShows, 1) << "one tip after four fills";
}

// The exchange activity of window 88 (kind 18): rows from the tier table and the category-88
// recipes (materials as rewards 0 to 2, the product as reward 3, limits by counter), the
// handler's state, the price title, and the row click: the exchange request, the price dialog
// and its purchase, the materials that cannot be bought and the bag that is full.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityHandlers.h"
#include "game/features/activities/ExchangeActivityHandler.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One tier as a test writes it; Handler turns it into a LinkItem. A recipe of 0 gives no row, and
// a counter of 0 leaves the tier without a limit, whatever the limit field holds.
struct ExchangeTier
{
    uint16_t recipe;
    uint16_t counter;
    uint16_t limit;
};

using Select = ExchangeActivityHandler::SelectResult;

// Fixture that rebuilds the window, recipe and bag singletons around each test. A test stores its
// recipes and prices first and calls Handler afterwards, because Handler ends with the Refresh
// that reads them.
class ExchangeActivityHandlerTest : public ActivityFeatureTest
{
protected:
    ExchangeActivityHandlerTest()
    {
        RegisterWindow88Classes();
        Window88Mgr::DestroyInstance();
        CraftTables::DestroyInstance();
        BagMgr::DestroyInstance();
        DataMgr::get_Instance()->SetServerTime(45000.0); // 2023
        // Resource items 1-9 and 44, the product 200 of kind 101 (one bag place each).
        std::vector<std::pair<uint16_t, uint8_t>> kinds = {{200, 101}, {44, 3}};
        for (uint16_t id = 1; id <= 9; ++id)
            kinds.push_back({id, 1});
        auto* items = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(kinds.size()));
        for (int32_t i = 0; i < items->GetLength(); ++i)
        {
            items->At(i).Init(0);
            items->At(i).id = kinds[static_cast<size_t>(i)].first;
            items->At(i).type = kinds[static_cast<size_t>(i)].second;
        }
        DataMgr::get_Instance()->StoreItemRows(items);
        // Twenty places leave room for the product, so a full bag appears only where a test lowers
        // the capacity itself.
        PlayerDataMgr::get_Instance()->SetBagCapacity(20);
    }
    ~ExchangeActivityHandlerTest() override
    {
        Window88Mgr::DestroyInstance();
        CraftTables::DestroyInstance();
        BagMgr::DestroyInstance();
    }

    // Builds a category-88 recipe that yields one item 200. Materials keep their index, so an
    // empty {} in the list stays a gap in the row. The loop does not check the size: pass no more
    // materials than the row has places. A priceRow of 0 means the recipe cannot be bought.
    static RecipeRow Recipe(uint16_t id, std::vector<RecipeMaterial> materials, RecipeMaterial extra = {},
                            uint16_t priceRow = 0)
    {
        RecipeRow row{};
        row.recipeId = id;
        row.category = 88;
        row.productItemId = 200;
        row.productCount = 1;
        for (size_t i = 0; i < materials.size(); ++i)
            row.materials[i] = materials[i];
        row.extraItemId = extra.itemId;
        row.extraCount = extra.count;
        row.priceRowId = priceRow;
        return row;
    }

    // A price row `id` costing `amount` of resource `currency`.
    static void StorePrice(uint16_t id, uint16_t currency, int32_t amount)
    {
        auto* array = System::ArrayOf<PriceRow>::New(1);
        array->At(0).id = id;
        array->At(0).priceCurrency = currency;
        array->At(0).priceAmount = amount;
        CraftTables::get_Instance()->StorePriceRows(array);
    }

    // Sets the held amount outright and does not add to it: Hold(1, 2) followed by Hold(1, 1)
    // leaves one.
    static void Hold(uint8_t resource, uint32_t amount) { PlayerDataMgr::get_Instance()->SetResourceAmount(resource, amount); }

    // The handler of an activity with rule key 64 over the tiers, refreshed.
    ExchangeActivityHandler* Handler(const std::vector<ExchangeTier>& tierSpecs)
    {
        std::vector<LinkItem> tiers;
        for (const ExchangeTier& spec : tierSpecs)
            tiers.push_back(LinkItem{spec.recipe, 0, spec.counter, spec.limit});
        // The tiers are stored under the same activity id 64 that the entry below carries; the two
        // must match for the handler to find its tiers.
        StoreTierActivity(64, tiers);
        Window88Entry* entry = MakeEntry(ExchangeActivityHandler::kKind, 64);
        auto* handler = Keep(Runtime::New<ExchangeActivityHandler>());
        handler->SetEntry(entry);
        handler->Refresh();
        return handler;
    }
};

// Gives a null string its own spelling, so that a failed comparison tells it apart from an empty
// text.
std::string ExchangeText(System::String* text)
{
    return text == nullptr ? std::string("<null>") : System::String::ToUtf8(text);
}
} // namespace

TEST_F(ExchangeActivityHandlerTest, RowsListMaterialsThenProductAndOnlyCategory88Recipes)
{
    // Shares id 5 with a real exchange recipe and is stored ahead of it, so a lookup by id that
    // ignored the category would show item 9 in row 0.
    RecipeRow other = Recipe(5, {{9, 1}});
    other.category = 91;
    // Recipe 5 has a gap at pair 1. The gap is skipped and the extra material moves up, giving
    // {1,2}, {3,4}, {6,7} and then the product. Recipe 6 fills all four pairs and has an extra as
    // well, more than the three material rewards can show.
    StoreRecipes({other, Recipe(5, {{1, 2}, {}, {3, 4}}, {6, 7}, 12),
                  Recipe(6, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, {5, 5})});
    StorePrice(12, 1, 10);
    ExchangeActivityHandler* handler = Handler({{5, 0, 0}, {0, 0, 0}, {6, 0, 0}, {99, 0, 0}});
    EXPECT_EQ(handler->GetRecipeCount(), 2) << "the category-91 recipe is not an exchange";
    ASSERT_EQ(handler->GetRowCount(), 3) << "a tier without recipe id gives no row";

    const ActivityWindowRow pairs = handler->GetRow(0);
    EXPECT_EQ(pairs.order, 0);
    const RewardEntry expected[4] = {{1, 2}, {3, 4}, {6, 7}, {200, 1}};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(pairs.rewards[i], expected[i]) << "pairs 0 and 2, the extra material, the product: reward " << i;
    EXPECT_EQ(ExchangeText(pairs.title), "#210623") << "its price row exists";
    EXPECT_EQ(ExchangeText(pairs.thirdText), "") << "no counter, no limit";
    EXPECT_EQ(pairs.state, 1);

    const ActivityWindowRow four = handler->GetRow(1);
    // The order is the tier's index, not the row's: tier 1 has no recipe id and drops out, so row
    // 1 stands for tier 2.
    EXPECT_EQ(four.order, 2);
    EXPECT_EQ(four.rewards[2], (RewardEntry{3, 3})) << "only the first three materials are shown";
    EXPECT_EQ(four.rewards[3], (RewardEntry{200, 1}));
    EXPECT_EQ(ExchangeText(four.title), "");
    // GetTierRecipe takes the tier index, unlike GetRow. Four materials and one extra make 5.
    EXPECT_EQ(handler->GetTierRecipe(2).requiredCount, 5) << "the fourth and the extra material still count";

    const ActivityWindowRow missing = handler->GetRow(2);
    EXPECT_EQ(missing.order, 3);
    EXPECT_EQ(missing.rewards[0].kind, 0);
    EXPECT_EQ(missing.rewards[3].kind, 0) << "no recipe matched: the rewards stay empty";
    EXPECT_TRUE(handler->GetTierRecipe(3).present);
    EXPECT_EQ(handler->GetTierRecipe(3).requiredCount, 0);
    // Nothing is held here, so tiers 0 and 2 cannot raise the state; tier 3, with zero required
    // materials, does so alone.
    EXPECT_EQ(handler->GetState(), 2) << "the tier without a recipe needs nothing and is held";
}

TEST_F(ExchangeActivityHandlerTest, LimitsAndHeldMaterialsDecideTheStates)
{
    StoreRecipes({Recipe(5, {{1, 2}}), Recipe(6, {{2, 3}})});
    // The count made sits in the upper 16 bits of the counter value, so 3 << 16 reads as 3 in the
    // limit text.
    PlayerDataMgr::get_Instance()->SetCounter(700, 3 << 16);
    // The limit text in the composite form shows the count made and the limit.
    texts.Set(ExchangeActivityHandler::kLimitText, "made {0} of {1}");
    // One setup for tier 0, with held1 the amount of item 1. Tier 1 needs three of item 2, which
    // no case supplies, so handlerState depends on tier 0 alone.
    struct Case
    {
        const char* what;
        ExchangeTier tier;
        uint32_t held1;
        uint8_t rowState;
        int32_t handlerState;
        const char* thirdText;
    };
    // The row state follows the limit only: 1 while open, 2 once the count reaches it. The handler
    // state needs both, a tier that is open and materials that are held. Holding 1 of the 2 needed
    // therefore keeps the row at 1 but drops the handler from 2 to 1.
    const Case cases[] = {
        {"below the limit, held", {5, 700, 4}, 2, 1, 2, "made 3 of 4"},
        {"below the limit, short of one", {5, 700, 4}, 1, 1, 1, "made 3 of 4"},
        {"the limit reached", {5, 700, 3}, 2, 2, 1, "made 3 of 3"},
        {"no counter: always open", {5, 0, 0}, 2, 1, 2, ""},
        {"a counter never set counts 0", {5, 701, 1}, 2, 1, 2, "made 0 of 1"},
    };
    for (const Case& c : cases)
    {
        Hold(1, c.held1);
        // Built anew after Hold, so that Refresh works on this case's amount.
        ExchangeActivityHandler* handler = Handler({c.tier, {6, 0, 0}});
        ASSERT_EQ(handler->GetRowCount(), 2) << c.what;
        EXPECT_EQ(handler->GetRow(0).state, c.rowState) << c.what;
        EXPECT_EQ(ExchangeText(handler->GetRow(0).thirdText), c.thirdText) << c.what;
        EXPECT_EQ(handler->GetState(), c.handlerState) << c.what << " (tier 1 lacks item 2)";
    }
}

TEST_F(ExchangeActivityHandlerTest, ASelectedRowSendsTheExchangeOrOffersWhatIsMissing)
{
    StoreRecipes({Recipe(5, {{1, 2}}, {}, 12), Recipe(6, {{2, 3}}), Recipe(7, {{1, 1}})});
    StorePrice(12, 4, 30);
    Hold(1, 2);
    // The leading tier has no recipe, which shifts rows against tiers: row 0 is tier 1, row 1 is
    // tier 2 and row 2 is tier 3.
    ExchangeActivityHandler* handler = Handler({{0, 0, 0}, {6, 0, 0}, {5, 0, 0}, {7, 0, 0}});
    ASSERT_EQ(handler->GetRowCount(), 3);

    EXPECT_EQ(handler->Select(1), Select::Sent) << "every material held, the product fits";
    // The body is the activity id 64 as a little-endian 16-bit value (40 00), then the tier index.
    // Row 1 was selected, yet 02 is sent.
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 40 00 02");
    EXPECT_EQ(handler->GetPendingProduct().kind, 200);

    EXPECT_EQ(handler->Select(0), Select::NotBuyable) << "tier 1 lacks item 2 and its recipe has no price row";
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "#210609");

    // Recipe 5 needs two of item 1. With one held the exchange is impossible, but price row 12
    // turns the refusal into an offer.
    Hold(1, 1);
    EXPECT_EQ(handler->Select(1), Select::PriceOffered) << "one short of item 1: the price of row 12";
    // One below the price of 30, so the purchase must fail and report a shortage; exactly 30 is
    // enough further down.
    Hold(4, 29);
    const int32_t shortages = PurchaseOfferMgr::get_Instance()->GetShortageCount();
    // ConfirmPurchase takes the tier index, so 2 here is the same tier that Select reached as row
    // 1.
    EXPECT_FALSE(handler->ConfirmPurchase(2));
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageCount(), shortages + 1);
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageKind(), 4) << "the price currency's resource";
    Hold(4, 30);
    EXPECT_TRUE(handler->ConfirmPurchase(2));
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/3: 40 00 02");

    // Recipe 7 needs one of item 1, which is still held, so the materials pass and only the
    // missing bag place stops the exchange.
    PlayerDataMgr::get_Instance()->SetBagCapacity(0);
    EXPECT_EQ(handler->Select(2), Select::StorageFull) << "tier 3 is held but the product does not fit";
    // There are three rows, so 7 and -1 both lie outside the range and neither sends nor offers
    // anything.
    EXPECT_EQ(handler->Select(7), Select::Nothing);
    EXPECT_EQ(handler->Select(-1), Select::Nothing);
}

TEST_F(ExchangeActivityHandlerTest, AnExtraMaterialOfKind3NeedsItsProgressValueBeforeThePrice)
{
    // Item 44 was given kind 3 in the fixture, so its need is checked against the progress value:
    // 100 plus the surcharge of 50 makes 150. 149 fails and 150 passes. The test gives no amount
    // of item 1, and the purchase goes through without it.
    RecipeRow recipe = Recipe(5, {{1, 2}}, {44, 100}, 12);
    recipe.surcharge = 50;
    StoreRecipes({recipe});
    StorePrice(12, 4, 0);
    ExchangeActivityHandler* handler = Handler({{5, 0, 0}});
    PlayerDataMgr::get_Instance()->SetProgressValue(149);
    EXPECT_FALSE(handler->ConfirmPurchase(0));
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageKind(), 3);
    PlayerDataMgr::get_Instance()->SetProgressValue(150);
    EXPECT_TRUE(handler->ConfirmPurchase(0)) << "extra count + surcharge is enough; a price of 0 is always held";
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/3: 40 00 00");
}

TEST_F(ExchangeActivityHandlerTest, TheFirstShowInstallsTheClickUntilDeactivated)
{
    // A recipe without materials is held with nothing in the bag, so the click below goes straight
    // to a sent request.
    StoreRecipes({Recipe(5, {})});
    ExchangeActivityHandler* handler = Handler({{5, 0, 0}});
    EXPECT_FALSE(handler->IsShownOnce());
    handler->Show();
    EXPECT_TRUE(handler->IsShownOnce());
    Window88Mgr::get_Instance()->OnRowClicked(0);
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 40 00 00") << "the published click is Select";
    // Deactivate clears the shown flag, so the next Show counts as a first one again. Showing
    // twice must still leave one row, not two.
    handler->Deactivate();
    EXPECT_FALSE(handler->IsShownOnce());
    handler->Show();
    handler->Show();
    EXPECT_EQ(Window88Mgr::get_Instance()->GetRowCount(), 1) << "a later show re-publishes the rows";
}

TEST_F(ExchangeActivityHandlerTest, TheExchangeRepliesShowTheProductWhileWindow88IsVisible)
{
    // Static, so that the lambda can read it without a capture while the cases below change it.
    static bool s_Visible = false;
    Window88View view;
    view.isVisible = [] { return s_Visible; };
    Window88Mgr::SetView(view);
    Window88Mgr::SetHandlerFactory(ExchangeActivityHandler::kKind, &ExchangeActivityHandler::Make);
    ActivityMgr::SetResultListener(&Window88Mgr::OnActivityResult);
    FloatTextMgr::DestroyInstance();
    StoreRecipes({Recipe(5, {})});
    IActivityHandler* made = nullptr;
    // The handler is taken from the manager instead of the fixture's Handler, so the replies that
    // go through the manager's listener reach this same object.
    ASSERT_TRUE(Window88Mgr::get_Instance()->GetHandler(ExchangeActivityHandler::kKind, made));
    auto* handler = dynamic_cast<ExchangeActivityHandler*>(made);
    ASSERT_NE(handler, nullptr);
    StoreTierActivity(64, {LinkItem{5, 0, 0, 0}});
    handler->SetEntry(MakeEntry(ExchangeActivityHandler::kKind, 64));
    handler->Refresh();
    // The sent request leaves the pending product that the replies show. One Select serves all
    // cases: the purchase case still gets its two lines after the exchange case has shown them.
    ASSERT_EQ(handler->Select(0), Select::Sent);

    struct Case
    {
        const char* what;
        bool visible;
        uint8_t subtype;
        uint8_t result;
        uint16_t value;
        int32_t notices;
    };
    // A notice needs three things at once: a visible window, result 1 and the handler's own
    // activity id 64. The last two cases each break one of them.
    const Case cases[] = {
        {"the exchange, window 88 hidden", false, 4, 1, 64, 0},
        {"the exchange", true, 4, 1, 64, 2},
        {"the purchase", true, 3, 1, 64, 2},
        {"a refused exchange", true, 4, 5, 64, 0},
        {"another activity's claim", true, 4, 1, 13, 0},
    };
    for (const Case& c : cases)
    {
        s_Visible = c.visible;
        // Texts from earlier cases stay pending, so each case is measured by the difference.
        const int32_t before = FloatTextMgr::get_Instance()->GetPendingTextCount();
        Packet packet = HandlerPacket(15, c.subtype, FrameWriter().PutByte(c.result).PutUInt16(c.value).Body());
        if (c.subtype == 4)
            ActivityHandlers::OnClaimResult(packet);
        else
            ActivityHandlers::OnUseResult(packet);
        EXPECT_EQ(FloatTextMgr::get_Instance()->GetPendingTextCount() - before, c.notices)
            << c.what << ": the heading and the product's line";
    }
    // The view and the listener are set through static calls, so they are put back here to keep
    // them from reaching later tests.
    Window88Mgr::SetView(Window88View{});
    ActivityMgr::SetResultListener(nullptr);
    FloatTextMgr::DestroyInstance();
}

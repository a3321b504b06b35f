/*
 * Offers exchanges of held items for a product, one per tier of an activity, and sends the tier
 * the player picks. SetEntry has to come first, as it picks out the recipes; Refresh then matches
 * them to the tiers, and Show publishes the rows it built. A press reaches Select as a row index,
 * which the row's order field turns into a tier number: the index into tierRecipes and the byte
 * the server gets. When items are missing, a dialog's confirm action carries that tier on to
 * ConfirmPurchase, which goes by price instead.
 */
#include "game/features/activities/ExchangeActivityHandler.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/crafting/CraftMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cstring>
#include <string>

// The price dialog's confirm action, bound to the tier it was offered for.
class ExchangePurchase final : public System::Object
{
public:
    ExchangePurchase() {}

    void OnConfirm(System::Object*, int32_t) { handler->ConfirmPurchase(tier); }

    ExchangeActivityHandler* handler = nullptr;
    // The tier is kept, not the recipe: ConfirmPurchase looks the recipe up again and so sees a
    // Refresh made while the dialog was open.
    uint8_t tier = 0;

    static void RegisterClass(Runtime::ClassBuilder<ExchangePurchase>& builder)
    {
        builder.Field("handler", &ExchangePurchase::handler);
        builder.Field("tier", &ExchangePurchase::tier);
    }
};

namespace
{
uint32_t ExchangeCount(uint16_t counterId)
{
    // The count is the counter's upper half: 196613 (0x00030005) gives 3. Converting to unsigned
    // before the shift keeps the result within 0 to 65535, even for a counter with its top bit
    // set.
    return static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetCounter(counterId)) >> 16;
}

System::ArrayOf<uint8_t>* TierBody(uint8_t tier)
{
    auto* body = System::ArrayOf<uint8_t>::New(1);
    body->At(0) = tier;
    return body;
}

void OpenStorageButton(System::Object*, int32_t)
{
    ExchangeActivityHandler::OpenStorageWindow();
}

// Finds the first recipe with the tier's id and lists what it takes, used slots only, the extra
// item last. Materials 10 x2, empty, 12 x1 and an extra of 30 x5 give three entries: 10 x2, 12 x1,
// 30 x5. The list needs room for every material slot plus the extra.
TierRecipe RecipeOfTier(System::ArrayOf<RecipeRow>* recipes, uint32_t target)
{
    TierRecipe entry{};
    // Set even when no recipe matches: present means the tier exists. Such an entry requires
    // nothing, and HoldsAll is true for it.
    entry.present = true;
    const int32_t count = recipes == nullptr ? 0 : recipes->GetLength();
    const RecipeRow* rows = count == 0 ? nullptr : recipes->Data();
    for (int32_t i = 0; i < count; ++i)
    {
        if (rows[i].recipeId != target)
            continue;
        entry.recipe = rows[i];
        for (const RecipeMaterial& material : entry.recipe.materials)
            if (material.itemId != 0)
                entry.required[entry.requiredCount++] = RequiredItem{material.itemId, material.count};
        if (entry.recipe.extraItemId != 0)
            entry.required[entry.requiredCount++] = RequiredItem{entry.recipe.extraItemId, entry.recipe.extraCount};
        break;
    }
    return entry;
}
} // namespace

ExchangeActivityHandler::ExchangeActivityHandler()
{
    recipes = System::ArrayOf<RecipeRow>::New(0);
    tierRecipes = System::ArrayOf<TierRecipe>::New(kMaxTiers);
    pendingProduct = System::ArrayOf<RewardPromptEntry>::New(1);
}

void ExchangeActivityHandler::SetEntry(Window88Entry* value)
{
    TierActivityHandler::SetEntry(value);
    // Counts first, then copies, since the array's length is fixed once created; both loops must
    // use the same test.
    System::ArrayOf<RecipeRow>* all = CraftTables::get_Instance()->GetExchangeRecipes();
    const int32_t count = all == nullptr ? 0 : all->GetLength();
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        kept += IsExchangeRecipe(all->At(i)) ? 1 : 0;
    recipes = System::ArrayOf<RecipeRow>::New(kept);
    kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (IsExchangeRecipe(all->At(i)))
            recipes->At(kept++) = all->At(i);
}

bool ExchangeActivityHandler::HoldsAll(const TierRecipe& entry)
{
    for (int32_t i = 0; i < entry.requiredCount; ++i)
        if (!CraftMgr::HasAtLeast(entry.required[i].itemId, entry.required[i].count))
            return false;
    return true;
}

void ExchangeActivityHandler::Refresh()
{
    rowCount = 0;
    // Both arrays are refilled whole, so the last refresh's are reused when they fit.
    std::memset(static_cast<void*>(tierRecipes->Data()), 0, sizeof(TierRecipe) * kMaxTiers);
    // The cap keeps i within tierRecipes, which has kMaxTiers entries; a rule without a link gets
    // no rows.
    const int32_t count = rule.linkId == 0 || tiers.items == nullptr ? 0 : std::min(tiers.GetItemCount(), kMaxTiers);
    int32_t used = 0;
    for (int32_t i = 0; i < count; ++i)
        used += tiers.items->At(i).value != 0 ? 1 : 0;
    if (rows == nullptr || rows->GetLength() != used)
        rows = System::ArrayOf<ActivityWindowRow>::New(used);
    // Rows are packed, tierRecipes is not. Tier values 501, 0, 503 give rows 0 and 1 with order 0
    // and 2, and recipes in slots 0 and 2; slot 1 stays zeroed, hence not present.
    for (int32_t i = 0; i < count; ++i)
    {
        const LinkItem tier = tiers.items->At(i);
        if (tier.value == 0)
            continue;
        ActivityWindowRow row{};
        row.order = static_cast<uint8_t>(i);
        const TierRecipe entry = RecipeOfTier(recipes, tier.value);
        // Slots 0 to 2 take requirements and slot 3 the product. A fourth requirement is not
        // shown, but HoldsAll still counts it.
        for (int32_t j = 0; j < std::min(entry.requiredCount, 3); ++j)
            row.rewards[j] = RewardEntry{entry.required[j].itemId, entry.required[j].count};
        if (entry.recipe.recipeId != 0)
            row.rewards[3] = RewardEntry{entry.recipe.productItemId, entry.recipe.productCount};
        const bool held = HoldsAll(entry);
        PriceRow price{};
        row.title = CraftTables::get_Instance()->FindPriceRow(entry.recipe.priceRowId, price) ? TextUtil::GetText(kPriceTitle)
                                                                                               : TextUtil::GetEmptyText();
        row.state = 1;
        row.thirdText = TextUtil::GetEmptyText();
        // Here tableId names the counter of exchanges made and flagId holds the limit; a tableId
        // of 0 means no limit. With a limit of 5, 4 made gives state 1 and 5 made gives state 2.
        if (tier.tableId != 0)
        {
            const uint16_t made = static_cast<uint16_t>(ExchangeCount(tier.tableId));
            const uint16_t limit = tier.flagId;
            auto* args = System::ArrayOf<System::Object*>::New(2);
            args->At(0) = Runtime::Box(made);
            args->At(1) = Runtime::Box(limit);
            row.thirdText = TextUtil::GetFormattedText(kLimitText, args);
            row.state = made >= limit ? 2 : 1;
        }
        // One row that is under its limit and has its items held is enough to raise the handler's
        // state.
        if (row.state == 1 && held)
            state = 2;
        rows->At(rowCount++) = row;
        tierRecipes->At(i) = entry;
    }
    CheckExpiry();
}

void ExchangeActivityHandler::Show()
{
    ColourHeading();
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    // The Select callback is passed on the first Show only; later ones publish the rows without it
    // and refresh the list. The lambda captures nothing, because the handler travels as the target
    // argument.
    if (!shownOnce)
        mgr->PublishItems(
            rows, [](System::Object* target, int32_t index) { static_cast<ExchangeActivityHandler*>(target)->Select(index); },
            this);
    else
    {
        mgr->PublishItemsNoCallback(rows);
        if (Window88Mgr::GetView().refreshList != nullptr)
            Window88Mgr::GetView().refreshList(0);
    }
    shownOnce = true;
}

TierRecipe ExchangeActivityHandler::GetTierRecipe(uint8_t tier) const
{
    return tier < tierRecipes->GetLength() ? tierRecipes->At(tier) : TierRecipe{};
}

// Settles a press in order: missing items lead to a price offer or a tip, a full bag to the
// storage dialog, and only after both checks is the exchange sent.
ExchangeActivityHandler::SelectResult ExchangeActivityHandler::Select(int32_t index)
{
    if (index < 0 || index >= rowCount)
        return SelectResult::Nothing;
    const uint8_t tier = rows->At(index).order;
    const TierRecipe entry = GetTierRecipe(tier);
    if (entry.present)
    {
        // Noted before the checks because ConfirmPurchase does not set it: ShowProduct shows the
        // product of the last press, whether exchanged or bought.
        pendingProduct->At(0) = RewardPromptEntry{entry.recipe.productItemId, entry.recipe.productCount};
        if (entry.requiredCount > 0 && !HoldsAll(entry))
        {
            PriceRow price{};
            if (entry.recipe.priceRowId == 0 || !CraftTables::get_Instance()->FindPriceRow(entry.recipe.priceRowId, price))
            {
                TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kNotBuyableText));
                return SelectResult::NotBuyable;
            }
            auto* purchase = Runtime::New<ExchangePurchase>();
            purchase->handler = this;
            purchase->tier = tier;
            auto* confirm = static_cast<DialogCallback*>(
                System::Delegate::Of<&ExchangePurchase::OnConfirm>(Runtime::ClassOf<DialogCallback>(), purchase));
            System::String* empty = TextUtil::GetEmptyText();
            System::String* amount = System::String::NewUtf8(std::to_string(price.priceAmount).c_str());
            PromptMgr::get_Instance()->ShowItemDialog(TextUtil::GetText(kPriceDialogTitle), TextUtil::GetText(kPriceDialogText),
                                                      TextUtil::GetText(kPriceDialogSecondText), amount, nullptr, 0, nullptr,
                                                      0, empty, confirm, 0, empty);
            return SelectResult::PriceOffered;
        }
        if (BagMgr::get_Instance()->WouldOverflow(entry.recipe.productItemId, entry.recipe.productCount))
        {
            auto* open = static_cast<DialogCallback*>(
                System::Delegate::Of<&OpenStorageButton>(Runtime::ClassOf<DialogCallback>(), nullptr));
            PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kStorageTitle), TextUtil::GetText(kStorageText),
                                                           nullptr, 0, open, 0, TextUtil::GetText(kStorageLabel),
                                                           kDialogStyle);
            return SelectResult::StorageFull;
        }
    }
    ActivityMgr::get_Instance()->SendMsg15_4(rule.id, TierBody(tier), 0, 1);
    return SelectResult::Sent;
}

// The cost is first checked here, not when the price was offered, so a shortage shows only on
// confirming. A purchase goes out as 15/3, an exchange from Select as 15/4; nothing is deducted
// here.
bool ExchangeActivityHandler::ConfirmPurchase(uint8_t tier)
{
    const TierRecipe entry = GetTierRecipe(tier);
    const RecipeRow& recipe = entry.recipe;
    ItemRow extra{};
    DataMgr* data = DataMgr::get_Instance();
    if (recipe.extraItemId != 0 && data->GetItemTable() != nullptr && data->TryGetItem(recipe.extraItemId, extra) &&
        extra.type == 3)
    {
        // For an extra item of type 3 the progress value has to cover count and surcharge
        // together: 100 + 20 refuses 119 and lets 120 through. Other missing items are not
        // checked.
        const uint32_t needed = recipe.extraCount + recipe.surcharge;
        if (PlayerDataMgr::get_Instance()->GetProgressValue() < needed)
        {
            ShowNotEnough(0, kProgressResource);
            return false;
        }
    }
    const PriceRow price = CraftTables::get_Instance()->GetPriceRow(recipe.priceRowId);
    const uint8_t kind = static_cast<uint8_t>(price.priceCurrency);
    if (PlayerDataMgr::get_Instance()->GetResourceAmount(kind) < static_cast<uint32_t>(price.priceAmount))
    {
        ShowNotEnough(0, kind);
        return false;
    }
    return ActivityMgr::get_Instance()->SendMsg15_3(rule.id, TierBody(tier), 0, 1);
}

void ExchangeActivityHandler::ShowProduct()
{
    RewardPromptUtil::ShowRewardNotices(pendingProduct, true);
}

IActivityHandler* ExchangeActivityHandler::Make()
{
    return Runtime::New<ExchangeActivityHandler>();
}

void ExchangeActivityHandler::OpenStorageWindow()
{
    BagMgr::OpenWindow71ForKind(Window71Mode::Features);
}

void ExchangeActivityHandler::RegisterClass(Runtime::ClassBuilder<ExchangeActivityHandler>& builder)
{
    builder.Field("shownOnce", &ExchangeActivityHandler::shownOnce);
    builder.Field("recipes", &ExchangeActivityHandler::recipes);
    builder.Field("tierRecipes", &ExchangeActivityHandler::tierRecipes);
    builder.Field("pendingProduct", &ExchangeActivityHandler::pendingProduct);
}

void RegisterExchangeHandlerClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a repeated call returns at once. The base handler's classes
    // are registered before the class derived from them.
    s_Registered = true;
    RegisterTierHandlerClasses();
    RegisterCraftTableClasses();
    RegisterCraftClasses();
    RegisterRewardPromptClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<TierRecipe>(game, "", "TierRecipe");
    Runtime::RegisterClass<ExchangeActivityHandler, TierActivityHandler>(game, "", "ExchangeActivityHandler");
    Runtime::RegisterClass<ExchangePurchase, System::Object>(game, "", "ExchangePurchase");
    // Comes last, when the classes that Make needs are registered.
    Window88Mgr::SetHandlerFactory(ExchangeActivityHandler::kKind, &ExchangeActivityHandler::Make);
}

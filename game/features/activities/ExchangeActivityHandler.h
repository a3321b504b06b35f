// ExchangeActivityHandler: the handler of activity kind 18 of window 88. Each tier of the
// activity's tier table names an exchange recipe of category 88 (the tier's target; 0 gives no
// row): its materials (the four pairs, then the extra material) are traded for its product, as
// often as the tier's limit (its collected flag field) allows, counted by the player's counter
// the tier's reward set field names (0: no limit). A row shows the first three materials as
// rewards 0 to 2 and the product as reward 3; its state is 2 once the counter has reached the
// limit, else 1; the handler's state is 2 while a row of state 1 has every material held.
//
// A row click (Select) sends the exchange, 15/4 {rule key, tier}, when every material is held
// and the product fits the bag; lacking a material it offers the recipe's price row (ConfirmPurchase
// sends 15/3 {rule key, tier} when the price's resource is held) or tells that the materials
// cannot be bought; a product that does not fit offers the bag (window 71). The server decides
// on the limit. The first Show after construction or Deactivate installs the click; later ones
// only re-publish. One object for the kind-18 slot; main thread.
// Block 2 of the game's features.
#pragma once

#include "game/data/records/CraftRows.h"
#include "game/features/activities/TierActivityHandlers.h"
#include "game/features/prompts/RewardPromptUtil.h"

#include <cstdint>

// An item and the count it is needed in.
struct RequiredItem
{
    uint16_t itemId;
    uint32_t count;
};

// The recipe of one tier as the last refresh found it (zeroed when none matched) and what it
// needs: the material pairs with an item, then the extra material.
struct TierRecipe
{
    static constexpr int32_t kMaxRequired = RecipeRow::kMaterialCount + 1;

    bool present;
    RecipeRow recipe;
    int32_t requiredCount;
    RequiredItem required[kMaxRequired];
};

class ExchangeActivityHandler final : public TierActivityHandler
{
public:
    static constexpr int32_t kKind = 18;
    static constexpr uint8_t kExchangeCategory = 88;
    static constexpr uint32_t kPriceTitle = 210623;
    static constexpr uint32_t kLimitText = 210610;
    static constexpr uint32_t kPriceDialogTitle = 210607;
    static constexpr uint32_t kPriceDialogText = 210608;
    static constexpr uint32_t kPriceDialogSecondText = 38055;
    static constexpr uint32_t kNotBuyableText = 210609;
    static constexpr uint32_t kStorageTitle = 28097;
    static constexpr uint32_t kStorageText = 28009;
    static constexpr uint32_t kStorageLabel = 20001;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr uint8_t kProgressResource = 3;

    // What a row click did.
    enum class SelectResult : int32_t
    {
        Nothing,
        Sent,
        PriceOffered,
        NotBuyable,
        StorageFull,
    };

    ExchangeActivityHandler();

    void SetEntry(Window88Entry* value) override;
    void Refresh() override;
    void Show() override;
    void Deactivate() override { shownOnce = false; }

    SelectResult Select(int32_t index);
    // The purchase of the missing materials of a tier's recipe; true when 15/3 went out.
    bool ConfirmPurchase(uint8_t tier);
    // The product of the last selected row, shown as the reward popup.
    void ShowProduct();
    RewardPromptEntry GetPendingProduct() const { return pendingProduct->At(0); }

    static bool IsExchangeRecipe(const RecipeRow& recipe) { return recipe.category == kExchangeCategory; }
    static void OpenStorageWindow();
    // The kind-18 slot's factory.
    static IActivityHandler* Make();

    int32_t GetRecipeCount() const { return recipes == nullptr ? 0 : recipes->GetLength(); }
    // The tier's entry of the last refresh (present false when it has none).
    TierRecipe GetTierRecipe(uint8_t tier) const;
    bool IsShownOnce() const { return shownOnce; }

    static void RegisterClass(Runtime::ClassBuilder<ExchangeActivityHandler>& builder);

private:
    static bool HoldsAll(const TierRecipe& entry);

    bool shownOnce = false;
    System::ArrayOf<RecipeRow>* recipes = nullptr;
    // Indexed by tier position.
    System::ArrayOf<TierRecipe>* tierRecipes = nullptr;
    System::ArrayOf<RewardPromptEntry>* pendingProduct = nullptr;
};

// Installs the kind-18 factory and registers the classes; later calls do nothing.
void RegisterExchangeHandlerClasses();

/*
 * Draws the listing lines of the market window and carries their button clicks back to the page. A
 * line does not know what it shows: Fill passes its widgets to the window's current page, which
 * calls one of the two Show functions and then binds the buttons through MarketRowAction. A click
 * takes the way back, from the action's Run to the page's OnRowAction with the line and the kind
 * fixed at binding. The drawing functions choose nothing themselves; the caller passes the
 * selection and the label text.
 */
#include "game/features/market/views/MarketListingRow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/market/views/IMarketPage.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/market/MarketRecords.h"
#include "game/features/market/views/MarketWindow.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
constexpr uint32_t kRowLevelText = 20008;

bool RowLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void Shown(NuvraEngine::GameObject* object, bool shown)
{
    if (RowLive(object))
        object->SetActive(shown);
}

// Like Shown, skips a widget the layout did not set, so the drawing functions can list their
// widgets without a test for each.
void Put(NuvraEngine::UI::Text* text, System::String* value)
{
    if (RowLive(text))
        text->set_text(value);
}

// Takes 64 bits so that the price and the one-byte count go through the same conversion.
System::String* RowDecimal(uint64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}
} // namespace

void ShowEmptyListingWidgets(MarketListingRowWidgets* row, uint32_t labelText)
{
    if (row == nullptr)
        return;
    // The filled side is hidden explicitly because a reused line may last have shown a listing.
    // The label is written last and a caller may replace it afterwards, as the sell page does for
    // locked slots.
    Shown(row->emptyPanel, true);
    Shown(row->iconFrame, false);
    Shown(row->filledPanel, false);
    Put(row->emptyLabel, TextUtil::GetText(labelText));
}

void ShowListingWidgets(MarketListingRowWidgets* row, const MarketListing& listing, bool selected)
{
    if (row == nullptr)
        return;
    ItemRow item{};
    DataMgr* data = DataMgr::get_Instance();
    // With no item table or an unknown id the row goes back to zeros, so the line is still drawn,
    // with level 0 and type 0, and nothing from a failed lookup reaches the labels.
    if (data->GetItemTable() == nullptr || !data->TryGetItem(listing.goods.id, item))
        item = ItemRow{};
    Shown(row->emptyPanel, false);
    Shown(row->filledPanel, true);
    // The number of pieces in the listing is the goods' byteA; the icon and the count label both
    // use it.
    const uint8_t count = listing.goods.byteA;
    if (row->icon != nullptr)
        ItemCellUtil::FillById(row->icon, listing.goods.id, count, selected);
    // The value is widened to a 32-bit integer before boxing, as the format call takes boxed
    // objects.
    Put(row->levelLabel, System::StringFormatter::Format(TextUtil::GetText(kRowLevelText),
                                                         {Runtime::Box(static_cast<int32_t>(item.value6))}));
    Put(row->timeLabel, MarketMgr::GetRemainingTimeText(listing.expiry));
    Put(row->priceLabel, RowDecimal(listing.price));
    if (RowLive(row->countLabel))
    {
        // The type comes from the item table, not from the listing. The label is switched both
        // ways: a line that showed type 101 before has its count hidden and must get it back for a
        // stack of 20.
        const bool equipment = BagMgr::IsEquipKind(item.type);
        row->countLabel->get_gameObject()->SetActive(!equipment);
        if (!equipment)
            row->countLabel->set_text(RowDecimal(count));
    }
}

// Runs on the click, long after the fill; the index is the one given at binding, so a line filled
// for another index has to be bound again.
void MarketRowAction::Run()
{
    if (page != nullptr)
        page->OnRowAction(index, kind);
}

void MarketRowAction::Bind(NuvraEngine::UI::Button* button, IMarketPage* page, int32_t index, int32_t kind)
{
    if (!RowLive(button))
        return;
    // A new action for each binding, because one object holds one page, line and kind; three
    // buttons of the same line therefore need three actions.
    auto* action = Runtime::New<MarketRowAction>(page, index, kind);
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&MarketRowAction::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), action)));
}

void MarketListingRow::Fill(int32_t index)
{
    // The cast gives null both for no window and for a window of another class; then, or with no
    // current page, the line keeps what it showed.
    auto* window = dynamic_cast<MarketWindow*>(MarketMgr::GetWindow74());
    if (window != nullptr && window->GetCurrentPage() != nullptr)
        window->GetCurrentPage()->FillListingRow(index, widgets);
}

void MarketListingRowWidgets::RegisterClass(Runtime::ClassBuilder<MarketListingRowWidgets>& builder)
{
    builder.Field("rowButton", &MarketListingRowWidgets::rowButton, Runtime::kFieldPublic);
    builder.Field("emptyPanel", &MarketListingRowWidgets::emptyPanel, Runtime::kFieldPublic);
    builder.Field("filledPanel", &MarketListingRowWidgets::filledPanel, Runtime::kFieldPublic);
    builder.Field("emptyLabel", &MarketListingRowWidgets::emptyLabel, Runtime::kFieldPublic);
    builder.Field("countLabel", &MarketListingRowWidgets::countLabel, Runtime::kFieldPublic);
    builder.Field("shareButton", &MarketListingRowWidgets::shareButton, Runtime::kFieldPublic);
    builder.Field("levelLabel", &MarketListingRowWidgets::levelLabel, Runtime::kFieldPublic);
    builder.Field("timeLabel", &MarketListingRowWidgets::timeLabel, Runtime::kFieldPublic);
    builder.Field("priceLabel", &MarketListingRowWidgets::priceLabel, Runtime::kFieldPublic);
    builder.Field("icon", &MarketListingRowWidgets::icon, Runtime::kFieldPublic);
    builder.Field("iconButton", &MarketListingRowWidgets::iconButton, Runtime::kFieldPublic);
    builder.Field("iconFrame", &MarketListingRowWidgets::iconFrame, Runtime::kFieldPublic);
}

void MarketRowAction::RegisterClass(Runtime::ClassBuilder<MarketRowAction>& builder)
{
    builder.Field("index", &MarketRowAction::index);
    builder.Field("kind", &MarketRowAction::kind);
    builder.Method<&MarketRowAction::Run>("Run");
}

void MarketListingRow::RegisterClass(Runtime::ClassBuilder<MarketListingRow>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("widgets", &MarketListingRow::widgets, Runtime::kFieldPublic);
}

void RegisterMarketListingRowClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The widget holder is a plain object whose fields the layout fills, so it is marked public
    // and serializable. MarketRowAction is created only by Bind and goes without these flags.
    constexpr uint32_t kStored = Runtime::kClassPublic | Runtime::kClassSerializable;
    Runtime::RegisterClass<MarketListingRowWidgets, System::Object>(game, "", "MarketListingRowWidgets", kStored);
    Runtime::RegisterClass<MarketRowAction, System::Object>(game, "", "MarketRowAction");
    Runtime::RegisterClass<MarketListingRow, NuvraEngine::MonoBehaviour>(game, "", "MarketListingRow");
}

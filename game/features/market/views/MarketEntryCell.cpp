/*
 * Draws one line of the sell page's list of offered bag items and handles its two clicks. The list
 * calls Fill with a line number; FillItem looks that line up in MarketMgr, writes the widgets and
 * binds both buttons to this cell. The click handlers work from the stored line, so they depend on
 * an earlier fill. Which line is chosen is kept in MarketMgr, not in the cell.
 */
#include "game/features/market/views/MarketEntryCell.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/market/views/MarketWindow.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
bool Live(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* CellDecimal(int32_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

template <auto Handler>
void Bind(NuvraEngine::UI::Button* button, MarketEntryCell* cell)
{
    // Cells are reused, so the listener of the earlier fill is removed first; otherwise a click
    // would run the handler once for every fill so far.
    if (!Live(button))
        return;
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), cell)));
}
} // namespace

void MarketEntryCell::Fill(int32_t index)
{
    FillItem(index);
}

void MarketEntryCell::FillItem(int32_t value)
{
    line = value;
    MarketMgr* market = MarketMgr::get_Instance();
    entry = nullptr;
    if (!market->TryGetSellable(line, entry) || entry == nullptr)
    {
        // Clears whatever the failed lookup left behind, so the cell holds no entry for a line
        // past the list.
        entry = nullptr;
        if (item != nullptr)
            ItemCellUtil::Hide(item);
        return;
    }
    // The highlight is decided at fill time from the market's sell index, so a changed index shows
    // only after the lines are filled again.
    if (item != nullptr)
        ItemCellUtil::FillById(item, entry->get_Id(), entry->get_Count(), market->GetSellIndex() == line);
    if (Live(numberText))
        numberText->set_text(System::StringFormatter::Format(TextUtil::GetText(kLevelText),
                                                             {Runtime::Box(static_cast<int32_t>(entry->get_RequiredLevel()))}));
    if (Live(valueText))
        valueText->set_text(CellDecimal(entry->get_Level()));
    Bind<&MarketEntryCell::OnLineClick>(lineButton, this);
    Bind<&MarketEntryCell::OnItemClick>(itemButton, this);
    // The count goes to levelText, despite its name; the required level went to numberText. A cell
    // without levelText ends here, so a step needed for every cell belongs above this return.
    if (!Live(levelText))
        return;
    const bool equipment = BagMgr::IsEquipKind(entry->get_Kind());
    // Set both ways because the cell may last have shown the other sort: kind 103 hides the count,
    // and a stack of 7 of a non-equipment kind turns it on again and shows "7".
    levelText->get_gameObject()->SetActive(!equipment);
    if (!equipment)
        levelText->set_text(CellDecimal(entry->get_Count()));
}

void MarketEntryCell::OnLineClick()
{
    // The index must change before the redraw, because FillItem compares each line with it.
    // Without the window the choice is still stored.
    MarketMgr::get_Instance()->SetSellIndex(line);
    if (auto* window = dynamic_cast<MarketWindow*>(MarketMgr::GetWindow74()))
        window->RefreshList(MarketWindow::kSellableList);
}

void MarketEntryCell::OnItemClick()
{
    // Looked up again instead of using the stored entry, because choosing a category gives the
    // market a new list and the line may now hold another item or none.
    TableEntryRecord* now = nullptr;
    if (!MarketMgr::get_Instance()->TryGetSellable(line, now) || now == nullptr)
        return;
    ItemTipMgr::get_Instance()->set_Record(now);
    ItemTipMgr::get_Instance()->Show(ItemTipMode::Normal);
}

void MarketEntryCell::RegisterClass(Runtime::ClassBuilder<MarketEntryCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("lineButton", &MarketEntryCell::lineButton, Runtime::kFieldPublic);
    builder.Field("levelText", &MarketEntryCell::levelText, Runtime::kFieldPublic);
    builder.Field("numberText", &MarketEntryCell::numberText, Runtime::kFieldPublic);
    builder.Field("valueText", &MarketEntryCell::valueText, Runtime::kFieldPublic);
    builder.Field("item", &MarketEntryCell::item, Runtime::kFieldPublic);
    builder.Field("itemButton", &MarketEntryCell::itemButton, Runtime::kFieldPublic);
    // These two are set by FillItem, not by the layout, so they go without the public flag.
    builder.Field("entry", &MarketEntryCell::entry);
    builder.Field("line", &MarketEntryCell::line);
    builder.Method<&MarketEntryCell::OnLineClick>("OnLineClick");
    builder.Method<&MarketEntryCell::OnItemClick>("OnItemClick");
}

void RegisterMarketEntryCellClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<MarketEntryCell, NuvraEngine::MonoBehaviour>(game, "", "MarketEntryCell");
}

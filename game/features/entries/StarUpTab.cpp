/*
 * Raises the selected unit's star through a chain of paid-action callbacks. Enter prepares the
 * material slots and asks for the prices, which OnCostsReceived stores. ConfirmStarUp looks at the
 * material and goes to RequestStarUp directly or by way of a dialog, with pendingRecord carrying
 * the unit's row across the wait. RequestStarUp leads to OnActionReady, which builds the payload
 * and performs the action, and OnStarUpResult then shows either the new star or a failure message.
 * The owner window may be absent, in which case the entry list's selected row stands in for the
 * window's unit.
 */
#include "game/features/entries/StarUpTab.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/UnitUpgradeWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
template <class T>
bool StarLive(T* object)
{
    // Uses the engine's own object test instead of a plain pointer comparison.
    return NuvraEngine::Object::op_Implicit(object);
}
} // namespace

StarUpTab::StarUpTab()
{
    // Index i belongs to the step from star i + 1, so star 3 uses starActions[2], which is action
    // 114.
    for (int32_t i = 0; i < kStarSteps; ++i)
        starActions[i] = kFirstAction + i;
}

void StarUpTab::Enter()
{
    // The first enter empties the slots even when the picker flag below is set, so nothing placed
    // before this tab was opened is carried in.
    if (firstEnter)
    {
        firstEnter = false;
        UnitUpgradeWindow::ClearMaterialSlots();
    }
    UnitUpgradeWindow* window = GetOwnerWindow();
    if (window != nullptr && window->tabObjectsA != nullptr)
        for (int32_t i = 0; i < window->tabObjectsA->GetLength(); ++i)
            if (StarLive(window->tabObjectsA->At(i)))
                window->tabObjectsA->At(i)->SetActive(true);
    // Coming back from the picker keeps the placed materials and the chosen unit. The flag covers
    // one return only and is cleared here; an ordinary enter starts over with empty slots and an
    // automatic choice of unit.
    if (window != nullptr && window->returningFromPicker)
        window->returningFromPicker = false;
    else
    {
        UnitUpgradeWindow::ClearMaterialSlots();
        if (window != nullptr)
            window->AutoSelectUnit();
    }
    auto* ids = System::ArrayOf<int32_t>::New(kStarSteps);
    for (int32_t i = 0; i < kStarSteps; ++i)
        ids->At(i) = starActions[i];
    auto* done = static_cast<IdsCallback*>(
        System::Delegate::Of<&StarUpTab::OnCostsReceived>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestMany(ids, done, false, System::ArrayOf<uint16_t>::New(0));
}

void StarUpTab::OnCostsReceived(bool ok, System::ArrayOf<int32_t>* ids)
{
    // On failure the prices from an earlier answer stay; before the first answer they are 0.
    if (!ok || ids == nullptr)
        return;
    // Prices are stored by position, so the ids have to come back in the order Enter asked for
    // them. The second bound keeps a longer answer from running past starCosts.
    for (int32_t i = 0; i < ids->GetLength() && i < kStarSteps; ++i)
        starCosts[i] = static_cast<uint32_t>(PaidActionMgr::get_Instance()->GetCostAmount(ids->At(i)));
}

void StarUpTab::ConfirmStarUp()
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Only the material at the current reserved place is examined, not all the places.
    const uint8_t material = entries->GetReservedRow(entries->GetReservedPlace());
    const PlayerRow materialRow = player->GetUnitRow(material);
    DataMgr* data = DataMgr::get_Instance();
    const uint8_t grade = data->GetCharacterTable() != nullptr ? data->GetCharacter(materialRow.dataId).grade : 0;
    UnitUpgradeWindow* window = GetOwnerWindow();
    // Kept in a member because the dialog answers later, when the locals of this call are gone.
    pendingRecord = player->GetUnitRow(window != nullptr ? window->selectedUnit : entries->GetSelectedRow());
    // A material of grade 1 goes through without a question up to star 2, and star 3 asks first.
    // Without a character table the grade counts as 0, so the question comes from star 2 on.
    if (materialRow.StarRank() <= grade + 1)
    {
        RequestStarUp(pendingRecord);
        return;
    }
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&StarUpTab::OnConfirmed>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kConfirmTitleText), TextUtil::GetText(kConfirmBodyText),
                                                     nullptr, 0, nullptr, 0, nullptr, confirm, 0, nullptr, kDialogStyle);
}

void StarUpTab::OnConfirmed(System::Object*, int32_t)
{
    RequestStarUp(pendingRecord);
}

void StarUpTab::RequestStarUp(const PlayerRow& record)
{
    // The star comes from the record handed in, which after the dialog is the one saved when it
    // was opened.
    const uint8_t star = record.StarRank();
    // Only stars 1 to 6 have a step.
    if (star < 1 || star > kStarSteps)
        return;
    auto* done = static_cast<IdsCallback*>(
        System::Delegate::Of<&StarUpTab::OnActionReady>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(starActions[star - 1], done, true, 0);
}

void StarUpTab::OnActionReady(bool ok, System::ArrayOf<int32_t>* ids)
{
    // An empty answer is refused as well, because the action performed below is its first id.
    if (!ok || ids == nullptr || ids->GetLength() == 0)
        return;
    UnitUpgradeWindow* window = GetOwnerWindow();
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // The order is fixed: the unit, then one byte for each reserved place, used or not. The unit
    // is the one selected when this answer arrives.
    PacketCodec::WriteByte(window != nullptr ? window->selectedUnit : entries->GetSelectedRow());
    for (int32_t place = 0; place < EntryListMgr::kReservedPlaces; ++place)
        PacketCodec::WriteByte(entries->GetReservedRow(place));
    // Has to come after the last write and before GetDetached, which hands the finished body to
    // the paid action.
    PacketCodec::DetachBody();
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&StarUpTab::OnStarUpResult>(Runtime::ClassOf<ActionCallback>(), this));
    PaidActionMgr::get_Instance()->PerformWithData(ids->At(0), PacketCodec::GetDetached(), done, 0);
}

void StarUpTab::OnStarUpResult(bool ok, int32_t)
{
    // A failure leaves the material slots filled and the unit's row unchanged.
    if (!ok)
    {
        PromptMgr::get_Instance()->ShowMessage(kMessageStyle, TextUtil::GetText(kFailedText));
        return;
    }
    ShowResult();
    UnitUpgradeWindow::ClearMaterialSlots();
}

void StarUpTab::ShowResult()
{
    UnitUpgradeWindow* window = GetOwnerWindow();
    const uint8_t unit = window != nullptr ? window->selectedUnit : EntryListMgr::get_Instance()->GetSelectedRow();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // This is a local copy, so the new star reaches the player data only through StoreUnit. A unit
    // at star 3 is stored with 4.
    PlayerRow row = player->GetUnitRow(unit);
    row.status = static_cast<uint8_t>(row.StarRank() + 1);
    player->StoreUnit(unit, row);
    if (window != nullptr && StarLive(window->resultOverlay))
        window->resultOverlay->SetActive(true);
}

void StarUpTab::RegisterClass(Runtime::ClassBuilder<StarUpTab>& builder)
{
    builder.Field("root", &StarUpTab::root, Runtime::kFieldPublic);
    builder.Field("ownerWindow", &StarUpTab::ownerWindow);
    builder.Field("firstEnter", &StarUpTab::firstEnter, Runtime::kFieldPublic);
    // The four methods registered here are the ones this tab binds to delegates.
    builder.Method<&StarUpTab::OnCostsReceived>("OnCostsReceived");
    builder.Method<&StarUpTab::OnConfirmed>("OnConfirmed");
    builder.Method<&StarUpTab::OnActionReady>("OnActionReady");
    builder.Method<&StarUpTab::OnStarUpResult>("OnStarUpResult");
}

void RegisterStarUpTabClasses(Runtime::Image* game)
{
    Runtime::RegisterClass<StarUpTab, System::Object>(game, "", "StarUpTab");
}

/*
 * Keeps the progress grid's state, derives what the window shows from it and sends the grid's
 * requests. Entry lookups go through GetEntry, which turns a bad index into null, so callers test
 * the pointer and not the index. An upgrade runs from PerformUpgrade through PaidActionMgr and
 * comes back in OnUpgradePerformed, where successes are counted. Requests write their fields to
 * PacketCodec first and then call Send with the group and subtype.
 */
#include "game/features/progress/ProgressGridMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/paid/PaidActionMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

#include <cstdio>

ProgressGridMgr::ProgressGridMgr() : entries(Runtime::New<System::Collections::Generic::List<ProgressGridEntry*>>()) {}

// entries is a public field, so a null list is counted as empty; GetEntry relies on this to avoid
// reading through it.
int32_t ProgressGridMgr::GetCount() const { return entries == nullptr ? 0 : entries->GetCount(); }

ProgressGridEntry* ProgressGridMgr::GetEntry(int32_t index) const
{
    return index >= 0 && index < GetCount() ? entries->Get(index) : nullptr;
}

ProgressGridEntry* ProgressGridMgr::GetCurrentEntry() const
{
    // An index equal to the count falls back to the last entry: with 28 entries, index 28 gives
    // entry 27. With no entries, index 0 becomes -1 and GetEntry returns null.
    return GetEntry(currentIndex == GetCount() ? currentIndex - 1 : currentIndex);
}

// Indexes start at 0, so at least 28 entries must be held before this finds one.
ProgressGridEntry* ProgressGridMgr::GetFixedEntry() const { return GetEntry(kFixedEntryIndex); }

float ProgressGridMgr::GetProgressFill() const
{
    // A zero maximum gives an empty bar instead of a division by zero. The casts keep the
    // fraction: 30 of 75 gives 0.4. Nothing is clamped, so a value above the maximum gives more
    // than 1.
    return progressMax == 0 ? 0.0f : static_cast<float>(progressValue) / static_cast<float>(progressMax);
}

System::String* ProgressGridMgr::GetProgressText() const
{
    // The text takes objects, so the number is boxed; only the value is passed, not the maximum.
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = Runtime::Box<int32_t>(progressValue);
    return TextUtil::GetFormattedText(kProgressText, args);
}

bool ProgressGridMgr::IsEntryDone(const ProgressGridEntry* entry)
{
    // An entry without a flag condition counts as done without asking PlayerDataMgr; a null entry
    // is never done. Callers that mean "finished by flag" must test flagCondition as well, as the
    // grid window does.
    return entry != nullptr && (!entry->flagCondition || PlayerDataMgr::get_Instance()->IsFlagSet(entry->flagNumber));
}

void ProgressGridMgr::PerformUpgrade()
{
    // The flag is tested here too, because a confirmation dialog may be answered some time after
    // the window's own test.
    if (!upgradeAllowed)
    {
        std::fprintf(stderr, "progress grid: the upgrade is not allowed\n");
        return;
    }
    // The count is left to the callback, since starting the action does not yet tell whether it
    // succeeds.
    PaidActionMgr::get_Instance()->Perform(kUpgradeAction,
                                           static_cast<ActionCallback*>(System::Delegate::Of<&ProgressGridMgr::OnUpgradePerformed>(
                                               Runtime::ClassOf<ActionCallback>(), this)),
                                           0);
}

void ProgressGridMgr::OnUpgradePerformed(bool ok, int32_t id)
{
    // Both the success and the action id must match, so a failed upgrade or another action's
    // result leaves the count as it was.
    if (ok && id == kUpgradeAction)
        ++upgrades;
}

void ProgressGridMgr::RequestRefresh()
{
    PacketCodec::WriteInt16(1);
    NetClient::Send(kGroup, kRefreshSubtype, true);
}

void ProgressGridMgr::SendChoice(uint8_t choice)
{
    // The int16 comes before the choice byte; swapping the writes would change the message body.
    PacketCodec::WriteInt16(1);
    PacketCodec::WriteByte(choice);
    NetClient::Send(kGroup, kChoiceSubtype, true);
}

void ProgressGridEntry::RegisterClass(Runtime::ClassBuilder<ProgressGridEntry>& builder)
{
    builder.Field("index", &ProgressGridEntry::index, Runtime::kFieldPublic);
    builder.Field("itemId", &ProgressGridEntry::itemId, Runtime::kFieldPublic);
    builder.Field("requiredTier", &ProgressGridEntry::requiredTier, Runtime::kFieldPublic);
    builder.Field("flagNumber", &ProgressGridEntry::flagNumber, Runtime::kFieldPublic);
    builder.Field("choiceFlag", &ProgressGridEntry::choiceFlag, Runtime::kFieldPublic);
    builder.Field("choiceByte", &ProgressGridEntry::choiceByte, Runtime::kFieldPublic);
    builder.Field("typeByte", &ProgressGridEntry::typeByte, Runtime::kFieldPublic);
    builder.Field("requestFlag", &ProgressGridEntry::requestFlag, Runtime::kFieldPublic);
    builder.Field("flagCondition", &ProgressGridEntry::flagCondition, Runtime::kFieldPublic);
    builder.Field("linkFlag", &ProgressGridEntry::linkFlag, Runtime::kFieldPublic);
    builder.Field("linkValue", &ProgressGridEntry::linkValue, Runtime::kFieldPublic);
    builder.Field("nameText", &ProgressGridEntry::nameText, Runtime::kFieldPublic);
    builder.Field("linkNameText", &ProgressGridEntry::linkNameText, Runtime::kFieldPublic);
    builder.Field("grade", &ProgressGridEntry::grade, Runtime::kFieldPublic);
    builder.Field("value", &ProgressGridEntry::value, Runtime::kFieldPublic);
}

void ProgressGridMgr::RegisterClass(Runtime::ClassBuilder<ProgressGridMgr>& builder)
{
    builder.Field("entries", &ProgressGridMgr::entries, Runtime::kFieldPublic);
    builder.Field("currentIndex", &ProgressGridMgr::currentIndex, Runtime::kFieldPublic);
    builder.Field("progressValue", &ProgressGridMgr::progressValue, Runtime::kFieldPublic);
    builder.Field("progressMax", &ProgressGridMgr::progressMax, Runtime::kFieldPublic);
    builder.Field("levelValue", &ProgressGridMgr::levelValue, Runtime::kFieldPublic);
    builder.Field("levelLimit", &ProgressGridMgr::levelLimit, Runtime::kFieldPublic);
    builder.Field("countValue", &ProgressGridMgr::countValue, Runtime::kFieldPublic);
    builder.Field("caption", &ProgressGridMgr::caption, Runtime::kFieldPublic);
    builder.Field("modeFlag", &ProgressGridMgr::modeFlag, Runtime::kFieldPublic);
    builder.Field("keepSelection", &ProgressGridMgr::keepSelection, Runtime::kFieldPublic);
    builder.Field("deselectAtLimit", &ProgressGridMgr::deselectAtLimit, Runtime::kFieldPublic);
    builder.Field("upgradeAllowed", &ProgressGridMgr::upgradeAllowed, Runtime::kFieldPublic);
    builder.Field("upgradeCost", &ProgressGridMgr::upgradeCost, Runtime::kFieldPublic);
    builder.Field("skipConfirmation", &ProgressGridMgr::skipConfirmation, Runtime::kFieldPublic);
    builder.Field("secondConfirmation", &ProgressGridMgr::secondConfirmation, Runtime::kFieldPublic);
    builder.Field("trace", &ProgressGridMgr::trace, Runtime::kFieldPublic);
    builder.Field("upgrades", &ProgressGridMgr::upgrades);
}

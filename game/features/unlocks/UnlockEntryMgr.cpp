/*
 * Keeps the unlock entries read from a table file and runs the actions a list line can ask for.
 * ReadTable parses into a separate array and swaps it in at the end, so the list is empty until a
 * first read succeeds. Unlock, GetMore and ExplainLevel start from GetEntry, which returns a copy,
 * and do nothing for a zeroed one. ItemCount serves both Unlock and the line cell, so the caption
 * and the check count items the same way.
 */
#include "game/features/unlocks/UnlockEntryMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/script/EventScriptHost.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/trackers/TableBytes.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <unordered_set>

namespace
{
// The bytes of one row in the table file.
constexpr size_t kEntryRowBytes = 18;
// Item types below this one are resources: their amount is the player's.
constexpr uint8_t kResourceTypeBound = 50;

void ShowEntryMessage(int32_t number)
{
    TextUtil::ShowTip(TextUtil::kTipStyle, System::String::NewUtf8(UnlockEntryMgr::MessageText(number)));
}
} // namespace

// The reserved members carry no table data and are left out.
void UnlockEntry::RegisterClass(Runtime::ClassBuilder<UnlockEntry>& builder)
{
    builder.Field("entryId", &UnlockEntry::entryId, Runtime::kFieldPublic);
    builder.Field("requiredItemId", &UnlockEntry::requiredItemId, Runtime::kFieldPublic);
    builder.Field("requiredCount", &UnlockEntry::requiredCount, Runtime::kFieldPublic);
    builder.Field("descriptionText", &UnlockEntry::descriptionText, Runtime::kFieldPublic);
    builder.Field("previewBundleId", &UnlockEntry::previewBundleId, Runtime::kFieldPublic);
    builder.Field("unlockFlagId", &UnlockEntry::unlockFlagId, Runtime::kFieldPublic);
    builder.Field("getMoreFlag", &UnlockEntry::getMoreFlag, Runtime::kFieldPublic);
    builder.Field("requiredLevel", &UnlockEntry::requiredLevel, Runtime::kFieldPublic);
    builder.Field("shortcutId", &UnlockEntry::shortcutId, Runtime::kFieldPublic);
}

UnlockEntryMgr::UnlockEntryMgr()
{
    // An empty array rather than null, so GetCount and GetEntry work before a table has been read.
    entries = System::ArrayOf<UnlockEntry>::New(0);
}

int32_t UnlockEntryMgr::GetCount() const
{
    return entries->GetLength();
}

UnlockEntry UnlockEntryMgr::GetEntry(int32_t line) const
{
    return line >= 0 && line < entries->GetLength() ? entries->At(line) : UnlockEntry{};
}

bool UnlockEntryMgr::ReadTable(const uint8_t* bytes, size_t length)
{
    TableBytes reader(bytes, length);
    if (!reader.Has(4))
        return false;
    const int32_t count = static_cast<int32_t>(reader.U32());
    // The count must match the remaining bytes exactly, and this is checked before the array is
    // allocated. Two rows need 36 bytes: 37 also divides to 2, but the remainder of 1 refuses it.
    if (count < 0 || static_cast<size_t>(count) != reader.Left() / kEntryRowBytes ||
        reader.Left() % kEntryRowBytes != 0)
        return false;
    auto* read = System::ArrayOf<UnlockEntry>::New(count);
    std::unordered_set<uint16_t> seen;
    for (int32_t i = 0; i < count; ++i)
    {
        UnlockEntry& entry = read->At(i);
        // Clears the reserved members too, which the reads below do not fill and IsZeroed partly
        // tests.
        entry = UnlockEntry{};
        // The reads must keep the file's field order; their widths add up to the 18 bytes of a
        // row.
        entry.entryId = reader.U16();
        entry.requiredItemId = reader.U16();
        entry.requiredCount = reader.U16();
        entry.descriptionText = reader.U32();
        entry.previewBundleId = reader.U16();
        entry.unlockFlagId = reader.U16();
        entry.getMoreFlag = reader.U8();
        entry.requiredLevel = reader.U8();
        entry.shortcutId = reader.U16();
        // insert reports false for an id already present. Returning here drops the partly filled
        // array and leaves entries untouched.
        if (entry.entryId == 0 || !seen.insert(entry.entryId).second)
            return false;
    }
    entries = read;
    return true;
}

void UnlockEntryMgr::Unlock(int32_t line)
{
    const UnlockEntry entry = GetEntry(line);
    if (entry.IsZeroed())
        return;
    // Tested before the holding, so an unlocked entry gives that message even when the player also
    // lacks the item.
    if (PlayerDataMgr::get_Instance()->IsFlagSet(entry.unlockFlagId))
    {
        ShowEntryMessage(kUnlockedMessage);
        return;
    }
    if (ItemCount(entry.requiredItemId) < entry.requiredCount)
    {
        ShowEntryMessage(kShortMessage);
        return;
    }
    // The body is written before Send. The player's flag is not changed here.
    PacketCodec::WriteUInt16(entry.entryId);
    NetClient::Send(kUnlockGroup, kUnlockSubtype, false);
}

void UnlockEntryMgr::GetMore(int32_t line)
{
    const UnlockEntry entry = GetEntry(line);
    // Shortcut id 0 means there is nowhere to go. getMoreFlag is not consulted here; the line cell
    // tests it before offering the action.
    if (entry.IsZeroed() || entry.shortcutId == 0)
        return;
    // The callback may be unset, and the request is then dropped.
    if (EventScriptHost::Get().goToDestination != nullptr)
        EventScriptHost::Get().goToDestination(entry.shortcutId);
}

void UnlockEntryMgr::ExplainLevel(int32_t line)
{
    const UnlockEntry entry = GetEntry(line);
    if (entry.IsZeroed())
        return;
    auto* args = System::ArrayOf<System::Object*>::New(1);
    // Widened from a byte so that the box holds an int32.
    args->At(0) = Runtime::Box(static_cast<int32_t>(entry.requiredLevel));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kLevelTitleText), TextUtil::GetText(kLevelText, args),
                                                   nullptr, 0, nullptr, 0, TextUtil::GetText(kLevelButtonText),
                                                   kDialogStyle);
}

int64_t UnlockEntryMgr::ItemCount(uint16_t itemId)
{
    ItemRow row{};
    if (itemId == 0 || !DataMgr::get_Instance()->TryGetItem(itemId, row))
        return 0;
    // Type 49 reads the player's resource amount by type, type 50 the bag count by item id.
    return row.type < kResourceTypeBound ? static_cast<int64_t>(GameUtil::GetResourceAmount(row.type))
                                         : static_cast<int64_t>(BagMgr::get_Instance()->CountOfId(itemId));
}

const char* UnlockEntryMgr::MessageText(int32_t number)
{
    switch (number)
    {
    case kUnlockedMessage: return "This entry is already unlocked.";
    case kShortMessage: return "You do not hold enough of the required item.";
    default: return "";
    }
}

void UnlockEntryMgr::RegisterClass(Runtime::ClassBuilder<UnlockEntryMgr>& builder)
{
    builder.Field("entries", &UnlockEntryMgr::entries);
}

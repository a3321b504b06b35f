/*
 * Decodes one pushed list of granted items and routes it by its kind byte. OnGrants reads the
 * whole body into an array of RewardItem first, and the helpers above it reshape that array into
 * the entry type each feature takes, so no feature touches the packet. After the routing two
 * shared steps follow: the floating item texts for the kinds FloatsItems accepts, then the
 * level-notice queue's trigger for every kind. Register has to run before the first push can reach
 * OnGrants.
 */
#include "game/world/startup/GrantHandlers.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/Group19Mgr.h"
#include "game/ui/gameutil/HudNotice.h"
#include "game/features/activities/FeatureHandlers.h"
#include "game/features/activitypage/ActivityPageMgr.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "game/features/characterslots/CharacterSlotMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/notices/NoticeQueueMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{
constexpr uint8_t kGroup = 3;
constexpr uint8_t kGrants = 100;
// Two bytes of id and four of amount, exactly what OnGrants reads for each item. The clamp of the
// count relies on this matching those reads.
constexpr int32_t kItemBytes = 6;
constexpr uint32_t kRewardTitle = 20634;
constexpr uint32_t kGainTitle = 20181;

// The items go in first, because ShowRewards gets only the title and mode and has to find the list
// in the manager.
void ShowRewardList(System::ArrayOf<RewardItem>* list, uint32_t title, int32_t mode)
{
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    rewards->SetItems(list, 0, 0);
    rewards->ShowRewards(TextUtil::GetText(title), mode, 0);
}
// Copies id and amount and drops the item's second field. An empty list gives an empty array, not
// null.
System::ArrayOf<RewardEntry>* ToRewardEntries(System::ArrayOf<RewardItem>* list)
{
    auto* entries = System::ArrayOf<RewardEntry>::New(list->GetLength());
    for (int32_t i = 0; i < list->GetLength(); ++i)
        entries->At(i) = RewardEntry{list->At(i).first, list->At(i).amount};
    return entries;
}
// The grant's items as the chat tells them: the item's id as the entry's kind, its amount.
System::ArrayOf<RewardPromptEntry>* ToNoticeEntries(System::ArrayOf<RewardItem>* list)
{
    auto* entries = System::ArrayOf<RewardPromptEntry>::New(list->GetLength());
    // The grant's amount is unsigned and the entry's is signed, so it is capped before the cast:
    // 3000000000 becomes 2147483647 instead of turning negative.
    for (int32_t i = 0; i < list->GetLength(); ++i)
        entries->At(i) = RewardPromptEntry{list->At(i).first, static_cast<int32_t>(std::min<uint32_t>(list->At(i).amount, INT32_MAX))};
    return entries;
}
// A battle's rewards (kind, amount) for the result window; the grade is the stage's.
void ShowBattleRewards(System::ArrayOf<RewardItem>* list)
{
    BattleResultMgr* result = BattleResultMgr::get_Instance();
    // RefreshWindow takes no list, so the rewards have to be stored before it is called.
    result->SetRewards(ToRewardEntries(list), 0);
    result->RefreshWindow();
}
// "+<amount> <name>" for each listed item that has an amount and a named row, one line below
// the other in the gain colour; window 9 opens when one was added.
void FloatGrantedItems(System::ArrayOf<RewardItem>* list)
{
    DataMgr* data = DataMgr::get_Instance();
    // Without the item table no item can be named, so nothing floats and window 9 is left alone.
    if (data->GetItemTable() == nullptr)
        return;
    FloatTextMgr* texts = FloatTextMgr::get_Instance();
    const NuvraEngine::Color& colour = ColorTable::Entry(FloatTextMgr::kRiseColour);
    int32_t added = 0;
    // The limit counts the texts added, not the positions in the list. With eight items of which
    // the first two have no name, the other six still all float.
    for (int32_t i = 0; i < list->GetLength() && added < GrantHandlers::kMaxFloatTexts; ++i)
    {
        const RewardItem& item = list->At(i);
        ItemRow row{};
        // The order matters: the lookup is skipped for an empty id or amount, and nameText is read
        // only after TryGetItem has filled the row.
        if (item.first == 0 || item.amount == 0 || !data->TryGetItem(item.first, row) || row.nameText == 0)
            continue;
        System::String* name = TextUtil::GetText(row.nameText);
        if (System::String::IsNullOrEmpty(name))
            continue;
        System::String* text = System::String::Concat(
            System::String::NewUtf8(("+" + std::to_string(item.amount) + " ").c_str()), name);
        // The offset grows with the texts added: 0 for the first, -40 for the second, -80 for the
        // third. Using the list index instead would leave a gap for each skipped item.
        texts->AddText(text, colour.r, colour.g, colour.b, colour.a, 0.0f,
                       -GrantHandlers::kFloatTextStep * static_cast<float>(added), 0.0f);
        ++added;
    }
    if (added > 0)
        FloatTextMgr::OpenWindow9();
}
// Heads-up notice 7: text 21481 with the first item's name (the empty text for an unknown item)
// and its amount.
void PostFirstItemNotice(System::ArrayOf<RewardItem>* list)
{
    if (list->GetLength() == 0)
        return;
    const RewardItem& first = list->At(0);
    ItemRow row{};
    DataMgr* data = DataMgr::get_Instance();
    // The table is tested first, so TryGetItem is not called without one. The row is read below
    // only when this is true.
    const bool known = data->GetItemTable() != nullptr && data->TryGetItem(first.first, row);
    System::String* name = known ? TextUtil::GetText(row.nameText) : System::String::GetEmpty();
    System::String* amount = System::String::NewUtf8(std::to_string(first.amount).c_str());
    HudNotice::Post(GrantHandlers::kItemNoticeKind,
                    System::StringFormatter::Format(TextUtil::GetText(GrantHandlers::kItemNoticeText), {name, amount}), 0);
}
// Window 18's reward figures: each item's id as the pair's type, its amount.
void ShowPickRewards(System::ArrayOf<RewardItem>* list)
{
    auto* pairs = System::ArrayOf<RewardPair>::New(list->GetLength());
    for (int32_t i = 0; i < list->GetLength(); ++i)
        pairs->At(i) = RewardPair{list->At(i).first, list->At(i).amount};
    PickMgr::get_Instance()->ShowRewardResult(pairs);
}
} // namespace

// This choice is separate from the routing in OnGrants, and a kind can be in both: 5 and 31 go to
// the chat and float too, 28 and 29 reach their own feature and float too, while 30 goes to the
// chat without floating. A change to a kind has to be checked in both places.
bool GrantHandlers::FloatsItems(uint8_t kind)
{
    switch (kind)
    {
    case 5:
    case 13:
    case 14:
    case 15:
    case 23:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 31:
        return true;
    default:
        return false;
    }
}

void GrantHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, kGrants, &OnGrants);
}

void GrantHandlers::OnGrants(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t kind = PacketCodec::ReadByte(body);
    // The count byte is read only when the body still has one; otherwise the list is empty and the
    // kind is routed all the same.
    int32_t count = body.Remaining() > 0 ? PacketCodec::ReadByte(body) : 0;
    // Keeps the item reads inside the body. A count of 5 with 20 bytes left needs 30, so it drops
    // to 3 and the last two bytes stay unread. A byte count makes the product 1530 at most, so it
    // can't overflow.
    if (count * kItemBytes > body.Remaining())
        count = body.Remaining() / kItemBytes;
    auto* list = System::ArrayOf<RewardItem>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        RewardItem& item = list->At(i);
        item.first = PacketCodec::ReadUInt16(body);
        // This field is not in the message, so it is set here for the features that get the list.
        item.second = 0;
        item.amount = PacketCodec::ReadUInt32(body);
    }
    switch (kind)
    {
    case 1:
        ShowBattleRewards(list);
        break;
    case 2:
        // The rewards of a group-19 battle: only while the group's state is set.
        if (Group19Mgr::HasInstance() && Group19Mgr::get_Instance()->IsStateSet())
            BattleResultMgr::get_Instance()->ShowGroup19Result(ToRewardEntries(list));
        break;
    case 3:
        ShowRewardList(list, kRewardTitle, 1);
        break;
    case 12:
    case 20:
        ShowRewardList(list, kGainTitle, 0);
        break;
    case 11:
        DrawPoolMgr::ApplyGrants(list);
        break;
    case 17:
        SlotBoardMgr::ShowRewardNotices(list);
        break;
    case 18:
        // The prize of the prize track's run.
        ActivityFeatureHandler::OnPrizeCredited();
        break;
    case 28:
        ActivityPageMgr::get_Instance()->OnTiersChanged();
        break;
    case 29:
        StepChainMgr::get_Instance()->OnWindow77Event();
        break;
    case 22:
        CharacterSlotMgr::get_Instance()->OnRewards(list);
        break;
    case 24:
        // Both displays take the same list. When it is empty the notice returns early, while
        // window 18 is still given an empty result.
        PostFirstItemNotice(list);
        ShowPickRewards(list);
        break;
    // These kinds are listed so that they don't fall into the default's warning. All of them but
    // 21 float their items after the switch.
    case 13:
    case 14:
    case 15:
    case 21:
    case 23:
    case 25:
    case 26:
    case 27:
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 16:
    case 30:
    case 31:
        ChatMgr::PostNotices(ToNoticeEntries(list));
        break;
    default:
        // Kinds 0 and 32 to 255 are told in the chat. A kind from 1 to 31 without a case of its
        // own gets the warning, whose count is the clamped one.
        if (kind == 0 || kind > 31)
        {
            ChatMgr::PostNotices(ToNoticeEntries(list));
            break;
        }
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
            ("Grants of kind " + std::to_string(kind) + " (" + std::to_string(count) +
             " items): the feature that takes them is not built yet")
                .c_str()));
        break;
    }
    // Runs after the switch, so the feature has handled the list before its items float.
    if (FloatsItems(kind))
        FloatGrantedItems(list);
    // Every grant lets window 10 show the next level record or notice.
    NoticeQueueMgr::get_Instance()->OnTriggered();
}

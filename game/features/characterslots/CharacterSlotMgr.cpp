/*
 * Holds ten slot records read from server messages and drives the window, dialogs and requests
 * built on them. The list handler parses its packet into the slots and then refreshes, while the
 * claim and exchange handlers read no payload and refresh from what is already held. A player's
 * choice runs from a confirm method through a dialog button carrying the slot index to a request
 * method, which notes the mode and sends one byte. That mode lasts until the next claim or
 * exchange request or a reset, and decides how empty lists and later rewards are reported.
 */
#include "game/features/characterslots/CharacterSlotMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/rules/GameRuleUtil.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/shop/PickMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

namespace
{
// Both cost tables are indexed by tier, so tier 2 costs 150 in the first and 15000 in the second.
// The getters test against a literal 5, which has to change together with the table lengths.
constexpr int32_t kFirstCosts[] = {10, 50, 150, 300, 1000};
constexpr int32_t kSecondCosts[] = {1000, 5000, 15000, 30000, 100000};
// The value of each tier position, rising with the position.
constexpr uint8_t kTierValues[] = {1, 2, 3, 4, 5, 6};

// The dialogs' separators: between the lines, and between the linked item and its count.
constexpr const char* kLineSeparator = "\n";
constexpr const char* kCountSeparator = ": ";

void OnSlotList(Packet& packet)
{
    CharacterSlotMgr* slots = CharacterSlotMgr::get_Instance();
    // The packet is read first because OnSlotsReceived decides by the FilledCount and ReopenFlag
    // that ReadSlots sets.
    slots->ReadSlots(packet);
    slots->OnSlotsReceived();
}

void OnClaimOutcome(Packet&)
{
    CharacterSlotMgr::get_Instance()->OnOutcome(CharacterSlotMgr::kClaimSubtype);
}

void OnExchangeOutcome(Packet&)
{
    CharacterSlotMgr::get_Instance()->OnOutcome(CharacterSlotMgr::kExchangeSubtype);
}

void ClaimButton(System::Object*, int32_t index)
{
    // The cast loses nothing: ConfirmClaim offers this button after GetSlot has accepted the index
    // and a character row was found, so it lies in 0 to 9.
    CharacterSlotMgr::get_Instance()->RequestClaim(static_cast<uint8_t>(index));
}

void ExchangeButton(System::Object*, int32_t index)
{
    CharacterSlotMgr::get_Instance()->RequestExchange(static_cast<uint8_t>(index));
}

void OpenWindow18Button(System::Object*, int32_t)
{
    CharacterSlotMgr::OpenWindow18();
}

void OpenWindow71Button(System::Object*, int32_t)
{
    CharacterSlotMgr::OpenWindow71();
}

// Wraps a free function in a dialog callback. The function is a template argument, and the
// delegate's target is null because there is no object to call it on.
template <void (*F)(System::Object*, int32_t)>
DialogCallback* Button()
{
    return static_cast<DialogCallback*>(System::Delegate::Of<F>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

CharacterRow CharacterOf(const CharacterSlot& slot)
{
    // An empty slot gives a zeroed row, which the confirm methods recognise by its id of 0.
    CharacterRow row{};
    if (slot.CharacterId == 0)
        return row;
    return DataMgr::get_Instance()->GetCharacter(slot.CharacterId);
}

System::String* Utf8(const char* text)
{
    return System::String::NewUtf8(text);
}

System::String* Join(std::initializer_list<System::String*> parts)
{
    System::String* text = System::String::GetEmpty();
    for (System::String* part : parts)
        text = System::String::Concat(text, part);
    return text;
}
} // namespace

void CharacterSlotMgr::Reset()
{
    // Window12 and the listeners in changes are left alone, so a window that is still loaded stays
    // connected.
    for (CharacterSlot& slot : Slots)
        slot = CharacterSlot{};
    s_SelectedIndex = -1;
    FilledCount = 0;
    OwnedLinkedItems = 0;
    RequestMode = 0;
    StatusA = 0;
    StatusB = 0;
}

int32_t CharacterSlotMgr::GetFirstCost(int32_t tier)
{
    return tier >= 0 && tier < 5 ? kFirstCosts[tier] : 0;
}

int32_t CharacterSlotMgr::GetSecondCost(int32_t tier)
{
    return tier >= 0 && tier < 5 ? kSecondCosts[tier] : 0;
}

uint8_t CharacterSlotMgr::GetTierValue(int32_t position)
{
    // Position -3 takes entry 0 and gives 1; position 9 takes entry 5 and gives 6.
    return kTierValues[position < 0 ? 0 : position > 5 ? 5 : position];
}

CharacterSlot CharacterSlotMgr::GetSlot(int32_t index) const
{
    // The unset selection of -1 can therefore be passed in without an exception, unlike an index
    // past the end.
    if (index < 0)
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8("Character slots: a negative slot index was asked for."));
        return CharacterSlot{};
    }
    if (index >= kSlotCount)
        Runtime::ThrowIndexOutOfRange();
    return Slots[index];
}

bool CharacterSlotMgr::AnyWaiting() const
{
    for (const CharacterSlot& slot : Slots)
        if (slot.State == 2 && slot.CharacterId != 0 && slot.Claimed == 0)
            return true;
    return false;
}

int32_t CharacterSlotMgr::FirstFilledIndex() const
{
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (Slots[i].CharacterId != 0)
            return i;
    // Slot 0 being filled gives the same answer, so a caller that must tell the two apart has to
    // look at the slot itself.
    return 0;
}

void CharacterSlotMgr::RequestSlots()
{
    // RequestMode is not touched, so a list asked for after a claim is still handled in claim
    // mode.
    NetClient::Send(kGroup, kListSubtype, true);
}

void CharacterSlotMgr::RequestClaim(uint8_t index)
{
    // The mode is set before sending, so it is in place when the outcome or the rewards come back.
    RequestMode = kClaimMode;
    // The index is written before Send, which takes no payload argument of its own.
    PacketCodec::WriteByte(index);
    NetClient::Send(kGroup, kClaimSubtype, true);
}

void CharacterSlotMgr::RequestExchange(uint8_t index)
{
    RequestMode = kExchangeMode;
    PacketCodec::WriteByte(index);
    NetClient::Send(kGroup, kExchangeSubtype, true);
}

void CharacterSlotMgr::ReadSlots(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t open = PacketCodec::ReadByte(body);
    const uint8_t count = PacketCodec::ReadByte(body);
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        // Clearing first matters because the packet lists infos by index: a slot it leaves out
        // must not keep its former character.
        Slots[i] = CharacterSlot{};
        // With an open count of 3, slots 0 to 2 get state 2, slot 3 gets 1 and slots 4 to 9 get 0.
        // A count of 10 or more gives 2 throughout.
        Slots[i].State = i < open ? 2 : i == open ? 1 : 0;
    }
    uint8_t read = 0;
    // Each info is 5 bytes with its index; a count past the bytes stops at the last whole one.
    for (; read < count && body.Remaining() >= 5; ++read)
    {
        // All five bytes are consumed before the index is checked, so skipping an info leaves the
        // reader at the start of the next one. If an index comes twice, the later info wins.
        const uint8_t index = PacketCodec::ReadByte(body);
        const uint16_t id = PacketCodec::ReadUInt16(body);
        const uint8_t claimed = PacketCodec::ReadByte(body);
        const uint8_t last = PacketCodec::ReadByte(body);
        if (index >= kSlotCount)
            continue;
        Slots[index].CharacterId = id;
        Slots[index].Claimed = claimed;
        Slots[index].InfoByte = last;
    }
    // This is the number of infos read, including those skipped for their index. A count of 4 with
    // 12 bytes left reads two infos and stores 2.
    FilledCount = read;
    ReopenFlag = PacketCodec::ReadByte(body);
}

void CharacterSlotMgr::RegisterHandlers()
{
    // The handlers fetch the singleton when a message arrives, so registering them needs no
    // instance.
    NetClient::RegisterHandler(kGroup, kListSubtype, &OnSlotList);
    NetClient::RegisterHandler(kGroup, kClaimSubtype, &OnClaimOutcome);
    NetClient::RegisterHandler(kGroup, kExchangeSubtype, &OnExchangeOutcome);
}

void CharacterSlotMgr::OnSlotsReceived()
{
    // After a claim or exchange outcome the flag is still the one from the last list, as those
    // messages do not update it.
    if (FilledCount != 0)
        return RefreshWindow(IsZero(ReopenFlag));
    // A claim or exchange that empties the slots is an expected result, so the tip is kept for
    // mode 0.
    if (RequestMode == 0)
        PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kNoSlotsText));
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
}

void CharacterSlotMgr::OnOutcome(uint8_t subtype)
{
    if (subtype == kClaimSubtype)
        StatusB = 0;
    OnSlotsReceived();
}

void CharacterSlotMgr::RefreshWindow(bool reopen)
{
    if (!UIMgr::HasInstance())
        return;
    // An installed view that answers true has done the whole refresh; false falls through to the
    // steps below.
    if (s_SlotViewRefresh != nullptr && s_SlotViewRefresh(reopen))
        return;
    UIMgr* ui = UIMgr::get_Instance();
    // Window12 is a cached pointer. Once the engine object behind it no longer tests as present,
    // the pointer is dropped and looked up again.
    if (!NuvraEngine::Object::op_Implicit(Window12))
    {
        Window12 = nullptr;
        if (FilledCount != 0 && reopen)
            ui->OpenWindow(kWindowId, WindowArgs({2, 9999}));
        WindowBase* loaded = ui->GetWindow(kWindowId);
        // A window that does not listen for slot changes is not cached, and the refresh then ends
        // at the null check below.
        if (dynamic_cast<IGameEventListener<CharacterSlotsChange>*>(loaded) != nullptr)
            Window12 = loaded;
    }
    WindowBase* window = Window12;
    if (window == nullptr)
        return;
    // OnSlotsReceived handles the empty case itself, so this branch serves direct callers of
    // RefreshWindow.
    if (FilledCount == 0)
    {
        ui->HideWindow(kWindowId, true);
        ui->OpenWindow(kMainWindowId, System::ArrayOf<int32_t>::New(0));
        return;
    }
    bool reopened = false;
    // If the opening above already left the window active, this is skipped and reopened stays
    // false.
    if (!window->get_isActiveAndEnabled() && reopen)
    {
        ui->OpenWindow(kWindowId, WindowArgs({2, 9999}));
        // WindowFilled is cleared before the change is fired, so the listening window sees it
        // unset and fills itself anew.
        WindowFilled = false;
        window->get_gameObject()->SetActive(true);
        reopened = true;
    }
    changes.Fire(CharacterSlotsChange{reopened});
}

void CharacterSlotMgr::ConfirmClaim(int32_t index)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PromptMgr* prompts = PromptMgr::get_Instance();
    // Room is checked before the slot is looked at: with 30 units of 30 the dialog about room
    // appears whatever the index.
    if (player->CountOccupiedUnits() >= player->GetUnitCapacity())
    {
        prompts->ShowTwoButtonDialog(TextUtil::GetText(28010), TextUtil::GetText(21566), nullptr, 0,
                                     Button<&OpenWindow18Button>(), 0, TextUtil::GetText(21383), 0);
        return;
    }
    const CharacterRow row = CharacterOf(GetSlot(index));
    // Covers an empty slot as well as a negative index, for which GetSlot returns an empty record.
    if (row.id == 0)
        return;
    LinkedItemName = GameRuleUtil::GetItemName(row.linkedItemId);
    OwnedLinkedItems = BagMgr::get_Instance()->CountOfId(row.linkedItemId);
    // For an item named Key of which the player owns 4, the body is the formatted question, then
    // "Key: 4", then the closing text, each on its own line.
    System::String* body = Join({System::StringFormatter::Format(TextUtil::GetText(28023), {LinkedItemName, TextUtil::GetText(row.nameText)}),
                                 Utf8(kLineSeparator), LinkedItemName, Utf8(kCountSeparator),
                                 System::Number::ToString(static_cast<int32_t>(OwnedLinkedItems)), Utf8(kLineSeparator),
                                 TextUtil::GetText(28024)});
    // The first button has no callback, so it sends nothing; the second passes the slot index on
    // to ClaimButton.
    prompts->ShowThreeButtonDialog(TextUtil::GetText(20168), body, nullptr, 0, nullptr, 0, TextUtil::GetEmptyText(),
                                   Button<&ClaimButton>(), index, TextUtil::GetEmptyText(), 0);
}

void CharacterSlotMgr::ConfirmExchange(int32_t index)
{
    PromptMgr* prompts = PromptMgr::get_Instance();
    if (BagMgr::get_Instance()->IsFull())
    {
        prompts->ShowThreeButtonDialog(TextUtil::GetText(28097), TextUtil::GetText(38144), nullptr, 0,
                                       Button<&OpenWindow18Button>(), 0, TextUtil::GetText(38142),
                                       Button<&OpenWindow71Button>(), 0, TextUtil::GetText(38143), 0);
        return;
    }
    const CharacterRow row = CharacterOf(GetSlot(index));
    if (row.id == 0)
        return;
    // The name is kept in a field because OnRewards needs it later, when a new list may already
    // have cleared the slot.
    ExchangeName = TextUtil::GetText(row.nameText);
    System::String* body = Join({System::StringFormatter::Format(TextUtil::GetText(28025), {ExchangeName}),
                                 Utf8(kLineSeparator), TextUtil::GetText(28026)});
    prompts->ShowThreeButtonDialog(TextUtil::GetText(20169), body, nullptr, 0, nullptr, 0, TextUtil::GetEmptyText(),
                                   Button<&ExchangeButton>(), index, TextUtil::GetEmptyText(), 0);
}

void CharacterSlotMgr::OpenWindow18()
{
    PickMgr::get_Instance()->ShowWindow18WithValue(0);
}

void CharacterSlotMgr::OpenWindow71()
{
    BagMgr::OpenWindow71ForKind(static_cast<Window71Mode>(0));
}

void CharacterSlotMgr::OnRewards(System::ArrayOf<RewardItem>* rewards)
{
    // The null test sits in the loop condition, so a null list does nothing.
    for (int32_t i = 0; rewards != nullptr && i < rewards->GetLength(); ++i)
    {
        const RewardItem& entry = rewards->At(i);
        if (entry.first == kCharacterReward)
        {
            RewardListMgr* list = RewardListMgr::get_Instance();
            list->SetItems(rewards, 0, 0);
            list->ShowRewards(TextUtil::GetText(20109), 0, 0);
            // FilledCount comes from the last list read, so going back depends on what that list
            // held, not on these rewards.
            if (FilledCount == 0 && UIMgr::HasInstance())
                UIMgr::get_Instance()->BackToMain();
        }
        else if (RequestMode == kExchangeMode)
        {
            // ExchangeName is null until an exchange dialog has been built, and the empty text
            // then stands in for it. In claim mode entries other than characters show no tip.
            System::String* tip = System::StringFormatter::Format(
                TextUtil::GetText(28029), {ExchangeName == nullptr ? TextUtil::GetEmptyText() : ExchangeName,
                                           GameRuleUtil::GetItemName(entry.first)});
            PromptMgr::get_Instance()->ShowMessage(kTipStyle, tip);
        }
    }
}

void RegisterCharacterSlotClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // The flag is set before the calls, so a nested call during registration returns at once.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterPromptClasses();
    RegisterRewardListClasses();
}

/*
 * Runs the challenge list: it holds the opponents by slot with their points, the attempt and
 * streak counters and the prices of two paid actions. Requests go out through NetClient,
 * PlayerVarMgr and PaidActionMgr, and the answers come back to the On methods, which store the
 * values and fire changes for the listeners. Challenge picks between sending at once, using a
 * ticket and buying an attempt. FetchCounters asks for the counters and prices behind that choice,
 * so Challenge and the buying methods go by the values of the last answers.
 */
#include "game/features/challenges/ChallengeMgr.h"

#include "game/framework/CoroutineMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/RuleTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cmath>
#include <string>

namespace
{
System::String* Text(uint32_t id) { return TextUtil::GetText(id); }

// The text formatted with its arguments ({0}, {1}).
System::String* TextWith(uint32_t id, System::Object* first)
{
    return System::StringFormatter::Format(TextUtil::GetText(id), {first});
}

System::String* TextWith(uint32_t id, System::Object* first, System::Object* second)
{
    return System::StringFormatter::Format(TextUtil::GetText(id), {first, second});
}

// Binds a ChallengeMgr method to the target as a dialog callback. The cast holds because the
// delegate is created with DialogCallback's own runtime class.
template <auto Method>
DialogCallback* DialogAction(ChallengeMgr* target)
{
    return static_cast<DialogCallback*>(System::Delegate::Of<Method>(Runtime::ClassOf<DialogCallback>(), target));
}

// Reads one opponent record; false when the body ends inside it.
bool ReadOpponent(PacketReader& body, ChallengeOpponent& opponent)
{
    // The fixed part is 10 bytes plus two for each name unit. Checking the whole length first
    // means that a cut-off record is refused before anything is read, leaving the opponent as it
    // was.
    constexpr int32_t kFixedBytes = 1 + 2 + 2 + 1 + 4 + 2 * ChallengeMgr::kNameUnits;
    if (body.Remaining() < kFixedBytes)
        return false;
    opponent.Slot = PacketCodec::ReadByte(body);
    opponent.Level = PacketCodec::ReadUInt16(body);
    opponent.LeaderId = PacketCodec::ReadUInt16(body);
    opponent.Grade = PacketCodec::ReadByte(body);
    opponent.Power = PacketCodec::ReadUInt32(body);
    opponent.Name = PacketCodec::ReadFixedString(body, ChallengeMgr::kNameUnits, true);
    return true;
}
} // namespace

void ChallengeOpponent::RegisterClass(Runtime::ClassBuilder<ChallengeOpponent>& builder)
{
    builder.Field("Slot", &ChallengeOpponent::Slot);
    builder.Field("Level", &ChallengeOpponent::Level);
    builder.Field("LeaderId", &ChallengeOpponent::LeaderId);
    builder.Field("Grade", &ChallengeOpponent::Grade);
    builder.Field("Power", &ChallengeOpponent::Power);
    builder.Field("Name", &ChallengeOpponent::Name);
}

ChallengeMgr::ChallengeMgr() : opponents(System::ArrayOf<ChallengeOpponent>::New(kSlotCount)) {}

uint32_t ChallengeMgr::Currency()
{
    return PlayerDataMgr::get_Instance()->GetResourceAmount(1);
}

ChallengeOpponent ChallengeMgr::GetOpponent(int32_t slot) const
{
    return slot >= 0 && slot < kSlotCount ? opponents->At(slot) : ChallengeOpponent{};
}

void ChallengeMgr::StoreOpponent(ChallengeOpponent opponent)
{
    if (opponent.Slot >= kSlotCount)
        return;
    // A record with no level, leader or power stands for the player, so it is filled from the
    // player's own level, formation power and unit row 0.
    if (opponent.Level == 0 && opponent.LeaderId == 0 && opponent.Power == 0)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        const PlayerRow hero = player->GetUnitRow(0);
        opponent.Level = player->GetLevel();
        opponent.Power = static_cast<uint32_t>(player->GetFormationPower());
        opponent.Name = Text(kPlayerNameText);
        opponent.LeaderId = hero.dataId;
        opponent.Grade = hero.StarRank();
    }
    // Grades outside 1 to 4 fall back to 1, which also covers a rank taken from the player's row
    // above.
    if (opponent.Grade == 0 || opponent.Grade > 4)
        opponent.Grade = 1;
    opponents->At(opponent.Slot) = opponent;
    // Points are figured with the formation power the player has at this moment, and stay as they
    // are until the slot is stored or updated again.
    points[opponent.Slot] = static_cast<uint16_t>(ComputePoints(opponent.Level, opponent.Power));
}

void ChallengeMgr::UpdateOpponent(uint8_t slot, uint16_t level, uint32_t power)
{
    if (slot >= kSlotCount)
        return;
    // A reference, so the writes go into the array itself. The leader, grade and name stay as
    // stored.
    ChallengeOpponent& opponent = opponents->At(slot);
    opponent.Level = level;
    opponent.Power = power;
    points[slot] = static_cast<uint16_t>(ComputePoints(level, power));
    changes.Fire(ChallengeChange{ChallengeChange::Kind::Slot, slot, static_cast<int32_t>(power), points[slot], opponent.Name});
}

uint32_t ChallengeMgr::ComputePoints(uint16_t level, uint32_t power) const
{
    const uint8_t ruleBase = RuleTable::get_Instance()->FindRuleRow(kPointsRuleKey).levelBase;
    const float base = static_cast<float>(ruleBase != 0 ? ruleBase : kDefaultLevelBase);
    const float teamPower = static_cast<float>(PlayerDataMgr::get_Instance()->GetFormationPower());
    // A team power of 0 makes any positive power an infinite ratio: at least equal.
    const float ratio = static_cast<float>(power) / teamPower;
    float x = (static_cast<float>(level) - base) / base;
    // Opponents at or below the base level count as being at it, so the start never drops under
    // 15.
    if (!(x > 0.0f))
        x = 0.0f;
    float p = std::floor(x + 15.0f);
    // Zero power against a team power of zero is not a number, fails both tests and leaves p
    // unscaled.
    if (ratio >= 1.0f)
        p *= 1.2f;
    else if (ratio < 0.8f)
        p *= 0.9f;
    return static_cast<uint32_t>(std::floor(p));
}

void ChallengeMgr::Register() { GameEventHub::get_Instance()->AddListener<ScriptFlagEvent>(this); }

void ChallengeMgr::Unregister()
{
    if (GameEventHub::HasInstance())
        GameEventHub::get_Instance()->RemoveListener<ScriptFlagEvent>(this);
}

void ChallengeMgr::OnHubEvent(ScriptFlagEvent event)
{
    if (event.set == 0)
        changes.Fire(ChallengeChange{ChallengeChange::Kind::Power, 0, event.field});
}

System::String* ChallengeMgr::FormatCountText(int32_t n)
{
    return n > 0 ? System::String::NewUtf8(std::to_string(n).c_str()) : Text(kNoCountText);
}

void ChallengeMgr::RequestOpponents()
{
    revealedCount = kSlotCount;
    NetClient::Send(kGroup, kOpponentsSubtype, true);
    // Stays set until the reply, where OnOpponents clears it before reading anything.
    // SendChallenge and OnChallengeReply pair up in the same way.
    NetClient::SetStateFlag(1);
}

// Remaining attempts are used first, then tickets, and buying comes last. With 5 of 5 attempts
// used and no ticket, the dialog quotes the price and the currency held; with two tickets it
// quotes the 2 instead. Neither dialog branch sends anything itself, as that is left to the
// confirm callbacks.
void ChallengeMgr::Challenge()
{
    if (attemptsUsed < attemptsTotal)
    {
        SendChallenge();
        return;
    }
    const uint32_t tickets = CountTickets();
    if (tickets < 1)
    {
        System::String* text = TextWith(kBuyAttemptText, Runtime::Box(extraAttemptCost), Runtime::Box(Currency()));
        PromptMgr::get_Instance()->ShowTwoButtonDialog(Text(kDialogTitle), text, nullptr, 0,
                                                       DialogAction<&ChallengeMgr::OnBuyAttemptConfirmed>(this), 0,
                                                       Text(kConfirmLabel), kDialogStyle);
        return;
    }
    PromptMgr::get_Instance()->ShowTwoButtonDialog(Text(kDialogTitle), TextWith(kUseTicketText, Runtime::Box(tickets)),
                                                   nullptr, 0, DialogAction<&ChallengeMgr::OnChallengeConfirmed>(this), 0,
                                                   Text(kConfirmLabel), kDialogStyle);
}

// Writes into the body PacketCodec is building, so it has to run directly before the send or the
// detach that takes that body. Without a selected slot it writes kNoSlot and a zero.
void ChallengeMgr::WriteChallengeBody()
{
    BattleMgr::get_Instance()->SetTitleText(Text(kChallengeCaptionText));
    if (selectedSlot < kSlotCount)
    {
        PacketCodec::WriteByte(selectedSlot);
        // The remainder keeps the sum within the range of a byte: 18 points and a counter of 250
        // give 268, which is sent as 12.
        PacketCodec::WriteInt16(static_cast<int16_t>((points[selectedSlot] + counter27Low) % 256));
        return;
    }
    PacketCodec::WriteByte(kNoSlot);
    PacketCodec::WriteSByte(0);
}

void ChallengeMgr::SendChallenge()
{
    WriteChallengeBody();
    NetClient::Send(kGroup, kChallengeSubtype, true);
    NetClient::SetStateFlag(1);
}

void ChallengeMgr::RequestNewOpponentsCheck()
{
    NetClient::Send(kGroup, kNewOpponentsSubtype, true);
    NetClient::SetStateFlag(1);
}

void ChallengeMgr::ShowShortageDialog()
{
    PromptMgr::get_Instance()->ShowTwoButtonDialog(Text(kShortageTitle), Text(kShortageText), nullptr, 0,
                                                   DialogAction<&ChallengeMgr::OnShortageConfirmed>(this), 0,
                                                   Text(kConfirmLabel), kDialogStyle);
}

void ChallengeMgr::OnShortageConfirmed(System::Object*, int32_t)
{
    if (UIMgr* ui = UIMgr::get_Instance())
        ui->OpenWindow(kShopWindow, nullptr);
}

void ChallengeMgr::BuyOpponentRefresh()
{
    if (Currency() < refreshCost)
    {
        ShowShortageDialog();
        return;
    }
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&ChallengeMgr::OnRefreshPerformed>(Runtime::ClassOf<ActionCallback>(), this));
    PaidActionMgr::get_Instance()->Perform(kRefreshAction, done, 0);
}

void ChallengeMgr::BuyExtraAttempt()
{
    // Checked before the body is written, so a player short of currency leaves no unsent bytes
    // behind. Currency equal to the price is enough.
    if (Currency() < extraAttemptCost)
    {
        ShowShortageDialog();
        return;
    }
    WriteChallengeBody();
    // Detaching sets the body just written apart so that it can travel as the paid action's data,
    // which lets one request both buy the attempt and name the opponent's slot.
    PacketCodec::DetachBody();
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&ChallengeMgr::OnExtraAttemptPerformed>(Runtime::ClassOf<ActionCallback>(), this));
    PaidActionMgr::get_Instance()->PerformWithData(kExtraAttemptAction, PacketCodec::GetDetached(), done, 0);
}

void ChallengeMgr::FetchCounters()
{
    auto* keys = System::ArrayOf<uint8_t>::New(5);
    const uint8_t kKeys[5] = {16, 28, 27, 31, 30};
    for (int32_t i = 0; i < 5; ++i)
        keys->At(i) = kKeys[i];
    // Three separate requests follow, answered by OnCounters, OnSpecialCounter and OnActionsKnown,
    // and no order between the answers is assumed. The streak text needs the refresh price, so
    // OnActionsKnown asks for counter 30 again once that price is in.
    PlayerVarMgr* vars = PlayerVarMgr::get_Instance();
    vars->RequestManyOf4_106(keys, static_cast<PairVarCallback*>(System::Delegate::Of<&ChallengeMgr::OnCounters>(
                                       Runtime::ClassOf<PairVarCallback>(), this)));
    vars->RequestOneOf4_114(kSpecialCounterKey, static_cast<ShortVarCallback*>(System::Delegate::Of<&ChallengeMgr::OnSpecialCounter>(
                                                    Runtime::ClassOf<ShortVarCallback>(), this)));
    auto* actions = System::ArrayOf<ActionId>::New(2);
    actions->At(0) = kExtraAttemptAction;
    actions->At(1) = kRefreshAction;
    auto* known = static_cast<IdsCallback*>(
        System::Delegate::Of<&ChallengeMgr::OnActionsKnown>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestMany(actions, known, false, 0);
}

uint32_t ChallengeMgr::CountTickets()
{
    return BagMgr::get_Instance()->CountOfKindWithUse(kTicketKind, 1);
}

void ChallengeMgr::OnCounters(bool ok, PairVarEntries* counters)
{
    if (!ok || counters == nullptr)
        return;
    // Goes by the keys that came back, so the same method serves the request for five counters and
    // the later one for key 30 alone.
    System::ArrayOf<uint8_t>* keys = counters->GetKeys();
    for (int32_t i = 0; i < keys->GetLength(); ++i)
    {
        const PairVarEntry entry = counters->Get(keys->At(i));
        switch (keys->At(i))
        {
        case 16:
            attemptsUsed = entry.first;
            attemptsTotal = entry.second;
            // The inner text joins the attempts left and the total, so 3 used of 10 gives 7 and
            // 10, and the result becomes the argument of the outer text.
            attemptsText = TextWith(kAttemptsText, TextWith(kAttemptsCountText, Runtime::Box(attemptsTotal - attemptsUsed),
                                                            Runtime::Box(static_cast<int32_t>(attemptsTotal))));
            changes.Fire(ChallengeChange{ChallengeChange::Kind::Attempts, 0, 0, 0, attemptsText});
            break;
        case 27:
            counter27Low = entry.first;
            counter27High = entry.second;
            counter27Copy = entry.first;
            changes.Fire(ChallengeChange{ChallengeChange::Kind::Counter27, 0, counter27Low});
            break;
        case 28:
            progressNow = entry.first;
            progressMax = entry.second;
            changes.Fire(ChallengeChange{ChallengeChange::Kind::Progress, 0, progressNow, progressMax});
            break;
        case 30:
            streak = entry.first;
            streakHigh = entry.second;
            ShowStreakStatus();
            break;
        case 31:
            counter31Low = entry.first;
            counter31High = entry.second;
            break;
        default:
            break;
        }
    }
}

void ChallengeMgr::ShowStreakStatus()
{
    // At the limit the text quotes the price of a refresh; below it the text counts what is left,
    // so a streak of 0 shows the whole limit. The flag is true while the streak is under the
    // limit, letting listeners tell the two states apart without reading the text.
    if (streak >= kStreakLimit)
    {
        streakText = TextWith(kStreakRefreshText, Runtime::Box(refreshCost));
        streakFlag = false;
    }
    else
    {
        streakText =
            TextWith(kStreakText, TextWith(kStreakCountText, Runtime::Box(kStreakLimit - streak), Runtime::Box(kStreakLimit)));
        streakFlag = true;
    }
    changes.Fire(ChallengeChange{ChallengeChange::Kind::Streak, 0, 0, 0, streakText, streakFlag});
}

void ChallengeMgr::OnSpecialCounter(bool ok, ShortVarEntries* values)
{
    ShortVarEntry entry{};
    // A reply without the key is treated like a failed one: the old counter stays and nothing
    // fires.
    if (!ok || values == nullptr || !values->TryGetValue(kSpecialCounterKey, entry))
        return;
    specialCounter = entry.value;
    changes.Fire(ChallengeChange{ChallengeChange::Kind::SpecialCounter, 0, 0, 0,
                                 System::String::NewUtf8(std::to_string(specialCounter).c_str())});
}

void ChallengeMgr::OnActionsKnown(bool ok, System::ArrayOf<int32_t>* ids)
{
    if (!ok || ids == nullptr)
        return;
    PaidActionMgr* paid = PaidActionMgr::get_Instance();
    for (int32_t i = 0; i < ids->GetLength(); ++i)
    {
        if (ids->At(i) == kRefreshAction)
        {
            refreshCost = static_cast<uint32_t>(paid->GetCostAmount(kRefreshAction));
            // The streak text can contain this price, so counter 30 is read again and OnCounters
            // rebuilds the text through ShowStreakStatus. The extra attempt's price is read when
            // its dialog or purchase comes up and needs no such step.
            PlayerVarMgr::get_Instance()->RequestOneOf4_106(
                30, static_cast<PairVarCallback*>(
                        System::Delegate::Of<&ChallengeMgr::OnCounters>(Runtime::ClassOf<PairVarCallback>(), this)));
        }
        else if (ids->At(i) == kExtraAttemptAction)
            extraAttemptCost = static_cast<uint32_t>(paid->GetCostAmount(kExtraAttemptAction));
    }
}

void ChallengeMgr::OnRefreshPerformed(bool ok, int32_t actionId)
{
    // A failure of whatever cause leads to the shortage dialog here, while OnExtraAttemptPerformed
    // returns quietly.
    if (!ok || actionId != kRefreshAction)
    {
        ShowShortageDialog();
        return;
    }
    auto* known = static_cast<IdsCallback*>(
        System::Delegate::Of<&ChallengeMgr::OnActionsKnown>(Runtime::ClassOf<IdsCallback>(), this));
    // Asking for the action again brings a fresh price and, through OnActionsKnown, a fresh streak
    // counter and text.
    PaidActionMgr::get_Instance()->RequestOne(kRefreshAction, known, false, 0);
}

void ChallengeMgr::OnExtraAttemptPerformed(bool ok, int32_t actionId)
{
    if (!ok || actionId != kExtraAttemptAction)
        return;
    auto* known = static_cast<IdsCallback*>(
        System::Delegate::Of<&ChallengeMgr::OnActionsKnown>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(kExtraAttemptAction, known, false, 0);
}

void ChallengeMgr::OnOpponents(PacketReader& body)
{
    NetClient::SetStateFlag(0);
    const uint8_t count = PacketCodec::ReadByte(body);
    for (int32_t i = 0; i < count; ++i)
    {
        ChallengeOpponent opponent;
        // A short record ends the loop, and the opponents read before it are kept. Records go to
        // the slot they name, not to their position in the message.
        if (!ReadOpponent(body, opponent))
            break;
        StoreOpponent(opponent);
    }
    // The opponents are stored either way, but the reveal is announced just while the window is
    // visible.
    if (UIMgr* ui = UIMgr::get_Instance(); ui != nullptr && ui->IsWindowVisible(kWindowId))
        changes.Fire(ChallengeChange{ChallengeChange::Kind::Reveal});
}

void ChallengeMgr::OnChallengeReply(PacketReader& body)
{
    NetClient::SetStateFlag(0);
    // The first byte is read before Remaining is asked, so the 7 bytes counted are the slot, level
    // and power that follow it. Any code but 2 ends here with the opponent unchanged.
    if (PacketCodec::ReadByte(body) != 2 || body.Remaining() < 1 + 2 + 4)
        return;
    const uint8_t slot = PacketCodec::ReadByte(body);
    const uint16_t level = PacketCodec::ReadUInt16(body);
    const uint32_t power = PacketCodec::ReadUInt32(body);
    UpdateOpponent(slot, level, power);
    TextUtil::ShowTip(kTipStyle, Text(kUpdatedText));
}

// Static, to match the plain function pointer a handler is registered with; the work is done on
// the singleton.
void ChallengeMgr::OnOpponentsMessage(Packet& packet)
{
    get_Instance()->OnOpponents(packet.body);
}

void ChallengeMgr::OnChallengeMessage(Packet& packet)
{
    get_Instance()->OnChallengeReply(packet.body);
}

void ChallengeMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kOpponentsSubtype, &OnOpponentsMessage);
    NetClient::RegisterHandler(kGroup, kChallengeSubtype, &OnChallengeMessage);
}

void ChallengeMgr::RegisterClass(Runtime::ClassBuilder<ChallengeMgr>& builder)
{
    builder.Field("opponents", &ChallengeMgr::opponents);
    builder.Field("window", &ChallengeMgr::window);
    builder.Field("attemptsText", &ChallengeMgr::attemptsText);
    builder.Field("streakText", &ChallengeMgr::streakText);
    builder.Field("refreshCost", &ChallengeMgr::refreshCost);
    builder.Field("extraAttemptCost", &ChallengeMgr::extraAttemptCost);
    builder.Field("specialCounter", &ChallengeMgr::specialCounter);
    builder.Field("revealedCount", &ChallengeMgr::revealedCount);
    builder.Field("selectedSlot", &ChallengeMgr::selectedSlot);
}

void RegisterChallengeClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The value type goes in before the manager, whose constructor makes an array of it. The rule
    // table's classes are registered too, since ComputePoints reads a rule row.
    Runtime::RegisterValueType<ChallengeOpponent>(game, "", "ChallengeOpponent");
    RegisterRuleTableClasses();
    Runtime::RegisterClass<ChallengeMgr, System::Object>(game, "", "ChallengeMgr");
}

/*
 * Holds the client's copy of the party and of the candidate list, sends the player's requests and
 * applies the server's replies. A record with playerId 0 is an empty slot, and slot 0 is the
 * leader's. Requests write their fields with PacketCodec and then call NetClient::Send; the party
 * itself changes when PartyHandlers delivers a message, while candidate marks, targetId and
 * inviterId also change on sending. Changes are stored first, then the button text is rebuilt, and
 * then the view is updated if the view lookup supplies one.
 */
#include "game/features/party/PartyMgr.h"

#include "game/features/party/PartyView.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/ColorTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/session/SessionMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
// Both lookups are set from outside and stay null until then. Code that uses them must handle
// null, as GetLeaderActor and View do.
PartyMgr::ActorLookup s_ActorLookup = nullptr;
PartyMgr::ViewLookup s_ViewLookup = nullptr;

using CandidateList = System::Collections::Generic::List<PartyCandidateRecord>;

// Argument array for texts with a single placeholder; null becomes the empty string.
System::ArrayOf<System::Object*>* OneArgument(System::String* text)
{
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = text != nullptr ? text : System::String::GetEmpty();
    return args;
}

// Keeps null names out of the stored records and out of the texts built from them.
System::String* OrEmpty(System::String* text)
{
    return text != nullptr ? text : System::String::GetEmpty();
}

// Delegate target for the invitation dialog; it has no bound object and finds the manager through
// the singleton.
void AnswerInvitationButton(System::Object*, int32_t button)
{
    PartyMgr::get_Instance()->AnswerInvitation(button);
}
} // namespace

// Describes the record to the runtime: each string is the name under which a field is registered,
// so renaming a C++ member does not change it.
void PartyMemberRecord::RegisterClass(Runtime::ClassBuilder<PartyMemberRecord>& builder)
{
    builder.Field("playerId", &PartyMemberRecord::playerId, Runtime::kFieldPublic);
    builder.Field("slotIndex", &PartyMemberRecord::slotIndex, Runtime::kFieldPublic);
    builder.Field("name", &PartyMemberRecord::name, Runtime::kFieldPublic);
    builder.Field("titleId", &PartyMemberRecord::titleId, Runtime::kFieldPublic);
    builder.Field("titleText", &PartyMemberRecord::titleText, Runtime::kFieldPublic);
    builder.Field("level", &PartyMemberRecord::level, Runtime::kFieldPublic);
    builder.Field("entryId", &PartyMemberRecord::entryId, Runtime::kFieldPublic);
    builder.Field("lookIndex", &PartyMemberRecord::lookIndex, Runtime::kFieldPublic);
    builder.Field("relationMark", &PartyMemberRecord::relationMark, Runtime::kFieldPublic);
    builder.Field("byteA", &PartyMemberRecord::byteA, Runtime::kFieldPublic);
    builder.Field("byteB", &PartyMemberRecord::byteB, Runtime::kFieldPublic);
    builder.Field("byteC", &PartyMemberRecord::byteC, Runtime::kFieldPublic);
    builder.Field("time", &PartyMemberRecord::time, Runtime::kFieldPublic);
}

void PartyCandidateRecord::RegisterClass(Runtime::ClassBuilder<PartyCandidateRecord>& builder)
{
    builder.Field("playerId", &PartyCandidateRecord::playerId, Runtime::kFieldPublic);
    builder.Field("name", &PartyCandidateRecord::name, Runtime::kFieldPublic);
    builder.Field("value1", &PartyCandidateRecord::value1, Runtime::kFieldPublic);
    builder.Field("byte1", &PartyCandidateRecord::byte1, Runtime::kFieldPublic);
    builder.Field("value2", &PartyCandidateRecord::value2, Runtime::kFieldPublic);
    builder.Field("value3", &PartyCandidateRecord::value3, Runtime::kFieldPublic);
    builder.Field("relationMark", &PartyCandidateRecord::relationMark, Runtime::kFieldPublic);
    builder.Field("requested", &PartyCandidateRecord::requested, Runtime::kFieldPublic);
    builder.Field("byte2", &PartyCandidateRecord::byte2, Runtime::kFieldPublic);
}

// The slot array is created at its full length and never replaced here, so loops up to
// kMemberCount may index it without a check.
PartyMgr::PartyMgr()
    : slots(System::ArrayOf<PartyMemberRecord>::New(kMemberCount)), candidates(Runtime::New<CandidateList>())
{
}

uint32_t PartyMgr::OwnId()
{
    return PlayerDataMgr::get_Instance()->GetPlayerNumber();
}

// Without an argument GetText receives null instead of an array. An argument that is an empty
// string still counts as one and fills the placeholder with nothing.
void PartyMgr::ShowText(uint32_t id, System::String* argument)
{
    TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(id, argument != nullptr ? OneArgument(argument) : nullptr));
}

// Returns a copy, so changing the result does not change the party. A slot out of range gives an
// empty record, which callers recognise by playerId 0, the same as an unoccupied slot.
PartyMemberRecord PartyMgr::GetMember(int32_t slot) const
{
    return slot >= 0 && slot < kMemberCount ? slots->At(slot) : PartyMemberRecord{};
}

// Follows the member's entryId to its lineup record, lookIndex to one of that record's icon ids,
// and the icon record to the sprite. An empty slot, a look index beyond the icon ids or an icon
// record with id 0 gives null.
NuvraEngine::Sprite* PartyMgr::GetMemberIcon(int32_t slot) const
{
    const PartyMemberRecord member = GetMember(slot);
    if (member.playerId == 0)
        return nullptr;
    const EntryRecord record = LineupTables::get_Instance()->GetLinkedRecord(member.entryId);
    // The look index comes from the server, so it is checked against the array's size before it is
    // used.
    if (member.lookIndex >= std::size(record.iconIds))
        return nullptr;
    const IconRecord icon = DataMgr::get_Instance()->GetIconRecord(record.iconIds[member.lookIndex]);
    return icon.id == 0 ? nullptr : GameUtil::GetIconSprite(icon.iconPictureNo);
}

uint32_t PartyMgr::GetMemberId(int32_t slot) const
{
    return GetMember(slot).playerId;
}

// Changes the id alone: the other fields of the slot, the button text and the view stay as they
// were.
void PartyMgr::SetMemberId(int32_t slot, uint32_t id)
{
    if (slot >= 0 && slot < kMemberCount)
        slots->At(slot).playerId = id;
}

int32_t PartyMgr::CountMembers() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < kMemberCount; ++i)
        count += slots->At(i).playerId != 0 ? 1 : 0;
    return count;
}

// An empty slot 0 has id 0, so the first test keeps a player number of 0 from passing as leader of
// an empty party.
bool PartyMgr::IsLeader() const
{
    const uint32_t first = GetMemberId(0);
    return first != 0 && first == OwnId();
}

System::String* PartyMgr::GetLeaderName() const
{
    return GetMemberId(0) != 0 ? OrEmpty(slots->At(0).name) : System::String::GetEmpty();
}

// Null when there is no leader or no lookup has been set; whatever the lookup returns is passed on
// as it is.
SceneActor* PartyMgr::GetLeaderActor() const
{
    const uint32_t leader = GetLeaderId();
    return leader != 0 && s_ActorLookup != nullptr ? s_ActorLookup(leader) : nullptr;
}

void PartyMgr::SetActorLookup(ActorLookup lookup)
{
    s_ActorLookup = lookup;
}

void PartyMgr::SetViewLookup(ViewLookup lookup)
{
    s_ViewLookup = lookup;
}

// Asks the lookup on every call instead of keeping the pointer. Callers test the result, since
// there may be no view.
PartyView* PartyMgr::View()
{
    return s_ViewLookup != nullptr ? s_ViewLookup() : nullptr;
}

System::String* PartyMgr::GetMemberName(uint32_t playerId) const
{
    // The test for 0 in the loop condition matters: id 0 would otherwise match the first empty
    // slot.
    for (int32_t i = 0; playerId != 0 && i < kMemberCount; ++i)
        if (slots->At(i).playerId == playerId)
            return OrEmpty(slots->At(i).name);
    return System::String::GetEmpty();
}

bool PartyMgr::IsMember(uint32_t playerId) const
{
    for (int32_t i = 0; playerId != 0 && i < kMemberCount; ++i)
        if (slots->At(i).playerId == playerId)
            return true;
    return false;
}

// Compares as unsigned numbers. A negative level turns into a huge one, -1 into 4294967295, which
// no member reaches, so the answer is false rather than true.
bool PartyMgr::HasMemberLevelAtLeast(int32_t level) const
{
    for (int32_t i = 0; i < kMemberCount; ++i)
        if (slots->At(i).playerId != 0 && static_cast<uint32_t>(slots->At(i).level) >= static_cast<uint32_t>(level))
            return true;
    return false;
}

int32_t PartyMgr::GetCandidateCount() const
{
    return candidates->GetCount();
}

PartyCandidateRecord PartyMgr::GetCandidate(int32_t index) const
{
    return index >= 0 && index < candidates->GetCount() ? candidates->Get(index) : PartyCandidateRecord{};
}

// Returns the first match or -1. GetCandidate accepts that -1 and gives an empty record, which is
// how FindCandidate reports an unknown id.
int32_t PartyMgr::IndexOfCandidate(uint32_t playerId) const
{
    for (int32_t i = 0; i < candidates->GetCount(); ++i)
        if (candidates->Get(i).playerId == playerId)
            return i;
    return -1;
}

PartyCandidateRecord PartyMgr::FindCandidate(uint32_t playerId) const
{
    return GetCandidate(IndexOfCandidate(playerId));
}

// Requests.

void PartyMgr::SendInvite(uint32_t playerId)
{
    PacketCodec::WriteUInt32(playerId);
    NetClient::Send(kGroup, 1, false);
    // Remembered because the reply handled in OnInviteAnswer carries no id; targetId is how that
    // method finds the candidate concerned.
    targetId = playerId;
    ShowText(kInviteSentText);
}

// Records the target like SendInvite but shows no text.
void PartyMgr::SendApply(uint32_t playerId)
{
    PacketCodec::WriteUInt32(playerId);
    NetClient::Send(kGroup, 9, false);
    targetId = playerId;
}

void PartyMgr::LeaveOrRemove(int32_t slot)
{
    const uint32_t id = GetMemberId(slot);
    // The first byte is 1 when the slot holds the player, meaning leaving, and 2 when it holds
    // somebody else.
    PacketCodec::WriteSByte(id != 0 && id == OwnId() ? 1 : 2);
    PacketCodec::WriteUInt32(id);
    NetClient::Send(kGroup, 5, false);
}

// Kinds other than 1 and 2 are dropped before anything is written, so no stray byte is left for
// the next message. The list arrives later through SetCandidates.
void PartyMgr::RequestCandidates(uint8_t kind)
{
    if (kind != 1 && kind != 2)
        return;
    PacketCodec::WriteByte(kind);
    NetClient::Send(kGroup, 6, false);
}

void PartyMgr::RequestMemberAction(int32_t slot)
{
    const uint32_t id = GetMemberId(slot);
    // An empty or invalid slot gives id 0 and sends nothing.
    if (id == 0)
        return;
    PacketCodec::WriteUInt32(id);
    NetClient::Send(kGroup, 8, false);
}

void PartyMgr::AnswerInvitation(int32_t button)
{
    PacketCodec::WriteSByte(button < 2 ? 2 : 1);
    PacketCodec::WriteUInt32(inviterId);
    NetClient::Send(kGroup, 10, false);
    // Cleared after the id was written, so the answered invitation is no longer on record.
    inviterId = 0;
}

// Sends the wish without changing option; the field follows when OnOptionResult receives the value
// from the server.
void PartyMgr::SendOption(uint8_t value)
{
    PacketCodec::WriteByte(value);
    NetClient::Send(kGroup, 13, false);
}

void PartyMgr::SendToggleState()
{
    // Asks for the opposite of the current state: 0 sends 1, any other value sends 0. The state
    // itself waits for the server's message.
    PacketCodec::WriteSByte(state == 0 ? 1 : 0);
    NetClient::Send(kGroup, 15, false);
}

// Sends the request that fits the list: an application for kind 1, an invitation otherwise. The
// requested mark then blocks a second request for the same candidate until an answer clears it.
void PartyMgr::RequestCandidate(int32_t index)
{
    if (index < 0 || index >= candidates->GetCount())
        return;
    // This is a copy, so the mark set below has to be written back with PutCandidate.
    PartyCandidateRecord entry = candidates->Get(index);
    if (entry.requested)
        return;
    if (listKind == 1)
        SendApply(entry.playerId);
    else
        SendInvite(entry.playerId);
    entry.requested = true;
    PutCandidate(entry);
    if (PartyView* view = View())
        view->UpdateCandidate(entry);
}

// What the messages change.

void PartyMgr::SetState(uint8_t value)
{
    state = value;
}

// Has no range check of its own; its callers here pass loop indices below kMemberCount.
void PartyMgr::ClearSlot(int32_t slot)
{
    slots->At(slot) = PartyMemberRecord{};
}

// Records must stand at the index of their slot. A record for slot 1 placed at index 0 would be
// stored in slot 1 and then wiped when an empty record at index 1 clears that slot.
void PartyMgr::ApplyMembers(const PartyMemberRecord* records, int32_t count)
{
    for (int32_t i = 0; i < count && i < kMemberCount; ++i)
    {
        // False holds back the per-member refresh; the button text is rebuilt once after the loop,
        // and drawing the cards is left to ShowPartyInView.
        if (records[i].playerId != 0)
            SetMember(records[i], false);
        else
            ClearSlot(i);
    }
    UpdatePartyButton();
}

// Stores the member in the slot named by the record itself; a slot out of range is ignored. With
// updateButton false the caller must refresh the button text and the view.
void PartyMgr::SetMember(const PartyMemberRecord& record, bool updateButton)
{
    const int32_t slot = record.slotIndex;
    if (slot < 0 || slot >= kMemberCount)
        return;
    // Works on a copy because the caller's record is const and the fields not sent by the server
    // are given defined values here.
    PartyMemberRecord stored = record;
    stored.name = OrEmpty(stored.name);
    stored.titleText = System::String::GetEmpty();
    stored.relationMark = false;
    slots->At(slot) = stored;
    inParty = 1;
    // With the kind at 0, RequestCandidate takes its invitation branch until SetCandidates sets a
    // kind again.
    listKind = 0;
    if (!updateButton)
        return;
    UpdatePartyButton();
    if (PartyView* view = View())
        view->FillCard(stored);
}

void PartyMgr::RemoveMember(uint32_t playerId)
{
    // Without this test id 0 would match an empty slot and clear its card for no reason.
    if (playerId == 0)
        return;
    for (int32_t i = 0; i < kMemberCount; ++i)
    {
        if (slots->At(i).playerId != playerId)
            continue;
        if (playerId == OwnId())
        {
            // When the player is the one who goes, the remaining members are of no concern either,
            // so the whole party is emptied. The return matters because the slots have just been
            // cleared.
            Disband();
            return;
        }
        ClearSlot(i);
        UpdatePartyButton();
        if (PartyView* view = View())
            view->ClearCard(i);
        return;
    }
}

// Empties the slots before the button text is rebuilt, so that the count is 0 and the text for no
// members is chosen. The candidate list is kept; Reset clears that as well.
void PartyMgr::Disband()
{
    SetState(0);
    for (int32_t i = 0; i < kMemberCount; ++i)
        ClearSlot(i);
    inParty = 0;
    UpdatePartyButton();
    if (PartyView* view = View())
        view->ClearAll();
    // The text is shown only in a logged-in session, so emptying the party outside one stays
    // silent.
    if (SessionMgr::HasInstance() && SessionMgr::get_Instance()->IsLoggedIn())
        ShowText(kDisbandedText);
}

void PartyMgr::Reset()
{
    Disband();
    listKind = 0;
    candidates->Clear();
}

// Rebuilds the stored text from the occupied slots, so it must run after they change. Two members
// give the argument "2"; none selects the text without a number.
void PartyMgr::UpdatePartyButton()
{
    const int32_t count = CountMembers();
    partyButtonText = count <= 0 ? TextUtil::GetText(kNoMembersText)
                                 : TextUtil::GetText(kMemberCountText, [count] {
                                       auto* args = System::ArrayOf<System::Object*>::New(1);
                                       args->At(0) = System::String::NewUtf8(std::to_string(count).c_str());
                                       return args;
                                   }());
}

// Replaces the entry with the same player id at its place, or appends it when there is none, so
// ids stay unique in the list.
void PartyMgr::PutCandidate(const PartyCandidateRecord& entry)
{
    const int32_t index = IndexOfCandidate(entry.playerId);
    if (index >= 0)
        candidates->Set(index, entry);
    else
        candidates->Add(entry);
}

// Replaces the whole list with the one received, orders it, and brings it on screen.
void PartyMgr::SetCandidates(int32_t kind, const PartyCandidateRecord* entries, int32_t count)
{
    candidates->Clear();
    listKind = kind;
    for (int32_t i = 0; i < count; ++i)
    {
        PartyCandidateRecord entry = entries[i];
        entry.name = OrEmpty(entry.name);
        entry.relationMark = false;
        // A repeated id overwrites the earlier entry in place: ids 5, 7, 5 leave two entries, with
        // the third one's data at index 0. Entries with id 0 are left out.
        const int32_t index = IndexOfCandidate(entry.playerId);
        if (index >= 0)
        {
            entry.requested = candidates->Get(index).requested;
            candidates->Set(index, entry);
        }
        else if (entry.playerId != 0)
        {
            candidates->Add(entry);
        }
    }
    // Requested entries first, then marked ones; the order of equal entries stays.
    std::vector<PartyCandidateRecord> sorted;
    // Sorting works on a copy; the result is written back index by index, which fits because the
    // number of entries does not change.
    for (int32_t i = 0; i < candidates->GetCount(); ++i)
        sorted.push_back(candidates->Get(i));
    std::stable_sort(sorted.begin(), sorted.end(), [](const PartyCandidateRecord& x, const PartyCandidateRecord& y) {
        if (x.requested != y.requested)
            return x.requested;
        // Gives false for two equal entries, as std::stable_sort requires of its comparison.
        return x.relationMark && !y.relationMark;
    });
    for (int32_t i = 0; i < static_cast<int32_t>(sorted.size()); ++i)
        candidates->Set(i, sorted[i]);
    PartyView* view = View();
    // A view that is showing is refreshed in place. Otherwise the party window is opened with
    // argument 1, unless it is already visible.
    if (view != nullptr && view->IsShowing())
    {
        view->ShowCandidates();
    }
    else if (UIMgr::HasInstance() && !UIMgr::get_Instance()->IsWindowVisible(kPartyWindow))
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = 1;
        UIMgr::get_Instance()->OpenWindow(kPartyWindow, args);
    }
}

void PartyMgr::OnOptionResult(uint8_t value)
{
    option = value;
    if (PartyView* view = View())
        view->SelectOption(value);
}

// The value is not stored, so without a view at this moment it is not kept for later.
void PartyMgr::OnCounter(uint8_t value)
{
    if (PartyView* view = View())
        view->SetCounter(0, value);
}

// Redraws from the stored slots and option, so call it after both were updated. Empty slots are
// cleared explicitly, which removes the card of a member who is gone.
void PartyMgr::ShowPartyInView(bool stateChanged) const
{
    PartyView* view = View();
    if (view == nullptr)
        return;
    for (int32_t i = 0; i < kMemberCount; ++i)
    {
        if (slots->At(i).playerId != 0)
            view->FillCard(slots->At(i));
        else
            view->ClearCard(i);
    }
    view->SelectOption(option);
    if (stateChanged)
        view->FillAll();
}

void PartyMgr::OnApplyResult(uint8_t result)
{
    // Indexed by the result code, with 0 meaning no text: 1 shows 220124 and 3 shows 220172. The
    // size check before the lookup keeps codes from 13 up silent.
    static constexpr uint32_t kTexts[] = {0,      220124, 28138,  220172, 28139,  28139, 28136,
                                          220119, 220120, 220121, 220118, 21720,  21721};
    if (result < std::size(kTexts) && kTexts[result] != 0)
        ShowText(kTexts[result]);
}

void PartyMgr::OnInviteAnswer(uint8_t kind)
{
    switch (kind)
    {
    case 1: targetId = 0; break;
    case 2:
    {
        // The reply names nobody, so the candidate is found through targetId. No target, or one
        // missing from the current list, gives -1 and the general text 21471.
        const int32_t index = targetId != 0 ? IndexOfCandidate(targetId) : -1;
        if (index < 0)
        {
            ShowText(21471);
            break;
        }
        PartyCandidateRecord entry = candidates->Get(index);
        // Taking the mark back lets RequestCandidate send to this player again.
        entry.requested = false;
        PutCandidate(entry);
        ShowText(28140, entry.name);
        break;
    }
    case 3: ShowText(28136); break;
    case 4: ShowText(28137); break;
    case 5: ShowText(28138); break;
    case 7: ShowText(21432); break;
    // Other values, 6 among them, are ignored without a text.
    default: break;
    }
}

// Called by InvitationMgr with the verdict on a party invitation. Kind 6 takes back the mark of
// the named candidate and shows the text with that name; whatever the kind, the pending target is
// forgotten.
void PartyMgr::OnRequestAnswered(int32_t kind, uint32_t playerId)
{
    if (kind == 6)
    {
        // Marks are looked up only in a list of kind 2; with any other list the general text is
        // shown instead.
        if (listKind == 2)
        {
            for (int32_t i = 0; i < candidates->GetCount(); ++i)
            {
                PartyCandidateRecord entry = candidates->Get(i);
                if (entry.playerId != playerId)
                    continue;
                entry.requested = false;
                candidates->Set(i, entry);
                ShowText(28140, entry.name);
            }
        }
        else
        {
            ShowText(21471);
        }
    }
    targetId = 0;
}

void PartyMgr::ShowInvitation(uint32_t inviter, System::String* inviterName)
{
    // An invitation from the player's own id is not one anybody can answer.
    if (inviter == 0 || inviter == OwnId())
        return;
    // Stored before the dialog opens, because AnswerInvitation sends this id when a button is
    // pressed.
    inviterId = inviter;
    const NuvraEngine::Color& color = ColorTable::Entry(kInviterColor);
    // The name is coloured before it goes into the sentence, so the colour covers the name alone.
    System::String* name = TextUtil::Colorize(OrEmpty(inviterName), color.r, color.g, color.b, color.a);
    auto* answer = static_cast<DialogCallback*>(
        System::Delegate::Of<&AnswerInvitationButton>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kInvitationTitleText),
                                                     TextUtil::GetText(kInvitationText, OneArgument(name)), answer, 0,
                                                     answer, 1, TextUtil::GetText(kInvitationAcceptText), answer, 2,
                                                     System::String::GetEmpty(), 0);
}

void PartyMgr::RegisterClass(Runtime::ClassBuilder<PartyMgr>& builder)
{
    builder.Field("slots", &PartyMgr::slots);
    builder.Field("candidates", &PartyMgr::candidates);
    builder.Field("partyButtonText", &PartyMgr::partyButtonText);
    builder.Field("state", &PartyMgr::state);
}

// The static flag makes repeated calls harmless. The two record types are registered before
// PartyMgr, whose slots and candidates hold them.
void RegisterPartyClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<PartyMemberRecord>(game, "", "PartyMemberRecord");
    Runtime::RegisterValueType<PartyCandidateRecord>(game, "", "PartyCandidateRecord");
    Runtime::RegisterClass<PartyMgr, System::Object>(game, "", "PartyMgr");
}

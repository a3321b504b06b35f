/*
 * Turns an invitation message into one three-button dialog and the pressed button into an answer
 * message. OnInvitation stores the common fields, answers an invitation that is still showing,
 * lets BuildText read the rest of the body, and then shows the dialog or declines through Respond.
 * A press comes back through InvitationButton to OnDialogButton, and SendAnswer writes the reply
 * from inviterId and extra16, so both must keep their values until the answer is out. The server's
 * verdict arrives separately in OnAnswerResult, which uses no invitation state and either shows a
 * text or informs PartyMgr.
 */
#include "game/features/party/InvitationMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/script/EventScriptMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Builds the argument array for TextUtil::GetText in the order given. A null text becomes the
// empty string, so a missing argument keeps its place and the ones after it do not move.
System::ArrayOf<System::Object*>* InvitationArguments(std::initializer_list<System::String*> texts)
{
    auto* args = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(texts.size()));
    int32_t i = 0;
    for (System::String* text : texts)
        args->At(i++) = text != nullptr ? text : System::String::GetEmpty();
    return args;
}

void ShowVerdict(System::String* text)
{
    TextUtil::ShowTip(InvitationMgr::kMessageStyle, text);
}

// The delegate target is a free function without a bound object, so it looks up the singleton
// itself when the button is pressed.
void InvitationButton(System::Object*, int32_t value)
{
    InvitationMgr::get_Instance()->OnDialogButton(value);
}
} // namespace

InvitationMgr::InvitationMgr() : inviterName(System::String::GetEmpty()), extraText(System::String::GetEmpty()) {}

// HasInstance is asked before get_Instance for both managers; a manager that does not exist counts
// as not running or not in battle, and the dialog may show.
bool InvitationMgr::MayShow()
{
    if (EventScriptMgr::HasInstance() && EventScriptMgr::get_Instance()->IsRunning())
        return false;
    return !BattleMgr::HasInstance() || !BattleMgr::get_Instance()->IsInBattle();
}

// Reads the part of the body that depends on the kind, so it must run once per message and
// directly after the common fields. It also leaves extra16 (kinds 1 and 3) and extraText (kind 3)
// behind as fields; SendAnswer needs extra16 for kind 3.
System::String* InvitationMgr::BuildText(PacketReader& body)
{
    if (kind == kPartyKind)
    {
        extra16 = PacketCodec::ReadUInt16(body);
        // The value's name comes with the table that names it; the name of the inviter leads.
        return TextUtil::GetText(formatTextId, InvitationArguments({inviterName, System::String::GetEmpty()}));
    }
    if (kind == kChoiceKind)
    {
        extra16 = PacketCodec::ReadUInt16(body);
        const uint8_t choice = PacketCodec::ReadByte(body);
        extraText = PacketCodec::ReadString(body);
        // Choice 1 gives text 20948 and every other value gives 20949, so an unexpected choice
        // still yields a full sentence.
        System::String* choiceText = TextUtil::GetText(choice == 1 ? kChoiceOneText : kChoiceOtherText);
        return TextUtil::GetText(formatTextId, InvitationArguments({inviterName, choiceText, extraText}));
    }
    return TextUtil::GetText(formatTextId, InvitationArguments({inviterName}));
}

void InvitationMgr::OnInvitation(PacketReader& body)
{
    // These five reads follow the wire order and leave the reader at the kind-dependent rest,
    // which BuildText picks up later.
    titleTextId = PacketCodec::ReadUInt32(body);
    formatTextId = PacketCodec::ReadUInt32(body);
    const uint32_t id = PacketCodec::ReadUInt32(body);
    System::String* name = PacketCodec::ReadString(body);
    const uint8_t newKind = PacketCodec::ReadByte(body);
    // An invitation needs somebody else to answer to: none from nobody or from the player.
    if (id == 0 || id == PlayerDataMgr::get_Instance()->GetPlayerNumber())
        return;
    inviterName = name != nullptr ? name : System::String::GetEmpty();
    kind = newKind;
    if (kind == shownKind && id == inviterId && UIMgr::HasInstance() && UIMgr::get_Instance()->IsWindowVisible(kDialogWindow))
        return;
    if (!AccountStore::get_Instance()->GetFlag(kSettingFlag))
    {
        // The id is passed explicitly because inviterId is not yet set to this inviter; passing 0
        // would answer whichever invitation the field still names.
        Respond(1, id);
        Clear();
        return;
    }
    // The shown invitation is declined as what it is: its own kind (and extra value), not the
    // new one's.
    if (showing)
        SendAnswer(1, 0, shownKind);
    showing = true;
    shownKind = kind;
    // The fields change over to the new invitation only here, after a shown one was declined: that
    // decline took its id from inviterId and, for kind 3, its value from extra16. BuildText
    // overwrites extra16 next.
    inviterId = id;
    dialogText = BuildText(body);
    // Tested after BuildText, not before, because declining an invitation of kind 3 sends back the
    // extra16 that BuildText has just read.
    if (!MayShow())
    {
        Respond(1, inviterId);
        Clear();
        return;
    }
    if (kind == kPartyKind)
        PartyMgr::get_Instance()->SetInviter(inviterId);
    // One delegate serves the three buttons; the number passed beside it (2, 0 or 1) is what tells
    // OnDialogButton which one was pressed.
    auto* button = static_cast<DialogCallback*>(
        System::Delegate::Of<&InvitationButton>(Runtime::ClassOf<DialogCallback>(), nullptr));
    System::String* empty = System::String::GetEmpty();
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(titleTextId), dialogText, button, 2, button, 0,
                                                     empty, button, 1, empty, kDialogStyle);
}

void InvitationMgr::Respond(int32_t answer, uint32_t id)
{
    SendAnswer(answer, id, kind);
}

// Writes one answer message. The kind is a parameter rather than the field, since OnInvitation
// declines the old invitation when kind already holds the new one's.
void InvitationMgr::SendAnswer(int32_t answer, uint32_t id, uint8_t answeredKind)
{
    // Any answer to a party invitation ends PartyMgr's record of the inviter. OnInvitation calls
    // SetInviter after its own declines, so the new inviter is not wiped by the answer to the old
    // one.
    if (answeredKind == kPartyKind)
        PartyMgr::get_Instance()->ClearInviter();
    if (answer < 0 || answer > 2)
        return;
    // The wire code is the answer plus one. Answer 1 to an invitation of kind 3 from id 77 with
    // extra16 5 writes 2, 77, 3, 5.
    PacketCodec::WriteSByte(static_cast<int8_t>(answer + 1));
    PacketCodec::WriteUInt32(id != 0 ? id : inviterId);
    PacketCodec::WriteByte(answeredKind);
    if (answeredKind == kChoiceKind)
        PacketCodec::WriteUInt16(extra16);
    NetClient::Send(kGroup, kAnswerSubtype, true);
}

void InvitationMgr::OnDialogButton(int32_t value)
{
    // A value outside 0 to 2 leaves the invitation recorded as showing, and nothing is sent.
    if (value < 0 || value > 2)
        return;
    // Must come before the resets below: id 0 makes SendAnswer fall back to inviterId.
    Respond(value, 0);
    shownKind = 0;
    inviterId = 0;
    showing = false;
}

// Forgets the shown invitation without sending anything or closing a window; callers send the
// answer first.
void InvitationMgr::Clear()
{
    shownKind = 0;
    inviterId = 0;
    showing = false;
}

// Reads kind and code, then as much more as the code calls for: a text and an id for 2, a text and
// two numbers for 12, an id for 21. Other codes carry no further fields here and get their text
// from the table.
void InvitationMgr::OnAnswerResult(PacketReader& body)
{
    const uint8_t kind = PacketCodec::ReadByte(body);
    const uint8_t code = PacketCodec::ReadByte(body);
    switch (code)
    {
    // Code 1 needs no message and ends here; otherwise it would fall through to the unknown-code
    // text.
    case 1: return;
    case 2:
    {
        System::String* text = PacketCodec::ReadString(body);
        const uint32_t id = PacketCodec::ReadUInt32(body);
        ShowVerdict(TextUtil::GetText(id, InvitationArguments({text})));
        // Passing 0 as the kind makes PartyMgr forget its pending target and do nothing else.
        if (kind == kPartyKind)
            PartyMgr::get_Instance()->OnRequestAnswered(0, 0);
        return;
    }
    case 12:
    {
        System::String* text = PacketCodec::ReadString(body);
        const uint32_t id = PacketCodec::ReadUInt32(body);
        const uint32_t value = PacketCodec::ReadUInt32(body);
        if (kind == kPartyKind)
        {
            // For a party invitation the last number is used as a player id: PartyMgr clears that
            // candidate's requested mark and shows its own text, so none is shown here.
            PartyMgr::get_Instance()->OnRequestAnswered(6, value);
            return;
        }
        // For kind 4 the verdict is dropped when the text it carries is the player's own name.
        if (kind == 4 && System::String::Equals(text, PlayerDataMgr::get_Instance()->GetName()))
            return;
        ShowVerdict(TextUtil::GetText(id, InvitationArguments({text})));
        return;
    }
    case 21: ShowVerdict(TextUtil::GetText(PacketCodec::ReadUInt32(body))); return;
    default: break;
    }
    // Fixed texts by result code, searched linearly because the codes have gaps. Code 4 shows text
    // 21432; code 13 has no entry and ends as "Invitation answer 13".
    static constexpr struct
    {
        uint8_t code;
        uint32_t text;
    } kTexts[] = {{3, 980078}, {4, 21432},  {5, 28139},  {6, 980079},  {7, 980080},  {8, 320579},
                  {9, 980081}, {10, 980082}, {11, 980083}, {14, 21715}, {15, 21716}, {19, 21717},
                  {20, 21718}, {22, 21720}, {23, 21721}, {24, 210520}, {25, 220172}, {26, 210555}};
    for (const auto& entry : kTexts)
        if (entry.code == code)
        {
            ShowVerdict(TextUtil::GetText(entry.text));
            return;
        }
    ShowVerdict(System::String::NewUtf8((kUnknownCodePrefix + std::to_string(code)).c_str()));
}

void InvitationMgr::OnInvitationMessage(Packet& packet)
{
    get_Instance()->OnInvitation(packet.body);
}

void InvitationMgr::OnAnswerMessage(Packet& packet)
{
    OnAnswerResult(packet.body);
}

// The answer subtype is used in both directions: SendAnswer sends it, and the verdict is received
// under it.
void InvitationMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kInvitationSubtype, &OnInvitationMessage);
    NetClient::RegisterHandler(kGroup, kAnswerSubtype, &OnAnswerMessage);
}

void InvitationMgr::RegisterClass(Runtime::ClassBuilder<InvitationMgr>& builder)
{
    builder.Field("ShownKind", &InvitationMgr::shownKind);
    builder.Field("Showing", &InvitationMgr::showing);
    builder.Field("Kind", &InvitationMgr::kind);
    builder.Field("TitleTextId", &InvitationMgr::titleTextId);
    builder.Field("FormatTextId", &InvitationMgr::formatTextId);
    builder.Field("InviterId", &InvitationMgr::inviterId);
    builder.Field("InviterName", &InvitationMgr::inviterName);
    builder.Field("Extra16", &InvitationMgr::extra16);
    builder.Field("ExtraText", &InvitationMgr::extraText);
    builder.Field("dialogText", &InvitationMgr::dialogText);
}

// The static flag keeps a second call from registering the class again.
void RegisterInvitationClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::RegisterClass<InvitationMgr, System::Object>(Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"), "",
                                                          "InvitationMgr");
}

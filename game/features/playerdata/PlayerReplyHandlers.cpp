/*
 * Turns the code byte of each reply into a tip, a window change, an event or a feature state. Tips
 * go through two helpers, one for numbered texts and one for literal strings. Other features take
 * part through two optional listeners and one change channel, so nothing here needs their windows
 * to exist. The message group is shared with PlayerDataHandlers, so the subtypes registered here
 * have to stay apart from the ones handled there.
 */
#include "game/features/playerdata/PlayerReplyHandlers.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/script/EventScriptMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
void (*s_TextsAccepted)() = nullptr;
void (*s_TitleResult)(uint8_t code) = nullptr;

void ShowText(uint32_t id)
{
    TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(id));
}

void ShowFixed(const char* text)
{
    TextUtil::ShowTip(TextUtil::kTipStyle, System::String::NewUtf8(text));
}
} // namespace

void PlayerReplyHandlers::SetTextsAcceptedListener(void (*listener)())
{
    s_TextsAccepted = listener;
}

void PlayerReplyHandlers::SetTitleResultListener(void (*listener)(uint8_t code))
{
    s_TitleResult = listener;
}

HubChannel<TalentLearned>& PlayerReplyHandlers::TalentLearnedChanges()
{
    // Built on the first call and shared by every later one, so subscribers and OnResetReply use
    // the same channel whichever comes first.
    static HubChannel<TalentLearned> s_Changes;
    return s_Changes;
}

void PlayerReplyHandlers::OnIgnoredByte(Packet& packet)
{
    PacketCodec::ReadByte(packet.body);
}

void PlayerReplyHandlers::OnResetReply(Packet& packet)
{
    // An empty body reads as 0 and so ends in the failure text.
    const bool learned = PacketCodec::ReadByte(packet.body) == 1;
    if (learned)
        TalentLearnedChanges().Fire(TalentLearned{});
    ShowText(learned ? kResetDoneText : kResetFailedText);
}

void PlayerReplyHandlers::OnFormationConfirmed(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) != 1)
    {
        ShowFixed(FormationRefusedText());
        return;
    }
    // The window step is skipped when no UI exists, but the units are recomputed either way.
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
    PlayerDataMgr::get_Instance()->RecomputeFormationUnits();
}

void PlayerReplyHandlers::OnNameReply(Packet& packet)
{
    switch (PacketCodec::ReadByte(packet.body))
    {
    case 1:
        ShowFixed(NameChangedText());
        if (s_TextsAccepted != nullptr)
            s_TextsAccepted();
        break;
    case 2: ShowText(kNameTooLongText); break;
    case 3: ShowText(kNameInvalidText); break;
    // Code 0, which an empty body also gives, shows no tip.
    default: break;
    }
}

void PlayerReplyHandlers::OnBackToMain(Packet& packet)
{
    PacketCodec::ReadByte(packet.body);
    // The script run is reset outside the UI check, so it happens without a UI too.
    EventScriptMgr::get_Instance()->ResetRun();
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
}

void PlayerReplyHandlers::OnStateCode(Packet& packet)
{
    NetClient::SetStateFlag(0);
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    // Code 1 shows text 230666 and code 9 text 230674; 0 and 10 upwards fall to the digits.
    // to_string widens the byte to int, so 12 gives "12" and not a character, and its temporary
    // string lives until ShowFixed returns.
    if (code >= 1 && code <= 9)
        ShowText(kStateCodeTextBase + code);
    else
        ShowFixed(std::to_string(code).c_str());
}

void PlayerReplyHandlers::OnTitleRaised(Packet& packet)
{
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    // The listener gets the code unfiltered, failures included, so it has to tell the codes apart
    // itself.
    if (s_TitleResult != nullptr)
        s_TitleResult(code);
    FeatureStateMgr::get_Instance()->SetFeatureState(kTitleRaisedState, 0);
}

void PlayerReplyHandlers::OnSlotUpgraded(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) == 1)
        ShowText(kSlotUpgradedText);
}

void PlayerReplyHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, 26, &OnTitleRaised);
    NetClient::RegisterHandler(kGroup, 67, &OnSlotUpgraded);
    NetClient::RegisterHandler(kGroup, 18, &OnIgnoredByte);
    NetClient::RegisterHandler(kGroup, 27, &OnIgnoredByte);
    NetClient::RegisterHandler(kGroup, 36, &OnResetReply);
    NetClient::RegisterHandler(kGroup, 65, &OnFormationConfirmed);
    NetClient::RegisterHandler(kGroup, 132, &OnNameReply);
    NetClient::RegisterHandler(kGroup, 151, &OnBackToMain);
    NetClient::RegisterHandler(kGroup, 167, &OnStateCode);
}

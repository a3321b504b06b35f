/*
 * Decodes the timed activity's server messages and passes their contents to the activity manager,
 * the scene skip state or the purchase offer manager. Handlers that read a body check its length
 * first, so a short one throws before the fields it lacks are used. Each read advances the
 * packet's position, so the order of the read calls is the message layout. Register ties the
 * handlers to their subtypes, while RegisterTimedActivityClasses separately hooks the manager into
 * the scene skip and the event scripts.
 */
#include "game/features/activities/TimedActivityHandlers.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/features/paid/PurchaseOfferMgr.h"

#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/script/ActionArgs.h"
#include "game/script/EventConditionTable.h"
#include "game/script/EventScriptHost.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/scene/SceneSkipState.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/Throw.h"

namespace
{
// The id, the start and end as doubles, three values A and two values B: 25 bytes after the code
// byte, 26 in all. It must change along with kValueACount and kValueBCount, which drive the reads
// in OnActivity.
constexpr int32_t kActivityBodySize = 4 + 8 + 8 + 3 + 2;

void RequireActivityBytes(const Packet& packet, int32_t bytes)
{
    if (packet.body.length - packet.body.position < bytes)
        Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>());
}

// A day count the calendar refuses reads as the zero date.
System::DateTime DateOf(double days)
{
    try
    {
        // The whole part counts days and the fraction is the time of day, so 2.25 is 06:00 two
        // days after the base date. Catching the exception here lets the rest of the description
        // be taken when one date is out of range.
        return GameUtil::FromOADate(days);
    }
    catch (System::Exception*)
    {
        return System::DateTime{};
    }
}

// 0 means no tip, and OnActivity then ignores the code silently.
uint32_t RefusalTip(uint8_t code)
{
    switch (code)
    {
    case 5: return 100111;
    case 11: return 100109;
    case 12:
    case 13: return 100108;
    case 14: return 220094;
    case 15: return 100112;
    case 16: return 100110;
    default: return 0;
    }
}

bool ActivityUnderway()
{
    // HasInstance comes first, so get_Instance is not called while there is no manager.
    return TimedActivityMgr::HasInstance() && TimedActivityMgr::get_Instance()->IsActivityUnderway();
}

constexpr uint8_t kLimitOfferByte = 12;
constexpr uint32_t kOfferUsedUpText = 21042;

bool ActivityActive()
{
    return TimedActivityMgr::HasInstance() && TimedActivityMgr::get_Instance()->IsActive();
}

// Condition 141: the seconds since the activity's start greater (value 1 = 1) or less (2) than
// value 2 (below 65536); other values end the script.
bool ActivityTimeSpan(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    if (!ActionArgs::Within(v->At(1), 1, 2) || !ActionArgs::Within(v->At(2), 0, 65535))
    {
        ActionArgs::End(run);
        return false;
    }
    // Both comparisons are strict: with value 2 = 300, exactly 300.0 seconds fails either way,
    // 300.5 passes for value 1 = 1 and 299.5 for value 1 = 2.
    const double seconds = TimedActivityMgr::get_Instance()->GetSecondsSinceStart();
    return v->At(1) == 1 ? seconds > v->At(2) : seconds < v->At(2);
}
} // namespace

void TimedActivityHandlers::OnActivity(Packet& packet)
{
    RequireActivityBytes(packet, 1);
    PacketReader& body = packet.body;
    const uint8_t code = PacketCodec::ReadByte(body);
    if (code != 1)
    {
        if (const uint32_t tip = RefusalTip(code))
            TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(tip));
        return;
    }
    // Checked in one go before the first setter, so a truncated description cannot leave the
    // activity half updated.
    RequireActivityBytes(packet, kActivityBodySize);
    TimedActivityMgr* activity = TimedActivityMgr::get_Instance();
    activity->SetActivityId(PacketCodec::ReadUInt32(body));
    activity->SetStartTime(DateOf(PacketCodec::ReadDouble(body)));
    activity->SetEndTime(DateOf(PacketCodec::ReadDouble(body)));
    for (int32_t i = 0; i < TimedActivityMgr::kValueACount; ++i)
        activity->SetValueA(i, PacketCodec::ReadByte(body));
    for (int32_t i = 0; i < TimedActivityMgr::kValueBCount; ++i)
        activity->SetValueB(i, PacketCodec::ReadByte(body));
}

void TimedActivityHandlers::OnCodeOnly(Packet& packet)
{
    RequireActivityBytes(packet, 1);
}

void TimedActivityHandlers::OnValueA(Packet& packet)
{
    RequireActivityBytes(packet, 2);
    const uint8_t index = PacketCodec::ReadByte(packet.body);
    const uint8_t value = PacketCodec::ReadByte(packet.body);
    // Index 1 in the message is slot 0. The value is stored before the listener runs, so the
    // listener can read the new one.
    TimedActivityMgr::get_Instance()->SetValueA(static_cast<int32_t>(index) - 1, value);
    if (s_ValueListener != nullptr)
        s_ValueListener(3);
}

void TimedActivityHandlers::OnValueB(Packet& packet)
{
    RequireActivityBytes(packet, 2);
    const uint8_t index = PacketCodec::ReadByte(packet.body);
    const uint8_t value = PacketCodec::ReadByte(packet.body);
    // Indexes 0 and 1 both write slot 0, and 2 writes slot 1.
    TimedActivityMgr::get_Instance()->SetValueB(index == 0 ? 0 : static_cast<int32_t>(index) - 1, value);
    if (s_ValueListener != nullptr)
        s_ValueListener(5);
}

void TimedActivityHandlers::OnSkipEnd(Packet& packet)
{
    RequireActivityBytes(packet, 1);
    if (PacketCodec::ReadByte(packet.body) == 1)
        SceneSkipState::get_Instance()->SetSkip(0);
}

void TimedActivityHandlers::OnPurchaseOffer(Packet& packet)
{
    RequireActivityBytes(packet, 1);
    const uint8_t kind = PacketCodec::ReadByte(packet.body);
    // Kind 0 may come as a single byte, so the six further bytes are required only after this
    // test.
    if (kind == 0)
        return;
    RequireActivityBytes(packet, 4 + 1 + 1);
    const uint32_t price = PacketCodec::ReadUInt32(packet.body);
    const uint8_t used = PacketCodec::ReadByte(packet.body);
    const uint8_t limit = PacketCodec::ReadByte(packet.body);
    PurchaseOfferMgr* offers = PurchaseOfferMgr::get_Instance();
    // Stored before the branches because ShowConfirm and ShowLimitOffer take no arguments.
    offers->SetOffer(kind, price, used, limit);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The order of the tests decides: a shortage wins whatever the uses. With price 50, amount 80,
    // used 3 and limit 3, a byte A of 11 leads to the limit offer and 12 to the tip.
    if (player->GetResourceAmount(kind) < price)
        ShowNotEnough(0, kind);
    else if (used < limit)
        offers->ShowConfirm();
    else if (player->GetByteA() < kLimitOfferByte)
        offers->ShowLimitOffer();
    else
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kOfferUsedUpText));
}

void TimedActivityHandlers::OnEnd(Packet&)
{
    TimedActivityMgr* activity = TimedActivityMgr::get_Instance();
    // The two tests are separate: the reset also happens when nothing was active, and IsInEvent is
    // asked after Stop has run.
    if (activity->IsActive())
        activity->Stop();
    if (activity->IsInEvent())
        activity->Reset();
}

void TimedActivityHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, 1, &OnActivity);
    NetClient::RegisterHandler(kGroup, 2, &OnCodeOnly);
    NetClient::RegisterHandler(kGroup, 3, &OnValueA);
    NetClient::RegisterHandler(kGroup, 4, &OnSkipEnd);
    NetClient::RegisterHandler(kGroup, 5, &OnValueB);
    NetClient::RegisterHandler(kGroup, 8, &OnPurchaseOffer);
    NetClient::RegisterHandler(kGroup, 10, &OnCodeOnly);
    NetClient::RegisterHandler(kGroup, 13, &OnEnd);
}

void RegisterTimedActivityClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    RegisterTimedEventTableClasses();
    Runtime::RegisterClass<TimedActivityMgr, System::Object>(game, "", "TimedActivityMgr");
    SceneSkipState::SetActivityCheck(&ActivityActive);
    EventConditionTable::InstallHandler(141, &ActivityTimeSpan);
    // Takes the current host, changes one hook and installs the whole again, so the other hooks
    // keep their values. The scripts ask IsActivityUnderway while the scene skip asks IsActive, so
    // the two checks are not interchangeable.
    EventScriptHost host = EventScriptHost::Get();
    host.isActivityUnderway = &ActivityUnderway;
    EventScriptHost::Install(host);
}

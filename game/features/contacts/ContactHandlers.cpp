/*
 * Decodes the server's contact messages and hands the results to ContactMgr, which keeps the
 * state; the only state here is the details hook. Register binds each handler to its message
 * number, after which a handler reads the packet's body front to back through its PacketReader.
 * The order of the reads is therefore the wire layout and must not change. Where listeners have to
 * know, ContactMgr::Tell follows once the manager has the new data.
 */
#include "game/features/contacts/ContactHandlers.h"

#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/achievements/AchievementMgr.h"
#include "game/features/contacts/ContactMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

namespace
{
int32_t BytesLeft(const PacketReader& body)
{
    // A position at or past the end gives 0, so the limits on counts below never become negative.
    return body.length > body.position ? body.length - body.position : 0;
}

ContactHandlers::DetailsHook g_DetailsHook = nullptr;

bool ContactWindowVisible()
{
    return UIMgr::HasInstance() && UIMgr::get_Instance()->IsWindowVisible(ContactHandlers::kContactWindow);
}

// Reads one record in wire order. The three texts vary in length, so the next record starts
// wherever this one ends and no record can be skipped by a fixed step.
ContactInfo ReadInfo(PacketReader& body)
{
    ContactInfo info{};
    info.id = PacketCodec::ReadUInt32(body);
    info.name = PacketCodec::ReadFixedString(body, ContactInfo::kNameLength, false);
    info.value1 = PacketCodec::ReadUInt16(body);
    info.value2 = PacketCodec::ReadByte(body);
    info.value3 = PacketCodec::ReadUInt16(body);
    info.text1 = PacketCodec::ReadString(body);
    info.text2 = PacketCodec::ReadString(body);
    info.text3 = PacketCodec::ReadString(body);
    info.online = PacketCodec::ReadBool(body);
    info.value4 = PacketCodec::ReadDouble(body);
    return info;
}

// The fixed texts of the answers 1 to 4 of 8/13.
constexpr const char* kAnswerTexts[] = {"The player is not online.", "The player's contact list is full.",
                                        "Your contact list is full.", "The request is no longer open."};
} // namespace

void ContactHandlers::OnContactList(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t setting = PacketCodec::ReadByte(body);
    int32_t count = PacketCodec::ReadByte(body);
    // A count byte larger than the body can fill is cut before the array is made: at 8 bytes an
    // entry, a count of 10 with 40 bytes left becomes 5.
    if (count > BytesLeft(body) / ContactEntry::kWireSize)
        count = BytesLeft(body) / ContactEntry::kWireSize;
    auto* entries = System::ArrayOf<ContactEntry>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        ContactEntry& entry = entries->At(i);
        entry.state = PacketCodec::ReadByte(body);
        entry.id = PacketCodec::ReadInt32(body);
        entry.count = PacketCodec::ReadUInt16(body);
        entry.status = PacketCodec::ReadByte(body);
    }
    ContactMgr* contacts = ContactMgr::get_Instance();
    contacts->OnContactList(entries);
    contacts->SetContactSetting(setting);
}

void ContactHandlers::OnChange(Packet& packet)
{
    PacketReader& body = packet.body;
    ContactMgr* contacts = ContactMgr::get_Instance();
    switch (PacketCodec::ReadByte(body))
    {
    case 1:
    {
        // The id goes into a local first because C++ leaves the order in which arguments are
        // evaluated open: two reads in one call could swap the fields.
        const int32_t id = PacketCodec::ReadInt32(body);
        contacts->OnAdded(id, PacketCodec::ReadByte(body));
        break;
    }
    case 2:
        contacts->OnConfirmed(PacketCodec::ReadInt32(body));
        break;
    case 3:
    {
        int32_t count = PacketCodec::ReadByte(body);
        // Each record holds at least its fixed part and three empty texts, a bool and a double.
        const int32_t least = kInfoWireSize + 6 + 1 + 8;
        // least is 41 + 15 = 56, so a count of 5 with 120 bytes left becomes 2. It is a lower
        // bound: longer texts can still use up the body before the last record.
        if (count > BytesLeft(body) / least)
            count = BytesLeft(body) / least;
        auto* infos = System::ArrayOf<ContactInfo>::New(count);
        for (int32_t i = 0; i < count; ++i)
            infos->At(i) = ReadInfo(body);
        // Stored before the hook and the Build step run, so both find the new records in the
        // manager.
        contacts->OnInfoList(infos);
        if (g_DetailsHook != nullptr)
            g_DetailsHook();
        // The briefs the contact window asked for: its tab built again.
        ContactMgr::Tell(ContactStep::Build);
        break;
    }
    case 4:
    {
        const uint32_t a = PacketCodec::ReadUInt32(body);
        const uint32_t b = PacketCodec::ReadUInt32(body);
        const uint32_t c = PacketCodec::ReadUInt32(body);
        contacts->OnSuggestions(a, b, c, PacketCodec::ReadUInt32(body));
        // The contact window, while it is loaded, gathers its search tab again.
        ContactMgr::Tell(ContactStep::ServerUpdate, 3);
        break;
    }
    case 5:
    {
        const int32_t id = PacketCodec::ReadInt32(body);
        contacts->OnEntryChange(id, 5, PacketCodec::ReadUInt16(body));
        break;
    }
    case 7:
    {
        // Here the flag comes before the id on the wire. A flag of 1 is passed on as 1, any other
        // value as 0.
        const uint8_t flag = PacketCodec::ReadByte(body);
        contacts->OnEntryChange(PacketCodec::ReadInt32(body), 7, flag == 1 ? 1 : 0);
        break;
    }
    case 9:
        PacketCodec::ReadByte(body);
        contacts->OnGroupNamesAccepted();
        break;
    case 10:
        PacketCodec::ReadByte(body);
        ContactMgr::OnKind10();
        break;
    case 11:
        PacketCodec::ReadUInt32(body);
        ContactMgr::OnKind11();
        AchievementMgr::get_Instance()->SetFeatureState(16, 77);
        break;
    case 12:
        contacts->OnEntryChange(PacketCodec::ReadInt32(body), 12, 0);
        break;
    case 13:
        contacts->OnKind13(PacketCodec::ReadByte(body));
        break;
    case 200:
        // The Build step follows for every result, also for codes that ShowResult has no text for.
        ContactMgr::ShowResult(PacketCodec::ReadByte(body));
        ContactMgr::Tell(ContactStep::Build);
        break;
    default:
        break;
    }
}

void ContactHandlers::OnAnswer(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t code = PacketCodec::ReadByte(body);
    // An id is read only after code 0; codes 1 to 4 pick the text at code - 1, and higher codes do
    // nothing.
    if (code == 0)
        ContactMgr::get_Instance()->OnRemoved(PacketCodec::ReadInt32(body));
    else if (code >= 1 && code <= 4)
        TextUtil::ShowTip(7, System::String::NewUtf8(kAnswerTexts[code - 1]));
}

void ContactHandlers::OnThresholds(Packet& packet)
{
    PacketReader& body = packet.body;
    auto* values = System::ArrayOf<uint16_t>::New(14);
    // All 14 values are read whatever the count says, because the count byte comes after them.
    for (int32_t i = 0; i < 14; ++i)
        values->At(i) = PacketCodec::ReadUInt16(body);
    const uint8_t count = PacketCodec::ReadByte(body);
    // A count of 20 becomes 14, the length of the array.
    ContactMgr::get_Instance()->SetThresholds(values, count < 14 ? count : 14);
}

void ContactHandlers::OnStatus(Packet& packet)
{
    PacketReader& body = packet.body;
    const int32_t id = PacketCodec::ReadInt32(body);
    const uint8_t status = PacketCodec::ReadByte(body);
    if (!ContactWindowVisible())
        return;
    ContactMgr* contacts = ContactMgr::get_Instance();
    contacts->OnStatus(id, status);
    // A gift to claim may have come or gone: the claim tab's entries again.
    ContactMgr::Tell(ContactStep::ServerUpdate, 2);
}

void ContactHandlers::SetDetailsHook(DetailsHook hook)
{
    g_DetailsHook = hook;
}

void ContactHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, 3, &OnContactList);
    NetClient::RegisterHandler(kGroup, 12, &OnChange);
    NetClient::RegisterHandler(kGroup, 13, &OnAnswer);
    NetClient::RegisterHandler(kGroup, 14, &OnThresholds);
    NetClient::RegisterHandler(kGroup, 15, &OnStatus);
}

// The loopback world's mail, contacts and chat: with the world file's "social 1" the login of
// result 1 is followed by the character's mail (8/11 kind 1), notices (8/11 kind 3), a letter
// from Brin (8/53) and the contact list (8/3: Brin and Cato confirmed, Rook asking), and the
// arrival in the map (2/2) by three chat lines on the world channel (8/1 wire channel 2: the
// game keeps chat lines only once a scene is entered); the contact window's brief requests (8/12
// kind 4: byte count, ids) are answered with the briefs of the world's players asked for (8/12
// code 3), the suggestion request (8/12 kind 6) with four suggested ids (8/12 code 4).
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/frames/WorldBodyReader.h"

#include <cstring>
#include <string>

namespace
{
constexpr uint16_t kSocialNameLength = 16;

uint64_t DateBits(double date)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &date, sizeof bits);
    return bits;
}

void PutAttachments(FrameWriter& w, const std::vector<std::pair<uint16_t, uint32_t>>& attachments)
{
    for (size_t i = 0; i < 4; ++i)
    {
        const bool held = i < attachments.size();
        w.PutUInt16(held ? attachments[i].first : 0).PutUInt32(held ? attachments[i].second : 0);
    }
}

// A message header: its kind, its value and three player ids.
void PutHeader(FrameWriter& w, uint8_t kind, uint64_t value, uint32_t firstId)
{
    w.PutByte(kind).PutUInt64(value).PutUInt32(firstId).PutUInt32(0).PutUInt32(0);
}

// A chat line's sender record (as the world's chat echo writes it).
void PutSender(FrameWriter& w, uint32_t id, const std::u16string& name)
{
    w.PutInt32(static_cast<int32_t>(id)).PutFixedText(name, 16).PutBytes(std::vector<uint8_t>(9, 0)).PutFixedText(u"", 16);
    w.PutUInt32(0).PutByte(0).PutByte(0).PutBool(false).PutUInt16(0);
}
} // namespace

std::vector<std::pair<uint32_t, std::u16string>> LoopbackGameWorld::MailTextRows()
{
    return {{kMailTexts[0], u"Welcome to the harbour"},
            {kMailTexts[1], u"The harbour master sends a blade and supplies for the road."},
            {kMailTexts[2], u"Arena rewards"},
            {kMailTexts[3], u"Your place in last week's arena earned these."},
            {kMailTexts[4], u"Maintenance"},
            {kMailTexts[5], u"The gates close for an hour at dawn."}};
}

std::vector<LoopbackGameWorld::WorldMail> LoopbackGameWorld::DefaultMails()
{
    return {{9301, kMailTexts[0], kMailTexts[1], kServerTime + 6.0, {{301, 1}, {302, 5}}},
            {9302, kMailTexts[2], kMailTexts[3], kServerTime + 2.5, {{302, 20}}},
            {9303, kMailTexts[4], kMailTexts[5], kServerTime + 0.5, {}}};
}

std::vector<LoopbackGameWorld::WorldNotice> LoopbackGameWorld::DefaultNotices()
{
    return {{9401, u"Harbour repairs", u"The east pier is closed until the next moon.", kServerTime + 4.0, {}},
            {9402, u"Festival of lanterns", u"Light a lantern in the square for a gift.", kServerTime + 1.0, {{302, 3}}}};
}

std::vector<LoopbackGameWorld::WorldContact> LoopbackGameWorld::DefaultContacts()
{
    // Their heads are characters of the world's battles: heroes 31 and 32 of the player's side, 41 of Rook's.
    // Cato's gift waits to be claimed.
    return {{kPartyFixtureIds[0], u"Brin", 3, 55, true, 2, 31}, {kPartyFixtureIds[1], u"Cato", 3, 51, false, 1, 32, 32},
            {static_cast<uint32_t>(kBattleOpponentId), u"Rook", 1, 58, true, 3, 41}};
}

std::vector<LoopbackGameWorld::WorldContact> LoopbackGameWorld::SuggestedPlayers()
{
    return {{8801, u"Dara", 0, 12, true, 1, 31}, {8802, u"Eris", 0, 20, false, 2, 32}, {8803, u"Finn", 0, 33, true, 3, 41},
            {8804, u"Gale", 0, 41, false, 1, 31}};
}

std::vector<uint8_t> LoopbackGameWorld::MailListBody(const std::vector<WorldMail>& mails)
{
    FrameWriter w;
    w.PutByte(1).PutUInt16(static_cast<uint16_t>(mails.size()));
    for (const WorldMail& mail : mails)
    {
        // Kind 1 (a system mail), the title text, the server id, the expiry's bits.
        w.PutByte(1).PutInt32(static_cast<int32_t>(mail.titleText)).PutInt32(static_cast<int32_t>(mail.serverId));
        w.PutUInt64(DateBits(mail.expiry));
        PutHeader(w, 0, mail.bodyText, 0);
        PutAttachments(w, mail.attachments);
    }
    return w.Body();
}

std::vector<uint8_t> LoopbackGameWorld::NoticeListBody(const std::vector<WorldNotice>& notices)
{
    FrameWriter w;
    w.PutByte(3).PutUInt16(static_cast<uint16_t>(notices.size()));
    for (const WorldNotice& notice : notices)
    {
        w.PutUInt64(static_cast<uint64_t>(notice.serverId) << 32).PutUInt64(DateBits(notice.expiry));
        w.PutText(notice.title).PutText(notice.text);
        PutAttachments(w, notice.attachments);
    }
    return w.Body();
}

std::vector<uint8_t> LoopbackGameWorld::LetterBody(int32_t recipientId, uint32_t senderId, const std::u16string& text)
{
    FrameWriter w;
    // A player's letter (kind 1): the mail window names it by its sender and shows its text.
    w.PutUInt16(1).PutInt32(recipientId);
    PutHeader(w, 1, 0, senderId);
    return w.PutDouble(kServerTime - 0.1).PutText(text).Body();
}

std::vector<uint8_t> LoopbackGameWorld::ContactListBody(const std::vector<WorldContact>& contacts)
{
    FrameWriter w;
    // Setting 0, then per contact its state, id, count and status.
    w.PutByte(0).PutByte(static_cast<uint8_t>(contacts.size()));
    for (const WorldContact& contact : contacts)
        w.PutByte(contact.state).PutInt32(static_cast<int32_t>(contact.id)).PutUInt16(0).PutByte(contact.status);
    return w.Body();
}

std::vector<uint8_t> LoopbackGameWorld::ContactBriefsBody(const std::vector<WorldContact>& contacts)
{
    FrameWriter w;
    w.PutByte(3).PutByte(static_cast<uint8_t>(contacts.size()));
    for (const WorldContact& contact : contacts)
    {
        w.PutUInt32(contact.id).PutFixedText(contact.name, kSocialNameLength).PutUInt16(contact.level);
        w.PutByte(contact.roleClass).PutUInt16(contact.head);
        w.PutText(u"").PutText(u"").PutText(u"").PutBool(contact.online).PutDouble(kServerTime);
    }
    return w.Body();
}

std::vector<uint8_t> LoopbackGameWorld::GiftClaimsBody(uint8_t claimed)
{
    return FrameWriter().PutByte(13).PutByte(claimed).Body();
}

LoopbackGameWorld::Frames LoopbackGameWorld::SocialFrames(int32_t characterId)
{
    const std::vector<WorldContact> contacts = DefaultContacts();
    Frames frames = {FrameWriter::Frame(8, 11, MailListBody(DefaultMails())), FrameWriter::Frame(8, 11, NoticeListBody(DefaultNotices())),
                     FrameWriter::Frame(8, 53, LetterBody(characterId, contacts[0].id, u"See you at the harbour tonight.")),
                     FrameWriter::Frame(8, 3, ContactListBody(contacts)), FrameWriter::Frame(8, 12, GiftClaimsBody(kGiftClaimsToday))};
    Log("social: " + std::to_string(DefaultMails().size()) + " mails, " + std::to_string(DefaultNotices().size()) +
        " notices, 1 letter, " + std::to_string(contacts.size()) + " contacts");
    return frames;
}

std::vector<std::vector<uint8_t>> LoopbackGameWorld::ChatLineFrames()
{
    const std::vector<WorldContact> contacts = DefaultContacts();
    const char16_t* lines[] = {u"Anyone for the sunken keep?", u"Selling iron ore, cheap.", u"The arena opens at dusk."};
    std::vector<std::vector<uint8_t>> frames;
    for (size_t i = 0; i < std::size(lines); ++i)
    {
        FrameWriter line;
        line.PutByte(kWorldChatChannel);
        PutSender(line, contacts[i].id, contacts[i].name);
        frames.push_back(line.PutByte(1).PutText(lines[i]).Frame(8, 1));
    }
    return frames;
}

LoopbackGameWorld::Frames LoopbackGameWorld::ContactCommand(const LoopbackGameServer::ReceivedFrame& request)
{
    WorldBodyReader body(request.body);
    const uint8_t kind = body.Byte();
    std::vector<WorldContact> known = DefaultContacts();
    const std::vector<WorldContact> suggested = SuggestedPlayers();
    known.insert(known.end(), suggested.begin(), suggested.end());
    if (kind == 6 && request.body.size() == 1)
    {
        Log("8/12 suggestions: 4");
        FrameWriter w;
        w.PutByte(4);
        for (const WorldContact& player : suggested)
            w.PutUInt32(player.id);
        return {w.Frame(8, 12)};
    }
    const uint8_t count = body.Byte();
    std::vector<WorldContact> asked;
    for (uint8_t i = 0; i < count; ++i)
    {
        const uint32_t id = static_cast<uint32_t>(body.Int32());
        for (const WorldContact& contact : known)
            if (contact.id == id)
                asked.push_back(contact);
    }
    if ((kind != 4 && kind != 12) || body.IsShort() || request.body.size() != 2u + 4u * count)
    {
        Log("8/12 kind " + std::to_string(kind) + ": refused");
        return {};
    }
    if (kind == 12)
        return ClaimGifts(asked, count);
    Log("8/12 briefs of " + std::to_string(count) + ": " + std::to_string(asked.size()) + " known");
    return {FrameWriter::Frame(8, 12, ContactBriefsBody(asked))};
}

LoopbackGameWorld::Frames LoopbackGameWorld::ClaimGifts(const std::vector<WorldContact>& asked, uint8_t count)
{
    // A status of 32 or more marks a waiting gift; a claim takes 16 off it (8/12 kind 12).
    constexpr uint8_t kGiftWaiting = 32;
    Frames frames;
    size_t claimed = 0;
    uint8_t today = 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const WorldContact& contact : asked)
        {
            if (contact.status < kGiftWaiting || m_GiftClaims >= kDailyGiftClaims || !m_ClaimedGifts.insert(contact.id).second)
                continue;
            ++m_GiftClaims;
            ++claimed;
            frames.push_back(FrameWriter().PutByte(12).PutInt32(static_cast<int32_t>(contact.id)).Frame(8, 12));
        }
        today = m_GiftClaims;
    }
    frames.push_back(FrameWriter::Frame(8, 12, GiftClaimsBody(today)));
    Log("8/12 claims of " + std::to_string(count) + ": " + std::to_string(claimed) + " claimed, " + std::to_string(today) +
        " today");
    return frames;
}

void LoopbackGameWorld::InstallSocialRules()
{
    m_Server.SetReplyRule(8, 12, [this](const LoopbackGameServer::ReceivedFrame& request) { return ContactCommand(request); });
    m_Installed.emplace_back(8, 12);
}

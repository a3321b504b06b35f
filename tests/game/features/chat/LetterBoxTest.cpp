// The letters of window 104 (group 8, in the chat's program): the 8-day prune, the visible
// letters of at least one whole day, letters kept unsaved until the sender's name arrives, the
// stored form surviving a new manager, deleting read letters and the badge; the count of 8/53
// bounded by its bytes.
#include "tests/game/features/chat/ChatTestFixture.h"

#include "game/features/profile/LetterRecords.h"
#include "game/features/profile/ProfileWindowMgr.h"
#include "game/lib/json/JsonCodec.h"
#include "tests/engine/scripting/LogCapture.h"

#include <limits>

#include <cmath>

namespace
{
class LetterBoxTest : public ChatTest
{
protected:
    LetterBoxTest() { ProfileWindowMgr::DestroyInstance(); }
    ~LetterBoxTest() override { ProfileWindowMgr::DestroyInstance(); }
    static ProfileWindowMgr* Box() { return ProfileWindowMgr::get_Instance(); }
    // A letter to `to` sent `hoursAgo` before the clock.
    static std::vector<uint8_t> Letter(int32_t to, double hoursAgo, uint8_t kind = 0, uint32_t from = 7,
                                       const std::u16string& text = u"hello")
    {
        return LetterSentAt(to, kNoon - hoursAgo / 24.0, kind, from, text);
    }
    // A letter whose send time is the day count `sendTime`, whatever it is.
    static std::vector<uint8_t> LetterSentAt(int32_t to, double sendTime, uint8_t kind = 0, uint32_t from = 7,
                                             const std::u16string& text = u"hello")
    {
        FrameWriter w;
        w.PutInt32(to).PutByte(kind).PutInt64(0).PutUInt32(from).PutUInt32(0).PutUInt32(0);
        w.PutDouble(sendTime).PutText(text);
        return w.Body();
    }
    // The refusal lines logged from message `from` on.
    static std::vector<std::string> Refusals(const LogCapture& log, size_t from = 0)
    {
        std::vector<std::string> lines;
        for (size_t i = from; i < log.Messages().size(); ++i)
            if (log.Messages()[i].text.rfind("letter ", 0) == 0)
                lines.push_back(log.Messages()[i].text);
        return lines;
    }
    void DeliverLetters(const std::vector<std::vector<uint8_t>>& letters, uint16_t claimed = 0)
    {
        FrameWriter w;
        w.PutUInt16(claimed != 0 ? claimed : static_cast<uint16_t>(letters.size()));
        for (const auto& letter : letters)
            w.PutBytes(letter);
        Deliver(53, w.Body());
    }
};
} // namespace

TEST_F(LetterBoxTest, PruneKeepsEightDays)
{
    // 8 days 23 hours survives; 9 days 1 hour and another expired one right after it go.
    DeliverLetters({Letter(kOwnId, 8 * 24 + 23), Letter(kOwnId, 9 * 24 + 1), Letter(kOwnId, 10 * 24), Letter(kOwnId, 1)});
    ASSERT_EQ(Box()->GetStoredCount(), 2);
    EXPECT_EQ(Box()->GetOwnerIdCount(), 2);
    // Visible: at least one whole day left (20 hours left is not; 7 days 1 hour ago is).
    EXPECT_EQ(Box()->GetVisibleCount(), 1);
    DeliverLetters({Letter(kOwnId, 7 * 24 + 4), Letter(kOwnId, 7 * 24 - 1)});
    EXPECT_EQ(Box()->GetStoredCount(), 4);
    EXPECT_EQ(Box()->GetVisibleCount(), 2);
    // Letters to another account on the device are stored, not shown.
    DeliverLetters({Letter(2000, 1)});
    EXPECT_EQ(Box()->GetStoredCount(), 5);
    EXPECT_EQ(Box()->GetOwnCount(), 4);
    EXPECT_TRUE(Box()->IsBadgeOn());

    // The stored letters come back in a new manager; a count past the body reads what is there.
    ProfileWindowMgr::DestroyInstance();
    Box()->Load();
    EXPECT_EQ(Box()->GetStoredCount(), 5);
    EXPECT_EQ(Box()->GetVisibleCount(), 2);
    DeliverLetters({Letter(kOwnId, 2)}, 900);
    EXPECT_EQ(Box()->GetStoredCount(), 6);
}

TEST_F(LetterBoxTest, ALetterWhoseSendTimeIsNoDateNeverStaysAndItsDaysLeftNeverThrow)
{
    // Past the day counts a date takes, NaN, the infinities and the calendar's last day (whose kept
    // days run past the calendar) are refused where they enter; the dated letter stays.
    DeliverLetters({LetterSentAt(kOwnId, std::nan("")), LetterSentAt(kOwnId, 1e300), LetterSentAt(kOwnId, -1e7),
                    LetterSentAt(kOwnId, HUGE_VAL), Letter(kOwnId, 1), LetterSentAt(kOwnId, 2958465.5)});
    EXPECT_EQ(Box()->GetStoredCount(), 1);
    EXPECT_EQ(Box()->GetVisibleCount(), 1);
    // The days left of a time that is no date read as long past; the calendar's last day keeps its
    // eight days.
    EXPECT_LT(ProfileWindowMgr::LetterDaysLeft(std::nan("")), 0.0);
    EXPECT_GT(ProfileWindowMgr::LetterDaysLeft(2958465.5), 8.0);
}

TEST_F(LetterBoxTest, SenderNameArrivesBeforeTheLetterIsSaved)
{
    DeliverLetters({Letter(kOwnId, 2, 1, 44)});
    EXPECT_EQ(NextSent(), "1/5: 68 01 2c 00 00 00");
    EXPECT_EQ(Box()->GetStoredCount(), 1);
    EXPECT_EQ(prefs.strings.count("MessageBoxLetters"), 0u) << "not saved until the name arrives";
    PlayerSummary sender;
    sender.Clear();
    sender.id = 44;
    sender.name = System::String::NewUtf8("Enno");
    Box()->UpdateEntryName(sender);
    EXPECT_EQ(Shown(Box()->GetStored(0).senderName), "Enno");
    EXPECT_EQ(prefs.strings.count("MessageBoxLetters"), 1u);
    // A damaged stored text gives an empty store.
    prefs.strings["MessageBoxLetters"] = "{\"Letters\":[{";
    ProfileWindowMgr::DestroyInstance();
    Box()->Load();
    EXPECT_EQ(Box()->GetStoredCount(), 0);
}

TEST_F(LetterBoxTest, ReadLettersAreDeletedAndTheBadgeFollows)
{
    DeliverLetters({Letter(kOwnId, 5), Letter(kOwnId, 6), Letter(kOwnId, 7)});
    ASSERT_EQ(Box()->GetVisibleCount(), 3);
    // Entry numbers count from 0 as letters arrive; 0 names no letter.
    EXPECT_FALSE(Box()->OpenLetter(0));
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t210046"});
    EXPECT_TRUE(Box()->OpenLetter(1));
    EXPECT_TRUE(Box()->OpenLetter(2));
    EXPECT_TRUE(Box()->IsBadgeOn());
    Box()->DeleteReadLetters();
    ASSERT_EQ(Box()->GetStoredCount(), 1);
    EXPECT_EQ(Box()->GetOwnerIdCount(), 1);
    EXPECT_TRUE(Box()->IsBadgeOn());
    Box()->ClearAll();
    EXPECT_FALSE(Box()->IsBadgeOn());
    EXPECT_EQ(Box()->GetStoredCount(), 0);
}

TEST_F(LetterBoxTest, MailsAndNoticesFromTheServerLists)
{
    auto attachments = [](FrameWriter& w, uint16_t firstItem) {
        w.PutUInt16(firstItem).PutUInt32(firstItem != 0 ? 3 : 0);
        for (int i = 1; i < 4; ++i)
            w.PutUInt16(0).PutUInt32(0);
    };
    FrameWriter w;
    w.PutByte(1).PutUInt16(2);
    for (int32_t id : {501, 502})
    {
        w.PutByte(0).PutInt32(0).PutInt32(id).PutInt64(0).PutByte(0).PutInt64(0).PutUInt32(7).PutUInt32(0).PutUInt32(0);
        attachments(w, 0);
    }
    Deliver(11, w.Body());
    ASSERT_EQ(Box()->GetMailCount(), 2);
    EXPECT_EQ(Box()->GetMail(1).entry, 2);
    EXPECT_TRUE(Box()->IsBadgeOn()) << "mails keep the badge on with every letter read";

    // Notices 901 (read, no attachments), 902 (read, an attachment), 903 (unread).
    w.Clear();
    w.PutByte(3).PutUInt16(3);
    for (uint32_t id : {901u, 902u, 903u})
    {
        w.PutInt64(int64_t(uint64_t(id) << 32)).PutInt64(0).PutText(u"title").PutText(u"text");
        attachments(w, id == 902 ? 44 : 0);
    }
    Deliver(11, w.Body());
    ASSERT_EQ(Box()->GetNoticeCount(), 3);
    Box()->SetNoticeRead(1);
    Box()->SetNoticeRead(2);
    Box()->DeleteReadNotices();
    EXPECT_EQ(NextSent(), "8/11: 04 01 85 03 00 00");
    EXPECT_EQ(Box()->GetNoticeCount(), 3) << "until the results arrive";
    w.Clear();
    w.PutByte(4).PutByte(1).PutUInt32(901).PutByte(0);
    Deliver(11, w.Body());
    EXPECT_EQ(Box()->GetNoticeCount(), 2);

    // Mail results: 0 removes, 2 shows its text; a count past the body reads what is there.
    Tips().clear();
    w.Clear();
    w.PutByte(2).PutByte(200).PutUInt32(501).PutByte(0).PutUInt32(502).PutByte(2);
    Deliver(11, w.Body());
    EXPECT_EQ(Box()->GetMailCount(), 1);
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t980076"});

    // With none read, the request still goes, with count 0.
    Box()->DeleteReadNotices();
    EXPECT_EQ(NextSent(), "8/11: 04 00");
    Deliver(10, {4});
    EXPECT_EQ(Box()->GetStateFlag(), 1);
    EXPECT_EQ(Tips().back(), "7:t90005");
}

// A send time that is no date (past the calendar, or one whose kept days run past it, or not a
// number), received or stored, refuses its letter with one line; the other letters are kept, and
// reading, deleting and new letters are saved as before.
TEST_F(LetterBoxTest, ALetterWhoseSendTimeIsNoDateIsRefusedAndTheRestIsSaved)
{
    LogCapture log;
    DeliverLetters({Letter(kOwnId, 5), LetterSentAt(kOwnId, 1e300, 0, 8), LetterSentAt(kOwnId, 2958460.0, 0, 9),
                    LetterSentAt(kOwnId, std::numeric_limits<double>::quiet_NaN(), 0, 10), Letter(kOwnId, 6)});
    EXPECT_EQ(Refusals(log),
              (std::vector<std::string>{
                  "letter received from player 8 to " + std::to_string(kOwnId) +
                      " refused: its send time 1.0000000000000001e+300 is not a date",
                  "letter received from player 9 to " + std::to_string(kOwnId) +
                      " refused: its send time 2958460 is not a date",
                  "letter received from player 10 to " + std::to_string(kOwnId) + " refused: its send time nan is not a date"}));
    ASSERT_EQ(Box()->GetStoredCount(), 2);
    EXPECT_TRUE(Box()->OpenLetter(1));
    EXPECT_TRUE(Box()->GetStored(1).read);

    // A stored letter with such a time (an older build's, or a damaged file) goes at the load;
    // the others come back and the store is saved without it.
    LetterStore* stored = Json::JsonCodec::Deserialize<LetterStore*>(System::String::NewUtf8(prefs.strings["MessageBoxLetters"].c_str()));
    ASSERT_EQ(stored->Letters->GetCount(), 2);
    StoredLetter bad = stored->Letters->Get(0);
    bad.entry = 9;
    bad.letter.sendTime = -1e7;
    stored->Letters->Insert(1, bad);
    stored->OwnerIds->Insert(1, stored->OwnerIds->Get(0));
    prefs.strings["MessageBoxLetters"] = System::String::ToUtf8(Json::JsonCodec::Serialize(stored));
    ProfileWindowMgr::DestroyInstance();
    const size_t before = log.Messages().size();
    Box()->Load();
    EXPECT_EQ(Refusals(log, before), (std::vector<std::string>{"letter stored from player 7 to " + std::to_string(kOwnId) +
                                                      " refused: its send time -10000000 is not a date"}));
    ASSERT_EQ(Box()->GetStoredCount(), 2);
    EXPECT_EQ(Box()->GetOwnerIdCount(), 2);
    EXPECT_TRUE(Box()->GetStored(1).read);
    EXPECT_EQ(prefs.strings["MessageBoxLetters"].find("-10000000"), std::string::npos) << "saved without it";
    EXPECT_TRUE(Box()->RemoveLetter(1));
    DeliverLetters({Letter(kOwnId, 1)});
    EXPECT_EQ(Box()->GetStoredCount(), 2);
    EXPECT_EQ(Json::JsonCodec::Deserialize<LetterStore*>(System::String::NewUtf8(prefs.strings["MessageBoxLetters"].c_str()))
                  ->Letters->GetCount(),
              2);
}

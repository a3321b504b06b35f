// The group-8 handlers from the frame writer: the wire channels of a chat line (4 and 5
// exchanged, one or two summaries), the guide's level gate, system lines by text id, the trailing
// byte of kind 8 on channel 2 only, a refused line, voice replies, the notices, the heads-up
// notices and broadcast lines, markup in other players' texts, and the grants (3/100) the chat
// tells.
#include "tests/game/features/chat/ChatTestFixture.h"

#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/features/chat/ChatHandlers.h"
#include "game/ui/gameutil/HudNotice.h"
#include "game/world/startup/GrantHandlers.h"

#include <algorithm>

namespace
{
// The heads-up window as it receives notices: "<kind>:<text>:<id or flag>".
class HudNoticeLog final : public HudNotice::Receiver
{
public:
    // Being constructed is what opens the heads-up window for a test: from here to the destructor
    // the notices come to this object.
    HudNoticeLog() { HudNotice::SetReceiver(this); }
    ~HudNoticeLog() override
    {
        HudNotice::SetReceiver(nullptr);
        // The allowed check is static as well; a test that sets it would otherwise change which
        // notices later tests see.
        HudNotice::SetAllowedCheck(nullptr);
    }
    void Post(int32_t kind, System::String* text, uint16_t id) override
    {
        posted.push_back(std::to_string(kind) + ":" + System::String::ToUtf8(text) + ":" + std::to_string(id));
    }
    void PostFlagged(int32_t kind, System::String* text, bool flag) override
    {
        posted.push_back(std::to_string(kind) + ":" + System::String::ToUtf8(text) + ":" + (flag ? "yes" : "no"));
    }
    std::vector<std::string> posted;
};
// Items 11 (text 901, grade 2) and 12 (text 902, grade 3).
void StoreGemAndOrbRows()
{
    auto* items = System::ArrayOf<ItemRow>::New(2);
    const uint16_t ids[] = {11, 12};
    for (int32_t i = 0; i < 2; ++i)
    {
        // Init comes before the assignments so that it cannot overwrite them.
        items->At(i).Init(0);
        items->At(i).id = ids[i];
        items->At(i).nameText = 901u + static_cast<uint32_t>(i);
        items->At(i).grade = static_cast<uint8_t>(2 + i);
    }
    DataMgr::get_Instance()->StoreItemRows(items);
}
} // namespace

TEST_F(ChatTest, ChatLineWireChannels)
{
    struct Case
    {
        uint8_t wire;
        uint8_t stored;
        uint32_t receiver;
    };
    // Wire 4 is stored on channel 5 with the own id as receiver, and wire 5 on channel 4 with
    // none. Channels 1 to 3 keep their number.
    const Case cases[] = {{4, 5, kOwnId}, {5, 4, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}};
    for (const Case& c : cases)
    {
        Deliver(1, Line(c.wire, 7, u"hey"));
        // Index 0 is the newest line of a channel, so the line just delivered is read without
        // clearing the earlier ones.
        const ChatMessage line = Chat()->GetChannelMessage(c.stored, 0);
        EXPECT_EQ(line.channel, c.stored) << int(c.wire);
        EXPECT_EQ(line.senderId, 7u) << int(c.wire);
        EXPECT_EQ(Shown(line.sender.name), "P7") << int(c.wire);
        EXPECT_EQ(line.receiverId, c.receiver) << int(c.wire);
        EXPECT_EQ(Shown(line.text), "hey") << int(c.wire);
    }
    // Of the five lines only one opens a conversation, while channel 0 gathers all five whatever
    // channel they are stored on.
    EXPECT_EQ(Chat()->CountConversations(), 1);
    EXPECT_EQ(Chat()->GetChannelCount(0), 5);
}

TEST_F(ChatTest, ChatLineKindsAndSystemLines)
{
    // Kind 8 reads its byte on channel 2 only; kind 7 its 32-bit value.
    FrameWriter w;
    // Line ends with the kind here, and the 9 after it is the extra byte that kind 8 may carry.
    w.PutBytes(Line(2, 7, u"x", 0, 8)).PutByte(9);
    Deliver(1, w.Body());
    EXPECT_EQ(Chat()->GetChannelMessage(2, 0).value8, 9);
    w.Clear();
    w.PutBytes(Line(1, 7, u"y", 0, 8)).PutByte(9);
    Deliver(1, w.Body());
    // The same layout on channel 1 leaves the extra byte unread, so the field stays 0 and the line
    // is still stored.
    EXPECT_EQ(Chat()->GetChannelMessage(1, 0).value8, 0);
    w.Clear();
    // A negative number shows that the 32-bit value is read as signed.
    w.PutBytes(Line(1, 7, u"z", 0, 7)).PutInt32(-5);
    Deliver(1, w.Body());
    EXPECT_EQ(Chat()->GetChannelMessage(1, 0).value, -5);

    // Channel 6 by text: given, by id, by an id without a text.
    texts.Set(333, "");
    w.Clear();
    // After the channel, a byte of 1 means the text itself follows; 0 means a 32-bit text id does.
    w.PutByte(6).PutByte(1).PutText(u"given");
    Deliver(1, w.Body());
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 0).text), "given");
    w.Clear();
    w.PutByte(6).PutByte(0).PutUInt32(444);
    Deliver(1, w.Body());
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 0).text), "t444");
    w.Clear();
    w.PutByte(6).PutByte(0).PutUInt32(333);
    Deliver(1, w.Body());
    // An id that yields no text falls back to text 980086, so the line is not left blank.
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 0).text), "t980086");

    // A short body still gives a line, with zeros.
    Deliver(1, {3});
    // The body held the channel byte and nothing else, so every later read comes up short and
    // gives zero.
    EXPECT_EQ(Chat()->GetChannelMessage(3, 0).senderId, 0u);
    EXPECT_EQ(Chat()->GetChannelCount(3), 1);
}

TEST_F(ChatTest, GuideGateDropsLowLevelLinesOfChannelOne)
{
    Chat()->SetMinChatLevel(30);
    // Flag 1996 unset means the guide is still pending; the level gate applies only then.
    PlayerDataMgr::get_Instance()->SetFlag(1996, false);
    Deliver(1, Line(1, 7, u"low"));
    EXPECT_EQ(Chat()->GetChannelCount(1), 0);
    // Tips are listed as kind and text, so the refused line is told to the player as a kind 7 tip.
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t220217"});
    // Other channels pass; after the guide channel 1 does.
    Deliver(1, Line(2, 7, u"two"));
    EXPECT_EQ(Chat()->GetChannelCount(2), 1);
    PlayerDataMgr::get_Instance()->SetFlag(1996, true);
    // The minimum level is still 30 here; setting the flag is the one change that lets the same
    // line through.
    Deliver(1, Line(1, 7, u"low"));
    EXPECT_EQ(Chat()->GetChannelCount(1), 1);
}

TEST_F(ChatTest, RefusedLineAndVoiceReplies)
{
    // A first byte of 255 marks a refusal and the second is its code. Code 3 gives a tip, leaves
    // the voice state at 4 and stores no line, not even on channel 0.
    Deliver(1, {255, 3});
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t220224"});
    EXPECT_EQ(Chat()->GetVoiceState(), 4);
    EXPECT_EQ(Chat()->GetChannelCount(0), 0);
    Tips().clear();
    Deliver(1, {255, 77});
    EXPECT_TRUE(Tips().empty()) << "an unknown code is logged only";

    // Reply kind 1 carries a yes or no: 1 gives voice state 1 and permits voice, 0 gives state 4
    // and starts a cooldown.
    Deliver(2, {1, 1});
    EXPECT_EQ(Chat()->GetVoiceState(), 1);
    EXPECT_TRUE(Chat()->IsVoicePermitted());
    Deliver(2, {1, 0});
    EXPECT_EQ(Chat()->GetVoiceState(), 4);
    // Only the order of the two times is checked, as the exact end depends on the server clock at
    // delivery.
    EXPECT_GT(Chat()->GetVoiceCooldownUntil().GetTicks(), DataMgr::get_Instance()->GetServerNow().GetTicks());
    FrameWriter w;
    // Reply kind 3 brings the voice address and the minimum chat level together, so it overwrites
    // any level set before.
    w.PutByte(3).PutText(u"127.0.0.1:1").PutUInt16(12);
    Deliver(2, w.Body());
    EXPECT_EQ(Shown(Chat()->GetVoiceBaseAddress()), "127.0.0.1:1");
    EXPECT_EQ(Chat()->GetMinChatLevel(), 12);
    Tips().clear();
    // The refusal byte 255 works on subtype 2 as well, with code 4 giving its own tip.
    Deliver(2, {255, 4});
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t220002"});
}

TEST_F(ChatTest, NoticesPostSystemLinesAndTips)
{
    FrameWriter w;
    // The body is the style, the text id, a name, a count and that many 32-bit values. Style 8
    // becomes the kind of the tip, and the text is also posted on channel 6.
    w.PutByte(8).PutUInt32(500).PutText(u"Mira").PutByte(1).PutUInt32(30);
    Deliver(30, w.Body());
    EXPECT_EQ(Tips(), std::vector<std::string>{"8:t500"});
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 0).text), "t500");
    // While the guide is pending the notices are ignored.
    PlayerDataMgr::get_Instance()->SetFlag(1996, false);
    Tips().clear();
    // The writer was not cleared, so this is the identical body and the flag alone makes the
    // difference.
    Deliver(30, w.Body());
    EXPECT_TRUE(Tips().empty());
    PlayerDataMgr::get_Instance()->SetFlag(1996, true);

    // Style 200 shows the received name three times, not the notice.
    Tips().clear();
    w.Clear();
    w.PutByte(200).PutUInt32(500).PutText(u"Tov").PutByte(0);
    Deliver(30, w.Body());
    // The order of the kinds, 7 then 8 then 9, is part of the check.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"7:Tov", "8:Tov", "9:Tov"}));

    // 8/32 without arguments: the text of the id; style 6 posts only.
    Tips().clear();
    w.Clear();
    // The last byte is the argument count; at 0 the text of the id is used as it stands.
    w.PutByte(6).PutUInt32(501).PutByte(0);
    Deliver(32, w.Body());
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 0).text), "t501");
    w.Clear();
    w.PutByte(7).PutUInt32(502).PutByte(0);
    Deliver(32, w.Body());
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t502"});
}

TEST_F(ChatTest, OtherPlayersTextsLoseTheirMarkup)
{
    // Only well-formed tags go. The third text has both brackets, so stripping everything between
    // a < and a > would lose its middle, and <3 must stay too.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"<color=#ff0000>red</color> alert", "red alert"},
        {u"<b><size=90>big</size></b>", "big"},
        {u"a < b and c > d", "a < b and c > d"},
        {u"<3 you", "<3 you"},
        {u"plain", "plain"},
    };
    for (const auto& [text, shown] : cases)
    {
        Deliver(1, Line(2, 7, text));
        EXPECT_EQ(Shown(Chat()->GetChannelMessage(2, 0).text), shown);
    }
    // The server's own system lines keep theirs.
    FrameWriter w;
    // The markup is removed from players' lines only; a channel 6 line comes from the server and
    // may colour its text.
    w.PutByte(6).PutByte(1).PutText(u"<color=#00ff00>ok</color>");
    Deliver(1, w.Body());
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 0).text), "<color=#00ff00>ok</color>");
}

TEST_F(ChatTest, HeadsUpNoticesGoToTheOpenHudWindow)
{
    // Builds an 8/30 body with text id 600. The count byte is taken from the values, so an empty
    // list makes a notice without a number.
    auto numberNotice = [](uint8_t style, std::vector<uint32_t> values) {
        FrameWriter w;
        w.PutByte(style).PutUInt32(600).PutText(u"Mira").PutByte(uint8_t(values.size()));
        for (uint32_t value : values)
            w.PutUInt32(value);
        return w.Body();
    };
    // Without the heads-up window nothing is posted; style 10 still posts its system line.
    Deliver(30, numberNotice(9, {5}));
    // This is the one system line counted below; style 9 adds none.
    Deliver(30, numberNotice(10, {5}));
    EXPECT_EQ(Chat()->GetChannelCount(6), 1);

    // From here a receiver is set, and the same notices can be posted to it.
    HudNoticeLog hud;
    // The notice id is 16 bits wide, so 70000 arrives as 70000 - 65536 = 4464.
    Deliver(30, numberNotice(9, {70000}));
    // This value is past the signed 32-bit range and is posted as 0, not as its low 16 bits, which
    // would be 24064.
    Deliver(30, numberNotice(12, {3000000000u}));
    // Style 10 posts as kind 12 only where the scene takes notices.
    Deliver(30, numberNotice(10, {7}));
    // Until a check is set, style 10 counts as not allowed, which is why the 7 above is missing
    // from the posted list and the 8 below is in it.
    HudNotice::SetAllowedCheck([] { return true; });
    Deliver(30, numberNotice(10, {8}));
    // Without a number there is nothing to name: nothing at all.
    Deliver(30, numberNotice(12, {}));
    Deliver(30, numberNotice(10, {}));
    EXPECT_EQ(hud.posted, (std::vector<std::string>{"9:t600:4464", "12:t600:0", "12:t600:8"}));
    // Style 10 posted its line for 5, 7 and 8, with or without a heads-up window. The two notices
    // without a number added none.
    EXPECT_EQ(Chat()->GetChannelCount(6), 3);

    // 8/33 style 8 and 8/1 channel 9.
    hud.posted.clear();
    FrameWriter w;
    // The body is the style, a flag and the text. The flag goes to PostFlagged, and the text is
    // also posted on channel 6.
    w.PutByte(8).PutBool(true).PutText(u"ready");
    Deliver(33, w.Body());
    w.Clear();
    // Channel 9 with nothing after it still posts: kind 9 with an empty text and id 0.
    w.PutByte(9);
    Deliver(1, w.Body());
    EXPECT_EQ(hud.posted, (std::vector<std::string>{"8:ready:yes", "9::0"}));
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 0).text), "ready");
    EXPECT_TRUE(Tips().empty());
}

TEST_F(ChatTest, BroadcastLinesByKindAndTargets)
{
    // The broadcasts carry item ids only; the names and grades in the expected lines come from
    // these rows.
    StoreGemAndOrbRows();
    // The separators differ between the templates, so a result shows both which text was used and
    // in what order its arguments were filled.
    texts.Set(ChatHandlers::kBroadcastItemText, "{0}|{1}|{2}|{3}");
    texts.Set(ChatHandlers::kBroadcastExchangeText, "{0}>{1}>{2}>{3}");
    // The expected colour is taken from the same table the handlers use, so the test pins the
    // grade that is chosen and not the colour codes.
    const std::string gem = Shown(ColorTable::Colorize(System::String::NewUtf8("t901"), ColorTable::GetGradeColor(2)));
    const std::string orb = Shown(ColorTable::Colorize(System::String::NewUtf8("t902"), ColorTable::GetGradeColor(3)));

    FrameWriter w;
    // The second byte holds the target bits. With 0x07 the line goes to two tips and channel 6;
    // 0x02 alone, used below, reaches channel 6 only.
    w.PutByte(2).PutByte(0x07).PutUInt32(700).PutText(u"Vel").PutUInt16(11).PutUInt32(40);
    Deliver(31, w.Body());
    const std::string line = "Vel|t700|" + gem + "|40";
    EXPECT_EQ(Tips(), (std::vector<std::string>{"8:" + line, "7:" + line}));
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 0).text), line);

    Tips().clear();
    w.Clear();
    // On the wire kind 3 puts the first item before the name, yet the name fills {0}, so the
    // arguments are reordered.
    w.PutByte(3).PutByte(0x02).PutUInt16(11).PutText(u"Vel").PutUInt16(12).PutUInt32(2);
    Deliver(31, w.Body());
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 0).text), "Vel>" + gem + ">" + orb + ">2");

    // Kinds 1 and 4 name a unit type, coloured as its grade + 1.
    auto* units = System::ArrayOf<CharacterRow>::New(1);
    units->At(0).Init(0);
    units->At(0).id = 55;
    units->At(0).nameText = 903;
    units->At(0).grade = 2;
    DataMgr::get_Instance()->StoreCharacterRows(units);
    texts.Set(ChatHandlers::kBroadcastUnitText, "{0}+{1}+{2}");
    texts.Set(ChatHandlers::kBroadcastItemUnitText, "{0}/{1}/{2}");
    // The row has grade 2 and the colour is that of grade 3, unlike items, which use their grade
    // unchanged.
    const std::string unit = Shown(ColorTable::Colorize(System::String::NewUtf8("t903"), ColorTable::GetGradeColor(3)));
    w.Clear();
    w.PutByte(1).PutByte(0x02).PutUInt32(700).PutText(u"Vel").PutUInt16(55);
    Deliver(31, w.Body());
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 0).text), "Vel+t700+" + unit);
    w.Clear();
    // Kind 4 also sends the item ahead of the name and shows the name first.
    w.PutByte(4).PutByte(0x02).PutUInt16(11).PutText(u"Vel").PutUInt16(55);
    Deliver(31, w.Body());
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 0).text), "Vel/" + gem + "/" + unit);
    EXPECT_TRUE(Tips().empty());

    // No target bits: built, shown nowhere; an unknown kind and a player without flag 1996: nothing.
    w.Clear();
    w.PutByte(2).PutByte(0).PutUInt32(700).PutText(u"Vel").PutUInt16(11).PutUInt32(1);
    Deliver(31, w.Body());
    w.Clear();
    // All target bits are set, so it is the unknown kind alone that keeps this one silent.
    w.PutByte(9).PutByte(0x07);
    Deliver(31, w.Body());
    PlayerDataMgr::get_Instance()->SetFlag(1996, false);
    w.Clear();
    w.PutByte(2).PutByte(0x07).PutUInt32(700).PutText(u"Vel").PutUInt16(11).PutUInt32(1);
    Deliver(31, w.Body());
    EXPECT_TRUE(Tips().empty());
    // One line each from kinds 2, 3, 1 and 4; the last three deliveries added nothing.
    EXPECT_EQ(Chat()->GetChannelCount(6), 4);
}

TEST_F(ChatTest, GrantsOfTheTellingKindsPostOneSystemLineAnItem)
{
    // The grants below travel through the loopback server as real frames, so the handler must be
    // registered for 3/100 first.
    GrantHandlers::Register();
    StoreGemAndOrbRows();
    texts.Set(21249, "{0} x{1}");
    const std::string gem = Shown(ColorTable::Colorize(System::String::NewUtf8("t901"), ColorTable::GetGradeColor(2)));
    const std::string orb = Shown(ColorTable::Colorize(System::String::NewUtf8("t902"), ColorTable::GetGradeColor(3)));
    auto grant = [&](uint8_t kind, std::initializer_list<std::pair<uint16_t, uint32_t>> list) {
        FrameWriter w;
        w.PutByte(kind).PutByte(static_cast<uint8_t>(list.size()));
        for (const auto& [id, amount] : list)
            w.PutUInt16(id).PutUInt32(amount);
        // A failed ASSERT leaves only this lambda, not the test; the checks after each call then
        // report the missing line.
        ASSERT_TRUE(server.SendFrame(3, 100, w.Body()));
        // Waits for the header and body together, so that pumping does not start on a part of the
        // frame.
        ASSERT_TRUE(NetTest::WaitForAvailable(static_cast<int32_t>(w.Body().size() + FrameWriter::kHeaderSize)));
        NetTest::PumpOnce();
        NetTest::PumpOnce();
    };

    // Kind 4: a line an item in order; kind 50 posts nothing and asks for (3, 50) once, empty.
    grant(4, {{11, 5}, {50, 1}, {12, 7}, {50, 2}});
    // Four items give two lines, since both entries of 50 are left out. The test stops here if a
    // line is missing, before reading index 1.
    ASSERT_EQ(Chat()->GetChannelCount(6), 2);
    // Lines are posted in item order and read newest first, so item 12 is at 0 and item 11 at 1.
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 0).text), orb + " x7");
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 1).text), gem + " x5");
    EXPECT_EQ(Chat()->GetChannelMessage(6, 0).kind, 1);
    // Two entries of 50 lead to a single request, and the second read confirms that no other was
    // sent.
    EXPECT_EQ(NextSent(), "3/50:");
    EXPECT_EQ(NextSent(), "none");

    // Which kinds tell the chat: 4-10, 16, 30, 31 and those outside 1-31; not the features'
    // own kinds (3 the reward list, 13 the grant rules).
    const std::pair<uint8_t, bool> kinds[] = {{5, true},   {10, true},  {16, true}, {30, true}, {31, true},
                                              {0, true},   {200, true}, {3, false}, {13, false}};
    for (const auto& [kind, posts] : kinds)
    {
        // Lines pile up over the loop, so each kind is judged by the change in the count and not
        // by a total.
        const int32_t before = Chat()->GetChannelCount(6);
        grant(kind, {{11, 1}});
        // A list keeps at most kLinesPerList lines; once it is full a new line pushes the count no
        // further, hence the minimum.
        EXPECT_EQ(Chat()->GetChannelCount(6), posts ? std::min(before + 1, ChatMgr::kLinesPerList) : before) << int(kind);
        if (posts)
        {
            // Checked for posting kinds only: for a silent kind, index 0 would still hold the
            // equal line of an earlier one.
            EXPECT_EQ(Shown(Chat()->GetChannelMessage(6, 0).text), gem + " x1") << int(kind);
        }
    }
    // None of these grants contained item 50, so no slot list is requested.
    EXPECT_EQ(NextSent(), "none");
}

TEST_F(ChatTest, AGrantOfKind24PostsTheFirstItemAsAHeadsUpNotice)
{
    // Records plain posts only; flagged ones are dropped because no check here looks at them.
    struct Recorder final : HudNotice::Receiver
    {
        std::vector<std::string> posted;
        void Post(int32_t kind, System::String* text, uint16_t id) override
        {
            posted.push_back(std::to_string(kind) + ":" + System::String::ToUtf8(text) + ":" + std::to_string(id));
        }
        void PostFlagged(int32_t, System::String*, bool) override {}
    } recorder;
    // The recorder is a local object behind a static pointer, so the former receiver is kept and
    // put back before the recorder goes out of scope.
    HudNotice::Receiver* const saved = HudNotice::GetReceiver();
    HudNotice::SetReceiver(&recorder);
    GrantHandlers::Register();
    StoreGemAndOrbRows();
    texts.Set(GrantHandlers::kItemNoticeText, "{0} +{1}");
    auto grant = [&](std::vector<uint8_t> body) {
        ASSERT_TRUE(server.SendFrame(3, 100, body));
        ASSERT_TRUE(NetTest::WaitForAvailable(static_cast<int32_t>(body.size() + FrameWriter::kHeaderSize)));
        NetTest::PumpOnce();
        NetTest::PumpOnce();
    };
    // Item 11 with amount 3 fills the text as "t901 +3", without a grade colour; the second item
    // is not mentioned.
    grant(FrameWriter().PutByte(24).PutByte(2).PutUInt16(11).PutUInt32(3).PutUInt16(12).PutUInt32(1).Body());
    // An unknown item names nothing; an empty list posts nothing.
    grant(FrameWriter().PutByte(24).PutByte(1).PutUInt16(77).PutUInt32(4).Body());
    grant(FrameWriter().PutByte(24).PutByte(0).Body());
    HudNotice::SetReceiver(saved);
    // The unknown item 77 leaves its name empty but keeps its amount, and the empty grant has no
    // entry.
    EXPECT_EQ(recorder.posted, (std::vector<std::string>{"7:t901 +3:0", "7: +4:0"}));
    // Kind 24 is not among the kinds that tell the chat, so no system line accompanies the notice.
    EXPECT_EQ(Chat()->GetChannelCount(6), 0);
}

// The ranking rows of window 106: a row over the manager's entries (medals, place, name, level,
// score, items and the category's value, title or avatar), the paging a fill asks for, the page
// replies that must follow the loaded entries, the press that asks for another player's entry,
// and the own entry's row. Requests are read back at a bare loopback server.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/MemberGroupEntry.h"
#include "game/data/records/TitleRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/ColorTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/boards/views/LeaderboardWindow.h"
#include "game/features/boards/RankingKind.h"
#include "game/features/boards/views/RankingRow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/guild/SentFrames.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/ui/CachedUISprite.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;

// One board per category the rows tell apart: kind value 300 + category (0 the plain score).
constexpr uint8_t kRankRequestKind = 7;
// The first number is the board id a test passes to LoadBoard, 40 + category; the sixth is the
// kind value that travels in requests and replies. Loading board 44 therefore talks about 304 on
// the wire.
const BoardRow kRankBoards[] = {
    {40, 1, 0, 0, kRankRequestKind, 300, 0, 0}, {44, 1, 0, 0, kRankRequestKind, 304, 0, 0}, {45, 1, 0, 0, kRankRequestKind, 305, 0, 0},
    {46, 1, 0, 0, kRankRequestKind, 306, 0, 0}, {47, 1, 0, 0, kRankRequestKind, 307, 0, 0},
};
// Each row gives the kind value, its category, the text for the score, the text for the second
// value and the title table. Kind 300 names texts 700 and 701, hence "Score 9000" and "Might 450";
// only kind 306 points at title table 9.
const RankingKindRow kRankKinds[] = {
    {300, 0, 700, 701, 0}, {304, 4, 700, 0, 0}, {305, 5, 0, 0, 0}, {306, 6, 700, 701, 9}, {307, 7, 700, 0, 0},
};
// Title table 9: places 1 to 3 title 51, up to 10 title 52.
const RankingTitleStep kRankSteps[] = {{9, 3, 51}, {8, 50, 60}, {9, 10, 52}};
// The trailing entry of each reply carries this id, and a row showing it counts as the player's
// own.
constexpr int32_t kRankOwnId = 777;

// One item slot of an entry as a test writes it; id 0 stands for an empty slot.
struct RankItem
{
    uint16_t id;
    uint8_t quality;
};

// Holds two rows: one on its own that tests fill directly, and the own row inside a registered
// leaderboard window. Replies are encoded as packets and handed straight to the manager's reader,
// while requests go out over the real client and are read back at the loopback server. A test
// usually loads a board, delivers places and then compares widgets or frames.
class RankingRowTest : public ApiTest
{
protected:
    RankingRowTest()
    {
        RegisterLeaderboardClasses();
        RegisterLeaderboardWindowClasses();
        // The managers are static and may still hold another test's entries, so they are dropped
        // before the tables are stored.
        LeaderboardMgr::DestroyInstance();
        RankingKind::DestroyInstance();
        UIMgr::ResetStatics();
        NetClient::Init();
        const std::pair<uint32_t, const char*> texts[] = {{LeaderboardMgr::kNoCountText, "none"},
                                                          {RankingRow::kLevelText, "Lv {0}"},
                                                          {700, "Score {0}"},
                                                          {701, "Might {0}"},
                                                          {800, "Ember blade"},
                                                          {4000, "Title zero"},
                                                          {4051, "Champion"},
                                                          {4052, "Contender"}};
        auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
        for (int32_t i = 0; i < rows->GetLength(); ++i)
            rows->At(i) = TextTable{texts[i].first, System::String::NewUtf8(texts[i].second)};
        DataMgr* data = DataMgr::get_Instance();
        data->StoreTextTable(rows);
        // Title names are found at this base plus the title id: 4000 + 51 = 4051 "Champion" and
        // 4000 + 52 = 4052 "Contender". Text 4000 exists so that a title id of 0 shown by mistake
        // would be visible as "Title zero".
        auto* bases = System::ArrayOf<NameTextBaseRow>::New(1);
        bases->At(0) = NameTextBaseRow{4, 4000};
        data->StoreDataTable32(bases);
        auto* titles = System::ArrayOf<TitleRow>::New(2);
        titles->At(0) = TitleRow{};
        titles->At(0).id = 51;
        // This number picks the picture title_frame_7. Title 52 leaves it at zero and so shows its
        // text without a picture.
        titles->At(0).value3 = 7;
        titles->At(0).colorCode = 51;
        titles->At(1) = TitleRow{};
        titles->At(1).id = 52;
        data->StoreTitleRows(titles);
        auto* items = System::ArrayOf<ItemRow>::New(1);
        // Item 90 takes its name from text 800. Its grade 2 is stored counting from zero and shows
        // as frame grade_3.
        items->At(0).Init(0);
        items->At(0).id = 90;
        items->At(0).nameText = 800;
        items->At(0).grade = 2;
        data->StoreItemRows(items);
        // Set before any entry is shown, since the row compares an entry's id with it to recognise
        // the player.
        PlayerDataMgr::get_Instance()->SetPlayerId(kRankOwnId);

        auto* boards = System::ArrayOf<BoardRow>::New(static_cast<int32_t>(std::size(kRankBoards)));
        for (int32_t i = 0; i < boards->GetLength(); ++i)
            boards->At(i) = kRankBoards[i];
        BoardTable::get_Instance()->Store(boards);
        auto* kinds = System::ArrayOf<RankingKindRow>::New(static_cast<int32_t>(std::size(kRankKinds)));
        for (int32_t i = 0; i < kinds->GetLength(); ++i)
            kinds->At(i) = kRankKinds[i];
        RankingKind::get_Instance()->Store(kinds);
        auto* steps = System::ArrayOf<RankingTitleStep>::New(static_cast<int32_t>(std::size(kRankSteps)));
        for (int32_t i = 0; i < steps->GetLength(); ++i)
            steps->At(i) = kRankSteps[i];
        RankingKind::get_Instance()->StoreTitleSteps(steps);
        // These are the sprite names the assertions read back; a sprite that is not cached could
        // not be told from one the row failed to set.
        for (const char* name : {"rank_avatar_1", "rank_avatar_2", "rank_avatar_other", "title_frame_7", "grade_3", "num_255"})
            CacheUISprite(name);

        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("Wi106Leaderboard");
        empty = NewObject(LeaderboardWindow::kEmptyName, root);
        entryList = NewObject(LeaderboardWindow::kEntryListName, root)->AddComponent<LoopScrollList>();
        // The own row is built before the window looks for its widgets, as are the empty notice
        // and the list.
        ownRow = MakeRow(root, LeaderboardWindow::kOwnRowName);
        window = root->AddComponent<LeaderboardWindow>();
        window->InitWidgets();
        EXPECT_TRUE(ui->RegisterWindow(LeaderboardWindow::kWindowId, window));
        // This row hangs under its own root outside the window, so filling it leaves the window's
        // list and own row alone.
        row = MakeRow(NewObject("List"), "Row");
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~RankingRowTest() override
    {
        // Coroutines stop first, so that none runs on while the window and the managers are taken
        // down.
        CoroutineMgr::StopAll();
        UIMgr::ResetStatics();
        // The board table is emptied rather than destroyed; its instance stays for the next test
        // to fill.
        BoardTable::get_Instance()->Store(nullptr);
        LeaderboardMgr::DestroyInstance();
        RankingKind::DestroyInstance();
        // Many requests here are never answered, so their waits are cleared before another test
        // starts.
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        NetClient::Shutdown();
    }

    // Builds the widget tree a row expects and adds the row component last, when the children it
    // looks for exist. Both the own row and the free row come from here, so they have the same
    // parts.
    RankingRow* MakeRow(GameObject* parent, const char* name)
    {
        GameObject* root = NewObject(name, parent);
        root->AddComponent<NuvraEngine::UI::Button>();
        NewObject(RankingRow::kPortraitName, root)->AddComponent<NuvraEngine::UI::Image>();
        // The label is a child of the medal object, so hiding the medal hides its label as well.
        NewObject(RankingRow::kMedalLabelName, NewObject(RankingRow::kMedalName, root))->AddComponent<NuvraEngine::UI::Text>();
        for (const char* title : RankingRow::kTitleNames)
            NewObject(title, root)->AddComponent<NuvraEngine::UI::Image>();
        for (const char* text : {RankingRow::kPlaceName, RankingRow::kNameName, RankingRow::kLevelName, RankingRow::kTitleTextName,
                                 RankingRow::kScoreName})
            NewObject(text, root)->AddComponent<NuvraEngine::UI::Text>();
        GameObject* value = NewObject(RankingRow::kValueName, root);
        // Tests read the value's anchored position, which moves with the category, so this object
        // needs a rect transform besides its text.
        value->AddComponent<NuvraEngine::RectTransform>();
        value->AddComponent<NuvraEngine::UI::Text>();
        // Two cells, matching the two item slots packed into an entry.
        for (const char* cell : {"Item0", "Item1"})
        {
            GameObject* cellRoot = NewObject(cell, root);
            for (const char* part : {RankingItemCell::kIconName, RankingItemCell::kFrameName, RankingItemCell::kQualityName})
                NewObject(part, cellRoot)->AddComponent<NuvraEngine::UI::Image>();
        }
        return root->AddComponent<RankingRow>();
    }

    static LeaderboardMgr* Ranking() { return LeaderboardMgr::get_Instance(); }

    // Runs the action and returns the frames it sent as text: type and subtype, then the payload
    // byte by byte in decimal. "15/103 7 49 1 12 0" is kind 7, value 49 + 256 = 305 and place 12,
    // low byte first. Tests also wrap calls in it just to take their requests off the server, so
    // that the next comparison sees only its own.
    std::vector<std::string> SentBy(const std::function<void()>& action) { return SentFrames(server, action, 15, 0); }

    // Writes one entry in the order the manager's reader takes it. Level 30, score 9000 and second
    // value 450 are fixed, which is where the expected "Lv 30", "Score 9000" and "Might 450" come
    // from.
    static FrameWriter& PutEntry(FrameWriter& writer, uint32_t id, int16_t place, const std::u16string& name,
                                 std::vector<RankItem> items = {}, int16_t portrait = 5)
    {
        // Missing items become empty slots with id 0, and anything past the second is cut off.
        items.resize(2, RankItem{0, 0});
        const uint64_t packed = RankingEntryItem::Pack(RankingEntryItem{items[0].id, 1, items[0].quality},
                                                       RankingEntryItem{items[1].id, 1, items[1].quality});
        // The field order and widths must stay in step with LeaderboardMgr::ReadEntry; a changed
        // width would shift every field after it.
        return writer.PutUInt32(id).PutInt16(place).PutInt16(30).PutInt16(portrait).PutByte(2).PutUInt32(9000).PutUInt32(450)
            .PutUInt64(packed).PutText(name);
    }

    // A 15/102 reply of the places, then the trailing entry at its place; true when taken whole.
    static bool DeliverReply(const std::vector<int32_t>& places, int16_t trailing = 99, uint16_t board = 300)
    {
        FrameWriter reply;
        // The board argument is the kind value, such as 300, not the board id 40. The count goes
        // out as one byte, so a reply can name at most 255 places.
        reply.PutByte(kRankRequestKind).PutUInt16(board).PutByte(static_cast<uint8_t>(places.size()));
        // Entry ids are 1000 + place, clear of the player's 777. The name's letter cycles through
        // the alphabet: place 1 is "Pb", place 26 "Pa".
        for (int32_t place : places)
            PutEntry(reply, static_cast<uint32_t>(1000 + place), static_cast<int16_t>(place), u"P" + std::u16string(1, u'a' + place % 26));
        reply.PutByte(0);
        // The player's own entry closes the reply. Its place is 99 by default, so a test that
        // passes another number can tell from the stored place whether this reply was taken.
        PutEntry(reply, kRankOwnId, trailing, u"Me");
        Packet packet = HandlerPacket(15, 102, reply.Body());
        return LeaderboardMgr::ReadEntriesReply(packet.body);
    }
    // Delivers the places from the first to the last, both included, as a reply for kind value
    // 300, so it fits board 40 only.
    static bool DeliverPlaces(int32_t from, int32_t to)
    {
        std::vector<int32_t> places;
        for (int32_t place = from; place <= to; ++place)
            places.push_back(place);
        return DeliverReply(places);
    }

    // The board loaded, its first page asked for.
    void Load(uint16_t boardId)
    {
        // The request that loading sends is read and discarded here; otherwise it would turn up in
        // the test's next comparison.
        SentBy([boardId] { Ranking()->LoadBoard(boardId); });
    }

    // The row showing one entry of the current board.
    void Show(uint32_t id, int16_t place, std::vector<RankItem> items = {}, int16_t portrait = 5)
    {
        // The entry is encoded and read back through the manager, so the row gets the same form as
        // from a real reply. It does not join the loaded entries, so the entry count stays as it
        // was.
        FrameWriter writer;
        PutEntry(writer, id, place, u"Rhoswen", items, portrait);
        std::vector<uint8_t> bytes = writer.Body();
        Packet packet = HandlerPacket(15, 102, bytes);
        row->ShowEntry(LeaderboardMgr::ReadEntry(packet.body));
    }

    static std::string Text(NuvraEngine::UI::Text* text) { return Utf8(text->get_text()); }
    // An image without a sprite reads as an empty string.
    static std::string SpriteOf(NuvraEngine::UI::Image* image)
    {
        return image->get_sprite() != nullptr ? Utf8(image->get_sprite()->get_name()) : "";
    }
    static bool Active(NuvraEngine::Component* component) { return component->get_gameObject()->get_activeSelf(); }

    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    GameObject* empty = nullptr;
    LoopScrollList* entryList = nullptr;
    RankingRow* ownRow = nullptr;
    RankingRow* row = nullptr;
    LeaderboardWindow* window = nullptr;
};

// The request expected for a page of kind value 300, sent as 44 1 because 44 + 256 = 300. The
// first place is split the same way: 21 gives "15/102 7 44 1 21 0".
std::string RankPageRequest(int32_t first)
{
    return "15/102 " + std::to_string(kRankRequestKind) + " 44 1 " + std::to_string(first & 0xff) + " " + std::to_string(first >> 8);
}
} // namespace

TEST_F(RankingRowTest, FillingTheLastLoadedPlaceOfAWholePageAsksForTheNextPage)
{
    struct Case
    {
        int32_t loaded;
        int32_t line;
        std::vector<std::string> sent;
    };
    // Kind value 300 is bytes 44 1.
    const Case cases[] = {
        {20, 19, {RankPageRequest(21)}}, // place 20 of 20
        {40, 19, {}},                // place 20 of 40
        {40, 39, {RankPageRequest(41)}}, // place 40 of 40
        {19, 18, {}},                // a short page ends the paging
        {20, 18, {}},                // not the last loaded
        {20, 25, {}},                // past the loaded entries: a zeroed entry
        {0, 0, {}},
    };
    for (const Case& c : cases)
    {
        // A fresh manager per case keeps the entries of the case before from counting.
        LeaderboardMgr::DestroyInstance();
        Load(40);
        // Forty places arrive as 1 to 20 and 21 to 40, nineteen as one short page; with none
        // loaded the loop does not run and the board stays empty.
        for (int32_t first = 1; first <= c.loaded; first += 20)
        {
            // A later page has to be requested before its reply is delivered, since the manager
            // takes only the page it asked for.
            if (first > 1)
                SentBy([first] { LeaderboardMgr::RequestPage(kRankRequestKind, 300, static_cast<uint16_t>(first)); });
            EXPECT_TRUE(DeliverPlaces(first, std::min(first + 19, c.loaded)));
        }
        ASSERT_EQ(Ranking()->GetEntryCount(), c.loaded);
        EXPECT_EQ(SentBy([this, &c] { row->Fill(c.line); }), c.sent) << c.loaded << " loaded, line " << c.line;
    }
    // A zeroed entry shows the no-count text, no portrait and no items.
    EXPECT_EQ(Text(row->placeText), "none");
    EXPECT_EQ(row->portrait->get_sprite(), nullptr);
    EXPECT_FALSE(row->itemCells->At(0)->root->get_activeSelf());
}

// The new places must start right after the loaded ones and rise by one. Each case loads 20
// places, asks for the page from 21 and then delivers its own list.
TEST_F(RankingRowTest, ALaterPageIsTakenOnlyWhenItsPlacesFollowTheLoadedOnes)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> places;
        bool taken;
    };
    // The last two lists begin correctly at 21 and go wrong on the second entry, so they show that
    // a reply is dropped whole and its good beginning is not kept.
    const Case cases[] = {
        {"the page asked for", {21, 22, 23}, true},
        {"the first page again", {1, 2, 3}, false},
        {"the last place again", {20}, false},
        {"a gap", {22, 23}, false},
        {"a repeat inside the page", {21, 21}, false},
        {"a skip inside the page", {21, 23}, false},
    };
    for (const Case& c : cases)
    {
        LeaderboardMgr::DestroyInstance();
        Load(40);
        ASSERT_TRUE(DeliverPlaces(1, 20));
        // Filling the last place records that page 21 is awaited, which the reply below is
        // measured against.
        ASSERT_EQ(SentBy([this] { row->Fill(19); }), std::vector<std::string>{RankPageRequest(21)});
        EXPECT_EQ(DeliverReply(c.places, 98), c.taken) << c.what;
        EXPECT_EQ(Ranking()->GetEntryCount(), c.taken ? 20 + static_cast<int32_t>(c.places.size()) : 20) << c.what;
        // The own entry follows the same decision: 98 comes from the reply under test, 99 from the
        // first page.
        EXPECT_EQ(Ranking()->GetTrailingEntry().Position, c.taken ? 98 : 99) << c.what;
        // A dropped reply leaves place 20 the last one: filling it asks once more, and the same
        // reply is dropped again, so the list never grows from it.
        if (!c.taken)
        {
            // Asking again proves that the refused reply left neither an extra entry nor a wait
            // that blocks the paging.
            EXPECT_EQ(SentBy([this] { row->Fill(19); }), std::vector<std::string>{RankPageRequest(21)}) << c.what;
        }
    }
    // The first page may be sent again: it replaces the loaded places.
    LeaderboardMgr::DestroyInstance();
    Load(40);
    ASSERT_TRUE(DeliverPlaces(1, 20));
    // Selecting the board again asks for its first page, so places 1 to 20 are welcome once more.
    // The count of 20 rather than 40 shows that they replaced the old ones.
    SentBy([] { Ranking()->LoadBoard(40); });
    EXPECT_TRUE(DeliverPlaces(1, 20));
    EXPECT_EQ(Ranking()->GetEntryCount(), 20);
}

// Replies name their kind value, and one that does not match the selected board is ignored,
// entries and own entry alike.
TEST_F(RankingRowTest, ALateReplyForTheBoardSelectedBeforeLeavesTheShownBoardAsItIs)
{
    Load(40);
    ASSERT_TRUE(DeliverPlaces(1, 20));
    Load(44);
    // Selecting another board empties the list at once, before any reply arrives.
    ASSERT_EQ(Ranking()->GetEntryCount(), 0);
    // Places 1 to 3 would be a valid first page, so the kind value 300 against the selected 304 is
    // the only reason to refuse them.
    EXPECT_FALSE(DeliverReply({1, 2, 3}, 97, 300)) << "board 40's reply after board 44 was selected";
    EXPECT_EQ(Ranking()->GetEntryCount(), 0);
    EXPECT_NE(Ranking()->GetTrailingEntry().Position, 97);
    // The reply for the board now shown is still taken after the late one was refused.
    EXPECT_TRUE(DeliverReply({1, 2}, 98, 304));
    EXPECT_EQ(Ranking()->GetEntryCount(), 2);
    EXPECT_EQ(Ranking()->GetTrailingEntry().Position, 98);
}

// One row shows the five places in turn, so place 4 also checks that the medal left from place 3
// is hidden again.
TEST_F(RankingRowTest, MedalsForTheFirstThreePlacesAndTheNumberForOthers)
{
    Load(40);
    struct Case
    {
        int16_t place;
        const char* medal; // null: no medal
        float scale;
        NuvraEngine::Color colour;
        const char* placeText;
    };
    // Scale and colour of the last two cases are fillers, since without a medal they are not
    // compared. Place 0 means unranked and reads the no-count text.
    const Case cases[] = {
        {1, "1st", 1.0f, ColorTable::FromBytes(79, 255, 248, 255), ""},
        {2, "2nd", 0.8f, ColorTable::FromBytes(210, 225, 255, 255), ""},
        {3, "3rd", 0.7f, ColorTable::FromBytes(255, 170, 105, 255), ""},
        {4, nullptr, 0, {}, "4"},
        {0, nullptr, 0, {}, "none"},
    };
    for (const Case& c : cases)
    {
        Show(1, c.place);
        EXPECT_EQ(row->medal->get_activeSelf(), c.medal != nullptr) << c.place;
        EXPECT_EQ(Text(row->placeText), c.placeText) << c.place;
        // The label inside a hidden medal may keep its old look, so it is not checked.
        if (c.medal == nullptr)
            continue;
        EXPECT_EQ(Text(row->medalLabel), c.medal);
        // The medal's text shrinks from first to third place by the label's own scale.
        const NuvraEngine::Vector3 scale = row->medalLabel->get_transform()->get_localScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale);
        EXPECT_FLOAT_EQ(scale.z, c.scale);
        EXPECT_EQ(row->medalLabel->get_color(), c.colour) << c.place;
    }
}

// One row goes through four categories in turn, so each part also shows that nothing from the
// category before stays behind.
TEST_F(RankingRowTest, TheRestOfTheRowByTheKindsCategory)
{
    // The plain score: name, level, score, items and the second value beside the score.
    Load(40);
    // Item 90 with quality 5 fills the first slot; the second is padded as empty, which hides its
    // cell below.
    Show(1, 5, {{90, 5}});
    EXPECT_EQ(Text(row->nameText), "Rhoswen");
    EXPECT_EQ(Text(row->levelText), "Lv 30");
    EXPECT_EQ(Text(row->scoreText), "Score 9000");
    EXPECT_EQ(Text(row->valueText), "Might 450");
    // The second value sits beside the score here and moves to (230, -20) in category 4, so the
    // row has to set the position on each show.
    EXPECT_EQ(row->valueRect->get_anchoredPosition(), (NuvraEngine::Vector2{250, 20}));
    EXPECT_EQ(row->valueText->get_color(), ColorTable::Entry(RankingRow::kValueColour));
    EXPECT_TRUE(row->itemCells->At(0)->root->get_activeSelf());
    EXPECT_EQ(SpriteOf(row->itemCells->At(0)->gradeFrame), "grade_3") << "grade 2 + 1";
    EXPECT_EQ(SpriteOf(row->itemCells->At(0)->quality), "num_255") << "quality 5 + 250";
    EXPECT_FALSE(row->itemCells->At(1)->root->get_activeSelf());
    EXPECT_FALSE(Active(row->titleText));

    // Category 4: the first item's name in its grade colour, under it; a reused row without an
    // item keeps no name.
    Load(44);
    Show(1, 5, {{90, 5}});
    EXPECT_EQ(Text(row->valueText), "Ember blade");
    // The colour uses the same step as the frame: stored grade 2 is colour grade 3.
    EXPECT_EQ(row->valueText->get_color(), ColorTable::GetGradeColor(3));
    EXPECT_EQ(row->valueRect->get_anchoredPosition(), (NuvraEngine::Vector2{230, -20}));
    // The same place without an item must clear the name that the previous show wrote.
    Show(1, 5);
    EXPECT_EQ(Text(row->valueText), "");
    EXPECT_FALSE(row->itemCells->At(0)->root->get_activeSelf());

    // Category 6: the title of the first step at or above the place, with its picture.
    Load(46);
    // Steps are searched in order within title table 9. The step of table 8 lies between its two
    // steps with limit 50; if tables were not told apart, places 4 and 11 would match it and get
    // title 60 instead of 52 and none.
    struct TitleCase
    {
        int16_t place;
        const char* title; // null: no title
        bool picture;
    };
    // Title 51's grade code 51 is colour 19; title 52's code 0 colour 1.
    for (const TitleCase& c : {TitleCase{2, "<color=#F7F253FF>Champion</color>", true},
                               TitleCase{3, "<color=#F7F253FF>Champion</color>", true},
                               TitleCase{4, "<color=#F5F5F5FF>Contender</color>", false},
                               TitleCase{11, nullptr, false}, TitleCase{0, nullptr, false}})
    {
        // The left picture is switched off first, so finding it on afterwards means that this show
        // turned it on.
        row->titleLeft->get_gameObject()->SetActive(false);
        Show(1, c.place);
        EXPECT_EQ(Text(row->valueText), "") << c.place;
        EXPECT_EQ(Active(row->titleText), c.title != nullptr) << c.place;
        EXPECT_EQ(Active(row->titleLeft) && Active(row->titleRight), c.picture) << c.place;
        // When there is no title the text object is hidden, and whatever it still contains does
        // not matter.
        if (c.title != nullptr)
        {
            EXPECT_EQ(Text(row->titleText), c.title) << c.place;
        }
        if (c.picture)
        {
            // The frame number 7 comes from the title's record, not from the place.
            EXPECT_EQ(SpriteOf(row->titleLeft), "title_frame_7");
        }
    }

    // Category 7: avatar kinds 1 and 2 their portraits; any other kind a third, without level
    // or score.
    Load(47);
    struct AvatarCase
    {
        int16_t kind;
        const char* sprite;
        const char* level;
        const char* score;
    };
    // The third kind follows two that showed level and score, so its empty texts also prove that a
    // reused row clears them.
    for (const AvatarCase& c : {AvatarCase{1, "rank_avatar_1", "Lv 30", "Score 9000"},
                                AvatarCase{2, "rank_avatar_2", "Lv 30", "Score 9000"}, AvatarCase{5, "rank_avatar_other", "", ""}})
    {
        // The avatar kind travels in the entry's portrait field, so it is passed as the portrait.
        Show(1, 5, {}, c.kind);
        EXPECT_EQ(SpriteOf(row->portrait), c.sprite) << c.kind;
        EXPECT_EQ(Text(row->levelText), c.level) << c.kind;
        EXPECT_EQ(Text(row->scoreText), c.score) << c.kind;
    }
}

// The press sends the kind value and the place of the shown entry, not the player's id. It sends
// nothing for the player's own id or for a category other than 5.
TEST_F(RankingRowTest, APressAsksForAnotherPlayersEntryInACategory5Ranking)
{
    struct Case
    {
        uint16_t board;
        uint32_t id;
        std::vector<std::string> sent;
    };
    // Kind value 305 is bytes 49 1; place 12.
    const Case cases[] = {
        {45, 1, {"15/103 7 49 1 12 0"}},
        {45, kRankOwnId, {}}, // the player's own row
        {40, 1, {}},      // another category
    };
    for (const Case& c : cases)
    {
        Load(c.board);
        Show(c.id, 12);
        // Invoking the click event runs whatever listener the last show attached.
        EXPECT_EQ(SentBy([this] { row->button->get_onClick()->Invoke(); }), c.sent) << c.board << " " << c.id;
    }
    // A reused row loses the earlier listener; a press whose row is gone sends nothing.
    Load(45);
    Show(1, 12);
    // Showing a second entry must replace the listener: one press then gives a single frame, for
    // place 13. With both attached, a frame for place 12 would come too.
    Show(2, 13);
    EXPECT_EQ(SentBy([this] { row->button->get_onClick()->Invoke(); }), std::vector<std::string>{"15/103 7 49 1 13 0"});
    // The press object is taken while the row still exists, and is run directly because the button
    // is destroyed together with the row.
    RankingRowPress* press = row->GetPress();
    NuvraEngine::Object::DestroyImmediate(row->get_gameObject());
    EXPECT_EQ(SentBy([press] { press->Run(); }), std::vector<std::string>{});
}

// ShowOwn switches between two states: without loaded entries the notice object is shown and the
// row hidden, with entries the reverse.
TEST_F(RankingRowTest, TheOwnRowShowsThePlayersEntryOnlyWhileTheRankingHasEntries)
{
    // Loading only sends the request, so the ranking is still empty at the first call.
    Load(40);
    ownRow->ShowOwn(empty);
    EXPECT_FALSE(ownRow->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(empty->get_activeSelf());

    ASSERT_TRUE(DeliverPlaces(1, 3));
    // This must follow the delivery, because the reply brings an own entry of its own with place
    // 99 and score 9000, which would overwrite 17 and 640.
    Ranking()->OnOwnEntry(17, 640);
    ownRow->ShowOwn(empty);
    EXPECT_TRUE(ownRow->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(empty->get_activeSelf());
    EXPECT_EQ(Text(ownRow->placeText), "17");
    EXPECT_EQ(Text(ownRow->scoreText), "Score 640");
}

// Works on the real window: page replies change its list and own row without the test calling
// them.
TEST_F(RankingRowTest, ALaterPageKeepsTheListWhereItIsScrolledAndTheOwnRowFollows)
{
    SentBy([this] { window->Show(System::ArrayOf<int32_t>::New(1)); });
    // Stops what opening the window left running, so that only the pages delivered below move the
    // list.
    CoroutineMgr::StopAll();
    Load(40);
    ASSERT_TRUE(DeliverPlaces(1, 20));
    EXPECT_EQ(entryList->GetLineCount(), 20);
    EXPECT_TRUE(ownRow->get_gameObject()->get_activeSelf()) << "the ranking has entries";
    EXPECT_FALSE(empty->get_activeSelf());
    entryList->ScrollToLine(15);
    SentBy([] { LeaderboardMgr::RequestPage(kRankRequestKind, 300, 21); });
    ASSERT_TRUE(DeliverPlaces(21, 40));
    EXPECT_EQ(entryList->GetLineCount(), 40);
    // The line count doubled while the first visible line stayed, so a later page is appended
    // without resetting the scroll.
    EXPECT_EQ(entryList->GetFirstLine(), 15);
    // The first page again goes back to the first line.
    SentBy([] { Ranking()->LoadBoard(40); });
    // A first page replaces the entries, so the old scroll position no longer means anything and
    // the list starts at the top.
    ASSERT_TRUE(DeliverPlaces(1, 20));
    EXPECT_EQ(entryList->GetFirstLine(), 0);
}

// Another player's name is shown as typed: markup in it stays text, not tags.
TEST_F(RankingRowTest, APlayersNameWithMarkupShowsAsPlainText)
{
    Load(40);
    Show(1, 4); // the row finds its widgets
    FrameWriter writer;
    // Id 7 is not the player's, so this is another player's name, and the markup arrives through
    // the packet as it would from the server.
    PutEntry(writer, 7, 5, u"<color=#ff0000>Boss</color>");
    std::vector<uint8_t> bytes = writer.Body();
    Packet packet = HandlerPacket(15, 102, bytes);
    // Rich text is switched on first, so that finding it off afterwards shows that ShowEntry did
    // it and not the default.
    row->nameText->set_richText(true);
    row->ShowEntry(LeaderboardMgr::ReadEntry(packet.body));
    // The tags stay in the string, since plain display comes from the switch and not from
    // stripping the name.
    EXPECT_EQ(Text(row->nameText), "<color=#ff0000>Boss</color>");
    EXPECT_FALSE(row->nameText->get_richText());
}

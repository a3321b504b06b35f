// Window 106 on the window bench at 1136 x 640: its layout's entry list of ranking rows filled from
// a 15/102 page of twenty entries, drawn through the OpenGL ES device and written as
// "window-106.png"; the first row's medal label, name, level, score and second value and the own
// entry's place, name and score below the list are found by the pixels of their text colour
// inside their rectangles, and the page request of the last loaded place, scrolled into view, is
// read back at the bench's server.
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/boards/BoardTable.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/boards/views/LeaderboardWindow.h"
#include "game/features/boards/RankingKind.h"
#include "game/features/boards/views/RankingRow.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/LeaderboardLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr uint16_t kRankBoard = 61;
constexpr uint8_t kRankRequestKind = 2;

// A 15/102 body's little-endian fields (texts as a 16-bit count of UTF-16 units and the units).
// The player's PNG frame writer shares this folder's batches, so the frame writer's name is not used.
struct RankPageBody
{
    std::vector<uint8_t> bytes;
    RankPageBody& Put(uint64_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    RankPageBody& Entry(uint32_t id, int16_t place, int16_t level, uint32_t score, uint32_t value, const std::u16string& name)
    {
        Put(id, 4).Put(static_cast<uint16_t>(place), 2).Put(static_cast<uint16_t>(level), 2).Put(0, 2).Put(0, 1);
        Put(score, 4).Put(value, 4).Put(0, 8).Put(name.size(), 2);
        for (char16_t unit : name)
            Put(unit, 2);
        return *this;
    }
};

class RankingRowsFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    RankingRowsFrameGLESTest() : WindowBenchFrameFixture(LeaderboardLayout::kWindowId)
    {
        RegisterLeaderboardClasses();
        RegisterLeaderboardWindowClasses();
        LeaderboardMgr::DestroyInstance();
        auto* boards = System::ArrayOf<BoardRow>::New(1);
        boards->At(0) = BoardRow{kRankBoard, 1, 0, 0, kRankRequestKind, LeaderboardLayout::kDemoKindValue, 0, 0};
        BoardTable::get_Instance()->Store(boards);
        auto* kinds = System::ArrayOf<RankingKindRow>::New(1);
        kinds->At(0) = RankingKindRow{LeaderboardLayout::kDemoKindValue, 0, LeaderboardLayout::kScoreText,
                                      LeaderboardLayout::kValueText, 0};
        RankingKind::get_Instance()->Store(kinds);
    }
    ~RankingRowsFrameGLESTest() override
    {
        BoardTable::get_Instance()->Store(nullptr);
        RankingKind::DestroyInstance();
        LeaderboardMgr::DestroyInstance();
        // The player's name of the own row.
        PlayerDataMgr::DestroyInstance();
    }
};
} // namespace

TEST_F(RankingRowsFrameGLESTest, TheRowsOfAPageShowTheirEntriesAndTheLastAsksForTheNext)
{
    StartWith(LeaderboardWindowLayout(), LeaderboardWindowTextRows());
    ASSERT_TRUE(bench->Open(LeaderboardLayout::kWindowId, {5}));
    LeaderboardMgr::get_Instance()->LoadBoard(kRankBoard);
    bench->Frames(2);
    bench->Requests();

    RankPageBody page;
    page.Put(kRankRequestKind, 1).Put(LeaderboardLayout::kDemoKindValue, 2).Put(20, 1);
    const char16_t* names[] = {u"Ayla", u"Brannoc", u"Ceridwen", u"Dafydd", u"Elowen"};
    for (int16_t place = 1; place <= 20; ++place)
        page.Entry(500u + static_cast<uint32_t>(place), place, static_cast<int16_t>(60 - place), 90000u - 1000u * static_cast<uint32_t>(place),
                   4000u + static_cast<uint32_t>(place), names[(place - 1) % 5]);
    page.Put(0, 1).Entry(1, 0, 0, 0, 0, u"");
    Packet packet = HandlerPacket(15, 102, page.bytes);
    ASSERT_TRUE(LeaderboardMgr::ReadEntriesReply(packet.body));
    // The player's own place and score (15/101) in the row below the list.
    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Rhoswen"));
    LeaderboardMgr::get_Instance()->OnOwnEntry(17, 640);
    bench->Frames(3);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {RankingRow::kMedalLabelName, RankingRow::kNameName, RankingRow::kLevelName, RankingRow::kScoreName,
                              RankingRow::kValueName})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    for (const char* label : {"OwnRow/Place", "OwnRow/Name", "OwnRow/Score"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    std::string error;
    const std::string png = (std::filesystem::current_path() / "window-106.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(png));

    // Scrolled to its end, the list fills place 20, the last loaded of a whole page: the page from
    // place 21 is asked for (kind value 300 is bytes 44 1).
    LoopScrollList* list = static_cast<LeaderboardWindow*>(UIMgr::get_Instance()->GetWindow(LeaderboardLayout::kWindowId))->GetEntryList();
    list->ScrollToLine(14, false);
    list->RefreshItems();
    bench->Frames(2);
    std::vector<std::vector<uint8_t>> pages;
    for (const LoopbackGameServer::ReceivedFrame& frame : bench->Requests())
        if (frame.group == 15 && frame.subtype == 102)
            pages.push_back(frame.body);
    EXPECT_EQ(pages, (std::vector<std::vector<uint8_t>>{{kRankRequestKind, 44, 1, 21, 0}}));
}

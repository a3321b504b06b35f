// Window 83 on the window bench at 1136 x 640: its prefab shipped with the bench, the tier table
// answered (a 3/101 reply), drawn through the OpenGL ES device and written as
// "window-083.png"; the tier, next tier, remaining and progress labels are found by the pixels of
// their text colour inside their rectangles.
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopWindow.h"
#include "game/features/shop/views/TierProgressWindow.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/TierProgressPrefabs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
class TierProgressFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    TierProgressFrameGLESTest() : WindowBenchFrameFixture(TierProgressWindow::kWindowId)
    {
        RegisterShopViewClasses();
        TierTableMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }
    ~TierProgressFrameGLESTest() override
    {
        TierTableMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }
};
} // namespace

TEST_F(TierProgressFrameGLESTest, TheTierLabelsAreDrawnOnceTheTableIsIn)
{
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.prefabs.push_back(TierProgressWindowPrefab());
    fixtures.texts.push_back({20394, u"Novice"});
    fixtures.texts.push_back({20379, u"Bronze"});
    fixtures.texts.push_back({TierProgressWindow::kRemainingText, u"Points to go"});
    fixtures.texts.push_back({TierProgressWindow::kProgressText, u"Tier points"});
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    PlayerDataMgr::get_Instance()->SetTier(0);
    PlayerDataMgr::get_Instance()->SetTierPoints(40);

    ASSERT_TRUE(bench->Open(TierProgressWindow::kWindowId));
    // The 3/101 reply: the count, then per tier its byte and its threshold (little-endian).
    std::vector<uint8_t> reply{20};
    for (uint32_t i = 0; i < 20; ++i)
    {
        const uint32_t threshold = 100 * (i + 1);
        reply.insert(reply.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(threshold), static_cast<uint8_t>(threshold >> 8),
                                   static_cast<uint8_t>(threshold >> 16), static_cast<uint8_t>(threshold >> 24)});
    }
    Packet packet = HandlerPacket(TierTableMgr::kTierGroup, TierTableMgr::kTierSubtype, reply);
    TierTableMgr::OnTierMessage(packet);
    bench->Frames(2);

    ASSERT_TRUE(bench->Draw());
    for (const char* label : {TierProgressWindow::kTierName, TierProgressWindow::kNextTierName,
                              TierProgressWindow::kRemainingName, TierProgressWindow::kProgressName})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    EXPECT_EQ(FrameRows(83), "");

    const std::string png = (std::filesystem::current_path() / "window-083.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(png));
}

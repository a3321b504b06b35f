// Window 83 over the tier table: 3/101 sent once while the table is not in, the reply (frame
// writer) filling the tier texts and the bar, and a table of tiers and points.
#include "tests/game/features/shop/ShopTestFixture.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/shop/views/TierProgressWindow.h"

#include <map>

using namespace ShopTest;
using Label = NuvraEngine::UI::Text;

namespace
{
// Drives window 83 from two ends: through Refresh and the tier table's reply, and directly through
// OnTierData with chosen numbers. The constructor builds the labels and the bar under the window's
// object by name, and the tests read them back through the small helpers below. Tier 20 is the top
// tier in these tests; below it the window shows the next tier and what remains, at it neither.
// TierTableMgr is shared state, so it is dropped before and after each test.
class TierProgressWindowTest : public ShopFixture
{
protected:
    TierProgressWindowTest()
    {
        // A table left in by an earlier test would let Refresh answer at once, and the request
        // expected by the first test would not be sent.
        TierTableMgr::DestroyInstance();
        // The markers stand for the arguments by index, so a remaining value of 70 is shown as
        // "t20418 70".
        texts.formats[TierProgressWindow::kRemainingText] = " %112&0%";
        texts.formats[TierProgressWindow::kProgressText] = " %112&0%/%112&1%";
        window = Register<TierProgressWindow>(TierProgressWindow::kWindowId);
        NuvraEngine::GameObject* self = window->get_gameObject();
        for (const char* name : {TierProgressWindow::kTierName, TierProgressWindow::kNextTierName,
                                 TierProgressWindow::kRemainingName, TierProgressWindow::kProgressName})
        {
            NuvraEngine::GameObject* child = NewObject(name, self);
            child->AddComponent<NuvraEngine::RectTransform>();
            labels[name] = child->AddComponent<Label>();
        }
        bar = NewObject(TierProgressWindow::kBarName, self)->AddComponent<NuvraEngine::UI::Image>();
        // Comes after the children are made, so that the named widgets exist when the window sets
        // itself up.
        window->InitWidgets();
    }
    ~TierProgressWindowTest() override { TierTableMgr::DestroyInstance(); }

    // The name has to be one the constructor put in the map: operator[] would add a null label for
    // another name and the call would dereference it.
    std::string Shown(const char* name) { return Text(labels[name]->get_text()); }
    bool Active(const char* name) { return labels[name]->get_gameObject()->get_activeSelf(); }
    float NextTierX() { return labels[TierProgressWindow::kNextTierName]->get_rectTransform()->get_anchoredPosition().x; }

    TierProgressWindow* window = nullptr;
    std::map<std::string, Label*> labels;
    NuvraEngine::UI::Image* bar = nullptr;
};
} // namespace

TEST_F(TierProgressWindowTest, TheTableIsAskedForOnceAndItsReplyFillsTheWindow)
{
    Connect(false);
    PlayerDataMgr::get_Instance()->SetTier(0);
    PlayerDataMgr::get_Instance()->SetTierPoints(30);
    window->Refresh();
    // The second refresh comes while the first request is still unanswered, which is what the
    // "none" below checks.
    window->Refresh();
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/101:");
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
    EXPECT_EQ(Shown(TierProgressWindow::kTierName), "");
    EXPECT_FALSE(Active(TierProgressWindow::kRemainingName));

    FrameWriter reply;
    // The body is a count byte, then a byte index and a 32-bit threshold per tier: 100 for index 0
    // up to 2000 for index 19.
    reply.PutByte(20);
    for (uint32_t i = 0; i < 20; ++i)
    {
        reply.PutByte(static_cast<uint8_t>(i));
        reply.PutUInt32(100 * (i + 1));
    }
    Packet packet = HandlerPacket(TierTableMgr::kTierGroup, TierTableMgr::kTierSubtype, reply.Body());
    // The reply is handed straight to the handler and no Refresh follows, so the texts below show
    // that the reply itself redraws the window.
    TierTableMgr::OnTierMessage(packet);
    EXPECT_EQ(Shown(TierProgressWindow::kTierName), "t20394");
    EXPECT_EQ(Shown(TierProgressWindow::kNextTierName), "t20379");
    // Tier 0 with 30 points measures against the first threshold: 100 - 30 = 70 remain and the bar
    // stands at 30/100 = 0.3.
    EXPECT_EQ(Shown(TierProgressWindow::kRemainingName), "t20418 70");
    EXPECT_EQ(Shown(TierProgressWindow::kProgressName), "t20146 30/100");
    EXPECT_TRUE(Active(TierProgressWindow::kRemainingName));
    EXPECT_FLOAT_EQ(bar->get_fillAmount(), 0.3f);
    EXPECT_FLOAT_EQ(NextTierX(), 12.0f * 2 + 128.0f);

    // Once the table is in, a refresh answers at once and sends nothing.
    PlayerDataMgr::get_Instance()->SetTier(20);
    window->Refresh();
    // At the top tier both numbers are the last threshold, 100 * 20; the player's 30 points do not
    // appear.
    EXPECT_EQ(Shown(TierProgressWindow::kProgressName), "t20146 2000/2000");
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
}

TEST_F(TierProgressWindowTest, TiersAndPointsGiveTheTextsAndTheBar)
{
    const struct
    {
        int32_t tier;
        uint32_t points, next, top;
        const char *tierText, *nextText, *remaining, *progress;
        // The expected x is 128 plus a multiple of 12: 140 is one step, 152 two and 164 three.
        float fill, nextX;
    } cases[] = {
        {0, 0, 50, 900, "t20394", "t20379", "t20418 50", "t20146 0/50", 0.0f, 152.0f},
        {15, 10, 40, 900, "t20393", "t36210", "t20418 30", "t20146 10/40", 0.25f, 152.0f},
        {19, 800, 900, 900, "t36213", "t36214", "t20418 100", "t20146 800/900", 800.0f / 900.0f, 164.0f},
        // Points past the next threshold: nothing remains (the unsigned difference would wrap).
        {7, 120, 100, 900, "t20385", "t20386", "t20418 0", "t20146 120/100", 1.0f, 140.0f},
        {20, 5000, 4294967295u, 900, "t36214", "", "", "t20146 900/900", 1.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        // One window takes the cases in turn, so each call has to overwrite what the previous case
        // left.
        window->OnTierData(c.tier, static_cast<int32_t>(c.points), static_cast<int32_t>(c.next), static_cast<int32_t>(c.top));
        const bool below = c.tier < 20;
        EXPECT_EQ(Shown(TierProgressWindow::kTierName), c.tierText) << c.tier;
        EXPECT_EQ(Shown(TierProgressWindow::kProgressName), c.progress) << c.tier;
        EXPECT_FLOAT_EQ(bar->get_fillAmount(), c.fill) << c.tier;
        EXPECT_EQ(Active(TierProgressWindow::kNextTierName), below) << c.tier;
        EXPECT_EQ(Active(TierProgressWindow::kRemainingName), below) << c.tier;
        // The next-tier and remaining labels are hidden at the top tier, so their texts and
        // position are not compared.
        if (!below)
            continue;
        EXPECT_EQ(Shown(TierProgressWindow::kNextTierName), c.nextText) << c.tier;
        EXPECT_EQ(Shown(TierProgressWindow::kRemainingName), c.remaining) << c.tier;
        EXPECT_FLOAT_EQ(NextTierX(), c.nextX) << c.tier;
    }
}

// The progress and remaining texts are shared with other windows, whose rows carry "{0}" markers:
// both kinds of marker are filled.
TEST_F(TierProgressWindowTest, TheSharedTextsFillTheirFormatMarkers)
{
    // Replaces the constructor's formats after InitWidgets; the window still picks them up because
    // the text is formatted when the data arrives.
    texts.formats[TierProgressWindow::kRemainingText] = " {0} to go";
    texts.formats[TierProgressWindow::kProgressText] = " {0} / {1}";
    // 1000 - 340 leaves 660; the top value of 900 plays no part below tier 20.
    window->OnTierData(2, 340, 1000, 900);
    EXPECT_EQ(Shown(TierProgressWindow::kRemainingName), "t20418 660 to go");
    EXPECT_EQ(Shown(TierProgressWindow::kProgressName), "t20146 340 / 1000");
}

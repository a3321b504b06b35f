// Window 35 on the window bench from its layout, found by its widgets' names: the player leads a
// party of two; the own card's button reads "Leave" (20699), the other member's "Remove"
// (20700), the empty slot's "Invite", each drawn in the shipped font inside its label under its
// card, beside the title and the leader line; written as "window-035.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/team/views/TeamWindow.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/TeamWindowLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using Team = TeamLayout;
// Two distinct ids: the test sets this one as the player's own as well as slot 0's, which makes
// card 0 the own card.
constexpr uint32_t kLeaderId = 501;
constexpr uint32_t kMemberId = 777;

class TeamWindowFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    ~TeamWindowFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(Team::kWindowId);
        // The source is static, so it would outlive this fixture and keep answering true for later
        // tests in the process.
        TeamWindow::SetMainActorSource(nullptr);
        PartyMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    // Fills one party slot, counted from 0; a slot that is not joined stays empty, as slot 2 does
    // here.
    static void Join(int32_t slot, uint32_t id, const char* name)
    {
        PartyMemberRecord record{};
        record.playerId = id;
        record.slotIndex = slot;
        record.name = System::String::NewUtf8(name);
        record.level = 12;
        PartyMgr::get_Instance()->SetMember(record, false);
    }
    // Goes from the card's first button to its named child and that child's Text. Nothing is
    // checked for null on the way, so the button must already exist.
    static std::string LabelOf(const TeamWindow* window, int32_t card)
    {
        NuvraEngine::UI::Button* button = window->GetCard(card)->button0;
        auto* label = button->get_transform()->Find(System::String::NewUtf8(TeamWindow::kLabelName));
        return System::String::ToUtf8(label->GetComponent<NuvraEngine::UI::Text>()->get_text());
    }
};
} // namespace

TEST_F(TeamWindowFrameGLESTest, TheLeadersCardOffersLeaveAndTheMembersRemove)
{
    RegisterTeamWindowClasses();
    ASSERT_NO_FATAL_FAILURE(StartWith(TeamWindowLayout(), TeamTextRows()));
    PlayerDataMgr::get_Instance()->SetPlayerId(static_cast<int32_t>(kLeaderId));
    Join(0, kLeaderId, "Ayla");
    Join(1, kMemberId, "Bren");
    TeamWindow::SetMainActorSource([] { return true; });

    // Opened only after the ids, members and actor source are set, so the first layout of the
    // cards already sees them.
    ASSERT_TRUE(bench->Open(Team::kWindowId));
    TeamWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Team::kWindowId, window));
    bench->Frames(3);
    EXPECT_FALSE(window->AreCardsDirty()) << "the cards' buttons were laid out";
    EXPECT_EQ(System::String::ToUtf8(window->GetTitle()->get_text()), "Party");
    // An ASSERT, because LabelOf dereferences button0 and a missing button must end the test here.
    ASSERT_NE(window->GetCard(0)->button0, nullptr) << "the cards found by name";
    EXPECT_EQ(LabelOf(window, 0), "Leave");
    EXPECT_EQ(LabelOf(window, 1), "Remove");
    EXPECT_EQ(LabelOf(window, 2), "Invite");

    std::string error;
    ASSERT_TRUE(bench->Draw());
    // The strings were compared above; this looks for drawn pixels, so it needs the Draw before
    // it. These paths count cards from 1, GetCard from 0.
    for (const char* label : {"Title", "LeaderText", "Card1/Button0/Label", "Card2/Button0/Label", "Card3/Button0/Label"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    // A label that fails above does not stop the test, so the picture is still written to the
    // working directory.
    const std::string png = (std::filesystem::current_path() / "window-035.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}

// Window 138 on the window bench from its layout: page 1 over a legion of three shows its title,
// the reached tier and the allowance, and one member line per member (names, levels, ranks)
// through the member lines' adapters, each label drawn in the font inside its rectangle; written
// as "window-138.png". Page 2 then shows its own title, subtitle, description, the claim caption
// and its reward lines (drawn although their list's page was hidden until then).
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ActivityDef.h"
#include "game/data/records/LinkRow.h"
#include "game/data/tables/ActivityTables.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/LegionRankingMgr.h"
#include "game/features/guild/views/MemberGroupActivityLines.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/MemberActivityLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using ActivityWindowLayout = MemberActivityLayout;

class MemberActivityFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    MemberActivityFrameGLESTest() : WindowBenchFrameFixture(ActivityWindowLayout::kWindowId) {}
    ~MemberActivityFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(ActivityWindowLayout::kWindowId);
        GuildMgr::DestroyInstance();
        LegionRankingMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    // Kind 35 (page 1) names rows 75: tiers at 50 and 100 points; kind 7 (page 2) rows 76.
    static void StoreMemberActivityRows()
    {
        auto* defs = System::ArrayOf<ActivityDef>::New(2);
        const uint16_t kinds[] = {35, 7};
        for (int32_t i = 0; i < 2; ++i)
        {
            defs->At(i).Init(0);
            defs->At(i).id = kinds[i];
            defs->At(i).linkId = static_cast<uint16_t>(75 + i);
        }
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
        auto* links = System::ArrayOf<LinkRow>::New(2);
        links->At(0).key = 75;
        links->At(0).items = System::ArrayOf<LinkItem>::New(2);
        links->At(0).items->At(0) = LinkItem{50, 0, 0, 2};
        links->At(0).items->At(1) = LinkItem{100, 0, 0, 3};
        links->At(1).key = 76;
        links->At(1).items = System::ArrayOf<LinkItem>::New(2);
        links->At(1).items->At(0) = LinkItem{1, 210362, 51, 0};
        links->At(1).items->At(1) = LinkItem{2, 210358, 51, 0};
        ActivityTables::get_Instance()->StoreLinkRows(links);
    }

    static void StoreMemberActivityLegion()
    {
        PlayerDataMgr::get_Instance()->SetPlayerId(7001);
        PlayerDataMgr::get_Instance()->SetLegionId(12);
        GuildInfo info{};
        info.id = 12;
        info.value48 = 2;
        GuildMgr::get_Instance()->SetGuildInfo(info);
        const char* names[] = {"Ayla", "Bren", "Cato"};
        auto* members = System::ArrayOf<GuildMember>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            GuildMember& m = members->At(i);
            m.id = 7001u + static_cast<uint32_t>(i);
            m.name = System::String::NewUtf8(names[i]);
            m.role = static_cast<uint8_t>(i);
            m.value18 = static_cast<uint16_t>(20 + i);
            m.value20 = static_cast<uint8_t>(i);
            m.value36 = 30;
        }
        GuildMgr::get_Instance()->OnMembers(members);
    }
};
} // namespace

TEST_F(MemberActivityFrameGLESTest, TheMemberPageListsTheLegionAndTheTierPageItsRewards)
{
    RegisterMemberGroupActivityLineClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(MemberActivityWindowLayout());
    for (UISpriteSpec& sprite : MemberActivitySpriteSpecs())
        fixtures.sprites.push_back(std::move(sprite));
    for (auto& row : MemberActivityTextRows())
        fixtures.texts.push_back(std::move(row));
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    StoreMemberActivityRows();
    StoreMemberActivityLegion();

    ASSERT_TRUE(bench->Open(ActivityWindowLayout::kWindowId, {1}));
    MemberGroupActivityWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(ActivityWindowLayout::kWindowId, window));
    // The member list's reply: 3 x 30 points reach the tier of 50.
    window->Refresh();
    bench->Frames(3);
    EXPECT_EQ(System::String::ToUtf8(window->titleText->get_text()), "Legion Members");
    EXPECT_EQ(System::String::ToUtf8(window->tierText->get_text()), "Reached tier 2");
    EXPECT_EQ(System::String::ToUtf8(window->allowanceText->get_text()), "Cheers left 2");
    ASSERT_EQ(window->memberList->GetLineCount(), 3);
    std::string names;
    for (int32_t p = 0; p < window->memberList->GetRowCount(); ++p)
        if (auto* line = window->memberList->GetRow(p)->GetComponent<Window138MemberLine>();
            line != nullptr && line->get_gameObject()->get_activeSelf())
            names += System::String::ToUtf8(line->record.name->get_text()) + "/" +
                     System::String::ToUtf8(line->record.post->get_text()) + " ";
    EXPECT_EQ(names, "Ayla/Leader Bren/Officer Cato/Veteran ");

    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Title", "Tier", "Allowance", "Name", "Level", "Post", "Points"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    const std::string png = (std::filesystem::current_path() / "window-138.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;

    // Page 2: its texts and its two reward lines (its list's page hidden from the start until now:
    // the lines' texts joined the list's mask before it first clipped).
    ASSERT_TRUE(bench->Open(ActivityWindowLayout::kWindowId, {2}));
    bench->Frames(3);
    EXPECT_EQ(window->GetRewardCount(), 2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Title", "Subtitle", "Description", "Caption", "First"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    EXPECT_EQ(System::String::ToUtf8(window->actionCaption->get_text()), "Claim");
    LoopScrollList* rewards = window->rewardList;
    ASSERT_EQ(rewards->GetLineCount(), 2);
    std::string lines;
    for (int32_t p = 0; p < rewards->GetRowCount(); ++p)
        if (rewards->LineOfRow(p) >= 0)
            lines += System::String::ToUtf8(rewards->GetRow(p)->GetComponent<Window138RewardLine>()->record.first->get_text()) + "|";
    EXPECT_EQ(lines, "Claim once the tier is reached|The legion's progress|");
}

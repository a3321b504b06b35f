// Window 137 on the window bench from its layout, found by its widgets' names: the player (post 1
// of group "Wardens") opens the group's settings and tab 2, whose member list shows the three
// members' names, levels and posts from the demo text rows in the shipped font; the settings panel
// names the group and the player's own post with the post lock beside it (a member who is not the
// leader edits nothing), checked at its centre within 2 a channel; written as "window-137.png".
// Then the request view's line: the requester's name and note, and the accept control in its own
// colour exactly while the player's post holds permission 3.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/views/MemberGroupWindow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/MemberGroupLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using GroupLayout = MemberGroupLayout;
constexpr int32_t kGroupOwnId = 5301;

class MemberGroupFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    MemberGroupFrameGLESTest() : WindowBenchFrameFixture(GroupLayout::kWindowId) {}
    ~MemberGroupFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(GroupLayout::kWindowId);
        GuildMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    static void FillGroup()
    {
        GuildInfo info{};
        info.id = 12;
        info.name = System::String::NewUtf8("Wardens");
        info.limit1 = 2;
        GuildMgr::get_Instance()->SetGuildInfo(info);
        struct Member
        {
            uint32_t id;
            const char* name;
            uint8_t post;
            uint16_t level;
        };
        const Member members[] = {{900, "Ayla", 0, 41}, {kGroupOwnId, "Bren", 1, 33}, {902, "<b>Cato</b>", 3, 12}};
        auto* list = System::ArrayOf<GuildMember>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            list->At(i).id = members[i].id;
            list->At(i).name = System::String::NewUtf8(members[i].name);
            list->At(i).role = members[i].post;
            list->At(i).value18 = members[i].level;
        }
        GuildMgr::get_Instance()->OnMembers(list);
    }
    static std::string TextOf(NuvraEngine::UI::Text* text)
    {
        return text != nullptr && text->get_text() != nullptr ? System::String::ToUtf8(text->get_text()) : "<none>";
    }
};

// Frame pixels of a window point, measured on a drawn label of known centre and width.
struct MemberGroupFramePixels
{
    float x = 0, y = 0, scale = 1, windowX = 0, windowY = 0;
    bool Measure(const WindowBench& bench, const char* label, float centreX, float centreY, float width)
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!bench.LabelRect(label, x0, y0, x1, y1))
            return false;
        scale = static_cast<float>(x1 - x0) / width;
        x = (x0 + x1) / 2.0f;
        y = (y0 + y1) / 2.0f;
        windowX = centreX;
        windowY = centreY;
        return true;
    }
    int X(float at) const { return static_cast<int>(x + (at - windowX) * scale); }
    int Y(float at) const { return static_cast<int>(y + (at - windowY) * scale); }
};
} // namespace

TEST_F(MemberGroupFrameGLESTest, TheMemberListAndTheLockedPostShowInTheFrame)
{
    RegisterMemberGroupWindowClasses();
    ASSERT_NO_FATAL_FAILURE(StartWith(MemberGroupWindowLayout(), MemberGroupTextRows()));
    PlayerDataMgr::get_Instance()->SetPlayerId(kGroupOwnId);
    FillGroup();

    ASSERT_TRUE(bench->Open(GroupLayout::kWindowId));
    MemberGroupWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(GroupLayout::kWindowId, window));
    EXPECT_EQ(window->page, 4) << "shown without arguments: the group page";
    window->OnInfoButton(1);
    window->SelectTab(2);
    bench->Frames(3);
    EXPECT_EQ(TextOf(window->settingsNameText), "Wardens (12)");
    EXPECT_EQ(TextOf(window->postText), "Officer");
    EXPECT_EQ(TextOf(window->postSummaryText), "Holders 1 of 2");
    ASSERT_NE(window->memberView.list, nullptr) << "the member view's list found under its view";
    EXPECT_EQ(window->memberView.list->GetLineCount(), 3);

    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"SettingsName", "PostName", "PostSummary", "0/Name", "0/Post", "1/Name", "1/Level",
                              "2/Name", "2/Post", "SubTab1/Label"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    auto* third = window->memberView.list->GetRow(2);
    ASSERT_NE(third, nullptr);
    auto* thirdName = third->get_transform()->Find(System::String::NewUtf8("Name"))->GetComponent<NuvraEngine::UI::Text>();
    EXPECT_EQ(TextOf(thirdName), "<b>Cato</b>") << "another player's name shown as written";
    EXPECT_FALSE(thirdName->get_richText());

    // The lock beside the post's name: its tint at its centre, and the panel's own colour past it.
    MemberGroupFramePixels pixels;
    const float postX = GroupLayout::kSettingsCentre.x + GroupLayout::kPostNameCentre.x;
    const float postY = GroupLayout::kSettingsCentre.y + GroupLayout::kPostNameCentre.y;
    ASSERT_TRUE(pixels.Measure(*bench, "PostName", postX, postY, GroupLayout::kPostNameSize.x));
    const uint8_t lock[3] = {GroupLayout::kLockTint.r, GroupLayout::kLockTint.g, GroupLayout::kLockTint.b};
    const uint8_t panel[3] = {GroupLayout::kPanelTint.r, GroupLayout::kPanelTint.g, GroupLayout::kPanelTint.b};
    for (float dx : {-10.0f, 0.0f, 10.0f})
        EXPECT_TRUE(bench->Near(pixels.X(postX + GroupLayout::kLockDX + dx), pixels.Y(postY), lock)) << dx;
    EXPECT_TRUE(bench->Near(pixels.X(postX + GroupLayout::kLockDX + 40.0f), pixels.Y(postY), panel)) << "right of the lock";

    std::string error;
    ASSERT_TRUE(bench->WritePng((std::filesystem::current_path() / "window-137.png").string(), error)) << error;

    // The request view: the requester's line with its accept control in its own colour while the
    // player's post holds permission 3, greyed once it does not.
    auto* applicants = System::ArrayOf<GuildApplicant>::New(1);
    applicants->At(0).id = 7201;
    applicants->At(0).name = System::String::NewUtf8("Fenwick");
    applicants->At(0).text2 = System::String::NewUtf8("Archer");
    GuildMgr::get_Instance()->SetApplicants(applicants);
    const uint8_t accept[3] = {GroupLayout::kAcceptTint.r, GroupLayout::kAcceptTint.g, GroupLayout::kAcceptTint.b};
    for (const bool holds : {true, false})
    {
        uint8_t rights[27] = {};
        rights[MemberGroupWindow::kRulesPermission] = holds ? 1 : 0;
        const uint8_t locks[27] = {};
        GuildMgr::get_Instance()->SetGuildTables(0, 0, rights, locks);
        window->SelectTab(52);
        bench->Frames(20);
        ASSERT_TRUE(bench->Draw());
        EXPECT_TRUE(bench->ExpectTextIn("0/Name")) << "pixels " << bench->TextPixelsIn("0/Name");
        EXPECT_TRUE(bench->ExpectTextIn("0/Note")) << "pixels " << bench->TextPixelsIn("0/Note");
        MemberGroupFramePixels line;
        ASSERT_TRUE(line.Measure(*bench, "0/Name", GroupLayout::kRequestNameCentre.x, 0.0f, 180.0f));
        for (float dx : {-20.0f, 0.0f, 20.0f})
            EXPECT_EQ(bench->Near(line.X(GroupLayout::kAcceptCentre.x + dx), line.Y(0.0f), accept), holds)
                << (holds ? "interactable" : "greyed") << " at " << dx;
    }
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}

// The prefab's tab buttons: each click calls the window's SelectTab with the tab's code, the
// integer the button's stored call carries; the page the tab shows follows.
TEST_F(MemberGroupFrameGLESTest, EachTabsClickSelectsItsTabThroughThePrefabsStoredCall)
{
    RegisterMemberGroupWindowClasses();
    ASSERT_NO_FATAL_FAILURE(StartWith(MemberGroupWindowLayout(), MemberGroupTextRows()));
    PlayerDataMgr::get_Instance()->SetPlayerId(kGroupOwnId);
    FillGroup();
    ASSERT_TRUE(bench->Open(GroupLayout::kWindowId));
    MemberGroupWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(GroupLayout::kWindowId, window));
    for (const int32_t code : {2, 4, 3, 1})
    {
        SCOPED_TRACE("tab " + std::to_string(code));
        const std::string path = std::string(MemberGroupWindow::kTabAreaName) + "/" + MemberGroupWindow::kTabBarName +
                                 "/Tab" + std::to_string(code);
        NuvraEngine::Transform* tab = window->get_transform()->Find(System::String::NewUtf8(path.c_str()));
        ASSERT_NE(tab, nullptr) << path;
        auto* button = tab->GetComponent<NuvraEngine::UI::Button>();
        ASSERT_NE(button, nullptr);
        button->get_onClick()->Invoke();
        bench->Frames(2);
        EXPECT_EQ(window->tab, code);
        EXPECT_EQ(window->listsRoot != nullptr && window->listsRoot->get_activeSelf(), code == 2);
    }
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}

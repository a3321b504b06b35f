// The member-group list rows on the window bench (window 198's rows from their line prefabs): a
// request row, a member row, a directory row and a tab entry row filled from the bench's text rows
// draw their texts in the shipped font; the request row's answer tabs show their plates while the
// post may answer and grey at once when it may not, checked at key pixels within 2, and taps on
// its buttons send the show and answer requests with the key as uint32 only while they are
// interactable; the member row's show button asks for its member and its flag tab greys without
// the flag; the directory row reports its group id; the tab entry row's slots are found under their
// numbers and its action button shows only for a shortcut. Written as "member-group-rows.png".
#include "engine/scripting/api/core/GameObject.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/views/MemberGroupRows.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/ui/views/CardViews.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tools/windows/WindowPrefabWriter.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/MemberGroupRowLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Rows = MemberGroupRowsLayout;

int32_t s_ReportedGroup = -1;
void ReportGroup(NuvraEngine::GameObject*, int32_t value)
{
    s_ReportedGroup = value;
}
constexpr int32_t kRowsOwnId = 7001;
constexpr int32_t kRowsRequesterId = 7100;

class MemberGroupRowsFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    MemberGroupRowsFrameGLESTest() : WindowBenchFrameFixture(Rows::kWindowId) {}
    ~MemberGroupRowsFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(Rows::kWindowId);
        GuildMgr::DestroyInstance();
        PlayerDataMgr::get_Instance()->SetPlayerId(0);
    }

    template <class T>
    static T* RowOf(NuvraEngine::GameObject* window, const char* name)
    {
        return FindChildComponent<T>(window, System::String::NewUtf8(name));
    }

    // A canvas point of the request row (from its centre) as a frame pixel and as a window point.
    static constexpr float kScale = WindowBench::kWidth / 960.0f;
    static int PixelX(NuvraEngine::Vector2 at) { return int(WindowBench::kWidth * 0.5f + (Rows::kRequestCentre.x + at.x) * kScale); }
    static int PixelY(NuvraEngine::Vector2 at) { return int(WindowBench::kHeight * 0.5f + (Rows::kRequestCentre.y + at.y) * kScale); }
    void TapRequestRow(NuvraEngine::Vector2 at) { TapRow(Rows::kRequestCentre, at); }
    void TapRow(NuvraEngine::Vector2 row, NuvraEngine::Vector2 at)
    {
        bench->Tap(WindowBench::kWidth * 0.5f + (row.x + at.x) * kScale, WindowBench::kHeight * 0.5f - (row.y + at.y) * kScale);
        bench->Frames(3);
    }
    static bool NearInRow(WindowBench& frame, NuvraEngine::Vector2 row, NuvraEngine::Vector2 at, const uint8_t* rgb)
    {
        return frame.Near(int(WindowBench::kWidth * 0.5f + (row.x + at.x) * kScale),
                          int(WindowBench::kHeight * 0.5f + (row.y + at.y) * kScale), rgb);
    }
    // The requests of groups 1 and 10 sent since the last call, as "group/subtype byte ...".
    std::vector<std::string> Sent()
    {
        std::vector<std::string> lines;
        for (const LoopbackGameServer::ReceivedFrame& frame : bench->Requests())
        {
            if (frame.group != 1 && frame.group != 10)
                continue;
            std::string line = std::to_string(frame.group) + "/" + std::to_string(frame.subtype);
            for (uint8_t byte : frame.body)
                line += " " + std::to_string(byte);
            lines.push_back(line);
        }
        return lines;
    }
    static void Dim(const uint8_t (&plate)[3], uint8_t (&out)[3])
    {
        for (int k = 0; k < 3; ++k)
            out[k] = uint8_t(plate[k] * Rows::kDisabledTint[k] / 255);
    }
};
} // namespace

TEST_F(MemberGroupRowsFrameGLESTest, TheRowsDrawTheirTextsAndSendOnlyWhatTheirControlsAllow)
{
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.prefabs.push_back(MemberGroupRowsPrefab());
    const auto texts = MemberGroupRowTextRows();
    fixtures.texts.insert(fixtures.texts.end(), texts.begin(), texts.end());
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    PlayerDataMgr::get_Instance()->SetPlayerId(kRowsOwnId);
    ASSERT_TRUE(bench->Open(Rows::kWindowId));
    FixtureWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Rows::kWindowId, window));
    NuvraEngine::GameObject* root = window->get_gameObject();

    // The rows found their widgets in the loaded prefab; the window fills them as its lists do.
    RequestRow* request = RowOf<RequestRow>(root, "RequestRow");
    ASSERT_NE(request, nullptr);
    ASSERT_NE(request->tabBar, nullptr);
    ASSERT_NE(request->widgets.note, nullptr);
    request->SetMemberId(kRowsRequesterId);
    request->widgets.SetNameText(TextUtil::GetText(Rows::kNameText));
    request->widgets.SetLevelText(TextUtil::GetText(Rows::kLevelText));
    request->widgets.SetJobText(TextUtil::GetText(Rows::kJobText));
    request->widgets.SetNoteText(TextUtil::GetText(Rows::kNoteTextId));
    request->tabBar->SetTabLabel(1, TextUtil::GetText(Rows::kAcceptText));
    request->tabBar->SetTabLabel(2, TextUtil::GetText(Rows::kRefuseText));
    MemberDetailRow* member = RowOf<MemberDetailRow>(root, "MemberRow");
    ASSERT_NE(member, nullptr);
    member->widgets.SetNameText(TextUtil::GetText(Rows::kNameText));
    member->widgets.SetAgeText(System::String::NewUtf8("3 d"));
    DirectoryRow* directory = RowOf<DirectoryRow>(root, "DirectoryRow");
    ASSERT_NE(directory, nullptr);
    directory->widgets.SetNameText(TextUtil::GetText(Rows::kGroupText));
    directory->widgets.SetGroupIdText(System::String::NewUtf8("31"));
    request->SetControlsInteractable(true);
    bench->Frames(3);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"RequestRow/Info/Name", "RequestRow/Info/Level", "RequestRow/Info/Job", "RequestRow/Info/Note",
                              "RequestRow/Accept/Label", "RequestRow/Refuse/Label", "MemberRow/Info/Name", "MemberRow/Info/Age",
                              "DirectoryRow/Name", "DirectoryRow/GroupId"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    // Key pixels: the tabs' plates near their top edge (clear of the labels), the show button and
    // the row between them.
    const NuvraEngine::Vector2 acceptEdge{Rows::kAcceptCentre.x, Rows::kAnswerSize.y * 0.5f - 6.0f};
    const NuvraEngine::Vector2 refuseEdge{Rows::kRefuseCentre.x, Rows::kAnswerSize.y * 0.5f - 6.0f};
    EXPECT_TRUE(bench->Near(PixelX(acceptEdge), PixelY(acceptEdge), Rows::kAcceptFill));
    EXPECT_TRUE(bench->Near(PixelX(refuseEdge), PixelY(refuseEdge), Rows::kRefuseFill));
    EXPECT_TRUE(bench->Near(PixelX(Rows::kShowCentre), PixelY(Rows::kShowCentre), Rows::kShowFill));
    const NuvraEngine::Vector2 gap{(Rows::kAcceptCentre.x + Rows::kRefuseCentre.x) * 0.5f, 0.0f};
    EXPECT_TRUE(bench->Near(PixelX(gap), PixelY(gap), Rows::kRowFill));

    // Without the permission both tabs grey at once and a tap answers nothing.
    request->SetControlsInteractable(false);
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    uint8_t dimAccept[3], dimRefuse[3];
    Dim(Rows::kAcceptFill, dimAccept);
    Dim(Rows::kRefuseFill, dimRefuse);
    EXPECT_TRUE(bench->Near(PixelX(acceptEdge), PixelY(acceptEdge), dimAccept));
    EXPECT_TRUE(bench->Near(PixelX(refuseEdge), PixelY(refuseEdge), dimRefuse));
    EXPECT_TRUE(bench->Near(PixelX(Rows::kShowCentre), PixelY(Rows::kShowCentre), Rows::kShowFill)) << "not a tab";
    (void)Sent();
    TapRequestRow(Rows::kAcceptCentre);
    TapRequestRow(Rows::kRefuseCentre);
    EXPECT_EQ(Sent(), std::vector<std::string>{});

    // With it: accept 10/6, refuse 10/4, the key as uint32; the show button asks for the member.
    request->SetControlsInteractable(true);
    bench->Frames(2);
    TapRequestRow(Rows::kAcceptCentre);
    TapRequestRow(Rows::kRefuseCentre);
    TapRequestRow(Rows::kShowCentre);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"10/6 188 27 0 0", "10/4 188 27 0 0", "1/5 137 1 188 27 0 0"}));

    // The member row: its show button asks for the member, its flag tab greys without the flag.
    member->SetMemberId(kRowsRequesterId);
    TapRow(Rows::kMemberCentre, Rows::kShowCentre);
    EXPECT_EQ(Sent(), std::vector<std::string>{"1/5 137 1 188 27 0 0"});
    const NuvraEngine::Vector2 flagEdge{Rows::kRefuseCentre.x, Rows::kAnswerSize.y * 0.5f - 6.0f};
    for (const int32_t flag : {0, 1})
    {
        member->SetFlag(flag);
        bench->Frames(2);
        ASSERT_TRUE(bench->Draw());
        EXPECT_TRUE(NearInRow(*bench, Rows::kMemberCentre, flagEdge, flag != 0 ? Rows::kAcceptFill : dimAccept)) << flag;
    }

    // The directory row reports its group id through the callback it was handed.
    directory->SetCallback(static_cast<ViewClickCallback*>(
                               System::Delegate::Of<&ReportGroup>(Runtime::ClassOf<ViewClickCallback>(), nullptr)),
                           31);
    s_ReportedGroup = -1;
    TapRow(Rows::kDirectoryCentre, {150.0f, 0.0f});
    EXPECT_EQ(s_ReportedGroup, 31);

    // The tab entry row: the prefab's slots found under their numbers, its texts drawn, and its
    // action button shown exactly for a shortcut.
    TabEntryRow* entry = RowOf<TabEntryRow>(root, "TabEntryRow");
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->widgets.slots, nullptr);
    ASSERT_EQ(entry->widgets.slots->GetLength(), Rows::kEntrySlots);
    for (int32_t i = 0; i < Rows::kEntrySlots; ++i)
    {
        const TabEntrySlot& slot = entry->widgets.slots->At(i);
        ASSERT_NE(slot.button, nullptr) << i;
        EXPECT_EQ(System::String::ToUtf8(slot.root->get_name()), std::to_string(i));
        EXPECT_NE(slot.icon, nullptr) << i;
    }
    entry->widgets.SetTitleText(TextUtil::GetText(Rows::kEntryTitle));
    entry->widgets.SetActionCaptionText(TextUtil::GetText(Rows::kEntryCaption));
    const NuvraEngine::Vector2 action{Rows::kRefuseCentre.x, Rows::kAnswerSize.y * 0.5f - 6.0f};
    const int actionX = int(WindowBench::kWidth * 0.5f + (Rows::kEntryCentre.x + action.x) * kScale);
    const int actionY = int(WindowBench::kHeight * 0.5f + (Rows::kEntryCentre.y + action.y) * kScale);
    for (const int32_t shortcut : {0x02123409, 0})
    {
        entry->SetShortcut(shortcut);
        bench->Frames(2);
        ASSERT_TRUE(bench->Draw());
        EXPECT_TRUE(bench->Near(actionX, actionY, shortcut != 0 ? Rows::kAcceptFill : Rows::kRowFill)) << shortcut;
        EXPECT_TRUE(bench->ExpectTextIn("TabEntryRow/Title"));
        EXPECT_EQ(bench->ExpectTextIn("TabEntryRow/Action/Caption"), shortcut != 0) << shortcut;
        if (shortcut != 0)
        {
            const std::string png = (std::filesystem::current_path() / "member-group-rows.png").string();
            ASSERT_TRUE(bench->WritePng(png, error)) << error;
        }
    }
}

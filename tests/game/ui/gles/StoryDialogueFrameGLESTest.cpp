// Window 46 on the window bench from its layout: a dialogue of the elder's line opened with the
// arguments of a story step, the line's reveal completed by a tap; the line, the elder's name
// and the skip label from the bench's text table drawn in the shipped font inside their labels,
// the other side's empty name plate showing no text; written as "window-046.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/DialogueRow.h"
#include "game/ui/TypewriterText.h"
#include "game/ui/UIMarkupClasses.h"
#include "game/ui/UIMgr.h"
#include "game/features/story/StoryDialogueWindow.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/StoryWindowLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using Story = StoryDialogueLayout;
constexpr uint32_t kElderDialogue = 702;

class StoryDialogueFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    ~StoryDialogueFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(Story::kWindowId);
    }

    // One line of the elder (line kind 3) on the left plate, then the end.
    static void StoreElderDialogue()
    {
        auto* rows = System::ArrayOf<DialogueRow>::New(1);
        DialogueRow& row = rows->At(0);
        row.Init(0);
        row.id = kElderDialogue;
        for (int32_t i = 0; i < DialogueRow::kLineCount; ++i)
        {
            row.lines->At(i).Init(0);
            row.lines->At(i).kind = 0;
        }
        DialogueLineEntry& line = row.lines->At(0);
        line.kind = 3;
        line.value4 = 0;
        line.values->At(0) = Story::kLineText;
        DataMgr::get_Instance()->StoreDialogueRows(rows);
    }
};
} // namespace

TEST_F(StoryDialogueFrameGLESTest, TheElderSpeaksHisLineUnderHisNameWithTheSkipButton)
{
    RegisterGameUIMarkupClasses();
    RegisterStoryDialogueWindowClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(StoryDialogueWindowLayout());
    for (const auto& row : StoryDialogueTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    StoreElderDialogue();

    // Dialogue id, no choice target (255), taps, the elder's name for line kind 3, skip shown.
    std::vector<int32_t> args(StoryDialogueWindow::kArgumentCount, StoryDialogueWindow::kAbsent);
    args[1] = static_cast<int32_t>(kElderDialogue);
    args[2] = 255;
    args[6] = 0;
    args[11] = static_cast<int32_t>(Story::kElderText);
    args[22] = 1;
    ASSERT_TRUE(bench->Open(Story::kWindowId, args));
    StoryDialogueWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Story::kWindowId, window));
    // The prefab keeps the window's widgets and the typewriter's text.
    ASSERT_NE(window->leftName, nullptr);
    ASSERT_NE(window->lineText, nullptr);
    bench->Frames(2);
    if (window->lineText->get_isPlaying())
        window->OnTap();
    bench->Frames(2);
    EXPECT_EQ(window->GetLineIndex(), 1);
    ASSERT_NE(window->lineText->get_target(), nullptr) << "the layout gives the typewriter its text";
    EXPECT_EQ(System::String::ToUtf8(window->lineText->get_target()->get_text()), "Wake up, the road is long.");
    EXPECT_EQ(System::String::ToUtf8(window->leftName->get_text()), "Elder");
    EXPECT_EQ(System::String::ToUtf8(window->skipLabel->get_text()), "Skip");

    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Line", "LeftName", "SkipLabel"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    EXPECT_LT(bench->TextPixelsIn("RightName"), 12) << "the listener's plate carries no name";
    const std::string png = (std::filesystem::current_path() / "window-046.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}

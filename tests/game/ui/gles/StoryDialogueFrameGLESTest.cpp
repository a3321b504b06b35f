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
#include "game/features/story/views/StoryDialogueWindow.h"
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

    // The elder's line (line kind 3) on the left plate, with the guard's reply (kind 4) on the
    // right one when asked, then the end.
    static void StoreElderDialogue(bool reply = false)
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
        if (reply)
        {
            DialogueLineEntry& second = row.lines->At(1);
            second.kind = 4;
            second.value4 = 1;
            second.values->At(0) = Story::kReplyText;
        }
        DataMgr::get_Instance()->StoreDialogueRows(rows);
    }

    void StartBench()
    {
        RegisterGameUIMarkupClasses();
        RegisterStoryDialogueWindowClasses();
        StartWith(StoryDialogueWindowLayout(), StoryDialogueTextRows());
    }
    // Dialogue id, no choice target (255), the play mode, the elder's and the guard's names for
    // line kinds 3 and 4, skip shown.
    static std::vector<int32_t> Arguments(int32_t playMode)
    {
        std::vector<int32_t> args(StoryDialogueWindow::kArgumentCount, StoryDialogueWindow::kAbsent);
        args[1] = static_cast<int32_t>(kElderDialogue);
        args[2] = 255;
        args[6] = playMode;
        args[11] = static_cast<int32_t>(Story::kElderText);
        args[12] = static_cast<int32_t>(Story::kGuardText);
        args[22] = 1;
        return args;
    }
    static std::string Shown(const StoryDialogueWindow* window)
    {
        return System::String::ToUtf8(window->lineText->get_target()->get_text());
    }
};
} // namespace

TEST_F(StoryDialogueFrameGLESTest, TheElderSpeaksHisLineUnderHisNameWithTheSkipButton)
{
    ASSERT_NO_FATAL_FAILURE(StartBench());
    StoreElderDialogue();
    ASSERT_TRUE(bench->Open(Story::kWindowId, Arguments(0)));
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
    EXPECT_EQ(Shown(window), "Wake up, the road is long.");
    EXPECT_EQ(System::String::ToUtf8(window->leftName->get_text()), "Elder");
    EXPECT_EQ(System::String::ToUtf8(window->skipLabel->get_text()), "Skip");

    std::string error;
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Line", "LeftName", "SkipLabel"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    EXPECT_LT(bench->TextPixelsIn("RightName"), 12) << "the listener's plate carries no name";
    const std::string png = (std::filesystem::current_path() / "window-046.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}

// Played by itself (argument 6 = 2) at the bench's 20 ms frames: the elder's line from the start,
// still alone just before 5 s, and the guard's reply on the right plate at 5 s, each drawn in its
// labels.
TEST_F(StoryDialogueFrameGLESTest, AutoPlayShowsTheReplyFiveSecondsAfterTheFirstLine)
{
    ASSERT_NO_FATAL_FAILURE(StartBench());
    StoreElderDialogue(true);
    ASSERT_TRUE(bench->Open(Story::kWindowId, Arguments(2)));
    StoryDialogueWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Story::kWindowId, window));
    ASSERT_TRUE(window->IsAutoPlay());
    ASSERT_NE(window->lineText, nullptr);
    // The opening frames: the first line is up and typing.
    EXPECT_EQ(window->GetLineIndex(), 1);
    window->lineText->Complete();
    ASSERT_TRUE(bench->Draw());
    EXPECT_EQ(Shown(window), "Wake up, the road is long.");
    EXPECT_TRUE(bench->ExpectTextIn("Line")) << bench->TextPixelsIn("Line");
    EXPECT_TRUE(bench->ExpectTextIn("LeftName")) << bench->TextPixelsIn("LeftName");

    // 4.8 s: the elder still speaks; by 5.1 s the guard answers (the timer sums 20 ms steps).
    bench->Frames(240);
    EXPECT_EQ(window->GetLineIndex(), 1);
    bench->Frames(15);
    EXPECT_EQ(window->GetLineIndex(), 2);
    window->lineText->Complete();
    ASSERT_TRUE(bench->Draw());
    EXPECT_EQ(Shown(window), "Then we leave at dawn.");
    EXPECT_EQ(System::String::ToUtf8(window->rightName->get_text()), "Guard");
    EXPECT_TRUE(bench->ExpectTextIn("Line")) << bench->TextPixelsIn("Line");
    EXPECT_TRUE(bench->ExpectTextIn("RightName")) << bench->TextPixelsIn("RightName");
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}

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

class StoryDialogueFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    ~StoryDialogueFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(Story::kWindowId);
    }

    static void StoreElderDialogue(bool reply = false) { DataMgr::get_Instance()->StoreDialogueRows(StoryDialogueDemoRows(reply)); }

    void StartBench()
    {
        RegisterGameUIMarkupClasses();
        RegisterStoryDialogueWindowClasses();
        StartWith(StoryDialogueWindowLayout(), StoryDialogueTextRows());
    }
    static std::vector<int32_t> Arguments(int32_t playMode) { return StoryDialogueDemoArguments(playMode); }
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

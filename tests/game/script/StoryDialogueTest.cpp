// The story dialogue window (46) as the scripts and the server open it: a script's action 201 or
// message 18/22 shows it, taps and the auto play advance the lines, a choice's answer reaches the
// script run (and the server as 18/2), skipping reports the run cancelled, the name plates follow
// the line layouts.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/records/DialogueRow.h"
#include "game/framework/ColorTable.h"
#include "game/ui/TypewriterText.h"
#include "game/ui/UIMgr.h"
#include "game/windows/story/StoryDialogueWindow.h"
#include "game/windows/events/GameEventHub.h"
#include "tests/game/script/EventScriptTestSupport.h"

#include <string>

using namespace ScriptTest;

namespace
{
constexpr int32_t kDialogueScript = 9461;
constexpr uint32_t kStory = 700;
constexpr uint32_t kOneLine = 701;
constexpr uint32_t kSides = 702;

// (kind, layout, text ids).
struct TestLine
{
    uint8_t kind;
    uint8_t layout;
    std::vector<uint32_t> texts;
};

DialogueRow RowOf(uint32_t id, const std::vector<TestLine>& lines)
{
    DialogueRow row{};
    row.Init(0);
    row.id = id;
    for (int32_t i = 0; i < DialogueRow::kLineCount; ++i)
    {
        DialogueLineEntry& line = row.lines->At(i);
        line.Init(0);
        line.kind = 0;
        if (i >= static_cast<int32_t>(lines.size()))
            continue;
        line.kind = lines[i].kind;
        line.value4 = lines[i].layout;
        for (size_t v = 0; v < lines[i].texts.size(); ++v)
            line.values->At(static_cast<int32_t>(v)) = lines[i].texts[v];
    }
    return row;
}

class StoryDialogueTest : public ScriptFixture
{
protected:
    StoryDialogueTest()
    {
        static bool s_Stored = false;
        if (!s_Stored)
        {
            s_Stored = true;
            // Step 0 opens the dialogue (choice 3 goes on at step a4 = 1); step 1 goes on.
            StoreScripts({{kDialogueScript, 2, {{0, 0, 0, 1, 255, 255}, {0, 0, 2, 2, 255, 255}}, {{1}},
                           {{201, kStory, A, 5, 1, A, A, A, A, A, A, 801}, {0}, {0}}}});
        }
        const std::pair<uint32_t, const char*> texts[] = {
            {601, "Wake up."}, {602, " Now."}, {603, "Which way?"}, {604, "North"}, {605, "East"},
            {606, "South"}, {801, "Elder"}, {802, "Guard"}, {160727, "Skip scene"}, {160728, "Skip"}};
        auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
        for (int32_t i = 0; i < rows->GetLength(); ++i)
            rows->At(i) = TextTable{texts[i].first, System::String::NewUtf8(texts[i].second)};
        DataMgr::get_Instance()->StoreTextTable(rows);
        auto* dialogues = System::ArrayOf<DialogueRow>::New(3);
        dialogues->At(0) = RowOf(kStory, {{3, 0, {601, 602}}, {2, 3, {603, 604, 0, 606, 605}}});
        dialogues->At(1) = RowOf(kOneLine, {{3, 1, {601}}});
        dialogues->At(2) = RowOf(kSides, {{3, 0, {601}}, {4, 1, {602}}, {3, 0, {601}}, {8, 0, {602}}});
        DataMgr::get_Instance()->StoreDialogueRows(dialogues);

        UIMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* root = NewObject("StoryDialogue");
        window = root->AddComponent<StoryDialogueWindow>();
        text = NewObject("Line", root)->AddComponent<NuvraEngine::UI::Text>();
        window->lineText = NewObject("Typewriter", root)->AddComponent<TypewriterText>();
        window->lineText->set_target(text);
        window->choiceTexts = System::ArrayOf<NuvraEngine::UI::Text*>::New(4);
        window->choiceButtons = System::ArrayOf<NuvraEngine::UI::Button*>::New(4);
        for (int32_t i = 0; i < 4; ++i)
        {
            NuvraEngine::GameObject* choice = NewObject("Choice", root);
            window->choiceButtons->At(i) = choice->AddComponent<NuvraEngine::UI::Button>();
            window->choiceTexts->At(i) = NewObject("Label", choice)->AddComponent<NuvraEngine::UI::Text>();
        }
        window->leftName = NewObject("LeftName", root)->AddComponent<NuvraEngine::UI::Text>();
        window->rightName = NewObject("RightName", root)->AddComponent<NuvraEngine::UI::Text>();
        window->leftPlate = NewObject("LeftPlate", root)->AddComponent<NuvraEngine::UI::Image>();
        window->rightPlate = NewObject("RightPlate", root)->AddComponent<NuvraEngine::UI::Image>();
        window->skipButton = NewObject("Skip", root)->AddComponent<NuvraEngine::UI::Button>();
        window->skipLabel = NewObject("SkipLabel", root)->AddComponent<NuvraEngine::UI::Text>();
        window->InitAfterLoad();
        EXPECT_TRUE(ui->RegisterWindow(StoryDialogueWindow::kWindowId, window));
    }

    ~StoryDialogueTest() override
    {
        if (window->IsShown())
            window->SetVisible(false);
    }

    // The line's whole text, its reveal completed by a tap.
    std::string ShownText()
    {
        if (window->lineText->get_isPlaying())
            window->OnTap();
        return System::String::ToUtf8(text->get_text());
    }

    std::string Choices()
    {
        std::string shown;
        for (int32_t i = 0; i < 4; ++i)
        {
            if (window->choiceButtons->At(i)->get_gameObject()->get_activeSelf())
                shown += System::String::ToUtf8(window->choiceTexts->At(i)->get_text()) + ";";
        }
        return shown;
    }

    static System::ArrayOf<int32_t>* Args(std::initializer_list<std::pair<int32_t, int32_t>> values)
    {
        auto* args = System::ArrayOf<int32_t>::New(StoryDialogueWindow::kArgumentCount);
        for (int32_t& v : *args)
            v = kAbsent;
        for (const auto& [index, value] : values)
            args->At(index) = value;
        return args;
    }

    UIMgr* ui = nullptr;
    StoryDialogueWindow* window = nullptr;
    NuvraEngine::UI::Text* text = nullptr;
};
} // namespace

TEST_F(StoryDialogueTest, AScriptOpensTheDialogueAndItsChoiceGoesBackToTheRun)
{
    Scripts()->Start(nullptr, kDialogueScript, 1, 2, 0);
    ASSERT_TRUE(ui->IsWindowVisible(StoryDialogueWindow::kWindowId));
    EXPECT_EQ(Scripts()->GetRun().awaitedWindow, StoryDialogueWindow::kWindowId);
    // The first line types its two texts; a tap completes it, the next tap shows the question.
    EXPECT_TRUE(window->lineText->get_isPlaying());
    EXPECT_EQ(ShownText(), "Wake up. Now.");
    EXPECT_EQ(System::String::ToUtf8(window->leftName->get_text()), "Elder");
    EXPECT_EQ(Choices(), "");
    window->OnTap();
    EXPECT_EQ(ShownText(), "Which way?");
    // Only the choices with a text are offered.
    EXPECT_EQ(Choices(), "North;South;East;");
    EXPECT_EQ(window->TargetOfChoice(3), 1);
    window->choiceButtons->At(2)->get_onClick()->Invoke();
    EXPECT_FALSE(ui->IsWindowVisible(StoryDialogueWindow::kWindowId));
    EXPECT_EQ(window->GetDialogueId(), 0u);
    // The run goes on with choice 3 and reports it to the server.
    LoopbackGameServer::ReceivedFrame frame = NextFrame();
    EXPECT_EQ(frame.subtype, EventScriptMgr::kChoiceReport);
    EXPECT_EQ(frame.body, std::vector<uint8_t>({0xF5, 0x24, 0, 0, 3}));
}

TEST_F(StoryDialogueTest, MessageOpensTheDialogueAndTapsRunItToItsEnd)
{
    // 18/22: dialogue 702, alternative 0, taps, choice targets 255 x4, names 801 and 802.
    std::vector<uint8_t> body = {0xBE, 0x02, 0, 0, 0, 0, 0, 0, 1, 255, 255, 255, 255};
    for (uint32_t name : {801u, 802u, 0u, 0u, 0u})
        body.insert(body.end(), {static_cast<uint8_t>(name), static_cast<uint8_t>(name >> 8), 0, 0});
    body.insert(body.end(), 10, 0);
    Dispatch(18, 22, body);
    ASSERT_TRUE(ui->IsWindowVisible(StoryDialogueWindow::kWindowId));
    EXPECT_TRUE(window->skipButton->get_gameObject()->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(window->skipLabel->get_text()), "Skip");
    for (int32_t tap = 0; tap < 3; ++tap)
    {
        ShownText();
        window->OnTap();
    }
    EXPECT_EQ(window->GetLineIndex(), 4);
    ShownText();
    window->OnTap();
    EXPECT_FALSE(ui->IsWindowVisible(StoryDialogueWindow::kWindowId));
}

TEST_F(StoryDialogueTest, NamePlatesFollowTheLayoutsAndTheSpeakers)
{
    struct Case
    {
        const char* name;
        bool left;
        bool right;
        int32_t leftColour;
        int32_t rightColour;
        const char* leftName;
        const char* rightName;
    };
    // Lines of dialogue 702: Elder left, Guard right, Elder left again, nobody on the left.
    const Case cases[] = {
        {"elder speaks on the left", true, false, 1, -1, "Elder", ""},
        {"the guard answers, the elder dims", true, true, 47, 1, "Elder", "Guard"},
        {"the elder again, the guard dims", true, true, 1, 47, "Elder", "Guard"},
        {"nobody: the left plate hides", false, false, -1, -1, "", "Guard"},
    };
    ui->OpenWindow(StoryDialogueWindow::kWindowId, Args({{1, static_cast<int32_t>(kSides)}, {11, 801}, {12, 802}}));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShownText();
        EXPECT_EQ(window->leftPlate->get_gameObject()->get_activeSelf(), c.left);
        EXPECT_EQ(window->rightPlate->get_gameObject()->get_activeSelf(), c.right);
        if (c.leftColour >= 0)
            EXPECT_EQ(window->leftPlate->get_color(), ColorTable::Entry(c.leftColour));
        if (c.rightColour >= 0)
            EXPECT_EQ(window->rightPlate->get_color(), ColorTable::Entry(c.rightColour));
        EXPECT_EQ(System::String::ToUtf8(window->leftName->get_text()), c.leftName);
        EXPECT_EQ(System::String::ToUtf8(window->rightName->get_text()), c.rightName);
        window->OnTap();
    }
    EXPECT_FALSE(ui->IsWindowVisible(StoryDialogueWindow::kWindowId));
}

TEST_F(StoryDialogueTest, AutoPlayShowsALineEveryFiveSecondsAndStopsAtTheLast)
{
    ui->OpenWindow(StoryDialogueWindow::kWindowId, Args({{1, static_cast<int32_t>(kStory)}, {6, 2}}));
    EXPECT_EQ(window->GetLineIndex(), 0);
    // The first line at the first frame.
    window->TickAuto(0.02f);
    EXPECT_EQ(window->GetLineIndex(), 1);
    window->TickAuto(4.0f);
    window->TickAuto(0.5f);
    EXPECT_EQ(window->GetLineIndex(), 1);
    // Five seconds on: the line still typing is completed, not passed over.
    window->TickAuto(0.6f);
    window->TickAuto(0.0f);
    EXPECT_EQ(window->GetLineIndex(), 1);
    EXPECT_FALSE(window->lineText->get_isPlaying());
    window->TickAuto(5.0f);
    window->TickAuto(0.0f);
    EXPECT_EQ(window->GetLineIndex(), 2);
    // The last line was shown: auto play stops, the question waits for its answer.
    EXPECT_FALSE(window->IsAutoPlay());
    EXPECT_TRUE(ui->IsWindowVisible(StoryDialogueWindow::kWindowId));
}

TEST_F(StoryDialogueTest, AutoPlayPlaysEveryLineOfALongerDialogueByItself)
{
    ui->OpenWindow(StoryDialogueWindow::kWindowId, Args({{1, static_cast<int32_t>(kSides)}, {6, 2}}));
    // Each step: five seconds gathered, then one Next (the typing line is completed by the first).
    for (int32_t line = 1; line <= 4; ++line)
    {
        window->TickAuto(0.0f);
        ASSERT_EQ(window->GetLineIndex(), line);
        EXPECT_EQ(window->IsAutoPlay(), line < 4) << line;
        window->TickAuto(5.0f);
        window->TickAuto(0.0f);
        window->TickAuto(5.0f);
    }
    EXPECT_TRUE(ui->IsWindowVisible(StoryDialogueWindow::kWindowId));
}

TEST_F(StoryDialogueTest, SkippingEndsTheDialogueAndMarksTheRunCancelled)
{
    struct Case
    {
        const char* name;
        int32_t how;
        uint8_t state;
    };
    // 0: the skip button; 1, 2: the hub's game events 5 and 6; 3: event 7 does nothing.
    const Case cases[] = {{"skip button", 0, 2}, {"event 5", 1, 2}, {"event 6", 2, 2}, {"event 7", 3, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scripts()->ResetRun();
        Scripts()->GetRun().result = EventScriptRun::kWaiting;
        ui->OpenWindow(StoryDialogueWindow::kWindowId, Args({{1, static_cast<int32_t>(kOneLine)}, {2, 4}, {22, 1}}));
        EXPECT_EQ(System::String::ToUtf8(window->skipLabel->get_text()), "Skip scene");
        if (c.how == 0)
            window->skipButton->get_onClick()->Invoke();
        else
            GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(c.how == 1 ? 5 : c.how == 2 ? 6 : 7));
        EXPECT_EQ(Scripts()->GetRun().state, c.state);
        EXPECT_EQ(ui->IsWindowVisible(StoryDialogueWindow::kWindowId), c.how == 3);
        if (c.how == 3)
            window->Close();
        EXPECT_EQ(UIMgr::GetNavigationStack()->GetLength(), 0);
    }
    // A hidden window no longer hears the hub.
    Scripts()->ResetRun();
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(5));
    EXPECT_EQ(Scripts()->GetRun().state, 0);
    Scripts()->ResetRun();
}

TEST_F(StoryDialogueTest, AnAnswerWithoutAWaitingRunLeavesTheRunnerFree)
{
    ui->OpenWindow(StoryDialogueWindow::kWindowId, Args({{1, static_cast<int32_t>(kStory)}, {2, 3}}));
    ShownText();
    window->OnTap();
    window->choiceButtons->At(0)->get_onClick()->Invoke();
    EXPECT_FALSE(ui->IsWindowVisible(StoryDialogueWindow::kWindowId));
    // Nobody awaited the answer: the runner stays idle, so the next script can start.
    EXPECT_FALSE(Scripts()->IsRunning());
}

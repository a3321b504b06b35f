// The story dialogue window (46) as the scripts and the server open it: a script's action 201 or
// message 18/22 shows it, taps and the auto play advance the lines, a choice's answer reaches the
// script run (and the server as 18/2), skipping reports the run cancelled, the name plates follow
// the line layouts, and the speakers' figures load into their model slots before the first line and
// stand, turn and act with their lines.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/records/DialogueRow.h"
#include "game/data/records/ModelRow.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/stages/ModelSlot.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/framework/ColorTable.h"
#include "game/ui/TypewriterText.h"
#include "game/ui/UIMgr.h"
#include "game/features/story/views/StoryDialogueWindow.h"
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/game/script/EventScriptTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace ScriptTest;

namespace
{
constexpr int32_t kDialogueScript = 9461;
constexpr uint32_t kStory = 700;
constexpr uint32_t kOneLine = 701;
constexpr uint32_t kSides = 702;
constexpr uint32_t kFigures = 703;

// (kind, layout, text ids).
struct TestLine
{
    uint8_t kind;
    uint8_t layout;
    std::vector<uint32_t> texts;
    uint8_t expression = 0;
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
        line.value2 = lines[i].expression;
        for (size_t v = 0; v < lines[i].texts.size(); ++v)
            line.values->At(static_cast<int32_t>(v)) = lines[i].texts[v];
    }
    return row;
}

class StoryDialogueTest : public ScriptFixture
{
protected:
    StoryDialogueTest() : stage(StoryDialogueWindow::GetModelHooks())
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
        auto* dialogues = System::ArrayOf<DialogueRow>::New(4);
        dialogues->At(0) = RowOf(kStory, {{3, 0, {601, 602}}, {2, 3, {603, 604, 0, 606, 605}}});
        dialogues->At(1) = RowOf(kOneLine, {{3, 1, {601}}});
        dialogues->At(2) = RowOf(kSides, {{3, 0, {601}}, {4, 1, {602}}, {3, 0, {601}}, {8, 0, {602}}});
        // The elder (kind 3) left, the player right, the guard (4) left, a stranger (5) left, the
        // elder in the pair layout.
        dialogues->At(3) = RowOf(kFigures, {{3, 0, {601}, 2}, {1, 1, {602}}, {4, 0, {601}, 1}, {5, 0, {602}}, {3, 2, {601}, 5}});        DataMgr::get_Instance()->StoreDialogueRows(dialogues);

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
        window->leftAnchor = NewObject("LeftAnchor", root)->get_transform();
        window->leftAnchor->set_localPosition(NuvraEngine::Vector3{-200, -40, 0});
        window->rightAnchor = NewObject("RightAnchor", root)->get_transform();
        window->rightAnchor->set_localPosition(NuvraEngine::Vector3{200, -40, 0});
        window->slotParents = System::ArrayOf<NuvraEngine::Transform*>::New(StoryDialogueWindow::kSlotCount);
        for (int32_t i = 0; i < StoryDialogueWindow::kSlotCount; ++i)
            window->slotParents->At(i) = NewObject(("Slot" + std::to_string(i)).c_str(), root)->get_transform();
        window->InitAfterLoad();
        EXPECT_TRUE(ui->RegisterWindow(StoryDialogueWindow::kWindowId, window));
    }

    ~StoryDialogueTest() override
    {
        if (window->IsShown())
            window->SetVisible(false);
        StoryDialogueWindow::SetModelHooks(stage);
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

    // The figure stage the game installed (the world's model slots), put back at the end.
    StoryDialogueWindow::ModelHooks stage;
    UIMgr* ui = nullptr;
    StoryDialogueWindow* window = nullptr;
    NuvraEngine::UI::Text* text = nullptr;
};

// A recording figure stage: each load takes two frames and then reports the slot shown, except
// for the slots in Silent(), whose loads end without a report.
std::vector<std::string>& StageCalls()
{
    static std::vector<std::string> s_Calls;
    return s_Calls;
}

std::vector<int32_t>& Silent()
{
    static std::vector<int32_t> s_Silent;
    return s_Silent;
}

class FakeFigureLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    FakeFigureLoad() {}
    FakeFigureLoad(int32_t index, DialogueFigureRoutine* owner) : slot(index), routine(owner) {}

    bool MoveNext() override
    {
        if (++frames < 2)
            return true;
        if (std::find(Silent().begin(), Silent().end(), slot) == Silent().end())
            routine->OnFigureShown(slot, nullptr);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<FakeFigureLoad>& builder)
    {
        builder.Field("slot", &FakeFigureLoad::slot);
        builder.Field("routine", &FakeFigureLoad::routine);
        builder.Field("frames", &FakeFigureLoad::frames);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&FakeFigureLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    int32_t slot = 0;
    DialogueFigureRoutine* routine = nullptr;
    int32_t frames = 0;
};

// The world's model loading in a test: a model object under the host two frames after the start.
class FakeModelLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    FakeModelLoad() {}
    explicit FakeModelLoad(ModelHost* owner) : host(owner) {}

    bool MoveNext() override
    {
        if (++frames < 2)
            return true;
        auto* model = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Model"));
        model->get_transform()->SetParent(host->get_CachedTransform(), false);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<FakeModelLoad>& builder)
    {
        builder.Field("host", &FakeModelLoad::host);
        builder.Field("frames", &FakeModelLoad::frames);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&FakeModelLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ModelHost* host = nullptr;
    int32_t frames = 0;
};

System::Collections::IEnumerator* LoadFakeModel(ModelHost* host, bool, int32_t)
{
    return Runtime::New<FakeModelLoad>(host);
}

NuvraEngine::GameObject* FakeModelOf(ModelHost* host)
{
    NuvraEngine::Transform* child = host->get_CachedTransform()->Find(System::String::NewUtf8("Model"));
    return NuvraEngine::Object::op_Implicit(child) ? child->get_gameObject() : nullptr;
}

System::Collections::IEnumerator* FakeLoad(int32_t slot, NuvraEngine::Transform*, uint8_t kind, uint16_t row,
                                           System::String* name, DialogueFigureRoutine* routine)
{
    StageCalls().push_back("load " + std::to_string(slot) + " kind " + std::to_string(kind) + " row " +
                           std::to_string(row) + " " + (name != nullptr ? System::String::ToUtf8(name) : "-"));
    return Runtime::New<FakeFigureLoad>(slot, routine);
}

void InstallFakeStage()
{
    static const bool registered = [] {
        Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("StoryFigureTests.dll");
        Runtime::RegisterClass<FakeFigureLoad, System::Object>(image, "Tests", "FakeFigureLoad");
        Runtime::RegisterClass<FakeModelLoad, System::Object>(image, "Tests", "FakeModelLoad");
        return true;
    }();
    (void)registered;
    StageCalls().clear();
    Silent().clear();
    StoryDialogueWindow::ModelHooks hooks;
    hooks.load = &FakeLoad;
    hooks.show = [](int32_t slot) { StageCalls().push_back("show " + std::to_string(slot)); };
    hooks.rotate = [](int32_t slot, float, float y, float) {
        StageCalls().push_back("turn " + std::to_string(slot) + " " + std::to_string(int(y)));
    };
    hooks.play = [](int32_t slot, int32_t action) {
        StageCalls().push_back("play " + std::to_string(slot) + " " + std::to_string(action));
    };
    hooks.clear = [] { StageCalls().push_back("clear"); };
    StoryDialogueWindow::SetModelHooks(hooks);
}

void StoreFigureRows()
{
    auto* rows = System::ArrayOf<ModelRow>::New(2);
    rows->At(0) = ModelRow{};
    rows->At(0).id = 31;
    rows->At(1) = ModelRow{};
    rows->At(1).id = 32;
    DataMgr::get_Instance()->StoreModelRows(rows);
}

std::string TakeCalls()
{
    std::string joined;
    for (const std::string& call : StageCalls())
        joined += (joined.empty() ? "" : "; ") + call;
    StageCalls().clear();
    return joined;
}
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
        {
            EXPECT_EQ(window->leftPlate->get_color(), ColorTable::Entry(c.leftColour));
        }
        if (c.rightColour >= 0)
        {
            EXPECT_EQ(window->rightPlate->get_color(), ColorTable::Entry(c.rightColour));
        }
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

TEST_F(StoryDialogueTest, TheFiguresLoadBeforeTheFirstLineAndStandTurnAndActWithTheirLines)
{
    InstallFakeStage();
    StoreFigureRows();
    Silent() = {2};
    // Figures of kinds 3, 4, 5: rows 31, 32 and 99 (not in the table), named by arguments 11-13.
    ui->OpenWindow(StoryDialogueWindow::kWindowId,
                   Args({{1, static_cast<int32_t>(kFigures)}, {11, 801}, {12, 802}, {16, 31}, {17, 32}, {18, 99}}));
    EXPECT_EQ(TakeCalls(), "clear; load 0 kind 1 row 0 -");
    EXPECT_TRUE(window->IsBusy());
    EXPECT_EQ(System::String::ToUtf8(text->get_text()), "");
    // Nothing moves the dialogue while its figures load.
    window->OnTap();
    window->Skip();
    EXPECT_TRUE(ui->IsWindowVisible(StoryDialogueWindow::kWindowId));
    for (int32_t i = 0; i < 12 && window->IsBusy(); ++i)
        Frame();
    ASSERT_FALSE(window->IsBusy());
    // One load after the other; slot 2's load ended without a report and still counts; the stranger
    // has no model row and loads nothing.
    EXPECT_EQ(TakeCalls(), "load 1 kind 3 row 31 Elder; load 2 kind 4 row 32 Guard; show 1; turn 1 -30; play 1 4");
    EXPECT_EQ(window->GetFigureRoutine(), nullptr);

    struct Case
    {
        const char* name;
        const char* calls;
        const char* standing;
        NuvraEngine::Transform* anchor;
    };
    const Case cases[] = {
        {"the elder on the left, expression 2", "", "1", window->leftAnchor},
        {"the player on the right", "show 0; turn 0 30; play 0 0", "01", window->rightAnchor},
        {"the guard on the left beside the player", "show 2; turn 2 -30; play 2 1", "02", window->leftAnchor},
        {"the stranger takes the guard's side", "show 3; turn 3 -30; play 3 0", "3", window->leftAnchor},
        {"the pair: the elder stands again, both act its expression", "play 1 5; play 3 5", "13", nullptr},
    };
    const int32_t slots[] = {1, 0, 2, 3, 1};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        if (i > 0)
            window->OnTap();
        ShownText();
        EXPECT_EQ(TakeCalls(), c.calls);
        if (c.standing != nullptr)
        {
            std::string standing;
            for (int32_t s = 0; s < StoryDialogueWindow::kSlotCount; ++s)
                if (window->slotParents->At(s)->get_gameObject()->get_activeSelf())
                    standing += std::to_string(s);
            EXPECT_EQ(standing, c.standing);
        }
        if (c.anchor != nullptr)
        {
            NuvraEngine::Transform* slot = window->slotParents->At(slots[i]);
            EXPECT_EQ(slot->get_parent(), c.anchor);
            EXPECT_EQ(slot->get_localPosition(), (NuvraEngine::Vector3{0, 0, 0}));
            // The speaking side stands near, at its anchor's place (no offsets of its own).
            EXPECT_EQ(c.anchor->get_localPosition(), (NuvraEngine::Vector3{c.anchor == window->leftAnchor ? -200.0f : 200.0f, -40, 500}));
        }
    }
    EXPECT_EQ(window->leftAnchor->get_localPosition().z, 500.0f) << "the pair stands both sides near";
    EXPECT_EQ(window->rightAnchor->get_localPosition().z, 500.0f);
    // Past the last line the window closes and the stage is cleared.
    window->OnTap();
    EXPECT_FALSE(ui->IsWindowVisible(StoryDialogueWindow::kWindowId));
    EXPECT_EQ(TakeCalls(), "clear");
}

TEST_F(StoryDialogueTest, ADialogueClosedWhileItsFiguresLoadIgnoresTheirLateReports)
{
    InstallFakeStage();
    StoreFigureRows();
    ui->OpenWindow(StoryDialogueWindow::kWindowId, Args({{1, static_cast<int32_t>(kFigures)}, {16, 31}, {17, 32}}));
    ASSERT_TRUE(window->IsBusy());
    window->Close();
    EXPECT_EQ(window->GetFigureRoutine(), nullptr);
    StageCalls().clear();
    for (int32_t i = 0; i < 8; ++i)
        Frame();
    // No further load, no line, no figure shown.
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_EQ(window->GetLineIndex(), 0);
    EXPECT_EQ(System::String::ToUtf8(text->get_text()), "");
}

TEST_F(StoryDialogueTest, TheGamesModelSlotsHoldTheFigureUnderItsSlotParent)
{
    InstallFakeStage();
    StoryDialogueWindow::SetModelHooks(stage);
    StoreFigureRows();
    const ModelHost::Loading previous = ModelHost::GetLoading();
    static const ModelHost::Loading loading{&LoadFakeModel, &FakeModelOf};
    ModelHost::SetLoading(&loading);
    ModelSlotMgr::ResetStatics();
    // One line: the elder (row 31) on the right.
    ui->OpenWindow(StoryDialogueWindow::kWindowId, Args({{1, static_cast<int32_t>(kOneLine)}, {16, 31}}));
    EXPECT_TRUE(window->IsBusy());
    for (int32_t i = 0; i < 20 && window->IsBusy(); ++i)
        Frame();
    ASSERT_FALSE(window->IsBusy());
    EXPECT_EQ(ShownText(), "Wake up.");
    ModelSlot* slot = ModelSlotMgr::GetSlot(1);
    ASSERT_TRUE(slot->get_Loaded());
    NuvraEngine::GameObject* figure = slot->get_Object();
    EXPECT_TRUE(figure->get_activeSelf());
    EXPECT_EQ(figure->get_transform()->get_parent(), window->slotParents->At(1));
    EXPECT_EQ(window->slotParents->At(1)->get_parent(), window->rightAnchor);
    EXPECT_NEAR(figure->get_transform()->get_localEulerAngles().y, 30.0f, 0.01f);
    // Closing clears the slots.
    window->OnTap();
    EXPECT_FALSE(ui->IsWindowVisible(StoryDialogueWindow::kWindowId));
    EXPECT_FALSE(ModelSlotMgr::GetSlot(1)->get_Loaded());
    ModelHost::SetLoading(&previous);
    ModelSlotMgr::ResetStatics();
}

// The guide's overlay window (56) over the running guide's rows: the mask, the pointer, hole,
// click area, label and frame of a forced step, the information panel and bubble of an
// informative guide, a direction outside the angle table, the touches beside the target that
// offer the skip, the skip's reports read back at the loopback game server, and the target's tap
// that advances the guide.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/guide/views/GuideWindow.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/session/SessionMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

namespace
{
// A step's layout: direction, anchor, bubble text, pointer and target, hole and its scale, frame.
struct OverlayStep
{
    // Counts from 1: direction 3 turns the hand to kPointerAngles[2]. The cases with 0 and 9 fall
    // outside the table and expect no hand, no hole and one warning, while the click area stays
    // on.
    uint8_t direction = 1;
    // Chooses where the parts sit on the screen: 1 expects the pointer group at 0, -270 from the
    // top centre, 3 expects the bubble at 0, 270.
    uint8_t anchor = 2;
    // 0 leaves a forced step without a bubble. An informative guide does not look here; its bubble
    // takes the guide row's information text.
    uint32_t bubbleText = 0;
    // The hand travels from pointer to target. Only when both are zero does the step count as
    // having no pointer; with pointer 0, 0 and target 30, 40 the click area is still expected.
    Vector2 pointer{};
    Vector2 target{};
    Vector2 holePlace{};
    // Used as the hole's local scale, and times ten as the click area's size, so 8 x 4 gives 80 x
    // 40. On a forced step with a pointer, 1024 x 1024 also turns on the blocking mask.
    Vector2 holeScale{};
    // In units of ten: 3 x 2 is expected as a frame of 30 x 20. A zero height, as in 3 x 0, is
    // enough to leave the frame off.
    Vector2 frame{};
    // Goes into value24, the field that holds the step's kind in rows run by the guide, so a
    // change here also changes how such a step completes.
    uint8_t label = 0;
};

// Puts a layout into the numbered columns the window reads. The bubble box and the figure's values
// are the same for each row, so the tests can expect fixed numbers for them.
GuidePageRow OverlayRow(uint16_t id, uint16_t next, const OverlayStep& s)
{
    GuidePageRow row{};
    row.id = id;
    row.nextId = next;
    row.value3 = s.direction;
    row.value4 = s.anchor;
    row.value5 = s.bubbleText;
    // Expected back as the x and y of the model parent, with value8 as the action the figure
    // plays.
    row.value6 = 7;
    row.value7 = 8;
    row.value8 = 4;
    // The bubble's box: place 100, 60 and size 300 x 140. The window insets the text, so the
    // expected text place is 100, 66 and its size 260 x 100.
    row.value9 = 100;
    row.value10 = 60;
    row.value11 = 300;
    row.value12 = 140;
    // The row holds whole numbers, so a fraction in a layout is cut off here; keep the test
    // layouts integral.
    row.value13 = static_cast<int32_t>(s.pointer.x);
    row.value14 = static_cast<int32_t>(s.pointer.y);
    row.value15 = static_cast<int32_t>(s.target.x);
    row.value16 = static_cast<int32_t>(s.target.y);
    row.value17 = static_cast<int32_t>(s.holePlace.x);
    row.value18 = static_cast<int32_t>(s.holePlace.y);
    row.value19 = static_cast<int32_t>(s.holeScale.x);
    row.value20 = static_cast<int32_t>(s.holeScale.y);
    row.value21 = static_cast<int32_t>(s.frame.x);
    row.value22 = static_cast<int32_t>(s.frame.y);
    row.value24 = s.label;
    return row;
}

// infoText decides the guide's type: 0 makes its steps forced, another value makes it informative.
// No first step is set, so a test that goes through StartGuide has to fill value8 itself.
GuideStepRow OverlayGuide(uint16_t id, uint32_t infoText)
{
    GuideStepRow row{};
    row.id = id;
    row.value2 = 1;
    row.value3 = 1;
    row.value7 = infoText;
    // The information panel's text, expected as "#4001"; value7 is the bubble's text instead.
    row.value9 = 4001;
    row.value10 = 3;
    return row;
}

// At namespace scope because the hooks are plain function pointers and can't carry a reference to
// the test. It outlives a test, so clear it before use.
std::vector<std::string> s_FigureCalls;

System::Collections::IEnumerator* RecordFigureLoad(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId)
{
    s_FigureCalls.push_back("load " + std::to_string(slot) + " " + System::String::ToUtf8(parent->get_name()) + " " +
                            std::to_string(modelId));
    // There is no coroutine to wait for; the window is still expected to go on and play the
    // action.
    return nullptr;
}

void RecordFigureAction(int32_t slot, int32_t action)
{
    s_FigureCalls.push_back("play " + std::to_string(slot) + " " + std::to_string(action));
}

// Flags count from 1, eight to a byte: flag 1996 is 1995 / 8 = byte 249, bit 1995 % 8 = 3. The OR
// keeps the other seven flags of that byte. A flag of 0 would shift by -1, so pass 1 or more.
void SetOverlayFlag(int32_t flag)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint16_t index = static_cast<uint16_t>((flag - 1) / 8);
    player->SetFlagByte(index, static_cast<uint8_t>(player->GetFlagByte(index) | (1u << ((flag - 1) % 8))));
}

// Builds the overlay by hand, part by part, and registers it with a fresh UI manager. The managers
// are process-wide, so both the constructor and the destructor drop them to keep tests apart.
class GuideWindowTest : public ApiTest
{
protected:
    GuideWindowTest()
    {
        RegisterGuideWindowClasses();
        DG::Tweening::DOTween::KillAll();
        UIMgr::DestroyInstance();
        UIMgr::ResetStatics();
        GuideMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        // Kept so that the destructor can put it back. The echo source answers a text id with "#"
        // and the id, which lets tests check ids without text data.
        previousSource = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* root = NewObject("Guide");
        root->AddComponent<NuvraEngine::RectTransform>();
        window = root->AddComponent<GuideWindow>();
        window->mask = NewObject("Mask", root);
        window->maskGraphic = window->mask->AddComponent<NuvraEngine::UI::Image>();
        window->infoPanel = NewObject("Info", root);
        window->infoText = Part<NuvraEngine::UI::Text>("InfoText", window->infoPanel);
        window->infoPicture = Part<NuvraEngine::UI::Image>("InfoPicture", window->infoPanel);
        NuvraEngine::GameObject* group = NewObject("Pointer", root);
        window->pointerGroup = group->AddComponent<NuvraEngine::RectTransform>();
        window->handPointer = Part<NuvraEngine::UI::Image>("Hand", group);
        window->highlightFrame = Part<NuvraEngine::UI::Image>("Frame", group);
        window->hole = Part<NuvraEngine::UI::Image>("Hole", group);
        window->clickArea = Part<NuvraEngine::UI::Button>("Click", group);
        window->pointerLabel = NewObject("Label", group);
        NuvraEngine::GameObject* bubble = NewObject("Bubble", root);
        window->bubble = bubble->AddComponent<NuvraEngine::RectTransform>();
        window->bubbleText = Part<NuvraEngine::UI::Text>("BubbleText", bubble);
        window->bubbleFrame = Part<NuvraEngine::UI::Image>("BubbleFrame", bubble);
        window->modelParent = NewObject("Model", root)->get_transform();
        // Comes after all parts are assigned, since the window sets itself up from them, and
        // before it is registered for others to find.
        window->InitAfterLoad();
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and can't
        // be used in a constructor.
        EXPECT_TRUE(ui->RegisterWindow(GuideWindow::kWindowId, window));
    }

    ~GuideWindowTest() override
    {
        // The pointer's tween is endless and moves an object of this test, so it is stopped before
        // anything is taken down.
        DG::Tweening::DOTween::KillAll();
        // The current source is a member of this fixture; it has to be replaced before that member
        // is destroyed.
        TextUtil::SetTextSource(previousSource);
        GuideMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        UIMgr::DestroyInstance();
        UIMgr::ResetStatics();
    }

    // The RectTransform is added before the component because Place and Size cast a part's
    // transform to it without a check.
    template <class T>
    T* Part(const char* name, NuvraEngine::GameObject* parent)
    {
        NuvraEngine::GameObject* object = NewObject(name, parent);
        object->AddComponent<NuvraEngine::RectTransform>();
        return object->AddComponent<T>();
    }

    // Sets guide 30 at step 301 directly, without the queue, the stored rows or the UI manager, so
    // that only the window's reading of the rows is under test. The step has no successor.
    void Run(uint32_t infoText, const OverlayStep& step)
    {
        GuideMgr::get_Instance()->SetCurrent(OverlayGuide(30, infoText), OverlayRow(301, 0, step), nullptr);
        window->Show(nullptr);
    }

    // Reads the object's own switch, not whether it is visible: a part under a hidden parent can
    // still answer true.
    static bool On(NuvraEngine::Component* part) { return part->get_gameObject()->get_activeSelf(); }
    // Only for parts that have a RectTransform, as those made by Part do; the cast is unchecked.
    static Vector2 Place(NuvraEngine::Component* part)
    {
        return static_cast<NuvraEngine::RectTransform*>(part->get_transform())->get_anchoredPosition();
    }
    static Vector2 Size(NuvraEngine::Component* part)
    {
        return static_cast<NuvraEngine::RectTransform*>(part->get_transform())->get_sizeDelta();
    }

    EchoTextSource texts{"#"};
    TextSource* previousSource = nullptr;
    UIMgr* ui = nullptr;
    GuideWindow* window = nullptr;
};
} // namespace

TEST_F(GuideWindowTest, AStepShowsItsMaskPointerHoleLabelAndFrameByItsLayout)
{
    struct Case
    {
        const char* what;
        uint32_t infoText;
        OverlayStep step;
        bool mask;
        // Compared only when mask is true; the 0 in the other cases is a filler.
        float maskAlpha;
        bool info;
        bool pointerGroup;
        bool hand;
        bool hole;
        bool click;
        bool label;
        bool frame;
        int32_t warnings;
    } cases[] = {
        {"forced, no pointer: only the label and the frame", 0,
         OverlayStep{1, 2, 0, {0, 0}, {0, 0}, {40, 50}, {6, 6}, {3, 2}, 1}, false, 0.0f, false, true, false, false,
         false, true, true, 0},
        {"forced, no pointer, no frame size", 0, OverlayStep{1, 2, 0, {0, 0}, {0, 0}, {40, 50}, {6, 6}, {3, 0}, 0},
         false, 0.0f, false, true, false, false, false, false, false, 0},
        {"forced, a 1024 x 1024 hole blocks with an invisible mask", 0,
         OverlayStep{3, 1, 0, {10, 20}, {30, 40}, {5, 6}, {1024, 1024}, {2, 2}, 0}, true, 1.0f / 255.0f, false, true,
         true, true, true, false, true, 0},
        {"forced, another hole: no mask", 0, OverlayStep{3, 1, 0, {10, 20}, {30, 40}, {5, 6}, {8, 4}, {2, 2}, 0},
         false, 0.0f, false, true, true, true, true, false, true, 0},
        {"direction 0: no hand pointer, one warning", 0,
         OverlayStep{0, 2, 0, {10, 20}, {30, 40}, {5, 6}, {8, 4}, {2, 2}, 0}, false, 0.0f, false, true, false, false,
         true, false, true, 1},
        {"direction 9: no hand pointer, one warning", 0,
         OverlayStep{9, 2, 0, {0, 0}, {30, 40}, {5, 6}, {8, 4}, {2, 2}, 1}, false, 0.0f, false, true, false, false,
         true, true, true, 1},
        {"informative: a darkened screen and the panel, no pointer", 500,
         OverlayStep{3, 2, 0, {10, 20}, {30, 40}, {5, 6}, {1024, 1024}, {2, 2}, 1}, true, 90.0f / 255.0f, true, false,
         false, false, false, false, false, 0},
    };
    // One window serves all cases, so each also shows that nothing of the previous layout is left
    // over.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the warning count starts at 0 each time.
        LogCapture log;
        Run(c.infoText, c.step);
        EXPECT_EQ(window->IsForcedStep(), c.infoText == 0);
        EXPECT_EQ(window->mask->get_activeSelf(), c.mask);
        if (c.mask)
        {
            EXPECT_FLOAT_EQ(window->maskGraphic->get_color().a, c.maskAlpha);
        }
        EXPECT_EQ(window->infoPanel->get_activeSelf(), c.info);
        EXPECT_EQ(On(window->pointerGroup), c.pointerGroup);
        // With the group off its children are not drawn, and their own switches may hold anything,
        // so they are not checked.
        if (c.pointerGroup)
        {
            EXPECT_EQ(On(window->handPointer), c.hand);
            EXPECT_EQ(On(window->hole), c.hole);
            EXPECT_EQ(On(window->clickArea), c.click);
            EXPECT_EQ(window->pointerLabel->get_activeSelf(), c.label);
            EXPECT_EQ(On(window->highlightFrame), c.frame);
            // The tween exists exactly when the hand is shown; a tween on a hidden hand would run
            // on unseen.
            EXPECT_EQ(window->GetPointerTween() != nullptr, c.hand);
        }
        if (c.frame)
        {
            EXPECT_EQ(Place(window->highlightFrame), (Vector2{c.step.holePlace.x, c.step.holePlace.y}));
            EXPECT_EQ(Size(window->highlightFrame), (Vector2{10.0f * c.step.frame.x, 10.0f * c.step.frame.y}));
        }
        int32_t warnings = 0;
        for (const CapturedMessage& message : log.Messages())
            warnings += message.text.find("pointer direction") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, c.warnings);
        // Hiding must clear the mask, the pointer group and the tween; the next case then starts
        // from a hidden window.
        window->SetVisible(false);
        EXPECT_FALSE(window->mask->get_activeSelf());
        EXPECT_FALSE(On(window->pointerGroup));
        EXPECT_EQ(window->GetPointerTween(), nullptr) << "hiding stops the pointer";
    }
}

TEST_F(GuideWindowTest, TheHandPointerAimsByItsDirectionAndLoopsTowardItsTarget)
{
    Run(0, OverlayStep{3, 1, 0, {10, 20}, {30, 40}, {5, 6}, {8, 4}, {2, 2}, 0});
    NuvraEngine::Transform* hand = window->handPointer->get_transform();
    EXPECT_FLOAT_EQ(hand->get_localEulerAngles().z, GuideWindow::kPointerAngles[2]);
    EXPECT_EQ(window->pointerGroup->get_anchorMin(), (Vector2{0.5f, 1.0f}));
    EXPECT_EQ(window->pointerGroup->get_anchoredPosition(), (Vector2{0.0f, -270.0f}));
    EXPECT_EQ(Size(window->clickArea), (Vector2{80.0f, 40.0f}));
    EXPECT_EQ(Place(window->clickArea), (Vector2{5.0f, 6.0f}));
    EXPECT_EQ(window->hole->get_transform()->get_localScale(), (Vector3{8.0f, 4.0f, 1.0f}));
    // Halfway through a one-second run from x 10 to x 30. Only the range is checked, so the easing
    // may change.
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    const Vector3 half = hand->get_localPosition();
    EXPECT_GT(half.x, 10.0f);
    EXPECT_LT(half.x, 30.0f);
    // Endless: past its second the pointer starts again from its place.
    DG::Tweening::DOTween::ManualUpdate(0.75f);
    // 1.25 s in total, a quarter into the second run, so x is below the halfway value. A pointer
    // that stopped at its target, or one that travelled back, would be further along.
    EXPECT_LT(hand->get_localPosition().x, half.x);

    // The bubble of a forced step: its text, box and figure from the step.
    Run(0, OverlayStep{3, 3, 9001, {10, 20}, {30, 40}, {5, 6}, {8, 4}, {2, 2}, 0});
    EXPECT_TRUE(On(window->bubble));
    EXPECT_EQ(System::String::ToUtf8(window->bubbleText->get_text()), "#9001");
    EXPECT_EQ(Place(window->bubbleText), (Vector2{100.0f, 66.0f}));
    EXPECT_EQ(Size(window->bubbleText), (Vector2{260.0f, 100.0f}));
    EXPECT_EQ(Size(window->bubbleFrame), (Vector2{300.0f, 140.0f}));
    EXPECT_EQ(window->modelParent->get_localPosition(), (Vector3{7.0f, 8.0f, -150.0f}));
    EXPECT_EQ(window->bubble->get_anchoredPosition(), (Vector2{0.0f, 270.0f}));
    // An informative guide's bubble: its information text at the fixed place.
    Run(500, OverlayStep{});
    EXPECT_EQ(System::String::ToUtf8(window->bubbleText->get_text()), "#500");
    // The row's 100, 60 is ignored here.
    EXPECT_EQ(Place(window->bubbleText), (Vector2{-212.0f, 50.0f}));
    EXPECT_EQ(System::String::ToUtf8(window->infoText->get_text()), "#4001");
    // Without a bubble text a forced step shows none.
    Run(0, OverlayStep{});
    EXPECT_FALSE(On(window->bubble));

    // With a bubble the guide figure loads into its slot and plays the step's action.
    const GuideWindow::ModelHooks saved = GuideWindow::GetModelHooks();
    // The hooks are static and shared by all windows, hence the saved copy that is put back at the
    // end of the test.
    GuideWindow::SetModelHooks({&RecordFigureLoad, &RecordFigureAction});
    s_FigureCalls.clear();
    Run(0, OverlayStep{3, 3, 9001, {10, 20}, {30, 40}, {5, 6}, {8, 4}, {2, 2}, 0});
    // The load and the action that follows it run over frames, so two are pumped before the calls
    // are compared, in order.
    Frame();
    Frame();
    EXPECT_EQ(s_FigureCalls, (std::vector<std::string>{"load 10 Model 11002", "play 10 4"}));
    GuideWindow::SetModelHooks(saved);
}

TEST_F(GuideWindowTest, TouchesBesideTheTargetOfferTheSkipAtTheLimitAndTheTapAdvances)
{
    GuideMgr* guide = GuideMgr::get_Instance();
    Run(0, OverlayStep{1, 2, 0, {10, 20}, {30, 40}, {5, 6}, {8, 4}, {2, 2}, 0});
    // Without flag 1996 touches do not count.
    window->OnMaskClick();
    EXPECT_EQ(guide->GetHintCounter(), 0);
    SetOverlayFlag(GuideWindow::kSkipFlag);
    // Reaching the limit does not offer the skip yet; it takes one touch more.
    for (int32_t i = 0; i < GuideMgr::kHintLimit; ++i)
        window->OnMaskClick();
    EXPECT_EQ(guide->GetHintCounter(), GuideMgr::kHintLimit);
    // The touch at the limit offers the skip and counts again from 0.
    EXPECT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, NewObject("Dialog")->AddComponent<DialogWindow>()));
    EXPECT_FALSE(ui->IsWindowVisible(DialogWindow::kWindowId));
    window->OnMaskClick();
    EXPECT_EQ(guide->GetHintCounter(), 0);
    EXPECT_TRUE(ui->IsWindowVisible(DialogWindow::kWindowId)) << "the skip dialog";

    // The target's tap: the guide goes on to the next step, which the window shows.
    auto* steps = System::ArrayOf<GuidePageRow>::New(2);
    steps->At(0) = OverlayRow(301, 302, OverlayStep{1, 2, 0, {10, 20}, {30, 40}, {5, 6}, {8, 4}, {2, 2}, 0});
    // Has no pointer but a label, the reverse of the first step, so the checks after the tap can
    // tell which step the window shows.
    steps->At(1) = OverlayRow(302, 0, OverlayStep{1, 2, 0, {0, 0}, {0, 0}, {5, 6}, {8, 4}, {2, 2}, 1});
    DataMgr::get_Instance()->StoreGuidePageRows(steps);
    auto* groups = System::ArrayOf<GuideStepRow>::New(1);
    groups->At(0) = OverlayGuide(30, 0);
    // OverlayGuide leaves the first step at 0; StartGuide needs it to find step 301.
    groups->At(0).value8 = 301;
    DataMgr::get_Instance()->StoreGuideStepRows(groups);
    // Run left guide 30 current, and a start while a group runs would only be queued.
    guide->ClearState();
    guide->StartGuide(2, 30, nullptr);
    ASSERT_EQ(window->GetStep().id, 301) << "the guide shows the window with its first step";
    // Any value but 0 would do: it makes the reset by the new step visible.
    guide->SetHintCounter(4);
    // Goes through the button rather than calling Advance, so the window's own click wiring is
    // tested too.
    window->clickArea->get_onClick()->Invoke();
    EXPECT_EQ(guide->GetCurrentStep().id, 302);
    EXPECT_EQ(window->GetStep().id, 302);
    EXPECT_EQ(guide->GetHintCounter(), 0) << "a new step counts its touches anew";
    EXPECT_FALSE(On(window->handPointer));
    EXPECT_TRUE(window->pointerLabel->get_activeSelf());

    // Confirming the skip ends the guide and hides the overlay.
    GuideWindow::ConfirmSkip(nullptr, 0);
    EXPECT_EQ(guide->GetCurrentStep().id, 0);
    EXPECT_FALSE(ui->IsWindowVisible(GuideWindow::kWindowId));
    EXPECT_FALSE(window->mask->get_activeSelf());
}

// Confirming the skip ends the guide with its report (a completion flag of 751-850 as 4/55) and
// tells the server of the skip (1/78 with 2), read back at the loopback server.
TEST_F(GuideWindowTest, ConfirmingTheSkipReportsTheGuideAndTheSkip)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    NetClient::Init();
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    // Takes off whatever connecting has sent, so that the first frame read later is the guide's
    // report.
    while (server.ReadFrame(0).has_value())
        continue;
    // Without a login the end of a guide is marked as reported but nothing is sent.
    SessionMgr::get_Instance()->SetLoggedIn(true);
    GuideStepRow guide = OverlayGuide(30, 0);
    // 790 is 0x0316 and goes out low byte first, hence "16 03" in the expected frame.
    guide.doneFlag = 790;
    GuideMgr::get_Instance()->SetCurrent(guide, OverlayRow(301, 0, OverlayStep{}), nullptr);
    window->Show(nullptr);
    GuideWindow::ConfirmSkip(nullptr, 0);
    // Frames are read in the order sent: the guide's report has to come before the notice of the
    // skip.
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/55: 16 03");
    EXPECT_EQ(NetTest::NextSentFrame(server), "1/78: 02");
    EXPECT_EQ(GuideMgr::get_Instance()->GetCurrentStep().id, 0);
    // The fixture's destructor does not reset the session, the connection or the list of waiting
    // requests, so they are undone here for the tests that follow.
    SessionMgr::get_Instance()->SetLoggedIn(false);
    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
}

// The party window (window 130) over the trio pick: the match button's two-second guard against
// the loopback game server, the countdown's minutes and seconds and its end text set once, the
// slot buttons that select only while the pick is idle and the window visible, the slot texts;
// the start button's pick and the buttons that open other windows, held while the pick rolls;
// the slots' models by outfit, the selection's states and tints, the models cleared on hide; the
// chosen slot sent by the pick, with the selection frame and the marker moved to it.
// Each show asks for the party board's own entry and the pick's counters.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/text/PlaceholderValues.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/NavEntry.h"
#include "game/ui/UIMgr.h"
#include "game/features/triopick/TrioPickMgr.h"
#include "game/features/triopick/views/Window130.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The tests drive a party window built in code and check two ends: its widgets, and the frames the
// loopback server receives. The fixture recreates the managers, assembles the window with three
// slots and connects the client; each test then presses handlers or feeds TrioPickMgr and reads
// back the result. Window and pick share one state: the pick's rolling flag holds the window's
// buttons, and the selected slot is kept by both. Requests queue at the server, so a test drains
// what Show sent before it checks a later frame. Model loading goes through replaceable hooks, so
// calls can be logged without any real model.
constexpr double kServerDay = 46000.5;

// A missing widget and a text never set both give an empty string, so a check against "" can't
// tell them apart.
std::string Shown(NuvraEngine::UI::Text* text)
{
    return text != nullptr && text->get_text() != nullptr ? System::String::ToUtf8(text->get_text()) : std::string();
}

class PartyWindowTest : public ApiTest
{
protected:
    // The order matters: classes are registered before objects use them, old managers are
    // destroyed before the server time goes into a fresh DataMgr, and the widgets are assigned
    // before OnInit. The connection comes last. Failures are reported with EXPECT because gtest's
    // fatal ASSERT checks can't be used in a constructor.
    PartyWindowTest()
    {
        RegisterTrioPickClasses();
        RegisterWindow130Classes();
        previousSource = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        PlaceholderValues::Install();
        // The template holds two placeholders with a space between, which is why the countdown
        // test expects both parts in one string, "left 01:15". PlaceholderValues::Install has to
        // run first so that they are filled in.
        texts.Set(PartyWindow::kCountdownText, "%112&0% %112&1%");
        texts.Set(PartyWindow::kCooldownText, "left");
        texts.Set(PartyWindow::kPowerText, "power {0}");
        texts.Set(PartyWindow::kLevelText, "level {0}");
        TrioPickMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        DataMgr::get_Instance()->SetServerTime(kServerDay);
        UIMgr::DestroyInstance();
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* root = NewObject("Window130");
        window = root->AddComponent<PartyWindow>();
        EXPECT_TRUE(ui->RegisterWindow(PartyWindow::kWindowId, window));
        // Each slot is a button object with its three labels as children. The selection test later
        // compares parents against these button transforms, so every slot needs an object of its
        // own.
        for (int32_t i = 0; i < PartyWindow::kSlotCount; ++i)
        {
            PartySlotWidget* slot = window->GetSlotWidgets()->At(i);
            NuvraEngine::GameObject* object = NewObject("Slot", root);
            slot->button = Add<NuvraEngine::UI::Button>(object);
            slot->nameText = Add<NuvraEngine::UI::Text>(NewObject("Name", object));
            slot->powerText = Add<NuvraEngine::UI::Text>(NewObject("Power", object));
            slot->levelText = Add<NuvraEngine::UI::Text>(NewObject("Level", object));
        }
        countdown = Add<NuvraEngine::UI::Text>(NewObject("Countdown", root));
        window->SetWidgets(nullptr, NewObject("ListPanel", root), NewObject("Empty", root), countdown, nullptr);
        window->OnInit();
        NetClient::Init();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    // The client goes down before the server it is connected to. The previous text source is put
    // back here because TextUtil holds a pointer to the member texts, which is destroyed right
    // after this body.
    ~PartyWindowTest() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        UIMgr::DestroyInstance();
        UIMgr::ResetStatics();
        TextUtil::SetTextSource(previousSource);
        TrioPickMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    std::string NextSent() { return NetTest::NextSentFrame(server); }
    // Reads frames until the server reports "none", so a following NextSent sees only what was
    // sent after this call.
    void Drain()
    {
        while (NextSent() != "none")
        {
        }
    }

    // An id without a text of its own comes back as the prefix and the number, so 21339 reads
    // "t21339" and a test can name the text it expects by id.
    EchoTextSource texts{"t"};
    TextSource* previousSource = nullptr;
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    PartyWindow* window = nullptr;
    NuvraEngine::UI::Text* countdown = nullptr;
};
} // namespace

TEST_F(PartyWindowTest, TwoMatchTapsWithinTwoSecondsSendOneRequest)
{
    window->Show(System::ArrayOf<int32_t>::New(0));
    window->Match();
    EXPECT_EQ(NextSent(), "15/21: 01");
    // Nineteen frames of 0.1 come to 1.9 seconds, with a refused tap after each. Those taps must
    // not restart the guard: if they did, the window would still be busy at 2.1 seconds and the
    // check below would fail.
    for (int32_t frame = 0; frame < 19; ++frame)
    {
        Frame(0.1);
        window->Match();
    }
    EXPECT_EQ(NextSent(), "none") << "still within the two seconds";
    EXPECT_TRUE(window->IsMatchBusy());
    Frame(0.1);
    // The second frame takes the total to 2.1 seconds, so the result doesn't hang on twenty
    // additions of 0.1 reaching exactly 2.
    Frame(0.1);
    EXPECT_FALSE(window->IsMatchBusy());
    window->Match();
    EXPECT_EQ(NextSent(), "15/21: 01");
}

TEST_F(PartyWindowTest, TheCountdownShowsMinutesAndSecondsThenItsEndTextOnce)
{
    TrioPickMgr* trio = TrioPickMgr::get_Instance();
    const struct
    {
        double seconds;
        const char* text;
    } cases[] = {{75.0, "left 01:15"}, {3599.0, "left 59:59"}, {1.0, "left 00:01"}};
    for (const auto& c : cases)
    {
        // The end time is in days, so seconds are divided by 86400. With 75 seconds the end lies
        // 75/86400 of a day after the server time, and the clock reads 01:15.
        trio->OnTimeValue(kServerDay + c.seconds / 86400.0);
        window->UpdateCountdown();
        EXPECT_EQ(Shown(countdown), c.text) << c.seconds;
        EXPECT_TRUE(trio->IsCooldownActive()) << c.seconds;
    }
    // Removes whatever was sent so far, so the "none" at the end of the test speaks for the
    // finished countdown alone.
    Drain();

    // Over (the end time 0, or a time past): text 21339, set once and then left alone.
    for (double end : {0.0, kServerDay - 1.0})
    {
        trio->OnTimeValue(end);
        // Overwriting the label makes the check meaningful in the second pass too, where the end
        // text of the first pass would otherwise still be there.
        countdown->set_text(System::String::NewUtf8("running"));
        trio->SetCooldownActive(true);
        window->UpdateCountdown();
        EXPECT_EQ(Shown(countdown), "t21339") << end;
        EXPECT_FALSE(trio->IsCooldownActive()) << end;
        // The flag is raised again by hand to probe the second update. Had it gone through the
        // ending once more, it would have lowered the flag as the first one did.
        trio->SetCooldownActive(true);
        window->UpdateCountdown();
        EXPECT_TRUE(trio->IsCooldownActive()) << "the end text is not set again";
    }
    EXPECT_EQ(NextSent(), "none");
}

TEST_F(PartyWindowTest, SlotButtonsSelectOnlyWhileIdleAndShownAndTheTextsKeepToTheSlots)
{
    // Slots are counted from 0, so this is the third and last slot; index 3 used further down is
    // the first one out of range and must be ignored.
    PartySlotWidget* second = window->GetSlotWidgets()->At(2);
    second->button->get_onClick()->Invoke();
    EXPECT_EQ(window->GetSelection(), 0) << "the window is hidden";
    window->Show(System::ArrayOf<int32_t>::New(0));
    ASSERT_TRUE(TrioPickMgr::get_Instance()->BeginRoll());
    second->button->get_onClick()->Invoke();
    EXPECT_EQ(window->GetSelection(), 0) << "the slots are rolling";
    // Ends the roll without choosing a slot, so the next click starts from an idle pick with the
    // selection still at 0.
    TrioPickMgr::get_Instance()->ResetRoll();
    second->button->get_onClick()->Invoke();
    EXPECT_EQ(window->GetSelection(), 2);
    window->SelectSlot(3);
    EXPECT_EQ(window->GetSelection(), 2);

    // A rolled candidate shows in its slot's widgets.
    window->UpdateSlot(0, System::String::NewUtf8("Ayla"), 900, 12);
    EXPECT_EQ(Shown(window->GetSlotWidgets()->At(0)->nameText), "Ayla");
    EXPECT_EQ(Shown(window->GetSlotWidgets()->At(0)->powerText), "power 900");
    EXPECT_EQ(Shown(window->GetSlotWidgets()->At(0)->levelText), "level 12");
    // The level 70000 doesn't fit 16 bits and wraps to 70000 - 65536 = 4464, while the power 12345
    // is shown unchanged. The call for slot 3 after it must neither write nor fail.
    window->SetSlotTexts(1, System::String::NewUtf8("Brin"), 12345, 70000);
    window->SetSlotTexts(3, System::String::NewUtf8("Past"), 1, 1);
    PartySlotWidget* first = window->GetSlotWidgets()->At(1);
    EXPECT_EQ(Shown(first->nameText), "Brin");
    EXPECT_EQ(Shown(first->powerText), "power 12345");
    EXPECT_EQ(Shown(first->levelText), "level 4464") << "the level is a 16-bit number";
}

// The chosen slot is the trio pick's selection too (the index its pick sends), and the selection
// frame (under the slot's button, behind its parts) and the marker (beside the slot's model anchor)
// move to it at their positions; at the end of a roll the trio pick's selected index is chosen so.
TEST_F(PartyWindowTest, TheChosenSlotIsThePicksAndTheFrameAndMarkerMoveToIt)
{
    NuvraEngine::GameObject* root = window->get_gameObject();
    window->selectionFrame = NewObject("Frame", root);
    window->selectionFrame->AddComponent<NuvraEngine::RectTransform>();
    NuvraEngine::GameObject* marker = NewObject("Marker", root);
    marker->AddComponent<NuvraEngine::RectTransform>();
    window->markerImage = Add<NuvraEngine::UI::RawImage>(marker);
    // The anchors are created under their slot's button, so a marker placed beside an anchor has
    // that button as its parent. The parent checks below depend on this nesting.
    for (int32_t i = 0; i < PartyWindow::kSlotCount; ++i)
        window->GetSlotWidgets()->At(i)->modelAnchor = NewObject("Anchor", window->GetSlotWidgets()->At(i)->button->get_gameObject())->get_transform();
    const auto buttonOf = [this](int32_t slot) { return window->GetSlotWidgets()->At(slot)->button->get_transform(); };
    const auto rectOf = [](NuvraEngine::GameObject* object) { return object->GetComponent<NuvraEngine::RectTransform>(); };

    window->SelectSlot(2);
    EXPECT_EQ(window->selectionFrame->get_transform()->get_parent(), root->get_transform()) << "the window is hidden";
    window->Show(System::ArrayOf<int32_t>::New(0));
    Drain();
    window->SelectSlot(2);
    EXPECT_EQ(TrioPickMgr::get_Instance()->GetSelected(), 2);
    EXPECT_EQ(window->selectionFrame->get_transform()->get_parent(), buttonOf(2));
    // Sibling 0 is drawn first in its parent, so the frame stays behind the slot's labels, which
    // were added to the button before it.
    EXPECT_EQ(window->selectionFrame->get_transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(marker->get_transform()->get_parent(), buttonOf(2));
    const NuvraEngine::Vector3 frameAt = rectOf(window->selectionFrame)->get_anchoredPosition3D();
    const NuvraEngine::Vector3 markerAt = rectOf(marker)->get_anchoredPosition3D();
    EXPECT_EQ((std::vector<float>{frameAt.x, frameAt.y, frameAt.z}), (std::vector<float>{0.0f, 30.0f, -100.0f}));
    EXPECT_EQ((std::vector<float>{markerAt.x, markerAt.y, markerAt.z}), (std::vector<float>{0.0f, 1.0f, 1000.0f}));

    // A roll ends on the trio pick's selected index.
    TrioPickMgr::get_Instance()->SetSelected(1);
    ASSERT_TRUE(TrioPickMgr::get_Instance()->BeginRoll());
    // The roll ends only when every slot has reported, so the call is made once for each slot. The
    // selection set to 1 beforehand is then applied to the window without a click.
    for (int32_t i = 0; i < PartyWindow::kSlotCount; ++i)
        TrioPickMgr::get_Instance()->OnSlotFinished();
    EXPECT_EQ(window->GetSelection(), 1);
    EXPECT_EQ(window->selectionFrame->get_transform()->get_parent(), buttonOf(1));
    EXPECT_EQ(marker->get_transform()->get_parent(), buttonOf(1));
}

TEST_F(PartyWindowTest, TheStartAndOpeningButtonsWaitForTheRollAndOpenTheirWindows)
{
    window->Show(System::ArrayOf<int32_t>::New(0));
    Drain();
    TrioPickMgr* trio = TrioPickMgr::get_Instance();
    // Sets up the counter before the roll so that StartParty, once the pick is idle, has a free
    // attempt to send.
    trio->OnCounter(TrioPickMgr::kFreeCounter, 0, 1);
    // Gives the top window and its arguments as one string, such as "80:8,24,0"; an entry without
    // arguments ends at the colon. The stack must not be empty, since its last entry is read
    // directly.
    auto topArgs = [] {
        System::ArrayOf<NavEntry>* stack = UIMgr::GetNavigationStack();
        std::string shown = std::to_string(UIMgr::GetTopWindowId()) + ":";
        const NavEntry& top = stack->At(stack->GetLength() - 1);
        for (int32_t i = 0; top.args != nullptr && i < top.args->GetLength(); ++i)
            shown += (i > 0 ? "," : "") + std::to_string(top.args->At(i));
        return shown;
    };
    // The depth is compared after all the held buttons, so an entry pushed or popped by one of
    // them would show, including by the two that go back.
    const int32_t before = UIMgr::GetNavigationStack()->GetLength();

    // While the pick rolls only window 80 opens; the pick is not pressed.
    ASSERT_TRUE(trio->BeginRoll());
    window->StartParty();
    window->OpenWindow13();
    window->OpenWindow106();
    window->BackToMain();
    window->GoBack();
    EXPECT_EQ(NextSent(), "none");
    EXPECT_EQ(UIMgr::GetNavigationStack()->GetLength(), before);
    window->OpenWindow80();
    EXPECT_EQ(topArgs(), "80:8,24,0");

    // Idle: the free attempt is sent, windows 13 and 106 open with their arguments.
    trio->ResetRoll();
    window->StartParty();
    // rfind with position 0 tests for a prefix: it returns 0 only if the frame starts with
    // "15/22". The body of the request is left unchecked.
    EXPECT_EQ(NextSent().rfind("15/22", 0), 0u);
    window->OpenWindow13();
    EXPECT_EQ(topArgs(), "13:1");
    window->OpenWindow106();
    EXPECT_EQ(topArgs(), "106:1,51");
}

namespace
{
// The hook lambdas capture nothing, so they reach their log and the window through these
// variables. s_Window must be set before a model is loaded, because the load hook dereferences it.
std::vector<std::string> s_ModelCalls;
std::string s_NameAtLoad;
PartyWindow* s_Window = nullptr;

// Turns the red channel back into a number from 0 to 255. Adding 0.5 rounds to the nearest value:
// without it, a product slightly below 80 would be cut to 79. The other channels are not looked
// at.
std::string Tint(NuvraEngine::Color tint)
{
    return std::to_string(static_cast<int>(tint.r * 255.0f + 0.5f));
}

PartyWindow::ModelHooks RecordingModelHooks()
{
    PartyWindow::ModelHooks hooks;
    hooks.load = [](int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId,
                    uint16_t characterId) -> System::Collections::IEnumerator* {
        const bool anchored = parent == s_Window->GetSlotWidgets()->At(slot)->modelAnchor;
        s_ModelCalls.push_back("load " + std::to_string(slot) + " " + std::to_string(modelId) + " of " +
                               std::to_string(characterId) + (anchored ? " at its anchor" : " elsewhere"));
        // Keeps the slot's name as it stands during the load; an empty value later proves that the
        // model came before the texts.
        s_NameAtLoad = Shown(s_Window->GetSlotWidgets()->At(slot)->nameText);
        // With no routine to wait for, a slot's animation can run to its end in a single MoveNext.
        return nullptr;
    };
    hooks.resetSlot = [](int32_t slot) { s_ModelCalls.push_back("reset " + std::to_string(slot)); };
    hooks.playState = [](int32_t slot, int32_t kind) {
        s_ModelCalls.push_back("play " + std::to_string(slot) + " " + std::to_string(kind));
    };
    hooks.setTint = [](int32_t slot, NuvraEngine::Color tint) {
        s_ModelCalls.push_back("tint " + std::to_string(slot) + " " + Tint(tint));
    };
    hooks.clear = [] { s_ModelCalls.push_back("clear"); };
    return hooks;
}
} // namespace

TEST_F(PartyWindowTest, SlotsLoadTheirOutfitsModelBeforeTheTextsAndTheSelectionLightsItsModel)
{
    // The hooks belong to the class and outlive the window, so the old set is kept and put back at
    // the end. The body uses only EXPECT checks; a failing ASSERT would return early and leave the
    // recording hooks installed for later tests.
    const PartyWindow::ModelHooks kept = PartyWindow::GetModelHooks();
    PartyWindow::SetModelHooks(RecordingModelHooks());
    s_Window = window;
    s_ModelCalls.clear();
    for (int32_t i = 0; i < PartyWindow::kSlotCount; ++i)
        window->GetSlotWidgets()->At(i)->modelAnchor = NewObject("Anchor")->get_transform();
    auto* rows = System::ArrayOf<CharacterRow>::New(1);
    rows->At(0) = CharacterRow{};
    rows->At(0).id = 77;
    rows->At(0).modelIds = System::ArrayOf<uint16_t>::New(2);
    rows->At(0).modelIds->At(0) = 501;
    rows->At(0).modelIds->At(1) = 502;
    DataMgr::get_Instance()->StoreCharacterRows(rows);

    // No model for outfit 0, character 0 or a slot past the three; an outfit past 4 counts as 1,
    // one past the character's models loads its default (0).
    EXPECT_EQ(window->LoadSlotModel(1, 77, 0), nullptr);
    EXPECT_EQ(window->LoadSlotModel(1, 0, 2), nullptr);
    EXPECT_EQ(window->LoadSlotModel(3, 77, 2), nullptr);
    EXPECT_TRUE(s_ModelCalls.empty());
    // Outfits count from 1, the model list from 0. Outfit 7 is treated as 1 and takes entry 0,
    // model 501. Outfit 4 is accepted but asks for entry 3 of a list of two, so model 0 is loaded.
    window->LoadSlotModel(0, 77, 7);
    window->LoadSlotModel(2, 77, 4);
    EXPECT_EQ(s_ModelCalls, (std::vector<std::string>{"load 0 501 of 77 at its anchor", "load 2 0 of 77 at its anchor"}));

    // A slot's routine loads the model, then writes the texts.
    s_ModelCalls.clear();
    System::Collections::IEnumerator* slot = window->CreateSlotAnimation(1, System::String::NewUtf8("Ivo"), 900, 12, 77, 2);
    EXPECT_FALSE(slot->MoveNext());
    EXPECT_EQ(s_ModelCalls, (std::vector<std::string>{"load 1 502 of 77 at its anchor"}));
    EXPECT_EQ(s_NameAtLoad, "");
    EXPECT_EQ(Shown(window->GetSlotWidgets()->At(1)->nameText), "Ivo");

    // Choosing slot 2 on the shown window: every model back in place, 2 in state 1 and full light.
    window->Show(System::ArrayOf<int32_t>::New(0));
    Drain();
    // Show may have touched the models already, so the log is emptied to hold the calls of
    // SelectSlot alone.
    s_ModelCalls.clear();
    window->SelectSlot(2);
    EXPECT_EQ(s_ModelCalls, (std::vector<std::string>{"reset 0", "play 0 0", "tint 0 80", "reset 1", "play 1 0", "tint 1 80",
                                                      "reset 2", "play 2 1", "tint 2 189"}));
    s_ModelCalls.clear();
    window->SetVisible(false);
    EXPECT_EQ(s_ModelCalls, (std::vector<std::string>{"clear"}));
    PartyWindow::SetModelHooks(kept);
    s_Window = nullptr;
}

TEST_F(PartyWindowTest, EachShowAsksForThePartyBoardsEntryThePicksCountersAndItsHistory)
{
    Drain();
    for (int round = 0; round < 2; ++round)
    {
        // OnVisible is called directly, twice with true and no hide between, so the requests must
        // follow every call and not just the first.
        window->OnVisible(true);
        EXPECT_EQ(NextSent(), "15/101: 02 12 00") << round;
        std::vector<std::string> rest;
        for (std::string frame = NextSent(); frame != "none"; frame = NextSent())
            rest.push_back(frame);
        ASSERT_FALSE(rest.empty()) << "the counters are asked for too";
        // The frame already read must be the only one of group 15; the remaining ones may come in
        // any number as long as the last is 5/51 with an empty body.
        for (const std::string& frame : rest)
            EXPECT_NE(frame.rfind("15/", 0), 0u) << frame;
        EXPECT_EQ(rest.back(), "5/51:") << round;
        // Drops the waits that the first round's requests left, so the second round starts as the
        // first did.
        RequestWaitMgr::get_Instance()->ClearAll();
    }
    window->OnVisible(false);
    EXPECT_EQ(NextSent(), "none") << "hiding asks for nothing";
}

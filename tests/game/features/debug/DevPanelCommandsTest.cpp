// The developer test panel's handlers against the UI manager and the loopback game server: the
// windows each opening handler shows (window 999 hidden first, once), button 11's two openings,
// the test requests as the server decodes them, the input checks that send or open nothing,
// the switch indicators and the texts shown by id, and the preview camera's render texture.
#include "game/features/debug/views/DebugPanelWindow.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/tables/CameraShotSets.h"
#include "game/features/debug/views/ShotStepItem.h"
#include "game/lib/misc/ui/ItemListTyped.h"
#include "game/lib/misc/ui/RuntimeItemList.h"
#include "platform/kits/tween/Sequence.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/features/SceneWidgetTestMain.h"
#include "tests/game/features/guild/SentFrames.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::InputField;

namespace
{
// One record serves the whole process, because RecordWindowReport is a free function with no
// fixture to write into. Entries therefore outlive a test, and a check on the whole list only
// holds after a clear, which ShowPanel does at the end of the fixture's constructor.
std::vector<std::string>& WindowReports()
{
    static std::vector<std::string> reports;
    return reports;
}

// Appends one entry per event, so the record keeps the order in which windows were shown and
// hidden. Hiding the panel reads "999 hidden"; an event kind other than Shown also reads as
// hidden.
void RecordWindowReport(const WindowEvent& event)
{
    WindowReports().push_back(std::to_string(event.windowId) +
                              (event.kind == WindowEventKind::Shown ? " shown" : " hidden"));
}

// A window of another feature: a plain window that keeps the arguments it was shown with.
class OpenedWindowProbe final : public WindowBase
{
public:
    // Rewrites the text from its opening bracket each time, so a second show leaves nothing of the
    // first. Arguments 1, -2 and 0 become "[1,-2,0]"; a null array and an empty one both become
    // "[]".
    void OnShow(System::ArrayOf<int32_t>* args) override
    {
        shownWith = "[";
        for (int32_t i = 0; args != nullptr && i < args->GetLength(); ++i)
            shownWith += (i > 0 ? "," : "") + std::to_string((*args)[i]);
        shownWith += "]";
    }
    static void RegisterClass(Runtime::ClassBuilder<OpenedWindowProbe>&) {}
    // Stays empty until OnShow runs, which is how ShownWith recognises a shown window whose hook
    // was not called.
    std::string shownWith;
};

// Builds the panel from bare widgets, registers it next to a probe for each window its handlers
// open, and connects the client to a loopback server. A test then sets inputs, presses a handler
// and reads the effect from the window record, a probe, the frames the server received or the
// widgets themselves.
class DevPanelCommandsTest : public SceneTest
{
protected:
    DevPanelCommandsTest()
    {
        // The constructor runs for each test but the class registration lasts for the process, so
        // it is done once. It has to come before the first AddComponent of an OpenedWindowProbe
        // below.
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::RegisterClass<OpenedWindowProbe, WindowBase>(Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"),
                                                                  "", "OpenedWindowProbe");
        }
        DG::Tweening::DOTween::KillAll();
        RefreshClassTables();
        TextUtil::SetTextSource(&texts);
        // The manager keeps static state that outlasts a test, so it is cleared before this test's
        // services and its own UIMgr are put in place.
        UIMgr::ResetStatics();
        UIMgr::Services services;
        services.reportWindowEvent = &RecordWindowReport;
        UIMgr::InstallServices(services);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("UI999Debug");
        // Kept inactive while the widgets are still being put together; ShowPanel brings the
        // window up as the last step.
        root->SetActive(false);
        panel = root->AddComponent<DebugPanelWindow>();
        DebugPanelWindow::Widgets widgets;
        widgets.switchAIndicator = Child(root, "SwitchA")->AddComponent<NuvraEngine::UI::Image>();
        widgets.switchBIndicator = Child(root, "SwitchB")->AddComponent<NuvraEngine::UI::Image>();
        // The fixture keeps the same pointer that it hands to the panel, so text typed by a test
        // lands in the very field the handler reads.
        widgets.inputA = inputA = Child(root, "InputA")->AddComponent<InputField>();
        widgets.inputB = inputB = Child(root, "InputB")->AddComponent<InputField>();
        widgets.inputC = inputC = Child(root, "InputC")->AddComponent<InputField>();
        widgets.labelA = labelA = Child(root, "LabelA")->AddComponent<NuvraEngine::UI::Text>();
        widgets.labelB = labelB = Child(root, "LabelB")->AddComponent<NuvraEngine::UI::Text>();
        widgets.textIdInput = textId = Child(root, "TextId")->AddComponent<InputField>();
        widgets.flipButton = Child(root, "Flip")->AddComponent<Button>();
        widgets.slidePanel = Child(root, "Slide");
        widgets.previewImage = preview = Child(root, "Preview")->AddComponent<NuvraEngine::UI::RawImage>();
        // The buttons, step inputs and step toggles have no field in Widgets; they are only
        // children of the root with numbered names. The step names count from 1 while the vectors
        // count from 0, so StepInput1 is stepInputs[0].
        for (int number = DebugPanelWindow::kFirstButton; number <= DebugPanelWindow::kLastButton; ++number)
            Child(root, ("Button" + std::to_string(number)).c_str())->AddComponent<Button>();
        for (int i = 0; i < DebugPanelWindow::kStepInputCount; ++i)
            stepInputs.push_back(Child(root, ("StepInput" + std::to_string(i + 1)).c_str())->AddComponent<InputField>());
        for (int i = 0; i < DebugPanelWindow::kStepToggleCount; ++i)
            stepToggles.push_back(Child(root, ("StepToggle" + std::to_string(i + 1)).c_str())->AddComponent<NuvraEngine::UI::Toggle>());
        widgets.setIdInput = setId = Child(root, "SetId")->AddComponent<InputField>();
        widgets.stepListRoot = Child(root, "StepList");
        widgets.stepListRoot->AddComponent<NuvraEngine::RectTransform>();
        widgets.stepListRoot->AddComponent<NuvraEngine::UI::Image>();
        widgets.stepItemTemplate = NewObject("StepItem");
        widgets.stepItemTemplate->AddComponent<NuvraEngine::RectTransform>();
        widgets.stepItemTemplate->AddComponent<NuvraEngine::UI::Image>();
        widgets.stepItemTemplate->AddComponent<Button>();
        panel->SetWidgets(widgets);
        EXPECT_TRUE(ui->RegisterWindow(DebugPanelWindow::kWindowId, panel));
        // Called by hand, after the widgets are set and the window is registered. The preview
        // camera is asked for only after this call.
        panel->OnStart();
        // The camera's object was not made through NewObject here, so the scene host is told about
        // it separately.
        Track(panel->GetPreviewCamera()->get_gameObject());
        // These are the window ids that the tests below expect to see opened. A handler that opens
        // another window needs its id added here, so that ShownWith has a probe to read.
        for (int32_t id : {12, 44, 48, 60, 80, 87, 106, 111, 113, 126, 127, 138})
        {
            GameObject* holder = NewObject("Opened");
            // A probe must start out hidden, or the handler's opening could not be told from the
            // state before it.
            holder->SetActive(false);
            auto* probe = holder->AddComponent<OpenedWindowProbe>();
            EXPECT_TRUE(ui->RegisterWindow(id, probe));
            probes.push_back(probe);
        }
        // The server has to be listening before the client connects to it.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(ConnectSceneWidgetLoopback(server));
        ShowPanel();
    }
    // Undoes the process-wide state this test set up: the connection, pending request waits, the
    // navigation stack, the window services, the stored shot sets and running tweens. The client
    // is shut down before the server it talks to is stopped.
    ~DevPanelCommandsTest() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        UIMgr::ClearNavigationStack();
        UIMgr::ResetServices();
        UIMgr::ResetStatics();
        // The text source is a member of this fixture, so TextUtil must let go of the pointer
        // before the member is destroyed.
        TextUtil::SetTextSource(nullptr);
        CameraShotSets::DestroyInstance();
        DG::Tweening::DOTween::KillAll();
    }

    GameObject* Child(GameObject* root, const char* name)
    {
        GameObject* child = NewObject(name);
        child->get_transform()->SetParent(root->get_transform());
        return child;
    }
    // The panel shown as the game shows it (outside the navigation), the reports forgotten.
    void ShowPanel()
    {
        ui->ShowWindow(DebugPanelWindow::kWindowId, nullptr);
        // Drops the panel's own "999 shown", so the first entry a test sees comes from the handler
        // it presses.
        WindowReports().clear();
    }
    // The frames the action sends, as "group/subtype byte ...".
    std::vector<std::string> Sent(const std::function<void()>& action)
    {
        return SentFrames(server, action, kMarkerGroup, kMarkerSubtype);
    }
    // Answers "none" for an id without a window, "hidden" for one that is not shown, and otherwise
    // the arguments in brackets. The cast is unchecked, so ask only for ids registered with a
    // probe, not for the panel's own 999.
    std::string ShownWith(int32_t id)
    {
        auto* probe = static_cast<OpenedWindowProbe*>(ui->GetWindow(id));
        // A window shown with no arguments hears no show hook.
        return probe == nullptr ? "none" : !probe->IsShown() ? "hidden" : probe->shownWith.empty() ? "[]" : probe->shownWith;
    }
    static std::string Text(InputField* input) { return System::String::ToUtf8(input->get_text()); }
    // Only the text is set here; a test that wants the end of an edit raises that event itself.
    static void Type(InputField* input, const char* text) { input->set_text(System::String::NewUtf8(text)); }

    // Handed to SentFrames as its marker. Group 200 must stay apart from the groups the panel
    // sends in these tests, which are 3, 4, 5 and 250; the "5/200" of switch B is subtype 200 of
    // group 5 and does not clash.
    static constexpr uint8_t kMarkerGroup = 200;
    static constexpr uint8_t kMarkerSubtype = 1;
    // Gives "t" followed by the id, so 42 reads "t42", unless a test sets a text of its own for
    // that id.
    EchoTextSource texts{"t"};
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    DebugPanelWindow* panel = nullptr;
    InputField* inputA = nullptr;
    InputField* inputB = nullptr;
    InputField* inputC = nullptr;
    InputField* textId = nullptr;
    InputField* setId = nullptr;
    NuvraEngine::UI::Text* labelA = nullptr;
    NuvraEngine::UI::Text* labelB = nullptr;
    NuvraEngine::UI::RawImage* preview = nullptr;
    std::vector<OpenedWindowProbe*> probes;
    std::vector<InputField*> stepInputs;
    std::vector<NuvraEngine::UI::Toggle*> stepToggles;
};

// A step as "target duration second | x y z rx ry rz | bytes | parameters".
std::string StepLine(const CameraShotStep& step)
{
    // The array of parameters is read without a null check, so a step passed here must carry one.
    // The stored sets in the last test assign only target ids and are compared by those instead.
    std::string line = std::to_string(step.targetId) + " " + std::to_string(step.durationMs) + " " +
                       std::to_string(step.secondTargetId) + " |";
    for (int32_t value : step.values)
        line += " " + std::to_string(value);
    line += " |";
    // A byte goes to std::to_string as an integer, so it prints as a number such as "1" and not as
    // a character.
    for (uint8_t byte : step.bytes)
        line += " " + std::to_string(byte);
    line += " |";
    for (int32_t i = 0; i < step.parameters->GetLength(); ++i)
        line += " " + std::to_string((*step.parameters)[i]);
    return line;
}
} // namespace

// The handler makes two openings, and both would hide the panel if it were still up; the record
// must hold "999 hidden" just once. Opening 113 through the navigation also hides 87 again, which
// is why 87 appears twice.
TEST_F(DevPanelCommandsTest, ButtonElevenHidesThePanelOnceThenOpens87And113WithOne)
{
    // Shown as the game shows it, and opened through the navigation (whose next opening hides it).
    for (const bool navigated : {false, true})
    {
        SCOPED_TRACE(navigated ? "navigated" : "shown");
        // The first round leaves 113 on top of the navigation and its probe shown. Both are undone
        // here so that the second round starts from the same state.
        UIMgr::ClearNavigationStack();
        for (OpenedWindowProbe* probe : probes)
            probe->get_gameObject()->SetActive(false);
        if (navigated)
            ui->OpenWindow(DebugPanelWindow::kWindowId, nullptr);
        else
            ui->ShowWindow(DebugPanelWindow::kWindowId, nullptr);
        // Forgets the reports of bringing the panel up, which differ from what the button does.
        WindowReports().clear();
        panel->GetButton(11)->get_onClick()->Invoke();
        EXPECT_EQ(WindowReports(), (std::vector<std::string>{"999 hidden", "87 shown", "87 hidden", "113 shown"}));
        EXPECT_EQ(ShownWith(113), "[1]");
        EXPECT_FALSE(panel->IsShown());
        EXPECT_EQ(UIMgr::GetTopWindowId(), 113);
    }
}

// Each row is pressed with the panel shown and must give exactly two reports, the panel hidden and
// then the window shown. A reversed order or an extra window fails the comparison.
TEST_F(DevPanelCommandsTest, EachOpeningHandlerHidesThePanelThenShowsItsWindowWithItsArguments)
{
    // The inputs are parsed before they become arguments. For window 12, 259 is 256 + 3, so its
    // low byte 3 follows a fixed 1. Spaces around " 5 " are ignored, and window 80 turns "1", "-2"
    // and "x" into 1, -2 and 0.
    struct Case
    {
        // A std::function rather than a member pointer, because OpenWindow48 takes an argument and
        // the other handlers take none.
        std::function<void(DebugPanelWindow*)> press;
        const char* a;
        const char* b;
        const char* c;
        int32_t id;
        const char* shownWith;
    } cases[] = {
        {[](DebugPanelWindow* p) { p->OpenWindow48(7); }, "", "", "", 48, "[7]"},
        {[](DebugPanelWindow* p) { p->OpenWindow111(); }, "", "", "", 111, "[]"},
        {[](DebugPanelWindow* p) { p->OpenWindow127(); }, "", "", "", 127, "[]"},
        {[](DebugPanelWindow* p) { p->OpenWindow87(); }, "", "", "", 87, "[]"},
        {[](DebugPanelWindow* p) { p->OpenWindow44(); }, "", "", "", 44, "[]"},
        {[](DebugPanelWindow* p) { p->OpenWindow60(); }, "", "", "", 60, "[]"},
        {[](DebugPanelWindow* p) { p->OpenWindow60WithOne(); }, "", "", "", 60, "[1]"},
        {[](DebugPanelWindow* p) { p->OpenWindow113(); }, "", "", "", 113, "[1]"},
        {[](DebugPanelWindow* p) { p->OpenWindow106(); }, "", "", "", 106, "[255]"},
        {[](DebugPanelWindow* p) { p->OpenWindow126(); }, "", "", "", 126, "[0]"},
        // Window 12 takes the selection's low byte; a text that is no number gives 0.
        {[](DebugPanelWindow* p) { p->OpenWindow12(); }, "259", "", "", 12, "[1,3]"},
        {[](DebugPanelWindow* p) { p->OpenWindow12(); }, "x", "", "", 12, "[1,0]"},
        {[](DebugPanelWindow* p) { p->OpenWindow138(); }, " 5 ", "", "", 138, "[5]"},
        {[](DebugPanelWindow* p) { p->OpenWindow80(); }, "1", "-2", "x", 80, "[1,-2,0]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.shownWith);
        UIMgr::ClearNavigationStack();
        for (OpenedWindowProbe* probe : probes)
        {
            probe->get_gameObject()->SetActive(false);
            // Windows 12 and 60 occur in two rows each. Without this the arguments of the earlier
            // row could stand in for those of a show that never called the hook.
            probe->shownWith.clear();
        }
        ShowPanel();
        Type(inputA, c.a);
        Type(inputB, c.b);
        Type(inputC, c.c);
        // Presses the handler and at the same time checks that opening a window sends the server
        // nothing.
        EXPECT_TRUE(Sent([&] { c.press(panel); }).empty());
        EXPECT_EQ(ShownWith(c.id), c.shownWith);
        EXPECT_EQ(WindowReports(), (std::vector<std::string>{"999 hidden", std::to_string(c.id) + " shown"}));
    }
}

// An input counts as unset when it is empty or still holds its placeholder, which is "id" for the
// first, "page" for the second and "value" for the third. The handler then writes the placeholder
// and stops, so later inputs keep their text.
TEST_F(DevPanelCommandsTest, AnUnsetInputIsResetToItsPlaceholderAndNothingOpensOrHides)
{
    struct Case
    {
        void (DebugPanelWindow::*press)();
        const char* a;
        const char* b;
        const char* c;
        // The inputs afterwards.
        const char* after;
    } cases[] = {
        {&DebugPanelWindow::OpenWindow12, "", "", "", "id||"},
        {&DebugPanelWindow::OpenWindow12, "id", "", "", "id||"},
        {&DebugPanelWindow::OpenWindow138, "", "3", "4", "id|3|4"},
        // Window 80's inputs are taken in order: only the first unset one is reset.
        {&DebugPanelWindow::OpenWindow80, "1", "", "", "1|page|"},
        {&DebugPanelWindow::OpenWindow80, "1", "2", "value", "1|2|value"},
        {&DebugPanelWindow::OpenWindow80, "id", "", "", "id||"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b + "|" + c.c);
        Type(inputA, c.a);
        Type(inputB, c.b);
        Type(inputC, c.c);
        (panel->*c.press)();
        EXPECT_EQ(Text(inputA) + "|" + Text(inputB) + "|" + Text(inputC), c.after);
        // The panel is shown once by the fixture and not again per row, so this also proves that
        // none of the earlier rows hid it.
        EXPECT_TRUE(WindowReports().empty());
        EXPECT_TRUE(panel->IsShown());
    }
}

// The expected frames show the low byte first. 258 is 1 * 256 + 2 and travels as 2 1 0 0 after the
// command's own byte, -1 as four bytes of 255, and 513 as 1 2 in a 16-bit field.
TEST_F(DevPanelCommandsTest, TheTestRequestsCarryTheirTypedValues)
{
    // Rejected values send no frame at all: "12x" is not wholly a number, 4294967296 is one past
    // the largest 32-bit value, and 65536 is one past the largest 16-bit value.
    struct Case
    {
        void (DebugPanelWindow::*press)();
        const char* a;
        const char* c;
        std::vector<std::string> sent;
        bool hidesPanel;
    } cases[] = {
        {&DebugPanelWindow::SendCommandOne, "258", "", {"250/3 1 2 1 0 0"}, false},
        {&DebugPanelWindow::SendCommandTwo, "-1", "", {"250/3 2 255 255 255 255"}, false},
        {&DebugPanelWindow::SendCommandOne, "", "", {}, false},
        {&DebugPanelWindow::SendCommandTwo, "12x", "", {}, false},
        {&DebugPanelWindow::SendCommandOne, "4294967296", "", {}, false},
        {&DebugPanelWindow::SendRequest4_118, "", "513", {"4/118 1 2"}, false},
        {&DebugPanelWindow::SendRequest4_118, "", "65536", {}, false},
        {&DebugPanelWindow::SendRequest4_118, "", "", {}, false},
        {&DebugPanelWindow::SendRequest5_9, "", "65535", {"5/9 255 255"}, true},
        // A value that is no 16-bit number is logged and the panel stays.
        {&DebugPanelWindow::SendRequest5_9, "", "-1", {}, false},
        {&DebugPanelWindow::SendRequest5_9, "", "", {}, false},
        {&DebugPanelWindow::SendRequest3_50, "", "", {"3/50"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + "|" + c.c);
        // Needed in each row, since the accepted 5/9 request hides the panel. Left hidden, it
        // could not report "999 hidden" for the 3/50 row at the end.
        ShowPanel();
        Type(inputA, c.a);
        Type(inputC, c.c);
        EXPECT_EQ(Sent([&] { (panel->*c.press)(); }), c.sent);
        EXPECT_EQ(WindowReports(), c.hidesPanel ? std::vector<std::string>{"999 hidden"} : std::vector<std::string>{});
    }
}

// Each press flips the switch and sends the new state, A as subtype 201 and B as subtype 200 of
// group 5. The two states are independent, which the colours show after each step.
TEST_F(DevPanelCommandsTest, TheSwitchesSendTheirNewStateAndColourTheirIndicators)
{
    const NuvraEngine::Color on = ColorTable::Entry(DebugPanelWindow::kSwitchOnColour);
    const NuvraEngine::Color off = ColorTable::Entry(DebugPanelWindow::kSwitchOffColour);
    auto* indicatorA = GameObject::Find(System::String::NewUtf8("SwitchA"))->GetComponent<NuvraEngine::UI::Image>();
    auto* indicatorB = GameObject::Find(System::String::NewUtf8("SwitchB"))->GetComponent<NuvraEngine::UI::Image>();
    EXPECT_EQ(indicatorA->get_color(), off);
    EXPECT_EQ(indicatorB->get_color(), off);
    EXPECT_EQ(Sent([&] { panel->ToggleSwitchA(); }), (std::vector<std::string>{"5/201 1"}));
    EXPECT_EQ(indicatorA->get_color(), on);
    EXPECT_EQ(indicatorB->get_color(), off);
    // Both presses go into one action, so the order of the two frames is checked as well. A was on
    // and goes back to 0 while B turns to 1.
    EXPECT_EQ(Sent([&] {
                  panel->ToggleSwitchB();
                  panel->ToggleSwitchA();
              }),
              (std::vector<std::string>{"5/200 1", "5/201 0"}));
    EXPECT_EQ(indicatorA->get_color(), off);
    EXPECT_EQ(indicatorB->get_color(), on);
    // A destroyed indicator is skipped.
    NuvraEngine::Object::DestroyImmediate(indicatorA->get_gameObject());
    // The state still flips from 0 to 1 and is sent, although there is no image left to colour.
    // The indicatorA pointer must not be used from here on.
    EXPECT_EQ(Sent([&] { panel->ToggleSwitchA(); }), (std::vector<std::string>{"5/201 1"}));
    EXPECT_TRUE(WindowReports().empty());
}

TEST_F(DevPanelCommandsTest, TheTextOfATypedIdGoesToTheLogUnlessItIsEmpty)
{
    // An id whose text is empty logs nothing, while an empty input logs the message for a missing
    // value; the rows for "5" and "" keep these two cases apart.
    texts.Set(5, "");
    texts.Set(7, "Seven");
    struct Case
    {
        const char* typed;
        const char* logged; // null: nothing logged
    } cases[] = {
        {"7", "Seven"},
        {" 7 ", "Seven"},
        {"5", nullptr},
        {"", DebugPanelWindow::kNoValueLog},
        {"seven", DebugPanelWindow::kNotNumberLog},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Created anew for each row, so the messages compared below are those of this row alone.
        LogCapture log;
        Type(inputA, c.typed);
        panel->LogTextOfId();
        std::vector<std::string> messages;
        for (const CapturedMessage& message : log.Messages())
            messages.push_back(message.text);
        // The whole list is compared, so a second message would fail the row just as a wrong one
        // would.
        EXPECT_EQ(messages, c.logged != nullptr ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
    }
    EXPECT_TRUE(WindowReports().empty());
}

TEST_F(DevPanelCommandsTest, TextsShowByIdAndTheInputCopiesIntoBothLabels)
{
    texts.Set(5, "");
    Type(textId, "42");
    // Goes through the listener on the input's end of edit, whereas the "-3" below calls the
    // handler directly; both routes lead to the first label.
    textId->get_onEditEnded()->Invoke(textId->get_text());
    EXPECT_EQ(System::String::ToUtf8(labelA->get_text()), "t42");
    Type(textId, "-3");
    panel->ShowTextOfId();
    EXPECT_EQ(System::String::ToUtf8(labelA->get_text()), "t42") << "no unsigned number: unchanged";
    Type(inputC, "");
    panel->CopyInputToLabels();
    EXPECT_EQ(System::String::ToUtf8(labelB->get_text()), "");
    Type(inputC, "copied");
    panel->CopyInputToLabels();
    EXPECT_EQ(System::String::ToUtf8(labelA->get_text()), "copied");
    EXPECT_EQ(System::String::ToUtf8(labelB->get_text()), "copied");
}

// The camera's target and the image's source must be one and the same texture, or the panel would
// show something other than what the camera draws.
TEST_F(DevPanelCommandsTest, ThePreviewCameraRendersIntoTheTextureThePanelShows)
{
    NuvraEngine::Camera* camera = panel->GetPreviewCamera();
    NuvraEngine::RenderTexture* texture = panel->GetPreviewTexture();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(camera->get_targetTexture(), texture);
    EXPECT_EQ(preview->get_sourceTexture(), texture);
    EXPECT_EQ(texture->get_width(), DebugPanelWindow::kPreviewSize);
    EXPECT_EQ(texture->get_height(), DebugPanelWindow::kPreviewSize);
    EXPECT_EQ(camera->get_gameObject()->get_layer(), DebugPanelWindow::kPreviewLayer);
    EXPECT_EQ(System::String::ToUtf8(camera->get_gameObject()->get_name()), DebugPanelWindow::kPreviewObjectName);
    EXPECT_NEAR(camera->get_transform()->get_eulerAngles().x, DebugPanelWindow::kPreviewPitch, 1e-3f);
    // Close hides the panel; a second close reports nothing.
    panel->Close();
    panel->Close();
    EXPECT_EQ(WindowReports(), (std::vector<std::string>{"999 hidden"}));
}

// The inputs fill a step in order: target, duration, second target, the six values, then the
// parameters. The long row supplies five parameters, so the other five of the ten stay 0. The
// toggles fill the five bytes, and switching on 0 and 3 gives 1 0 0 1 0.
TEST_F(DevPanelCommandsTest, TypedStepsJoinTheStepListAndResetClearsIt)
{
    StepListView* list = panel->GetStepList();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        std::vector<const char*> inputs; // the step inputs from the first, the rest empty
        std::vector<int> toggles;        // the toggles switched on
        const char* added;               // the step the list gains, or null for none
    } cases[] = {
        // Every input empty: an all-zero step, its bytes from the toggles.
        {{}, {0, 3}, "0 0 0 | 0 0 0 0 0 0 | 1 0 0 1 0 | 0 0 0 0 0 0 0 0 0 0"},
        {{"7", "1500", "65535", "-1", "2", "3", "4", "5", "6", "10", "11", "12", "13", "14"},
         {},
         "7 1500 65535 | -1 2 3 4 5 6 | 0 0 0 0 0 | 10 11 12 13 14 0 0 0 0 0"},
        // A target id past 16 bits, or a text that is no number, adds nothing.
        {{"65536"}, {}, nullptr},
        {{"", "x"}, {}, nullptr},
        {{"", "", "", "", "", "", "", "", "", "", "", "", "", "2147483648"}, {}, nullptr},
    };
    // Nothing empties the list between rows, so this running count tells an added step from a
    // rejected one. The last row's 2147483648 is one past the largest signed 32-bit value and adds
    // nothing.
    int32_t count = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.added != nullptr ? c.added : "none");
        // Each input and toggle is written in each row, so no value of the row before remains.
        for (int i = 0; i < DebugPanelWindow::kStepInputCount; ++i)
            Type(stepInputs[static_cast<size_t>(i)], i < static_cast<int>(c.inputs.size()) ? c.inputs[static_cast<size_t>(i)] : "");
        for (int i = 0; i < DebugPanelWindow::kStepToggleCount; ++i)
            stepToggles[static_cast<size_t>(i)]->set_isOn(std::find(c.toggles.begin(), c.toggles.end(), i) != c.toggles.end());
        panel->GetButton(2)->get_onClick()->Invoke();
        if (c.added != nullptr)
            ++count;
        // Stops the test on a mismatch, because the item at count - 1 is fetched next and has to
        // exist.
        ASSERT_EQ(list->GetCount(), count);
        if (c.added != nullptr)
        {
            EXPECT_EQ(StepLine(list->GetItem<ShotStepItem>(count - 1)->GetStep()), c.added);
        }
    }

    // A completed sequence is replaced before the next step joins.
    DG::Tweening::Sequence* first = panel->GetSequence();
    first->Append(TweenShortcuts::DOMoveY(NewObject("Shot")->get_transform(), 3.0f, 1.0f));
    // Brings the sequence to its end at once, without waiting for the one-second move appended
    // above.
    first->Complete();
    ASSERT_TRUE(first->IsComplete());
    for (InputField* input : stepInputs)
        Type(input, "");
    panel->AddTypedStep();
    EXPECT_NE(panel->GetSequence(), first);
    // Only the sequence is replaced; the steps already listed stay, and the new one is added to
    // them.
    EXPECT_EQ(list->GetCount(), count + 1);

    // Button 7: the sequence killed and replaced, the list emptied.
    DG::Tweening::Sequence* before = panel->GetSequence();
    panel->GetButton(7)->get_onClick()->Invoke();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_NE(panel->GetSequence(), before);
    EXPECT_FALSE(before->IsActive());
}

TEST_F(DevPanelCommandsTest, AStoredStepSetInUseJoinsTheListInOrder)
{
    // Makes an array of steps in which only the target id is assigned, which is enough to
    // recognise each step and its place in the list.
    const auto steps = [](std::initializer_list<uint16_t> targets) {
        auto* made = System::ArrayOf<CameraShotStep>::New(static_cast<int32_t>(targets.size()));
        int32_t i = 0;
        for (uint16_t target : targets)
            (*made)[i++].targetId = target;
        return made;
    };
    // Set 4 is in use with targets 11 and 12. Set 5 has 0 as its second value, so its target 13
    // must never reach the list.
    const CameraShotSet sets[] = {{4, 1, steps({11, 12})}, {5, 0, steps({13})}};
    CameraShotSets::get_Instance()->Store(sets, 2);
    StepListView* list = panel->GetStepList();
    // The list is not cleared between rows, so a refused id repeats the row before. 65540 is 65536
    // + 4: cut to 16 bits it would be 4 and add that set again. The final "4" shows that loading a
    // set twice appends it twice.
    struct Case
    {
        const char* typed;
        std::vector<uint16_t> targets; // the list afterwards
    } cases[] = {
        {"4", {11, 12}},
        // A set whose second value is 0, a missing set, and ids that are no 16-bit number.
        {"5", {11, 12}},
        {"6", {11, 12}},
        {"65540", {11, 12}},
        {"x", {11, 12}},
        {"", {11, 12}},
        {"4", {11, 12, 11, 12}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Type(setId, c.typed);
        panel->GetButton(10)->get_onClick()->Invoke();
        std::vector<uint16_t> targets;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            targets.push_back(list->GetItem<ShotStepItem>(i)->GetStep().targetId);
        EXPECT_EQ(targets, c.targets);
    }
}

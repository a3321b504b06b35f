// Window 93's text input dialog over the text submission and window 92's option notice over the
// value preview: the layouts of each kind, the typed texts as the loopback game server receives
// them (cut to the fields' limits, also when typed on the device's on-screen keyboard from the
// scenario's input lines) and the replies the client's dispatch turns into tips.
#include "host/PlatformEvents.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/tables/PreviewRowTable.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/dialogs/views/OptionNoticeWindow.h"
#include "game/features/dialogs/views/TextInputDialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/reports/TextSubmitMgr.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/host/HostKeyboardTestSupport.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::UI::InputField;
using UIText = NuvraEngine::UI::Text;

System::String* Utf8(const std::string& text) { return System::String::NewUtf8(text.c_str()); }
std::string Of(System::String* text) { return System::String::ToUtf8(text); }

class DialogWindowTest : public UIScriptTest
{
protected:
    DialogWindowTest()
    {
        const std::pair<uint32_t, const char*> rows[] = {
            {38227, "Title"},       {38229, "Second hint"}, {38230, "First hint"}, {38228, "Nothing to send"},
            {230662, "Refused 3"},  {230667, "State 2"},    {38224, "Outer"},      {38223, "Middle"}};
        auto* texts = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(rows)));
        for (int32_t i = 0; i < texts->GetLength(); ++i)
            texts->At(i) = TextTable{rows[i].first, Utf8(rows[i].second)};
        DataMgr::get_Instance()->StoreTextTable(texts);
        TextUtil::SetTextSource(GetDataTextSource());
        previousTipHandler = TextUtil::GetTipHandler();
        // The game's road for the replies' tips (other tests set and clear their own).
        TextUtil::SetTipHandler([](int32_t style, System::String* text) { PromptMgr::get_Instance()->ShowMessage(style, text); });
        // Its own UI manager: one another test's window made on first use would already hold
        // windows 5 and 93.
        UIMgr::DestroyInstance();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* holder = NewObject("Tip");
        holder->SetActive(false);
        tip = holder->AddComponent<TipWindow>();
        ui->RegisterWindow(TipWindow::kWindowId, tip);
        RequestWaitMgr::get_Instance()->ClearAll();
        TextSubmitMgr::DestroyInstance();
        ValuePreviewMgr::DestroyInstance();
        PreviewRowTable::DestroyInstance();
        BuildDialog();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~DialogWindowTest() override
    {
        NetClient::Close();
        server.Stop();
        TextUtil::SetTipHandler(previousTipHandler);
        TextSubmitMgr::DestroyInstance();
        ValuePreviewMgr::DestroyInstance();
        PreviewRowTable::DestroyInstance();
        UIMgr::DestroyInstance();
    }

    InputField* Input(const char* name, GameObject* parent)
    {
        GameObject* object = NewObject(name, parent);
        auto* input = object->AddComponent<InputField>();
        input->set_labelText(NewObject("Label", object)->AddComponent<UIText>());
        input->set_emptyHint(NewObject("Hint", object)->AddComponent<UIText>());
        return input;
    }
    void BuildDialog()
    {
        GameObject* root = NewObject("UI093TextInput");
        panel = NewObject(TextInputDialogWindow::kPanelName, root)->AddComponent<NuvraEngine::RectTransform>();
        title = NewObject(TextInputDialogWindow::kTitleName, root)->AddComponent<UIText>();
        ok = NewObject(TextInputDialogWindow::kOkButtonName, root)->AddComponent<NuvraEngine::UI::Button>();
        first = Input(TextInputDialogWindow::kFirstInputName, root);
        twoFieldPart = NewObject(TextInputDialogWindow::kTwoFieldPartName, root);
        second = Input(TextInputDialogWindow::kSecondInputName, twoFieldPart);
        dialog = root->AddComponent<TextInputDialogWindow>();
        dialog->InitAfterLoad();
        ASSERT_TRUE(ui->RegisterWindow(TextInputDialogWindow::kWindowId, dialog));
    }
    static std::string Hint(InputField* input) { return Of(Runtime::As<UIText>(input->get_emptyHint())->get_text()); }
    bool Shown() { return ui->IsWindowVisible(TextInputDialogWindow::kWindowId); }
    std::string TipText() { return tip->GetTipText() != nullptr ? Of(tip->GetTipText()) : ""; }
    // Whether the client shows the tip once its dispatch has handled the server's reply.
    bool ReplyShowsTip(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body, const std::string& text)
    {
        EXPECT_TRUE(server.SendFrame(group, subtype, body));
        return NetTest::PumpUntil([&] { return TipText() == text; });
    }

    TextUtil::TipHandler previousTipHandler = nullptr;
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
    TextInputDialogWindow* dialog = nullptr;
    NuvraEngine::RectTransform* panel = nullptr;
    UIText* title = nullptr;
    NuvraEngine::UI::Button* ok = nullptr;
    InputField* first = nullptr;
    InputField* second = nullptr;
    GameObject* twoFieldPart = nullptr;
};
} // namespace

TEST_F(DialogWindowTest, EachKindLaysOutTheDialogAndOtherKindsCloseIt)
{
    struct Case
    {
        int32_t kind;
        bool shown;
        bool twoFields;
        float panelY;
        int32_t firstLimit;
        int32_t secondLimit;
    };
    const Case cases[] = {
        {2, true, true, 70.0f, 16, 16}, {3, true, true, 70.0f, 10, 10}, {4, true, false, 0.0f, 13, 0},
        {0, false, false, 0.0f, 0, 0},  {1, false, false, 0.0f, 0, 0},  {5, false, false, 0.0f, 0, 0},
    };
    for (const Case& c : cases)
    {
        first->set_characterLimit(0);
        second->set_characterLimit(0);
        panel->set_anchoredPosition(NuvraEngine::Vector2{5.0f, 5.0f});
        first->set_text(Utf8("left over"));
        TextSubmitMgr::get_Instance()->textA = Utf8("old");
        TextSubmitMgr::ShowWindow93(c.kind);
        EXPECT_EQ(Shown(), c.shown) << c.kind;
        EXPECT_EQ(first->get_characterLimit(), c.firstLimit) << c.kind;
        EXPECT_EQ(second->get_characterLimit(), c.secondLimit) << c.kind;
        if (!c.shown)
        {
            // Closing empties the fields and the submission's texts.
            EXPECT_EQ(Of(first->get_text()), "") << c.kind;
            EXPECT_EQ(Of(TextSubmitMgr::get_Instance()->textA), "") << c.kind;
            continue;
        }
        EXPECT_EQ(twoFieldPart->get_activeSelf(), c.twoFields) << c.kind;
        EXPECT_EQ(panel->get_anchoredPosition().x, 0.0f) << c.kind;
        EXPECT_EQ(panel->get_anchoredPosition().y, c.panelY) << c.kind;
        EXPECT_EQ(Of(title->get_text()), "Title");
        EXPECT_EQ(Hint(second), "Second hint");
        ui->HideWindow(TextInputDialogWindow::kWindowId, false);
    }
    // Only the two-field layout names the first field.
    Runtime::As<UIText>(first->get_emptyHint())->set_text(Utf8(""));
    TextSubmitMgr::ShowWindow93(4);
    EXPECT_EQ(Hint(first), "");
    TextSubmitMgr::ShowWindow93(2);
    EXPECT_EQ(Hint(first), "First hint");
}

TEST_F(DialogWindowTest, OkSendsTheTypedTextsCutToTheLimitsAndTheRepliesShowTips)
{
    TextSubmitMgr::ShowWindow93(3);
    // Text set past the field's limit (as a pasted text could be) goes out cut to ten units; a
    // pair of surrogates is never split.
    first->set_text(Utf8("abcdefghijklmnop"));
    second->set_text(Utf8("123456789\xF0\x9F\x98\x80"));
    ok->get_onClick()->Invoke();
    std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 1);
    EXPECT_EQ(frame->subtype, 100);
    EXPECT_EQ(frame->body, FrameWriter().PutUInt16(3).PutText(u"abcdefghij").PutText(u"123456789").Body());
    // OK closes the dialog: it opens again with empty fields.
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Of(first->get_text()), "");
    EXPECT_EQ(Of(second->get_text()), "");
    EXPECT_EQ(Of(TextSubmitMgr::get_Instance()->textB), "");
    EXPECT_TRUE(ReplyShowsTip(1, 100, FrameWriter().PutUInt16(3).PutByte(3).Body(), "Refused 3"));

    // Kind 4 sends the first text alone; the second field has no say.
    TextSubmitMgr::ShowWindow93(4);
    first->set_text(Utf8("code"));
    second->set_text(Utf8("ignored"));
    ok->get_onClick()->Invoke();
    frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 4);
    EXPECT_EQ(frame->subtype, 167);
    EXPECT_EQ(frame->body, FrameWriter().PutText(u"code").Body());
    EXPECT_TRUE(ReplyShowsTip(4, 167, FrameWriter().PutByte(2).Body(), "State 2"));

    // Opened again with a kind, OK runs that kind's submit only (its listener replaced): an empty
    // first text is refused with a tip and nothing is sent.
    TextSubmitMgr::ShowWindow93(2);
    TextSubmitMgr::ShowWindow93(4);
    second->set_text(Utf8("only the second"));
    ok->get_onClick()->Invoke();
    EXPECT_EQ(TipText(), "Nothing to send");
    EXPECT_FALSE(server.ReadFrame(50).has_value());
    EXPECT_FALSE(Shown());
}

namespace
{
// The dialog's fields edited through the device's on-screen keyboard as the player's scenario
// drives it: a tap focuses a field, the frame's late update opens the keyboard, "type" and
// "keyboard done" lines reach it as the system would deliver them.
class DialogKeyboardTest : public DialogWindowTest
{
protected:
    DialogKeyboardTest()
    {
        SetManagerInContext(ManagerContext::kInputManager, &Input());
        InstallKeyboardHost();
        for (InputField* field : {first, second})
        {
            // The field lays its label out in the label's rectangle.
            auto* label = Runtime::As<UIText>(field->get_labelText());
            label->get_gameObject()->AddComponent<NuvraEngine::RectTransform>()->set_sizeDelta(NuvraEngine::Vector2{200.0f, 30.0f});
            label->set_font(StaticFont(10));
            label->set_fontSize(10);
        }
    }
    ~DialogKeyboardTest() override { RemoveKeyboardHost(); }
    // Focuses the field through its late update: the keyboard opens.
    void Focus(InputField* field)
    {
        field->OnSelect(nullptr);
        field->LateUpdate();
        DeliverPendingKeyboardShow();
        ASSERT_TRUE(KeyboardIsActive());
    }
    // The script's lines as the system delivers them, then the field's late update.
    void Play(InputField* field, const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(DeliverEventScript(script, error)) << error;
        field->LateUpdate();
    }
    // The process's input manager (the fields read the composition string from it): it stays in
    // the context while the fixture tears the fields down.
    static Nuvra::InputManager& Input()
    {
        static auto* input = new Nuvra::InputManager(kMemBaseObject, kCreateObjectDefault);
        return *input;
    }
};
} // namespace

// Mode 3 on the keyboard: the first field takes ten of the twelve characters typed, the second
// its whole text; done ends each edit and OK sends 1/100 with what the fields hold.
TEST_F(DialogKeyboardTest, TextsTypedOnTheKeyboardGoOutWithinTheModesLimits)
{
    TextSubmitMgr::ShowWindow93(3);
    ASSERT_TRUE(Shown());
    Focus(first);
    Play(first, "1 type abcdefghijkl\n");
    EXPECT_EQ(Of(first->get_text()), "abcdefghij");
    Play(first, "2 keyboard done\n");
    EXPECT_FALSE(first->get_hasFocus());
    Focus(second);
    Play(second, "3 type 4711\n");
    Play(second, "4 keyboard done\n");
    EXPECT_FALSE(second->get_hasFocus());
    EXPECT_EQ(Of(second->get_text()), "4711");
    ok->get_onClick()->Invoke();
    std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 1);
    EXPECT_EQ(frame->subtype, 100);
    EXPECT_EQ(frame->body, FrameWriter().PutUInt16(3).PutText(u"abcdefghij").PutText(u"4711").Body());
    EXPECT_FALSE(Shown());
}

TEST_F(DialogWindowTest, TheOptionNoticeShowsThePresentRowsAndOpensTheDialog)
{
    auto* previewRows = System::ArrayOf<PreviewRow>::New(1);
    previewRows->At(0) = PreviewRow{7, 1, 1, {4, 0, 9}, nullptr, 4};
    PreviewRowTable::get_Instance()->StoreRows(previewRows);
    GameObject* root = NewObject("UI092OptionNotice");
    GameObject* rows[OptionNoticeWindow::kRowCount];
    UIText* texts[OptionNoticeWindow::kRowCount];
    for (int32_t i = 0; i < OptionNoticeWindow::kRowCount; ++i)
    {
        rows[i] = NewObject(OptionNoticeWindow::kRowNames[i], root);
        texts[i] = NewObject(OptionNoticeWindow::kRowTextName, rows[i])->AddComponent<UIText>();
    }
    auto* notice = root->AddComponent<OptionNoticeWindow>();
    notice->InitAfterLoad();
    ASSERT_TRUE(ui->RegisterWindow(OptionNoticeWindow::kWindowId, notice));
    const auto noticeShown = [this] { return ui->IsWindowVisible(OptionNoticeWindow::kWindowId); };

    // A second value of 0 shows rows 0 and 2 only; every row takes its text.
    ValuePreviewMgr::ShowRow(7);
    ASSERT_TRUE(noticeShown());
    EXPECT_TRUE(rows[0]->get_activeSelf());
    EXPECT_FALSE(rows[1]->get_activeSelf());
    EXPECT_TRUE(rows[2]->get_activeSelf());
    EXPECT_EQ(Of(texts[0]->get_text()), "Outer");
    EXPECT_EQ(Of(texts[1]->get_text()), "Middle");
    EXPECT_EQ(Of(texts[2]->get_text()), "Outer");

    // Before anything made the text submission, the first action only closes the notice.
    ASSERT_FALSE(TextSubmitMgr::HasInstance());
    OptionNoticeWindow::FirstAction();
    EXPECT_FALSE(noticeShown());
    EXPECT_FALSE(Shown());

    // Then it opens the dialog with two fields for kind 2 and closes the notice, which closes at
    // once when shown again without a prepared preview.
    TextSubmitMgr::get_Instance();
    ValuePreviewMgr::ShowRow(7);
    ASSERT_TRUE(noticeShown());
    OptionNoticeWindow::FirstAction();
    EXPECT_FALSE(noticeShown());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(first->get_characterLimit(), 16);
    ui->ShowWindow(OptionNoticeWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    EXPECT_FALSE(noticeShown());

    ValuePreviewMgr::ShowRow(7);
    OptionNoticeWindow::ThirdAction();
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(first->get_characterLimit(), 10);
    first->set_text(Utf8("name"));
    ok->get_onClick()->Invoke();
    std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->body, FrameWriter().PutUInt16(3).PutText(u"name").PutText(u"").Body());
}

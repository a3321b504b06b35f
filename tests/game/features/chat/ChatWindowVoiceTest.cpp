// Window 103's voice input over the chat manager: the text/voice switch (which asks for voice
// permission), the talk button's label, colour and state for each voice state and the panel
// refreshed by the server's answers, the press refused by each channel's rule, and a recording
// from the kit's record driver: the press starts it (the indicator runs, the music pauses), the
// release sends it in (8, 2) sub 2; held past 10 s the frame step sends it; a refusal's cooldown
// ends on the server clock. The bar and the panel: the modes, the battle screen's docking, the
// return to the bar and a new line's bar. The panel's refresh by channel with the unread marks,
// the message and system lists filled through their row items, and the bar's banner.
#include "host/PlatformEvents.h"
#include "host/PlayerEntryPoints.h"
#include "host/TouchInput.h"
#include "host/UI/Keyboard.h"
#include "host/UI/NuvraView.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "platform/ios/UITextInput.h"
#include "tests/host/HostKeyboardTestSupport.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/audio/Microphone.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/text/Font.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/records/GameConst.h"
#include "game/ui/UIAssetCache.h"
#include "tools/ui/UISpriteSet.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/PressReleaseButton.h"
#include "game/ui/UIMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/audio/MusicPlayer.h"
#include "game/features/chat/views/ChatBlockItem.h"
#include "game/features/chat/views/ChatConversationItem.h"
#include "game/features/chat/views/ChatEmoticonItem.h"
#include "game/features/chat/views/ChatShareItem.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "game/features/chat/views/ChatMessageItem.h"
#include "game/features/chat/views/ChatSystemItem.h"
#include "game/features/chat/views/ChatWindow.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tween.h"
#include "tests/game/features/chat/ChatTestFixture.h"
#include "tests/game/features/audio/AudioTestHost.h"

#include <set>
#include <string>

namespace
{
using NuvraEngine::GameObject;

class ChatWindowVoiceTest : public ChatTest
{
protected:
    ChatWindowVoiceTest()
    {
        ChatMgr::SetVoiceInput(0);
        // A UI manager of this test only (the wait window may have found an earlier one).
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("Chat");
        window = root->AddComponent<ChatWindow>();
        window->channelTabs = System::ArrayOf<NuvraEngine::UI::Toggle*>::New(ChatWindow::kTabCount);
        for (int32_t i = 0; i < ChatWindow::kTabCount; ++i)
            window->channelTabs->At(i) = NewObject("Tab", root)->AddComponent<NuvraEngine::UI::Toggle>();
        window->inputModeRoot = NewObject("InputMode", root);
        window->textInputGroup = NewObject("TextInput", root);
        window->voiceInputGroup = NewObject("VoiceInput", root);
        GameObject* talk = NewObject("Talk", root);
        window->talkButton = talk->AddComponent<PressReleaseButton>();
        window->talkButtonGraphic = talk->AddComponent<NuvraEngine::UI::Image>();
        window->talkButtonText = NewObject("TalkText", talk)->AddComponent<NuvraEngine::UI::Text>();
        window->recordingIndicator = NewObject("Recording", root);
        window->recordingFill = NewObject("Fill", window->recordingIndicator)->AddComponent<NuvraEngine::UI::Image>();
        window->recordSecondsText = NewObject("Seconds", root)->AddComponent<NuvraEngine::UI::Text>();
        EXPECT_TRUE(ui->RegisterWindow(ChatWindow::kWindowId, window));
        window->JoinChanges();
        ChatMgr::SetPartyCheck(nullptr);
    }
    ~ChatWindowVoiceTest() override
    {
        DG::Tweening::DOTween::KillAll();
        if (MusicPlayer::HasInstance())
            NuvraEngine::Object::DestroyImmediate(MusicPlayer::get_Instance()->get_CachedGameObject());
        MusicPlayer::ResetStatics();
        GameAudioMgr::DestroyInstance();
        ChatMgr::SetVoiceInput(0);
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
    }
    void SelectTab(int32_t channel) { window->SelectChannelTab(channel); }
    std::string Label() { return Shown(window->talkButtonText->get_text()); }
    bool TalkEnabled() { return window->talkButton->get_enabled(); }
    NuvraEngine::Color TalkColour() { return window->talkButtonGraphic->get_color(); }
    void Advance(double seconds)
    {
        now += seconds / 86400.0;
        SetClock(now);
    }

    UIMgr* ui = nullptr;
    ChatWindow* window = nullptr;
    AudioTestHost mic;
    double now = kNoon;
};
} // namespace

TEST_F(ChatWindowVoiceTest, TabsGiveTheCurrentChannel)
{
    EXPECT_EQ(window->GetCurrentChannel(), 100) << "no tab on";
    const std::pair<int32_t, int32_t> cases[] = {{100, 100}, {0, 100}, {3, 3}, {5, 5}, {6, 6}};
    for (const auto& [tab, channel] : cases)
    {
        SelectTab(tab);
        EXPECT_EQ(window->GetCurrentChannel(), channel) << tab;
    }
    SelectTab(9);
    EXPECT_EQ(window->GetCurrentChannel(), 100) << "a channel without a tab switches all off";
}

TEST_F(ChatWindowVoiceTest, SwitchAndTalkButtonFollowTheVoiceState)
{
    mic.Start();
    window->ToggleVoiceInput();
    EXPECT_EQ(ChatMgr::GetVoiceInput(), 1);
    EXPECT_FALSE(window->textInputGroup->get_activeSelf());
    EXPECT_TRUE(window->voiceInputGroup->get_activeSelf());
    EXPECT_TRUE(window->talkButton->get_gameObject()->get_activeSelf());
    EXPECT_EQ(NextSent(), "8/2: 01") << "state 0 asks for permission";

    struct Case
    {
        uint8_t state;
        const char* label;
        bool enabled;
        float red;
    };
    const Case cases[] = {{0, "t220113", true, 1.0f}, {1, "t220113", true, 1.0f}, {3, "t220116", true, 1.0f},
                          {4, "t220225", false, 0.5f}, {2, "t220114", true, 1.0f}};
    for (const Case& c : cases)
    {
        Chat()->SetVoiceState(c.state);
        window->ShowVoiceState();
        EXPECT_EQ(Label(), c.label) << int(c.state);
        EXPECT_EQ(TalkEnabled(), c.enabled) << int(c.state);
        EXPECT_FLOAT_EQ(TalkColour().r, c.red) << int(c.state);
        EXPECT_EQ(window->recordingIndicator->get_activeSelf(), c.state == 2) << int(c.state);
    }
    EXPECT_FLOAT_EQ(TalkColour().g, 200.0f / 255.0f) << "recording colour";
    ASSERT_NE(window->GetRecordTween(), nullptr);
    EXPECT_EQ(window->GetRecordTween()->GetLoops(), 10);
    EXPECT_FLOAT_EQ(window->recordingFill->get_fillAmount(), 1.0f);

    // The server's answers reach the panel: permitted, then refused (grey for 10 s).
    Chat()->SetVoiceState(0);
    Deliver(2, {1, 1});
    EXPECT_EQ(Label(), "t220113");
    Deliver(2, {255, 0});
    EXPECT_EQ(Label(), "t220225");
    EXPECT_FALSE(TalkEnabled());
    Advance(10.0);
    window->Update();
    EXPECT_EQ(Chat()->GetVoiceState(), 4) << "10 s exactly are not past";
    Advance(0.5);
    window->Update();
    EXPECT_EQ(Chat()->GetVoiceState(), 0);
    EXPECT_EQ(Label(), "t220113");
    EXPECT_TRUE(TalkEnabled());

    // Back to text input.
    window->ToggleVoiceInput();
    EXPECT_TRUE(window->textInputGroup->get_activeSelf());
    EXPECT_FALSE(window->voiceInputGroup->get_activeSelf());
    EXPECT_FALSE(window->talkButton->get_gameObject()->get_activeSelf());
}

TEST_F(ChatWindowVoiceTest, PressIsRefusedByTheChannelsRules)
{
    struct Case
    {
        int32_t tab;
        uint32_t partner;
        uint16_t minLevel;
        const char* tip;
    };
    const Case cases[] = {
        {3, 0, 0, "7:t220005"},      // no legion
        {4, 0, 0, "7:t220003"},      // no party
        {5, 0, 0, "7:t220224"},      // no partner
        {5, kOwnId, 0, "7:t220224"}, // oneself as partner
        {1, 0, 30, "7:t220217"},     // below the chat level
        {100, 0, 30, "7:t220217"},
    };
    for (const Case& c : cases)
    {
        Tips().clear();
        SelectTab(c.tab);
        Chat()->SetPartnerId(c.partner);
        Chat()->SetMinChatLevel(c.minLevel);
        Chat()->SetVoiceState(1);
        window->StartRecording();
        EXPECT_EQ(Tips(), std::vector<std::string>{c.tip}) << c.tab;
        EXPECT_EQ(Chat()->GetVoiceState(), 1) << c.tab;
    }
    // A release while not recording sends nothing.
    window->StopRecording();
    EXPECT_EQ(Chat()->GetVoiceState(), 1);
    EXPECT_EQ(NextSent(), "none");
}

TEST_F(ChatWindowVoiceTest, PressRecordsReleaseSendsAndTheDeadlineStopsALongHold)
{
    mic.Start();
    GameAudioMgr::get_Instance();
    MusicPlayer* music = MusicPlayer::get_Instance();
    music->Start();
    Chat()->PrimeMicrophone();
    ChatMgr::SetVoiceInput(1);
    window->UpdateInputMode();
    SelectTab(2);
    // The first show wires the talk button: its press records, its release sends.
    window->OnVisible(true);
    for (int hold = 0; hold < 2; ++hold)
    {
        Chat()->SetVoiceState(1);
        window->talkButton->get_onPress()->Invoke();
        ASSERT_EQ(Chat()->GetVoiceState(), 2) << hold;
        EXPECT_TRUE(NuvraEngine::Microphone::IsRecording(nullptr));
        EXPECT_EQ(Label(), "t220114");
        EXPECT_TRUE(window->recordingIndicator->get_activeSelf());
        EXPECT_TRUE(music->IsPauseRequested()) << "the music pauses while recording";
        mic.Advance(2.0);
        Advance(2.0);
        window->Update();
        EXPECT_EQ(Shown(window->recordSecondsText->get_text()), "t21659") << "the seconds' text";
        if (hold == 0)
            window->talkButton->get_onRelease()->Invoke();
        else
        {
            Advance(9.0);
            window->Update(); // past the deadline
        }
        EXPECT_EQ(Chat()->GetVoiceState(), 3) << hold;
        EXPECT_EQ(Label(), "t220116");
        EXPECT_FALSE(NuvraEngine::Microphone::IsRecording(nullptr));
        auto upload = server.ReadFrame(1000);
        ASSERT_TRUE(upload) << hold;
        EXPECT_EQ(upload->subtype, 2);
        ASSERT_EQ(upload->body.size(), size_t(Chat()->GetVoiceData()->GetLength()) + 1);
        EXPECT_EQ(upload->body[0], 2);
        EXPECT_EQ(ChatMgr::DecodeVoice(Chat()->GetVoiceData())->GetLength(), 124 * 640);
    }

    // The server's key sends the line on the channel the registered window shows, the chat's own
    // tab aside; once the window is destroyed, on the chat's tab.
    System::String* key = System::String::NewUtf8("Voice_key-0123456789");
    Chat()->SetCurrentTab(1);
    Chat()->OnVoiceKey(key);
    auto line = server.ReadFrame(1000);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->subtype, 1);
    ASSERT_FALSE(line->body.empty());
    EXPECT_EQ(line->body[0], 2) << "the window's channel";
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    window = nullptr;
    Chat()->SetVoiceState(0);
    Chat()->OnVoiceKey(key);
    for (line = server.ReadFrame(1000); line && line->subtype != 1; line = server.ReadFrame(1000))
    {
    }
    ASSERT_TRUE(line);
    ASSERT_FALSE(line->body.empty());
    EXPECT_EQ(line->body[0], 1) << "the chat's own tab";
}

namespace
{
// The bar and the panel of the same window, under a layer with the battle screen's neighbours.
class ChatWindowBarTest : public ChatWindowVoiceTest
{
protected:
    ChatWindowBarTest()
    {
        ChatMgr::windowMode = 0;
        layer = NewObject("Layer");
        for (const char* name : {"W0", "W1", "W2", "W3", "W4"})
            NewObject(name, layer);
        window->get_transform()->SetParent(layer->get_transform());
        GameObject* root = window->get_gameObject();
        window->barRoot = RectObject("Bar", root);
        window->barMessageStrip = RectObject("Strip", root);
        window->chatPanel = NewObject("Panel", root);
        window->privateMessageMark = NewObject("PrivateMark", root);
    }
    ~ChatWindowBarTest() override { ChatMgr::windowMode = 0; }
    GameObject* RectObject(const char* name, GameObject* parent)
    {
        GameObject* object = NewObject(name, parent);
        object->AddComponent<NuvraEngine::RectTransform>();
        return object;
    }
    static NuvraEngine::Vector2 At(GameObject* object)
    {
        return static_cast<NuvraEngine::RectTransform*>(object->get_transform())->get_anchoredPosition();
    }
    int32_t Index() { return window->get_transform()->GetSiblingIndex(); }
    bool BarShown() { return window->barRoot->get_activeSelf(); }
    bool StripShown() { return window->barMessageStrip->get_activeSelf(); }
    bool PanelShown() { return window->chatPanel->get_activeSelf(); }

    GameObject* layer = nullptr;
};
} // namespace

// Docked beside the battle screen: above it (one below its index) at the top of the root, under
// it at the foot; the positions follow the UI root's height (the reference 540 before a canvas).
TEST_F(ChatWindowBarTest, BattleScreenDocksTheBarAtTheTopOrTheFoot)
{
    window->SetBarPlacement(true, 3);
    EXPECT_EQ(Index(), 2);
    EXPECT_FLOAT_EQ(At(window->barRoot).x, 33.5f);
    EXPECT_FLOAT_EQ(At(window->barRoot).y, 250.0f);
    EXPECT_FLOAT_EQ(At(window->barMessageStrip).x, 100.0f);
    EXPECT_FLOAT_EQ(At(window->barMessageStrip).y, 180.0f);

    window->SetBarPlacement(false, 2);
    EXPECT_EQ(Index(), 3);
    EXPECT_FLOAT_EQ(At(window->barRoot).y, -170.0f);
    EXPECT_FLOAT_EQ(At(window->barMessageStrip).y, -240.0f);

    // The modes keep to the docked index: the bar one below it, the panel one above.
    window->SetMode(2);
    EXPECT_EQ(Index(), 3);
    window->SetMode(0);
    EXPECT_EQ(Index(), 1);
}

TEST_F(ChatWindowBarTest, ModesSwitchBetweenBarAndPanel)
{
    // The panel hides the bar, its strip and the private mark; a unit picked in the battle (or a
    // window closed over it) brings the bar back.
    window->SetMode(2);
    EXPECT_EQ(ChatMgr::windowMode, 2);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(StripShown());
    EXPECT_FALSE(window->privateMessageMark->get_activeSelf());
    Chat()->SetReturnWindow(103);
    window->SetMode(1);
    EXPECT_EQ(Chat()->GetReturnWindow(), 103) << "a new line's bar keeps the card's way back";
    window->recordingIndicator->SetActive(true);
    window->ReturnToBar();
    EXPECT_EQ(Chat()->GetReturnWindow(), 0) << "the bar's card goes back to the main screen";
    EXPECT_EQ(ChatMgr::windowMode, 0);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(BarShown());
    EXPECT_FALSE(StripShown()) << "no line kept: the strip stays hidden";
    EXPECT_FALSE(window->recordingIndicator->get_activeSelf());

    // A new line shows the strip while the bar is up; windowMode stays 0 for the next lines.
    window->barMessageStrip->SetActive(false);
    Chat()->AddMessage(MakeLine(2, 7, 0, "hello", kNoon));
    EXPECT_TRUE(StripShown());
    EXPECT_EQ(ChatMgr::windowMode, 0);
    window->SetMode(0);
    EXPECT_TRUE(StripShown()) << "a kept line from another player";

    // With the panel open a new line leaves it open; system lines never switch the mode.
    window->SetMode(2);
    Chat()->AddMessage(MakeLine(1, 8, 0, "again", kNoon));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(ChatMgr::windowMode, 2);
    window->SetMode(0);
    window->barMessageStrip->SetActive(false);
    ChatMgr::PostSystemMessage(System::String::NewUtf8("notice"), ChatMgr::kSystemChannel);
    EXPECT_FALSE(StripShown());

    // An unknown mode changes nothing.
    window->SetMode(7);
    EXPECT_EQ(ChatMgr::windowMode, 0);
    EXPECT_TRUE(BarShown());
}

// A show with arguments takes its first as the mode; one without keeps the last; the first
// visible places the bar at the foot of the root.
TEST_F(ChatWindowBarTest, ShowAndVisibleApplyTheRequestedMode)
{
    window->OnShow(nullptr);
    EXPECT_EQ(ChatMgr::windowMode, 0);
    System::ArrayOf<int32_t>* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 2;
    window->OnShow(args);
    EXPECT_EQ(ChatMgr::windowMode, 2);
    EXPECT_TRUE(PanelShown());
    window->chatPanel->SetActive(false);
    window->OnVisible(true);
    EXPECT_TRUE(PanelShown()) << "the last mode again";
    EXPECT_FLOAT_EQ(At(window->barRoot).y, -170.0f);
    EXPECT_FLOAT_EQ(At(window->barMessageStrip).y, -240.0f);
}

// The developer's check sends three requests 250/4, each with one of its three ids.
TEST_F(ChatWindowBarTest, TestRequestsSendThreeOfTheCheckIds)
{
    const std::set<std::string> ids = {"250/4: ef ad 01 00", "250/4: f0 ad 01 00", "250/4: de ad 01 00"};
    std::set<std::string> seen;
    for (int32_t seed = 1; seed <= 4; ++seed)
    {
        NuvraEngine::Random::set_seed(seed);
        ChatWindow::SendTestRequests();
        for (int32_t i = 0; i < 3; ++i)
        {
            const std::string sent = NextSent();
            EXPECT_EQ(ids.count(sent), 1u) << sent;
            seen.insert(sent);
        }
    }
    EXPECT_EQ(NextSent(), "none");
    EXPECT_GE(seen.size(), 2u) << "the id is drawn";
}

// The player card's private chat: the next panel opens on the private tab (once); a private
// line's banner clears the card's flag too.
TEST_F(ChatWindowBarTest, TheCardsPrivateChatOpensThePanelOnThePrivateTab)
{
    PlayerInfoMgr* card = PlayerInfoMgr::get_Instance();
    window->SelectChannelTab(2);
    card->SetPrivateChatOpened(true);
    window->SetMode(2);
    EXPECT_EQ(window->GetCurrentChannel(), 5);
    EXPECT_FALSE(card->IsPrivateChatOpened());
    window->SelectChannelTab(2);
    window->SetMode(2);
    EXPECT_EQ(window->GetCurrentChannel(), 2) << "once";

    card->SetPrivateChatOpened(true);
    window->ShowBanner(MakeLine(5, 7, kOwnId, "psst", kNoon));
    EXPECT_FALSE(card->IsPrivateChatOpened());
    EXPECT_EQ(window->GetCurrentChannel(), 5);
    PlayerInfoMgr::DestroyInstance();
}

namespace
{
// The panel with its refreshed parts and two lists of four rows each, the rows' parts named as
// the items gather them.
class ChatWindowPanelTest : public ChatWindowBarTest
{
protected:
    ChatWindowPanelTest()
    {
        // The rows' scripts, so that their items survive the pools' cloning.
        scripts[0] = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<ChatMessageItem>())->GetInstanceID();
        scripts[1] = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<ChatSystemItem>())->GetInstanceID();
        scripts[2] = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<ChatConversationItem>())->GetInstanceID();
        scripts[3] = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<ChatBlockItem>())->GetInstanceID();
        // Placeholders "%1&n%" take argument n.
        TextUtil::SetValueResolver([](System::String*& value, int32_t code, int32_t parameter,
                                      System::ArrayOf<System::Object*>* args) {
            if (code != 1 || args == nullptr || parameter < 0 || parameter >= args->GetLength())
                return false;
            value = args->At(parameter)->ToString();
            return true;
        });
        texts.Set(ChatWindow::kSecondsText, "%1&0%s");
        texts.Set(21303, "{0}");
        GameObject* panel = window->chatPanel;
        window->inputRow = NewObject("InputRow", panel);
        window->conversationPanel = NewObject("Conversations", panel);
        window->channelTitleText = NewObject("Title", panel)->AddComponent<NuvraEngine::UI::Text>();
        window->panelChannelText = NewObject("PanelChannel", panel)->AddComponent<NuvraEngine::UI::Text>();
        window->messageListCover = NewObject("Cover", panel)->AddComponent<NuvraEngine::UI::Image>();
        for (int32_t i = 0; i < ChatWindow::kTabCount; ++i)
            window->channelUnreadMarks->At(i) = NewObject("Unread", panel);
        // The pools clone a row that holds only its item; each clone then gets its parts.
        window->messageList = MakeList("Messages", [](GameObject* row) { row->AddComponent<ChatMessageItem>(); });
        window->systemList = MakeList("System", [](GameObject* row) { row->AddComponent<ChatSystemItem>(); });
        for (int32_t p = 0; p < window->messageList->GetPoolSize(); ++p)
        {
            GameObject* row = window->messageList->GetRow(p);
            MessageRow(row);
            row->GetComponent<ChatMessageItem>()->Gather();
        }
        window->conversationList = MakeList("Conversations", [](GameObject* row) { row->AddComponent<ChatConversationItem>(); });
        window->conversationList->get_transform()->SetParent(window->conversationPanel->get_transform());
        for (int32_t p = 0; p < window->conversationList->GetPoolSize(); ++p)
        {
            GameObject* row = window->conversationList->GetRow(p);
            row->AddComponent<NuvraEngine::UI::Button>();
            for (const char* part : {"Selected", "Unread"})
                NewObject(part, row);
            NewObject("HeadIcon", row)->AddComponent<NuvraEngine::UI::Image>();
            NewObject("Tier", row)->AddComponent<NuvraEngine::UI::Text>();
            NewObject("Delete", row);
            NewObject("DeleteButton", NewObject("Delete", row))->AddComponent<NuvraEngine::UI::Button>();
            row->GetComponent<ChatConversationItem>()->Gather();
        }
        for (int32_t p = 0; p < window->systemList->GetPoolSize(); ++p)
        {
            GameObject* row = window->systemList->GetRow(p);
            NewObject("Text", row)->AddComponent<NuvraEngine::UI::Text>();
            row->GetComponent<ChatSystemItem>()->Gather();
        }
        for (int32_t i = 0; i < ChatMgr::kChannelCount; ++i)
            ChatMgr::SetChannelUnread(i, false);
    }
    ~ChatWindowPanelTest() override
    {
        TextUtil::SetValueResolver(nullptr);
        for (int32_t script : scripts)
        {
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
        }
    }
    template <class Build>
    LoopScrollList* MakeList(const char* name, Build build)
    {
        GameObject* list = RectObject(name, window->chatPanel);
        GameObject* row = RectObject("Row", list);
        build(row);
        auto* scroll = list->AddComponent<LoopScrollList>();
        scroll->Configure(row, 4);
        scroll->EnsureInit();
        return scroll;
    }
    void MessageRow(GameObject* row)
    {
        NewObject("Background", row);
        GameObject* head = RectObject("Head", row);
        head->AddComponent<NuvraEngine::UI::Button>();
        NewObject("HeadIcon", head)->AddComponent<NuvraEngine::UI::Image>();
        NewObject("Tier", head)->AddComponent<NuvraEngine::UI::Text>();
        GameObject* bubble = RectObject("Bubble", row);
        bubble->AddComponent<NuvraEngine::UI::Image>();
        RectObject("BubbleLine", bubble)->AddComponent<NuvraEngine::UI::Image>();
        for (const char* part : {"Time", "Name", "Content"})
            RectObject(part, bubble)->AddComponent<NuvraEngine::UI::Text>();
        GameObject* voice = RectObject("Voice", bubble);
        voice->AddComponent<NuvraEngine::UI::Button>();
        NewObject("VoiceIcon", voice);
        NewObject("VoiceFill", voice)->AddComponent<NuvraEngine::UI::Image>();
        NewObject("Unplayed", voice);
        NewObject("Seconds", voice)->AddComponent<NuvraEngine::UI::Text>();
        RectObject("Link", bubble)->AddComponent<NuvraEngine::UI::Button>();
        NewObject("LinkMark", bubble);
    }
    ChatMessageView Row(int32_t p) { return window->messageList->GetRow(p)->GetComponent<ChatMessageItem>()->view; }
    bool Shown(GameObject* object) { return object->get_activeSelf(); }
    template <class T>
    bool Shown(T* part) { return part->get_gameObject()->get_activeSelf(); }
    using ChatTest::Shown;
    std::string Marks()
    {
        std::string marks;
        for (int32_t i = 0; i < ChatWindow::kTabCount; ++i)
            marks += window->channelUnreadMarks->At(i)->get_activeSelf() ? '1' : '0';
        return marks;
    }
    static ChatMessage Voice(uint8_t channel, uint32_t from, int32_t bytes, double at)
    {
        ChatMessage line = MakeLine(channel, from, 0, "v", at);
        line.kind = 2;
        line.voiceLength = bytes;
        line.unplayed = 1;
        return line;
    }

    int32_t scripts[4] = {};
};
} // namespace

// By channel: the private tab shows the input row and the conversations, channel 6 neither (and
// the list cover lets touches through), the others the input row only; the title takes the
// channel's name and colour. Tab 5's unread flag clears the all tab's, the tab's own is read.
TEST_F(ChatWindowPanelTest, RefreshSetsThePanelByChannelAndReadsTheUnreadFlags)
{
    struct Case
    {
        int32_t channel;
        bool inputRow, conversations, cover;
        const char* title;
        NuvraEngine::Color32 colour;
        const char* marksAfter;
    };
    const Case cases[] = {
        {100, true, false, true, "t220234", {245, 245, 245, 255}, "0101001"},
        {5, true, true, true, "t220239", {255, 142, 150, 255}, "0101001"},
        {6, false, false, false, "t220240", {62, 219, 241, 255}, "0101010"},
        {3, true, false, true, "t220237", {80, 226, 147, 255}, "0100011"},
    };
    // Loaded: the conversation panel hidden; first shown: the tabs named, their marks hidden.
    window->OnInit();
    EXPECT_FALSE(Shown(window->conversationPanel));
    auto* label = NewObject(ChatWindow::kTabLabelName, window->channelTabs->At(3)->get_gameObject())
                      ->AddComponent<NuvraEngine::UI::Text>();
    window->OnVisible(true);
    EXPECT_EQ(Shown(label->get_text()), "t220237");
    EXPECT_EQ(Marks(), "0000000");
    window->SetMode(2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.channel);
        for (int32_t tab : {0, 1, 3, 6})
            ChatMgr::SetChannelUnread(tab, true);
        ChatMgr::SetChannelUnread(5, c.channel != 100);
        window->SelectChannelTab(c.channel);
        window->Refresh();
        EXPECT_EQ(Shown(window->inputRow), c.inputRow);
        EXPECT_EQ(Shown(window->conversationPanel), c.conversations);
        EXPECT_EQ(window->messageListCover->get_raycastTarget(), c.cover);
        EXPECT_EQ(Shown(window->channelTitleText->get_text()), c.title);
        EXPECT_EQ(window->channelTitleText->get_color(), c.colour.ToColor());
        EXPECT_EQ(Marks(), c.marksAfter);
    }
    EXPECT_TRUE(ChatWindow::HasUnread());

    // The closed panel is left as it is.
    window->chatPanel->SetActive(false);
    window->SelectChannelTab(2);
    window->Refresh();
    EXPECT_EQ(Shown(window->channelTitleText->get_text()), "t220237");
}

// The all tab's rows: newest first, the sender's name after its channel tag (the player's own
// lines before it), an empty line hidden, a voice line with its seconds and unplayed mark;
// channel 6's lines only in the system list, and there only on tab 6.
TEST_F(ChatWindowPanelTest, ListsFillTheirRowsFromTheCurrentTab)
{
    window->SetMode(2);
    window->SelectChannelTab(100);
    Chat()->AddMessage(MakeLine(2, 7, 0, "hello", kNoon));
    Chat()->AddMessage(MakeLine(1, kOwnId, 0, "mine", kNoon + 0.001));
    Chat()->AddMessage(Voice(1, 8, 3000, kNoon + 0.002));
    Chat()->AddMessage(MakeLine(4, 9, 0, "", kNoon + 0.003));
    ChatMgr::PostSystemMessage(System::String::NewUtf8("notice"), ChatMgr::kSystemChannel);
    ASSERT_EQ(window->messageList->GetLineCount(), 4) << "the received lines refresh the open panel";

    ChatMessageView empty = Row(0);
    EXPECT_FALSE(Shown(empty.root)) << "a line without text";
    ChatMessageView voice = Row(1);
    EXPECT_TRUE(Shown(voice.root));
    EXPECT_TRUE(Shown(voice.voiceButton));
    EXPECT_EQ(Shown(voice.voiceSecondsText->get_text()), "3s");
    EXPECT_TRUE(Shown(voice.unplayedMark));
    // The unplayed line's fill pulses: emptied, then dipping from whole to 0.9 three times over
    // 2.4 s (in-out back: halfway through a loop half the dip), whole again at the end.
    EXPECT_FLOAT_EQ(voice.voiceFill->get_fillAmount(), 0.0f);
    DG::Tweening::DOTween::ManualUpdate(0.4f);
    EXPECT_NEAR(voice.voiceFill->get_fillAmount(), 0.95f, 1e-4f);
    DG::Tweening::DOTween::ManualUpdate(0.8f);
    EXPECT_NEAR(voice.voiceFill->get_fillAmount(), 0.95f, 1e-4f) << "the second loop";
    DG::Tweening::DOTween::ManualUpdate(1.3f);
    EXPECT_FLOAT_EQ(voice.voiceFill->get_fillAmount(), 1.0f);
    EXPECT_EQ(Shown(voice.nameText->get_text()), "P8t22002");
    ChatMessageView own = Row(2);
    EXPECT_EQ(Shown(own.contentText->get_text()), "mine");
    EXPECT_FALSE(Shown(own.voiceButton));
    EXPECT_EQ(Shown(own.nameText->get_text()), "t22002P1000");
    EXPECT_FALSE(Shown(own.headButton)) << "the player's own line has no head";
    EXPECT_EQ(own.bubble->get_color(), ChatWindow::kOwnBubbleColor.ToColor());
    // A short text keeps the least bubble: own lines to the right of the row, others' to the left.
    EXPECT_FLOAT_EQ(own.bubbleRoot->get_transform()->get_localPosition().x, 140.0f);
    ChatMessageView other = Row(3);
    EXPECT_EQ(Shown(other.contentText->get_text()), "hello");
    EXPECT_FLOAT_EQ(other.bubbleRoot->get_transform()->get_localPosition().x, -140.0f);
    EXPECT_FLOAT_EQ(static_cast<NuvraEngine::RectTransform*>(other.bubble->get_transform())->get_sizeDelta().x, 310.0f);
    EXPECT_EQ(window->GetCurrentMessage().sender.value2, 1) << "no head icon: the class's, written back";
    // A head asks for the card of its line's sender on the shown tab: line 3 of the all tab is
    // player 7's; the player's own line asks nothing.
    own.headButton->get_onClick()->Invoke();
    other.headButton->get_onClick()->Invoke();
    EXPECT_EQ(NextSent(), "1/5: 67 01 07 00 00 00");
    EXPECT_EQ(Chat()->GetPartnerId(), 7u);

    // The voice button plays the line: it is marked played in its own channel too (the all tab's
    // index names another line there), so the next refresh keeps it played.
    voice.voiceButton->get_onClick()->Invoke();
    EXPECT_FALSE(Shown(voice.unplayedMark));
    EXPECT_EQ(Chat()->GetChannelMessage(1, 0).unplayed, 0);
    window->Refresh();
    EXPECT_FALSE(Shown(Row(1).unplayedMark));

    EXPECT_EQ(window->systemList->GetLineCount(), 0) << "not on tab 6";
    window->SelectChannelTab(6);
    window->Refresh();
    EXPECT_EQ(window->systemList->GetLineCount(), 1);
    auto* system = window->systemList->GetRow(0)->GetComponent<ChatSystemItem>();
    EXPECT_TRUE(Shown(system->view.root));
    EXPECT_EQ(Shown(system->view.text->get_text()), "notice");
    EXPECT_EQ(window->messageList->GetLineCount(), 1);
    EXPECT_FALSE(Shown(Row(0).root)) << "channel 6 never shows in the message list";
}

// A pooled row turned about the vertical axis for another player's line faces the reader again
// when it shows the player's own, its voice and link buttons too.
TEST_F(ChatWindowPanelTest, ARowTurnedForAnothersLineIsUnturnedForTheOwn)
{
    window->SetMode(2);
    window->SelectChannelTab(1);
    const auto yaw = [](NuvraEngine::Component* part) { return part->get_transform()->get_localEulerAngles().y; };
    Chat()->AddMessage(Voice(1, 8, 3000, kNoon));
    ChatMessageView row = Row(0);
    for (NuvraEngine::Component* part : {static_cast<NuvraEngine::Component*>(row.bubble),
                                         static_cast<NuvraEngine::Component*>(row.voiceButton),
                                         static_cast<NuvraEngine::Component*>(row.linkButton)})
        EXPECT_FLOAT_EQ(yaw(part), 180.0f);
    Chat()->AddMessage(Voice(1, kOwnId, 3000, kNoon + 0.001));
    row = Row(0);
    ASSERT_EQ(row.bubble->get_color(), ChatWindow::kOwnBubbleColor.ToColor()) << "the player's own line";
    for (NuvraEngine::Component* part : {static_cast<NuvraEngine::Component*>(row.bubble),
                                         static_cast<NuvraEngine::Component*>(row.voiceButton),
                                         static_cast<NuvraEngine::Component*>(row.linkButton)})
        EXPECT_FLOAT_EQ(yaw(part), 0.0f);
}

// A banner makes its sender the private partner; a voice line shows its own text, channel 6 and
// hidden channels only the strip; a new banner within the hold replaces the running one, whose
// colours come back when it ends.
TEST_F(ChatWindowPanelTest, BannerShowsTheLineAndHoldsItTwoSeconds)
{
    GameObject* strip = window->barMessageStrip;
    window->bannerRoot = NewObject("Banner", strip);
    window->bannerContentText = NewObject("Content", window->bannerRoot)->AddComponent<NuvraEngine::UI::Text>();
    window->bannerNameText = NewObject("Name", window->bannerRoot)->AddComponent<NuvraEngine::UI::Text>();
    window->bannerChannelText = NewObject("Channel", window->bannerRoot)->AddComponent<NuvraEngine::UI::Text>();
    window->bannerBackground = NewObject("Back", window->bannerRoot)->AddComponent<NuvraEngine::UI::Image>();

    window->ShowBanner(Voice(2, 7, 2000, kNoon));
    EXPECT_EQ(Chat()->GetPartnerId(), 7u);
    EXPECT_EQ(Shown(window->bannerContentText->get_text()), "t220174");
    EXPECT_EQ(Shown(window->bannerNameText->get_text()), "P7");
    EXPECT_EQ(Shown(window->bannerChannelText->get_text()), "[t220236]");
    EXPECT_EQ(window->bannerChannelText->get_color(), ChatWindow::ChannelColor(2));
    EXPECT_EQ(window->bannerBackground->get_color(), ChatWindow::kBannerShadeColor.ToColor());
    DG::Tweening::Sequence* first = window->GetBannerSequence();
    ASSERT_NE(first, nullptr);

    window->ShowBanner(MakeLine(1, 8, 0, "hi", kNoon));
    EXPECT_FALSE(first->IsActive()) << "the running banner is replaced";
    EXPECT_EQ(Shown(window->bannerContentText->get_text()), "hi");
    window->bannerContentText->set_color(NuvraEngine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    DG::Tweening::DOTween::ManualUpdate(1.5f);
    EXPECT_TRUE(window->GetBannerSequence()->IsActive());
    DG::Tweening::DOTween::ManualUpdate(0.6f);
    EXPECT_EQ(window->bannerContentText->get_color(), ChatWindow::kBannerTextColor.ToColor()) << "colours set again";

    Chat()->SetChannelHidden(3, true);
    for (uint8_t channel : {uint8_t(6), uint8_t(3)})
    {
        strip->SetActive(false);
        window->ShowBanner(MakeLine(channel, 9, 0, "quiet", kNoon));
        EXPECT_EQ(Chat()->GetPartnerId(), 9u);
        EXPECT_EQ(Shown(window->bannerContentText->get_text()), "");
        EXPECT_TRUE(Shown(strip));
    }
}

// The private tab's conversations: selecting one makes its partner the private partner and reads
// it, tapping it again switches delete mode; deleting removes the partner's conversation, and
// deleting the last clears the partner.
TEST_F(ChatWindowPanelTest, ConversationsSelectToggleDeleteModeAndDelete)
{
    Chat()->AddMessage(MakeLine(5, 7, kOwnId, "from seven", kNoon));
    Chat()->AddMessage(MakeLine(5, 8, kOwnId, "from eight", kNoon + 0.001));
    window->SelectChannelTab(5);
    window->SetMode(2);
    window->Refresh();
    ASSERT_EQ(window->conversationList->GetLineCount(), 2);
    auto row = [this](int32_t p) { return window->conversationList->GetRow(p)->GetComponent<ChatConversationItem>()->view; };
    // A partner's summary arrives (no card was asked for: the panel stays open).
    PlayerSummary brief{};
    brief.Clear();
    brief.id = 8;
    Chat()->OnPlayerBrief(brief, 8);
    EXPECT_TRUE(PanelShown());
    const int32_t seven = Chat()->FindConversation(7);
    const int32_t eight = Chat()->FindConversation(8);
    ASSERT_NE(seven, eight);
    window->SelectConversation(seven);
    EXPECT_EQ(Chat()->GetPartnerId(), 7u);
    EXPECT_EQ(Shown(Chat()->GetPendingTargetName()), "P7");
    EXPECT_EQ(window->GetSelectedConversation(), seven);
    EXPECT_FALSE(Chat()->IsConversationUnread(seven));
    EXPECT_FALSE(window->IsDeleteMode());
    EXPECT_TRUE(Shown(row(seven).selectedMark));
    EXPECT_FALSE(Shown(row(eight).selectedMark));
    EXPECT_EQ(window->messageList->GetLineCount(), 1) << "the selected conversation's lines";

    // Tapping the selected one again switches delete mode; another keeps it as it was.
    window->SelectConversation(seven);
    EXPECT_TRUE(window->IsDeleteMode());
    window->SelectConversation(eight);
    EXPECT_TRUE(window->IsDeleteMode());
    EXPECT_EQ(Chat()->GetPartnerId(), 8u);

    window->DeleteConversation(0);
    EXPECT_EQ(Chat()->CountConversations(), 1);
    EXPECT_EQ(Chat()->FindConversation(8), 0) << "gone; seven moved up";
    EXPECT_EQ(Chat()->GetPartnerId(), 7u);
    window->DeleteConversation(0);
    EXPECT_EQ(Chat()->CountConversations(), 0);
    EXPECT_EQ(Chat()->GetPartnerId(), 0u);
    window->LeaveDeleteMode();
    EXPECT_FALSE(window->IsDeleteMode());
}

// The settings panel: choosing the shown page changes nothing; the block page with an empty list
// shows the hint without a request, with a blocked player asks for the summaries and lists them
// with their head icons (a tap unblocks); the toggles reach the chat manager when applied, and its reset switches them
// off.
TEST_F(ChatWindowPanelTest, SettingsPagesBlockListAndToggles)
{
    ChatMgr::SetSettingsTab(0);
    GameObject* panel = window->chatPanel;
    window->settingsPanel = NewObject("Settings", panel);
    for (GameObject** page : {&window->blockPage, &window->optionsPage, &window->filterPage, &window->autoPlayPage})
        *page = NewObject("Page", window->settingsPanel);
    window->blockListEmptyHint = NewObject("Empty", window->blockPage);
    window->settingsTitleText = NewObject("SettingsTitle", window->settingsPanel)->AddComponent<NuvraEngine::UI::Text>();
    for (int32_t i = 0; i < ChatWindow::kSettingsTabCount; ++i)
        window->settingsTabs->At(i) = NewObject("SettingsTab", window->settingsPanel)->AddComponent<NuvraEngine::UI::Toggle>();
    for (int32_t i = 0; i < ChatWindow::kFilterToggleCount; ++i)
        window->channelFilterToggles->At(i) = NewObject("Filter", window->filterPage)->AddComponent<NuvraEngine::UI::Toggle>();
    for (int32_t i = 0; i < ChatWindow::kAutoPlayToggleCount; ++i)
        window->voiceAutoPlayToggles->At(i) = NewObject("AutoPlay", window->autoPlayPage)->AddComponent<NuvraEngine::UI::Toggle>();
    window->blockList = MakeList("Blocked", [](GameObject* row) { row->AddComponent<ChatBlockItem>(); });
    window->blockList->get_transform()->SetParent(window->blockPage->get_transform());
    for (int32_t p = 0; p < window->blockList->GetPoolSize(); ++p)
    {
        GameObject* row = window->blockList->GetRow(p);
        row->AddComponent<NuvraEngine::UI::Button>();
        for (const char* part : {"Name", "Level", "Status"})
            NewObject(part, row)->AddComponent<NuvraEngine::UI::Text>();
        NewObject("HeadIcon", row)->AddComponent<NuvraEngine::UI::Image>();
        row->GetComponent<ChatBlockItem>()->Gather();
    }
    window->SetMode(2);
    window->settingsPanel->SetActive(false);

    window->OnSettingsTab(0);
    EXPECT_FALSE(window->settingsPanel->get_activeSelf()) << "the page already chosen";

    // Page 0, nobody blocked: the hint, no request.
    window->ShowSettings(true);
    EXPECT_TRUE(window->blockPage->get_activeSelf());
    EXPECT_TRUE(window->blockListEmptyHint->get_activeSelf());
    EXPECT_FALSE(window->blockList->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Shown(window->settingsTitleText->get_text()), "t220071");

    // The first frame sent is the request for the one blocked player (none came before it).
    Chat()->ApplyBlockChange(42, true);
    window->ShowSettings(true);
    EXPECT_EQ(NextSent(), "1/5: 64 01 2a 00 00 00");
    auto* briefs = System::ArrayOf<PlayerSummary>::New(1);
    briefs->At(0).Clear();
    briefs->At(0).id = 42;
    briefs->At(0).name = System::String::NewUtf8("Bo");
    briefs->At(0).value1 = 31;
    briefs->At(0).byte4 = 1;
    briefs->At(0).value2 = 7;
    // Head 7 has no character row: the fallback icon.
    UISpriteSet sprites;
    UISpriteSpec fallback;
    fallback.name = System::String::ToUtf8(GameConst::FallbackIconName());
    fallback.width = 8;
    fallback.height = 8;
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(1);
    cached->At(0) = sprites.Add(fallback);
    UIAssetCache::CacheSprites(cached);
    Chat()->OnBlockedBriefs(briefs);
    EXPECT_EQ(window->blockList->GetLineCount(), 1);
    EXPECT_FALSE(window->blockListEmptyHint->get_activeSelf());
    ChatBlockView row = window->blockList->GetRow(0)->GetComponent<ChatBlockItem>()->view;
    EXPECT_EQ(Shown(row.name->get_text()), "Bo");
    EXPECT_EQ(Shown(row.level->get_text()), "Lv.31");
    EXPECT_EQ(Shown(row.status->get_text()), "t220077");
    EXPECT_EQ(row.headIcon->get_sprite(), cached->At(0));
    UIAssetCache::Reset();
    row.button->get_onClick()->Invoke();
    EXPECT_EQ(NextSent(), "8/54: 01 02 2a 00 00 00") << "the tap unblocks player 42";

    // Page 1: the options with the filters; the applied toggles reach the manager, the reset
    // switches them off.
    window->OnSettingsTab(1);
    EXPECT_TRUE(window->settingsPanel->get_activeSelf());
    EXPECT_TRUE(window->filterPage->get_activeSelf());
    EXPECT_FALSE(window->autoPlayPage->get_activeSelf());
    EXPECT_TRUE(window->settingsTabs->At(1)->get_isOn());
    window->channelFilterToggles->At(2)->set_isOn(true);
    window->voiceAutoPlayToggles->At(3)->set_isOn(true);
    window->voiceAutoPlayToggles->At(4)->set_isOn(true);
    window->ApplySettingsToggles();
    EXPECT_FALSE(window->settingsPanel->get_activeSelf());
    EXPECT_TRUE(Chat()->IsChannelHidden(2));
    EXPECT_FALSE(Chat()->IsChannelHidden(1));
    for (int32_t tab = 0; tab < ChatWindow::kAutoPlayToggleCount; ++tab)
        EXPECT_EQ(Chat()->GetChannelOption(tab), tab == 3 || tab == 4) << "each toggle its own tab's flag: " << tab;
    Chat()->ResetChannelOptions();
    EXPECT_FALSE(Chat()->IsChannelHidden(2));
    EXPECT_FALSE(window->channelFilterToggles->At(2)->get_isOn());
    EXPECT_FALSE(window->voiceAutoPlayToggles->At(3)->get_isOn());
    ChatMgr::SetSettingsTab(0);
}

// The input row's buttons: a send on another tab clears the private partner (an empty input is
// refused by the chat manager); on the private tab with no name an unknown partner is asked for
// first; back goes to the bar, 4 opens the panel on the private tab.
TEST_F(ChatWindowPanelTest, ChatButtonsSendOpenAndReturn)
{
    Chat()->SetPartnerId(7);
    window->SelectChannelTab(2);
    window->OnChatButton(ChatWindow::kSendButton);
    EXPECT_EQ(Chat()->GetPartnerId(), 0u);
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t220001"});

    Chat()->SetPartnerId(7);
    window->OnChatButton(ChatWindow::kPrivateChatButton);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(window->GetCurrentChannel(), 5);
    window->OnChatButton(ChatWindow::kSendButton);
    EXPECT_EQ(NextSent(), "1/5: 67 01 07 00 00 00") << "the unknown partner's summary";
    EXPECT_EQ(Chat()->GetPartnerId(), 7u);

    window->OnChatButton(ChatWindow::kBackButton);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(ChatMgr::windowMode, 0);
}

// The link buttons: a guild line asks for its guild by id (10/19 kind 1), one without a guild id
// sends nothing; another player's party line makes its sender the private partner and asks to
// join his party (7/9, through the party feature's request), the player's own sends nothing; a
// pooled row that shows a plain line next drops the link.
TEST_F(ChatWindowPanelTest, LinksAskForTheGuildOrToJoinTheSendersParty)
{
    ChatMgr::SetTargetRequest([](uint32_t playerId) { PartyMgr::get_Instance()->SendApply(playerId); });
    window->SetMode(2);
    window->SelectChannelTab(2);
    auto line = [](uint32_t from, uint8_t kind, int32_t value, double at) {
        ChatMessage message = MakeLine(2, from, 0, "link", at);
        message.kind = kind;
        message.value = value;
        return message;
    };
    Chat()->AddMessage(line(7, ChatWindow::kGuildLink, 0, kNoon));
    Chat()->AddMessage(line(kOwnId, ChatWindow::kPlayerLink, 0, kNoon + 0.001));
    Chat()->AddMessage(line(9, ChatWindow::kPlayerLink, 0, kNoon + 0.002));
    Chat()->AddMessage(line(8, ChatWindow::kGuildLink, 300, kNoon + 0.003));
    ASSERT_EQ(window->messageList->GetLineCount(), 4);

    EXPECT_TRUE(Shown(Row(0).linkButton));
    Row(0).linkButton->get_onClick()->Invoke();
    EXPECT_EQ(NextSent(), "10/19: 01 2c 01") << "guild 300 by id";
    Row(3).linkButton->get_onClick()->Invoke();
    EXPECT_EQ(NextSent(), "none") << "a guild line without a guild";

    Chat()->SetPartnerId(0);
    Row(1).linkButton->get_onClick()->Invoke();
    EXPECT_EQ(NextSent(), "7/9: 09 00 00 00");
    EXPECT_EQ(Chat()->GetPartnerId(), 9u);
    EXPECT_EQ(PartyMgr::get_Instance()->GetTargetId(), 9u);
    Row(2).linkButton->get_onClick()->Invoke();
    EXPECT_EQ(NextSent(), "none") << "the player's own line";
    EXPECT_EQ(Chat()->GetPartnerId(), 9u);

    // A plain line arrives: every row shows the next line, the newest a text without a link.
    Chat()->AddMessage(MakeLine(2, 5, 0, "plain", kNoon + 0.004));
    EXPECT_FALSE(Shown(Row(0).linkButton));
    Row(0).linkButton->get_onClick()->Invoke();
    EXPECT_EQ(NextSent(), "none");
    ChatMgr::SetTargetRequest(nullptr);
}

// An item line's link shows the item's tip (window 84) with the sender's row as it came: its
// count, not the table's; a row that shows another kind next does not.
TEST_F(ChatWindowPanelTest, AnItemLinkShowsTheSharedItemsTip)
{
    ItemRow stacked = ItemFixtures::Row(301, 3, 2);
    stacked.value8 = 99; // the count cap
    ItemFixtures::Store({stacked});
    ItemTipMgr::DestroyInstance();
    window->SetMode(2);
    window->SelectChannelTab(2);
    ChatMessage shared = MakeLine(2, 7, 0, "item", kNoon);
    shared.kind = ChatWindow::kItemLink;
    shared.itemRow = ItemFixtures::Slot(301, 4);
    Chat()->AddMessage(shared);
    ASSERT_TRUE(Shown(Row(0).linkButton));
    Row(0).linkButton->get_onClick()->Invoke();
    TableEntryRecord* record = ItemTipMgr::get_Instance()->get_Record();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->get_Id(), 301);
    EXPECT_EQ(record->get_Count(), 4);

    ItemTipMgr::get_Instance()->set_Record(nullptr);
    Chat()->AddMessage(MakeLine(2, 5, 0, "plain", kNoon + 0.001));
    Row(0).linkButton->get_onClick()->Invoke();
    window->OnViewItem(0);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record(), nullptr) << "a plain line shows no tip";
    // A link without an item, or with one the item table does not hold, shows no (blank) tip.
    double at = kNoon + 0.002;
    for (const uint16_t id : {0, 999})
    {
        shared.itemRow = ItemFixtures::Slot(id, 1);
        shared.receivedAt = System::DateTime::FromOADate(at);
        at += 0.001;
        Chat()->AddMessage(shared);
        window->OnViewItem(0);
        EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record(), nullptr) << id;
    }
    ItemTipMgr::DestroyInstance();
    DataMgr::DestroyInstance();
    SetClock(kNoon);
}

// An entry line's link hands the shared entry's row to the entry detail in mode 0 (the market
// window on its item); a row that shows a plain line next hands nothing; on the private tab the
// row's link reads the conversation the row shows.
TEST_F(ChatWindowPanelTest, AnEntryLinkOpensTheEntryDetail)
{
    static int32_t s_Mode = -1;
    static PlayerRowRecord s_Entry{};
    ChatMgr::SetEntryDetail([](int32_t mode, const PlayerRowRecord& entry) {
        s_Mode = mode;
        s_Entry = entry;
    });
    ItemFixtures::Store({ItemFixtures::Row(412, 120)});
    window->SetMode(2);
    window->SelectChannelTab(2);
    ChatMessage shared = MakeLine(2, 7, 0, "entry", kNoon);
    shared.kind = ChatWindow::kEntryLink;
    shared.entryRow = ItemFixtures::Slot(412, 1);
    shared.entryRow.value = 9;
    Chat()->AddMessage(shared);
    ASSERT_TRUE(Shown(Row(0).linkButton));
    Row(0).linkButton->get_onClick()->Invoke();
    EXPECT_EQ(s_Mode, 0);
    EXPECT_EQ(s_Entry.id, 412);
    EXPECT_EQ(s_Entry.value, 9);

    s_Mode = -1;
    Chat()->AddMessage(MakeLine(2, 5, 0, "plain", kNoon + 0.001));
    Row(0).linkButton->get_onClick()->Invoke();
    window->OnViewEntry(0);
    EXPECT_EQ(s_Mode, -1) << "a plain line opens no detail";
    window->OnViewEntry(5);
    EXPECT_EQ(s_Mode, -1) << "past the tab's lines";

    // The private tab shows the partner's conversation: its row's link opens that line's entry
    // even when the channel's newest line is another partner's.
    shared.channel = ChatMgr::kPrivateChannel;
    shared.receiverId = kOwnId;
    shared.sender.id = 7;
    shared.entryRow.value = 11;
    shared.receivedAt = System::DateTime::FromOADate(kNoon + 0.002);
    Chat()->AddMessage(shared);
    Chat()->AddMessage(MakeLine(ChatMgr::kPrivateChannel, 8, kOwnId, "other partner", kNoon + 0.003));
    Chat()->SetPartnerId(7);
    window->SelectChannelTab(ChatMgr::kPrivateChannel);
    window->RefreshMessageList();
    ASSERT_EQ(window->messageList->GetLineCount(), 1);
    ASSERT_TRUE(Shown(Row(0).linkButton));
    Row(0).linkButton->get_onClick()->Invoke();
    EXPECT_EQ(s_Mode, 0);
    EXPECT_EQ(s_Entry.value, 11);
    ChatMgr::SetEntryDetail(nullptr);
    DataMgr::DestroyInstance();
}

namespace
{
// The panel with the input row's real input fields, each showing its value through a text in a
// font of 10-unit glyphs (the fields take focus only with a font).
class ChatWindowInputTest : public ChatWindowPanelTest
{
protected:
    ChatWindowInputTest()
    {
        SetManagerInContext(ManagerContext::kInputManager, &Input());
        // The device's host: its view and the on-screen keyboard the fields edit through.
        host = InstallKeyboardHost();
        window->messageInput = MakeInput("Message", &window->messageText);
        window->targetNameInput = MakeInput("Target", nullptr);
        GameObject* row = window->inputRow;
        window->messagePlaceholder = RectObject("Placeholder", row)->AddComponent<NuvraEngine::UI::Text>();
        window->messageFrame = RectObject("Frame", row)->AddComponent<NuvraEngine::UI::Image>();
        window->targetNamePlaceholder = NewObject("TargetHint", row)->AddComponent<NuvraEngine::UI::Text>();
        window->targetNameRow = NewObject("TargetRow", row);
        // The extras panel: its tabs, title, pages, the emoticon grid (three lines pooled, each
        // clone given its seven cells) and the phrase page's parts.
        GameObject* extras = window->extrasPanel = NewObject("Extras", window->chatPanel);
        window->extrasTitleText = NewObject("ExtrasTitle", extras)->AddComponent<NuvraEngine::UI::Text>();
        for (int32_t i = 0; i < ChatWindow::kExtrasPageCount; ++i)
            window->extrasTabs->At(i) = NewObject("ExtrasTab", extras)->AddComponent<NuvraEngine::UI::Toggle>();
        window->emoticonPanel = NewObject("Emoticons", extras);
        window->phrasePanel = NewObject("Phrases", extras);
        window->sharePanel = NewObject("Shares", extras);
        window->shareEmptyText = NewObject("ShareEmpty", window->sharePanel)->AddComponent<NuvraEngine::UI::Text>();
        emoticonScript = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<ChatEmoticonItem>())->GetInstanceID();
        window->emoticonList = MakeList("EmoticonGrid", [](GameObject* line) { line->AddComponent<ChatEmoticonItem>(); });
        window->emoticonList->get_transform()->SetParent(window->emoticonPanel->get_transform());
        for (int32_t p = 0; p < window->emoticonList->GetPoolSize(); ++p)
        {
            GameObject* line = window->emoticonList->GetRow(p);
            for (int32_t c = 0; c < ChatWindow::kEmoticonsPerLine; ++c)
            {
                GameObject* cell = NewObject("Cell", line);
                cell->AddComponent<NuvraEngine::UI::Image>();
                cell->AddComponent<NuvraEngine::UI::Button>();
            }
            line->GetComponent<ChatEmoticonItem>()->Gather();
        }
        // The share list: two lines pooled, each clone given five cells with their parts.
        shareScript = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<ChatShareItem>())->GetInstanceID();
        window->shareList = MakeList("ShareGrid", [](GameObject* line) { line->AddComponent<ChatShareItem>(); });
        window->shareList->get_transform()->SetParent(window->sharePanel->get_transform());
        for (int32_t p = 0; p < window->shareList->GetPoolSize(); ++p)
        {
            GameObject* line = window->shareList->GetRow(p);
            for (int32_t c = 0; c < ChatShareItem::kCellsPerLine; ++c)
            {
                GameObject* cell = NewObject("Cell", line);
                cell->AddComponent<NuvraEngine::UI::Button>();
                for (const char* part : {"Icon", "Frame", "Badge", "KindBadge"})
                    RectObject(part, cell)->AddComponent<NuvraEngine::UI::Image>();
                NewObject("Label", cell)->AddComponent<NuvraEngine::UI::Text>();
            }
            line->GetComponent<ChatShareItem>()->Gather();
        }
        for (int32_t i = 0; i < ChatMgr::kPhraseCount; ++i)
        {
            window->phraseTexts->At(i) = NewObject("Phrase", window->phrasePanel)->AddComponent<NuvraEngine::UI::Text>();
            window->phraseMarks->At(i) = NewObject("PhraseMark", window->phrasePanel);
        }
        window->phraseInput = MakeInput("PhraseEditor", nullptr);
        window->phraseText = RectObject("PhraseText", window->phrasePanel)->AddComponent<NuvraEngine::UI::Text>();
        window->phraseEditLabel = NewObject("PhraseEdit", window->phrasePanel)->AddComponent<NuvraEngine::UI::Text>();
        window->phraseEditIcon = NewObject("PhraseEditIcon", window->phrasePanel)->AddComponent<NuvraEngine::UI::Image>();
        ChatMgr::SetExtrasTab(0);
    }
    ~ChatWindowInputTest() override
    {
        RemoveKeyboardHost();
        for (int32_t id : {fontId, emoticonScript, shareScript})
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(id))
                DestroyObjectHighLevel(object);
        ChatMgr::SetExtrasTab(0);
    }
    static NuvraEngine::Vector3 Place(NuvraEngine::Component* part) { return part->get_transform()->get_localPosition(); }
    static NuvraEngine::Vector2 Size(NuvraEngine::Component* part)
    {
        return part->GetComponent<NuvraEngine::RectTransform>()->get_sizeDelta();
    }
    bool PageShown(GameObject* page) { return page->get_activeSelf(); }
    NuvraEngine::Font* GlyphFont()
    {
        if (font != nullptr)
            return font;
        auto* native = static_cast<TextRenderingPrivate::Font*>(
            Nuvra::Object::Produce(TextRenderingPrivate::Font::kClassID, 0, kMemDefault, kCreateObjectDefault));
        native->Reset();
        fontId = native->GetInstanceID();
        native->m_FontSize = 10;
        native->m_LineSpacing = 20.0f;
        std::vector<TextRenderingPrivate::CharacterInfo> glyphs;
        for (uint32_t c = 32; c < 127; ++c)
        {
            TextRenderingPrivate::CharacterInfo info;
            info.index = c;
            info.width = 10.0f;
            info.vert = Rectf(0.0f, 0.0f, 10.0f, -10.0f);
            glyphs.push_back(info);
        }
        native->SetCharacterInfo(glyphs);
        font = Runtime::New<NuvraEngine::Font>();
        Scripting::ConnectScriptingWrapperToObject(reinterpret_cast<ScriptingObjectPtr>(font), native);
        return font;
    }
    NuvraEngine::UI::InputField* MakeInput(const char* name, NuvraEngine::UI::Text** shown)
    {
        GameObject* object = RectObject(name, window->inputRow);
        auto* field = object->AddComponent<NuvraEngine::UI::InputField>();
        auto* label = RectObject("Text", object)->AddComponent<NuvraEngine::UI::Text>();
        label->set_font(GlyphFont());
        label->set_fontSize(10);
        field->set_labelText(label);
        if (shown != nullptr)
            *shown = label;
        return field;
    }
    // Typing as the player does: a tap moves the selection to the field (the one selected before
    // ends its edit), the frame's late update opens the keyboard, the text typed on it comes back
    // through the next late update.
    void Type(NuvraEngine::UI::InputField* field, const std::string& text)
    {
        if (focused != nullptr && focused != field)
            focused->OnDeselect(nullptr);
        focused = field;
        field->OnSelect(nullptr);
        field->LateUpdate();
        DeliverPendingKeyboardShow();
        ASSERT_TRUE(KeyboardIsActive());
        ASSERT_TRUE(KeyboardTypeText(text));
        field->LateUpdate();
    }

    // The player's input manager (the fields read the composition string from it): it stays in
    // the context while the base fixtures tear the fields down.
    static Nuvra::InputManager& Input()
    {
        static auto* input = new Nuvra::InputManager(kMemBaseObject, kCreateObjectDefault);
        return *input;
    }

    NuvraEngine::Font* font = nullptr;
    int32_t fontId = 0;
    NuvraAppController* host = nullptr;
    NuvraEngine::UI::InputField* focused = nullptr;
    int32_t emoticonScript = 0;
    int32_t shareScript = 0;
    // The share list's pooled line p, cell c.
    ChatShareCell Cell(int32_t p, int32_t c)
    {
        return window->shareList->GetRow(p)->GetComponent<ChatShareItem>()->cells->At(c);
    }
    static bool CellShown(const ChatShareCell& cell) { return cell.button->get_gameObject()->get_activeSelf(); }
};
} // namespace

// A line typed on the device's keyboard into the input row's field goes out as 8/1 {channel,
// partner's name, kind 1, text} when send is pressed, and both fields and the shown text empty;
// on the private tab with the partner's name typed it goes on wire channel 4 to the partner with
// no summary asked for first.
TEST_F(ChatWindowInputTest, TextTypedIntoTheFieldIsSentAndTheInputsCleared)
{
    struct Case
    {
        int32_t tab;
        const char* name;
        const char* text;
        const char* sent;
    };
    const Case cases[] = {
        {2, "", "hi all", "8/1: 02 00 00 01 06 00 68 00 69 00 20 00 61 00 6c 00 6c 00"},
        {5, "Bo", "yo", "8/1: 04 02 00 42 00 6f 00 01 02 00 79 00 6f 00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tab);
        Chat()->SetPartnerId(7);
        window->SelectChannelTab(c.tab);
        if (*c.name != '\0')
        {
            Type(window->targetNameInput, c.name);
            EXPECT_EQ(Shown(window->targetNameInput->get_text()), c.name);
        }
        Type(window->messageInput, c.text);
        EXPECT_EQ(Shown(window->messageInput->get_text()), c.text);
        window->OnChatButton(ChatWindow::kSendButton);
        EXPECT_EQ(NextSent(), c.sent);
        EXPECT_EQ(NextSent(), "none");
        EXPECT_EQ(Shown(window->messageInput->get_text()), "");
        EXPECT_EQ(Shown(window->messageText->get_text()), "");
        EXPECT_EQ(Shown(window->targetNameInput->get_text()), "");
        EXPECT_EQ(Chat()->GetPartnerId(), c.tab == 5 ? 7u : 0u);
    }
    EXPECT_TRUE(Tips().empty());
}

// The chat's reset (a logout) takes the window back to the all tab with empty fields and its
// next presentation to the bar.
TEST_F(ChatWindowInputTest, TheChatsResetEmptiesTheFieldsAndSelectsTheAllTab)
{
    window->SelectChannelTab(5);
    Type(window->targetNameInput, "Bo");
    Type(window->messageInput, "half a line");
    ChatMgr::windowMode = 2;
    Chat()->Reset();
    EXPECT_EQ(window->GetCurrentChannel(), ChatMgr::kAllTab);
    EXPECT_EQ(Shown(window->targetNameInput->get_text()), "");
    EXPECT_EQ(Shown(window->messageInput->get_text()), "");
    EXPECT_EQ(ChatMgr::windowMode, 0);
}

// The input row by tab: on the private tab the partner's name field and row show (with the hint
// while the name is empty) and the message input sits beside them, narrower; elsewhere the name
// is hidden and the input is wide. A hidden row lays nothing out.
TEST_F(ChatWindowInputTest, InputRowLaysOutByTab)
{
    struct Case
    {
        int32_t tab;
        bool partner;
        const char* hint;
        float inputX, frameX, textWidth, frameWidth;
    };
    const Case cases[] = {{5, true, "t220067", 140, 130, 280, 300}, {2, false, "", 56, 57, 430, 450}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tab);
        window->SelectChannelTab(c.tab);
        window->ShowInputRow(true);
        EXPECT_TRUE(window->inputRow->get_activeSelf());
        EXPECT_EQ(window->targetNameInput->get_gameObject()->get_activeSelf(), c.partner);
        EXPECT_EQ(window->targetNameRow->get_activeSelf(), c.partner);
        EXPECT_EQ(Shown(window->targetNamePlaceholder->get_text()), c.hint);
        EXPECT_FLOAT_EQ(Place(window->messageInput).x, c.inputX);
        EXPECT_FLOAT_EQ(Place(window->messageInput).y, -42.0f);
        EXPECT_FLOAT_EQ(Place(window->messageFrame).x, c.frameX);
        EXPECT_FLOAT_EQ(Place(window->messageText).x, 0.0f);
        EXPECT_FLOAT_EQ(Size(window->messageText).x, c.textWidth);
        EXPECT_FLOAT_EQ(Size(window->messagePlaceholder).x, c.textWidth);
        EXPECT_FLOAT_EQ(Size(window->messageFrame).x, c.frameWidth);
        EXPECT_FLOAT_EQ(Size(window->messageFrame).y, 38.0f);
    }
    // A typed partner's name keeps the hint away.
    window->SelectChannelTab(5);
    window->targetNamePlaceholder->set_text(System::String::GetEmpty());
    window->targetNameInput->set_text(System::String::NewUtf8("Bo"));
    window->ShowInputRow(true);
    EXPECT_EQ(Shown(window->targetNamePlaceholder->get_text()), "");
    window->ShowInputRow(false);
    EXPECT_FALSE(window->inputRow->get_activeSelf());
}

// The extras panel: opening it switches the voice input off; each page shows its panel and
// title (pages past 5 the emoticon panel, untitled); the grid holds 21 emoticons on three lines
// and a cell's tap appends its code to the typed text; the share pages show the empty hint.
TEST_F(ChatWindowInputTest, ExtrasPagesAndTheEmoticonGrid)
{
    window->SelectChannelTab(2);
    ChatMgr::SetVoiceInput(1);
    window->OpenExtras();
    EXPECT_EQ(ChatMgr::GetVoiceInput(), 0);
    EXPECT_TRUE(PageShown(window->extrasPanel));
    EXPECT_TRUE(PageShown(window->emoticonPanel));
    EXPECT_EQ(window->emoticonList->GetLineCount(), 3);

    Type(window->messageInput, "hi");
    // Line 1, cell 3 is emoticon 10.
    GameObject* line = window->emoticonList->GetRow(1);
    line->get_transform()->GetChild(2)->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    EXPECT_EQ(Shown(window->messageInput->get_text()), "hi#10");
    EXPECT_EQ(Shown(window->messageText->get_text()), "hi#10") << "the field's label shows the code once";
    // A shown text of its own (not the field's label) gets the code appended too.
    NuvraEngine::UI::Text* label = window->messageText;
    window->messageText = NewObject("Shown", window->inputRow)->AddComponent<NuvraEngine::UI::Text>();
    window->messageText->set_text(System::String::NewUtf8("hi#10"));
    window->InsertEmoticon(2);
    EXPECT_EQ(Shown(window->messageInput->get_text()), "hi#10#02");
    EXPECT_EQ(Shown(window->messageText->get_text()), "hi#10#02");
    EXPECT_EQ(Shown(label->get_text()), "hi#10#02");
    window->messageText = label;

    struct Page
    {
        int32_t page;
        const char* title;
        GameObject* panel;
        bool empty;
    };
    const Page pages[] = {{1, "t220047", window->phrasePanel, false}, {2, "t220048", window->sharePanel, true},
                          {3, "t220049", window->sharePanel, true},   {5, "t220051", window->sharePanel, true},
                          {0, "t220045", window->emoticonPanel, false}, {7, "", window->emoticonPanel, false}};
    for (const Page& p : pages)
    {
        SCOPED_TRACE(p.page);
        window->SelectExtrasTab(p.page);
        EXPECT_EQ(ChatMgr::GetExtrasTab(), p.page);
        EXPECT_EQ(Shown(window->extrasTitleText->get_text()), p.title);
        for (GameObject* panel : {window->emoticonPanel, window->phrasePanel, window->sharePanel})
            EXPECT_EQ(PageShown(panel), panel == p.panel);
        EXPECT_EQ(window->IsShareEmpty(), p.empty);
        EXPECT_EQ(window->shareEmptyText->get_gameObject()->get_activeSelf(), p.empty);
        if (p.empty)
        {
            EXPECT_EQ(Shown(window->shareEmptyText->get_text()), "t220064");
        }
    }
    window->CloseExtras();
    EXPECT_FALSE(PageShown(window->extrasPanel));
}

// Quick phrases: labels cut after nine characters; a tap sends the phrase on the current tab
// and closes the panel; in edit mode a tap selects the phrase for the editor (the message input
// emptied and disabled), and leaving the mode stores a non-empty editor's text (an empty one
// keeps the phrase).
TEST_F(ChatWindowInputTest, QuickPhrasesSendOrAreEdited)
{
    texts.Set(220054, "123456789");
    texts.Set(220055, "1234567890");
    Chat()->LoadDefaultPhrases();
    window->SelectChannelTab(2);
    window->OpenExtras();
    window->SelectExtrasTab(1);
    EXPECT_EQ(Shown(window->phraseTexts->At(0)->get_text()), "123456789");
    EXPECT_EQ(Shown(window->phraseTexts->At(1)->get_text()), "123456789...");
    EXPECT_EQ(Shown(window->phraseTexts->At(2)->get_text()), "t220056");
    EXPECT_EQ(Shown(window->phraseEditLabel->get_text()), "t220052");
    EXPECT_EQ(Shown(window->messagePlaceholder->get_text()), "t220065");

    window->OnPhrase(2);
    EXPECT_EQ(NextSent(), "8/1: 02 00 00 01 07 00 74 00 32 00 32 00 30 00 30 00 35 00 36 00");
    EXPECT_FALSE(PageShown(window->extrasPanel));
    EXPECT_EQ(Shown(window->phraseText->get_text()), "t220056");

    window->OpenExtras();
    window->SelectExtrasTab(1);
    window->TogglePhraseEdit();
    EXPECT_TRUE(window->IsPhraseEditMode());
    EXPECT_EQ(Shown(window->phraseEditLabel->get_text()), "t220053");
    EXPECT_TRUE(window->phraseMarks->At(2)->get_activeSelf()) << "the selected phrase";
    EXPECT_EQ(Shown(window->phraseInput->get_text()), "t220056");
    EXPECT_FALSE(window->messageInput->get_enabled());
    window->OnPhrase(3);
    EXPECT_EQ(NextSent(), "none") << "edit mode sends nothing";
    EXPECT_EQ(window->GetSelectedPhrase(), 3);
    EXPECT_TRUE(window->phraseMarks->At(3)->get_activeSelf());
    EXPECT_FALSE(window->phraseMarks->At(2)->get_activeSelf());
    window->phraseInput->set_text(System::String::NewUtf8("see you!"));
    window->TogglePhraseEdit();
    EXPECT_FALSE(window->IsPhraseEditMode());
    EXPECT_EQ(Shown(Chat()->GetPhrase(3)), "see you!");
    EXPECT_EQ(Shown(window->phraseTexts->At(3)->get_text()), "see you!");
    EXPECT_EQ(Shown(window->phraseInput->get_text()), "");
    EXPECT_TRUE(window->messageInput->get_enabled());

    // Leaving edit mode with the editor emptied keeps the phrase.
    window->TogglePhraseEdit();
    window->phraseInput->set_text(System::String::GetEmpty());
    window->TogglePhraseEdit();
    EXPECT_EQ(Shown(Chat()->GetPhrase(3)), "see you!");
}

// The hero page: the heroes but the main one, in their display order (highest level first), each
// with its level; the last line holds fewer than five. A tap shares the hero at the cell's place
// in that order (its roster slot goes out, not the place). With the main hero alone the page is
// empty.
TEST_F(ChatWindowInputTest, HeroPageListsTheHeroesInDisplayOrderAndSharesTheTappedOne)
{
    auto* characters = System::ArrayOf<CharacterRow>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        characters->At(i).Init(0);
        characters->At(i).id = static_cast<uint16_t>(50 + i);
        characters->At(i).nameText = static_cast<uint32_t>(9050 + i);
        characters->At(i).grade = static_cast<uint8_t>(i + 1);
    }
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->AllocateUnits();
    // (slot, character, level); slot 0 is the main hero.
    const std::tuple<int32_t, uint16_t, int32_t> units[] = {{0, 50, 20}, {1, 51, 5}, {2, 52, 30}, {3, 51, 12}};
    for (const auto& [slot, id, level] : units)
    {
        PlayerRow row{};
        row.dataId = id;
        row.valueA = level;
        row.status = static_cast<uint8_t>(slot);
        player->SetUnit(slot, row);
    }
    player->SetUnitCount(4);
    EntryListMgr::DestroyInstance();

    window->SelectChannelTab(2);
    window->OpenExtras();
    window->SelectExtrasTab(2);
    EXPECT_FALSE(window->IsShareEmpty());
    ASSERT_EQ(window->shareList->GetLineCount(), 1);
    const char* levels[] = {"Lv.30", "Lv.12", "Lv.5"};
    for (int32_t c = 0; c < ChatShareItem::kCellsPerLine; ++c)
    {
        EXPECT_EQ(CellShown(Cell(0, c)), c < 3) << c;
        if (c < 3)
        {
            EXPECT_EQ(Shown(Cell(0, c).label->get_text()), levels[c]);
        }
    }
    // Place 1 is roster slot 3.
    Cell(0, 1).button->get_onClick()->Invoke();
    EXPECT_EQ(NextSent(), "8/1: 02 04 00 41 00 79 00 6c 00 61 00 06 05 00 74 00 39 00 30 00 35 00 31 00 03");

    for (int32_t slot = 1; slot < 4; ++slot)
        player->SetUnit(slot, PlayerRow{});
    window->OpenExtras();
    window->SelectExtrasTab(2);
    EXPECT_TRUE(window->IsShareEmpty());
    EXPECT_EQ(window->shareList->GetLineCount(), 0);
    EntryListMgr::DestroyInstance();
    DataMgr::DestroyInstance();
    SetClock(kNoon);
}

// The item pages: the share list's items in cells, page 4 with the kind badge, page 5 with the
// badge of kinds 116 and 154 only; a tap shares the item as a kind-4 line.
TEST_F(ChatWindowInputTest, ItemPagesFillTheirCellsAndShareTheTappedItem)
{
    BagMgr::DestroyInstance();
    PlayerDataMgr::get_Instance()->SetBagCapacity(20);
    const std::vector<std::tuple<uint16_t, uint8_t, uint8_t>> rows = {{3, 116, 3}, {4, 151, 1}, {5, 154, 4}, {6, 200, 6}};
    ScannedRows<ItemRow> items;
    for (const auto& [id, kind, grade] : rows)
        items.push_back(ItemFixtures::Row(id, kind, grade));
    items.push_back(ItemFixtures::Row(7, 160, 2));
    ItemFixtures::Store(items);
    TextUtil::SetTextSource(&texts);
    // The player's item rows at slots 13 to 16 and the bag's entries of them.
    for (const auto& row : rows)
    {
        const uint16_t slot = static_cast<uint16_t>(10 + std::get<0>(row));
        PlayerDataMgr::get_Instance()->SetItemRow(slot, ItemFixtures::Slot(std::get<0>(row)));
        BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(std::get<0>(row)), slot);
    }

    window->SelectChannelTab(2);
    window->OpenExtras();
    window->SelectExtrasTab(5);
    // Highest grade first: 6 (kind 200), 5 (154), 4 (151).
    ASSERT_EQ(window->shareList->GetLineCount(), 1);
    const bool badged[] = {false, true, false};
    for (int32_t c = 0; c < ChatShareItem::kCellsPerLine; ++c)
    {
        EXPECT_EQ(CellShown(Cell(0, c)), c < 3) << c;
        if (c < 3)
        {
            EXPECT_EQ(Cell(0, c).kindBadge->get_gameObject()->get_activeSelf(), badged[c]) << c;
        }
    }
    EXPECT_FLOAT_EQ(Cell(0, 1).kindBadge->GetComponent<NuvraEngine::RectTransform>()->get_sizeDelta().x, 32.0f);
    // An item gained while the page shows: the lists' refresh (as after a received line) takes it.
    PlayerDataMgr::get_Instance()->SetItemRow(17, ItemFixtures::Slot(7));
    BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(7), 17);
    window->RefreshLists();
    EXPECT_TRUE(CellShown(Cell(0, 3))) << "the fourth item";

    window->SelectExtrasTab(4);
    ASSERT_EQ(window->shareList->GetLineCount(), 1);
    EXPECT_TRUE(CellShown(Cell(0, 0)));
    EXPECT_FALSE(CellShown(Cell(0, 1)));
    EXPECT_TRUE(Cell(0, 0).kindBadge->get_gameObject()->get_activeSelf()) << "page 4 always badges";
    Cell(0, 0).button->get_onClick()->Invoke();
    const std::string sent = NextSent();
    // Tab 2, the player's own name, kind 4, the item's name "t900003", then its row.
    EXPECT_EQ(sent.rfind("8/1: 02 04 00 41 00 79 00 6c 00 61 00 04 07 00 74 00 39 00 30 00 30 00 30 00 30 00 33 00 03 00", 0), 0u)
        << sent;
    BagMgr::DestroyInstance();
    DataMgr::DestroyInstance();
    SetClock(kNoon);
}

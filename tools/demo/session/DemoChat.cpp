/*
 * Builds the chat window's object tree in code, hands its parts to ChatWindow, and logs how far a
 * voice message has come. MakeDemoChatWindow needs the classes of RegisterDemoChatScripts, since
 * it adds both of them as components. After that, control is split: ChatDemoButton passes clicks
 * on to the window, while ChatDemoWatcher polls ChatMgr and the message list in Update. The two
 * share no state of their own; the watcher sees the result of a click only through the chat
 * manager and the list.
 */
#include "tools/demo/session/DemoChat.h"

#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/audio/AudioSource.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/PressReleaseButton.h"
#include "game/ui/UIMgr.h"
#include "game/features/audio/VoiceCodec.h"
#include "game/features/chat/views/ChatMessageItem.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/ChatWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::Vector2;

constexpr int32_t kMessageRows = 4;
const NuvraEngine::Color kPanelColor{0.10f, 0.12f, 0.18f, 1.0f};
const NuvraEngine::Color kBarColor{0.25f, 0.45f, 0.85f, 1.0f};
const NuvraEngine::Color kSwitchColor{0.95f, 0.85f, 0.20f, 1.0f};
const NuvraEngine::Color kTalkColor{0.95f, 0.55f, 0.15f, 1.0f};
const NuvraEngine::Color kVoiceColor{0.20f, 0.85f, 0.35f, 1.0f};

void LogChat(const std::string& line)
{
    NuvraEngine::Debug::Log(System::String::NewUtf8(("Demo chat: " + line).c_str()));
}

ChatWindow* Window()
{
    return ChatWindow::Find();
}

// The voice line's label, which the chat sends as the line's text (a line without one is
// refused), when the tables have none.
void StoreChatTexts()
{
    if (TextUtil::GetText(ChatMgr::kVoiceLabel)->GetLength() != 0)
        return;
    DataMgr* data = DataMgr::get_Instance();
    // An empty table is stored first, so that there is something to set the label in. The table is
    // then fetched again instead of assuming that the store made one.
    if (data->GetTextTable() == nullptr)
        data->StoreTextTable(System::ArrayOf<TextTable>::New(0));
    // Set also covers a label that is present but empty, where Add would refuse the duplicate key.
    if (data->GetTextTable() != nullptr)
        data->GetTextTable()->Set(ChatMgr::kVoiceLabel, System::String::NewUtf8("Voice message"));
}

GameObject* MakeObject(const char* name, GameObject* parent)
{
    auto* object = Runtime::New<GameObject>(System::String::NewUtf8(name));
    object->get_transform()->SetParent(parent->get_transform(), false);
    object->set_layer(UIMgr::kUIObjectLayer);
    object->AddComponent<NuvraEngine::RectTransform>();
    return object;
}

// The cast holds only for objects that were given a RectTransform, as MakeObject does; on a plain
// Transform it would be undefined behaviour.
NuvraEngine::RectTransform* Rect(GameObject* object)
{
    return static_cast<NuvraEngine::RectTransform*>(object->get_transform());
}

// Stretched over the parent's fraction (x0, y0)-(x1, y1), measured from the bottom left.
GameObject* Stretched(const char* name, GameObject* parent, float x0, float y0, float x1, float y1)
{
    GameObject* object = MakeObject(name, parent);
    NuvraEngine::RectTransform* rect = Rect(object);
    rect->set_anchorMin(Vector2{x0, y0});
    rect->set_anchorMax(Vector2{x1, y1});
    // With a zero size delta the rectangle is exactly the area between the anchors, so it follows
    // the parent's size.
    rect->set_sizeDelta(Vector2{0.0f, 0.0f});
    rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
    return object;
}

// w x h window points of the 320 x 480 screen around (x, y), measured from the top left.
GameObject* Placed(const char* name, GameObject* parent, float x, float y, float w, float h)
{
    // Turns a centre and size measured from the top into anchor fractions measured from the
    // bottom. The voice switch at (60, 320), 80 x 50, gets x from 20/320 = 0.0625 to 100/320 =
    // 0.3125 and y from 135/480 = 0.281 to 185/480 = 0.385. The points are screen points only if
    // the parent covers the whole screen.
    return Stretched(name, parent, (x - w * 0.5f) / 320.0f, (480.0f - y - h * 0.5f) / 480.0f, (x + w * 0.5f) / 320.0f,
                     (480.0f - y + h * 0.5f) / 480.0f);
}

// A rectangle of the given size in the parent's units, at its centre.
GameObject* Sized(const char* name, GameObject* parent, float w, float h)
{
    GameObject* object = MakeObject(name, parent);
    NuvraEngine::RectTransform* rect = Rect(object);
    rect->set_anchorMin(Vector2{0.5f, 0.5f});
    rect->set_anchorMax(Vector2{0.5f, 0.5f});
    // Both anchors sit on one point, so the size delta is the full size and does not change with
    // the parent's.
    rect->set_sizeDelta(Vector2{w, h});
    rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
    return object;
}

// G is a graphic component with set_color, here Image or RawImage. It is returned so that the
// caller can hand it to the window, as with the talk button.
template <class G>
G* Paint(GameObject* object, const NuvraEngine::Color& color)
{
    object->AddComponent<NuvraEngine::CanvasRenderer>();
    G* graphic = object->AddComponent<G>();
    graphic->set_color(color);
    return graphic;
}

// The text gets a child object of its own, because the parent often carries an Image already. No
// font is set here: GiveWindowTextsTheFont in the session's driver fills in texts that have none.
NuvraEngine::UI::Text* AddText(GameObject* parent, const char* name)
{
    GameObject* object = Stretched(name, parent, 0.0f, 0.0f, 1.0f, 1.0f);
    object->AddComponent<NuvraEngine::CanvasRenderer>();
    return object->AddComponent<NuvraEngine::UI::Text>();
}

// A message row's parts, by the names the row item gathers them under.
void BuildMessageRow(GameObject* row)
{
    MakeObject("Background", row);
    GameObject* head = Sized("Head", row, 60.0f, 60.0f);
    head->AddComponent<NuvraEngine::UI::Button>();
    Paint<NuvraEngine::UI::Image>(MakeObject("HeadIcon", head), NuvraEngine::Color{0.6f, 0.6f, 0.6f, 1.0f});
    AddText(head, "Tier");
    GameObject* bubble = Sized("Bubble", row, 310.0f, 80.0f);
    Paint<NuvraEngine::UI::Image>(bubble, NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    Paint<NuvraEngine::UI::Image>(Sized("BubbleLine", bubble, 310.0f, 3.0f), NuvraEngine::Color{0.3f, 0.3f, 0.3f, 1.0f});
    for (const char* part : {"Time", "Name", "Content"})
        AddText(bubble, part);
    GameObject* voice = Sized("Voice", bubble, 120.0f, 50.0f);
    Paint<NuvraEngine::UI::Image>(voice, kVoiceColor);
    voice->AddComponent<NuvraEngine::UI::Button>();
    MakeObject("VoiceIcon", voice);
    Paint<NuvraEngine::UI::Image>(Sized("VoiceFill", voice, 20.0f, 20.0f), kVoiceColor);
    MakeObject("Unplayed", voice);
    AddText(voice, "Seconds");
    Sized("Link", bubble, 10.0f, 10.0f)->AddComponent<NuvraEngine::UI::Button>();
    MakeObject("LinkMark", bubble);
    row->AddComponent<NuvraEngine::AudioSource>();
}

// Root mean square of the decoded samples of the recorded payload (0 without one).
double RecordedLevel(ChatMgr* chat)
{
    System::ArrayOf<uint8_t>* inflated = nullptr;
    VoiceCodec::Decompress(chat->GetVoiceData(), inflated);
    // Works on what Decompress left in inflated. The watcher calls this only once the chat manager
    // has voice data.
    System::ArrayOf<float>* samples = VoiceCodec::DecodeSamples(inflated, chat->GetEncodedLength());
    // Also keeps the division below from running with a length of 0.
    if (samples == nullptr || samples->GetLength() == 0)
        return 0.0;
    // Summed in double to keep precision over many samples. Samples of 0.5, -0.5, 0.5, -0.5 add up
    // to 1.0, which gives sqrt(1.0 / 4) = 0.5.
    double sum = 0.0;
    for (int32_t i = 0; i < samples->GetLength(); ++i)
        sum += double(samples->At(i)) * double(samples->At(i));
    return std::sqrt(sum / samples->GetLength());
}

// Whether a row of the list shows a voice line with its voice button.
bool ShownVoiceLine(ChatWindow* window)
{
    LoopScrollList* list = window->messageList;
    // Rows can stay filled while the panel is closed, so a list that is not active in the
    // hierarchy counts as showing nothing.
    if (!NuvraEngine::Object::op_Implicit(list) || !list->get_gameObject()->get_activeInHierarchy())
        return false;
    for (int32_t p = 0; p < list->GetPoolSize(); ++p)
    {
        GameObject* row = list->GetRow(p);
        auto* item = row != nullptr ? row->GetComponent<ChatMessageItem>() : nullptr;
        // The voice button is tested in the hierarchy and not by its own flag, so a button inside
        // a hidden bubble does not count.
        if (item == nullptr || !row->get_activeSelf() || !NuvraEngine::Object::op_Implicit(item->view.voiceButton) ||
            !item->view.voiceButton->get_gameObject()->get_activeInHierarchy())
            continue;
        return true;
    }
    return false;
}
} // namespace

namespace Demo
{
void ChatDemoButton::OnPointerClick(NuvraEngine::UI::PointerEventData*)
{
    ChatWindow* window = Window();
    if (window == nullptr)
        return;
    // Kind 0 opens the panel; any other value falls through to the voice switch.
    if (kind == 0)
    {
        // Done before the panel opens, so the label is in the table before the user can record and
        // send a line.
        StoreChatTexts();
        window->OnChatButton(ChatWindow::kPanelButton);
        LogChat("panel open");
        return;
    }
    window->ToggleVoiceInput();
    // Read back after the toggle, so the log gives the state the chat manager really holds.
    LogChat(ChatMgr::GetVoiceInput() != 0 ? "voice input on" : "voice input off");
}

void ChatDemoButton::RegisterClass(Runtime::ClassBuilder<ChatDemoButton>& builder)
{
    builder.Field("kind", &ChatDemoButton::kind);
    builder.Implements<NuvraEngine::UI::IPointerClickHandler>();
}

// A state machine that takes at most one step per call and never goes back, so only the first
// recording is followed and each line is logged once. While a step's condition does not hold, it
// returns and tries again on the next call.
void ChatDemoWatcher::Update()
{
    ChatMgr* chat = ChatMgr::get_Instance();
    ChatWindow* window = Window();
    if (window == nullptr)
        return;
    switch (step)
    {
    case 0:
        // Both the voice state and the record flag must agree before the recording is logged.
        if (chat->GetVoiceState() != 2 || !chat->IsRecordFlag())
            return;
        LogChat("recording");
        step = 1;
        return;
    case 1:
    {
        // Waits for the state to leave 2 as well as for the data, so the payload is not measured
        // while recording still runs. Without a payload the watcher stays on this step.
        if (chat->GetVoiceState() == 2 || chat->GetVoiceData() == nullptr)
            return;
        char line[96];
        std::snprintf(line, sizeof line, "voice recorded, %d bytes, level %.2f", chat->GetVoiceData()->GetLength(),
                      RecordedLevel(chat));
        LogChat(line);
        step = 2;
        return;
    }
    case 2:
    {
        // The visible row comes first: a voice line that is in the manager's list but not yet on
        // screen does not end this step.
        if (!ShownVoiceLine(window))
            return;
        // The voice line, wherever the other lines put it in the merged list.
        constexpr uint8_t kVoiceKind = 2;
        ChatMessage line = ChatMessage::Empty();
        // The condition tests the line read last, so the loop stops on the first voice line. If
        // there is none, line holds the last message read and the check below puts the search off
        // to the next call.
        for (int32_t i = 0; i < chat->GetMergedCount() && line.kind != kVoiceKind; ++i)
            line = chat->GetMergedMessage(i);
        if (line.kind != kVoiceKind)
            return;
        LogChat("voice line shown (channel " + std::to_string(line.channel) + ", " + std::to_string(line.voiceLength) +
                " bytes)");
        // No case handles 3, so from here on Update falls to the default and does nothing.
        step = 3;
        return;
    }
    default:
        return;
    }
}

void ChatDemoWatcher::RegisterClass(Runtime::ClassBuilder<ChatDemoWatcher>& builder)
{
    builder.Method<&ChatDemoWatcher::Update>("Update");
}
} // namespace Demo

void RegisterDemoChatScripts()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the classes are registered, so a repeated call cannot register them twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::ChatDemoButton, NuvraEngine::MonoBehaviour>(game, "Demo", "ChatDemoButton");
    Runtime::RegisterClass<Demo::ChatDemoWatcher, NuvraEngine::MonoBehaviour>(game, "Demo", "ChatDemoWatcher");
}

void MakeDemoChatWindow(UIMgr* ui)
{
    // The list's clones keep their row item only when a script for its class exists before the
    // item is added to the template.
    Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<ChatMessageItem>());
    auto* root = Runtime::New<GameObject>(System::String::NewUtf8("Chat"));
    NuvraEngine::RectTransform* rootRect = root->AddComponent<NuvraEngine::RectTransform>();
    rootRect->set_anchorMin(Vector2{0.0f, 0.0f});
    rootRect->set_anchorMax(Vector2{1.0f, 1.0f});
    rootRect->set_sizeDelta(Vector2{0.0f, 0.0f});
    ui->AttachToLayer(root, UIMgr::kDefaultLayer);
    root->set_layer(UIMgr::kUIObjectLayer);
    auto* window = root->AddComponent<ChatWindow>();
    window->SetLayer(UIMgr::kDefaultLayer);

    // The bar, placed by the window; a tap opens the panel.
    window->barRoot = Sized("Bar", root, 240.0f, 90.0f);
    // The graphic also gives the bar an area that a click can hit; the button component alone
    // draws nothing.
    Paint<NuvraEngine::UI::RawImage>(window->barRoot, kBarColor);
    window->barRoot->AddComponent<Demo::ChatDemoButton>()->kind = 0;
    window->barMessageStrip = Sized("Strip", root, 200.0f, 30.0f);
    window->privateMessageMark = MakeObject("PrivateMark", root);

    GameObject* panel = Stretched("Panel", root, 0.0f, 0.0f, 1.0f, 1.0f);
    Paint<NuvraEngine::UI::RawImage>(panel, kPanelColor);
    window->chatPanel = panel;
    window->conversationPanel = MakeObject("Conversations", panel);

    // The message list across the panel's middle (clear of the demo scene's own widgets at the
    // top and the foot): the template holds only its item; each pooled clone gets its parts once
    // the window's load made the pool.
    GameObject* list = Placed("Messages", panel, 160.0f, 200.0f, 320.0f, 120.0f);
    GameObject* row = Stretched("Row", list, 0.0f, 0.0f, 1.0f, 1.0f);
    // The item is on the template before Configure takes it, so that the clones carry one too and
    // the loop below can find it.
    row->AddComponent<ChatMessageItem>();
    window->messageList = list->AddComponent<LoopScrollList>();
    window->messageList->Configure(row, kMessageRows);

    // The input row: the text/voice switch and the voice input with its talk button.
    window->inputRow = Stretched("InputRow", panel, 0.0f, 0.0f, 1.0f, 1.0f);
    window->inputModeRoot = Stretched("InputMode", window->inputRow, 0.0f, 0.0f, 1.0f, 1.0f);
    window->textInputGroup = MakeObject("TextInput", window->inputModeRoot);
    window->voiceInputGroup = Stretched("VoiceInput", window->inputModeRoot, 0.0f, 0.0f, 1.0f, 1.0f);
    // A child of the input mode's root and not of the voice group, so hiding that group does not
    // hide the button that brings it back.
    GameObject* voiceSwitch = Placed("VoiceSwitch", window->inputModeRoot, 60.0f, 320.0f, 80.0f, 50.0f);
    Paint<NuvraEngine::UI::RawImage>(voiceSwitch, kSwitchColor);
    voiceSwitch->AddComponent<Demo::ChatDemoButton>()->kind = 1;
    GameObject* talk = Placed("Talk", window->voiceInputGroup, 200.0f, 320.0f, 160.0f, 50.0f);
    window->talkButtonGraphic = Paint<NuvraEngine::UI::Image>(talk, kTalkColor);
    window->talkButton = talk->AddComponent<PressReleaseButton>();
    window->talkButtonText = AddText(talk, "TalkText");
    window->recordingIndicator = Placed("Recording", window->voiceInputGroup, 300.0f, 320.0f, 20.0f, 20.0f);
    window->recordingFill = Paint<NuvraEngine::UI::Image>(Stretched("Fill", window->recordingIndicator, 0, 0, 1, 1),
                                                          NuvraEngine::Color{0.9f, 0.1f, 0.1f, 1.0f});
    window->recordSecondsText = AddText(window->recordingIndicator, "Seconds");

    // Placed on the root, so it polls only while the window itself is active.
    root->AddComponent<Demo::ChatDemoWatcher>();
    // Runs after the window's parts above are assigned and before the loop, which needs the rows
    // this call makes.
    window->InitAfterLoad();
    for (int32_t p = 0; p < window->messageList->GetPoolSize(); ++p)
    {
        GameObject* pooled = window->messageList->GetRow(p);
        auto* item = pooled != nullptr ? pooled->GetComponent<ChatMessageItem>() : nullptr;
        if (item == nullptr)
            continue;
        BuildMessageRow(pooled);
        // Must follow BuildMessageRow on the same row, since it looks the parts up by name and
        // they do not exist earlier.
        item->Gather();
    }
    // Hidden only now: the load and the gathering of the rows ran with the root still active.
    root->SetActive(false);
    ui->RegisterWindow(ChatWindow::kWindowId, window);
    window->JoinChanges();
}

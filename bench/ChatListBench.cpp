// Refreshing window 103's message list over a private conversation of 200 lines (a conversation
// keeps every line; the channel lists keep ten): the window built from its layout and registered
// with the UI manager, on its panel's private tab, its texts in DejaVu Sans; one refresh is the
// list's refresh and its pooled lines scrolled from the first line to the last, so that every
// line's row is filled once (sender, time, tier, content, the bubble laid out from the content's
// preferred width through the text generator and clamped to 310..400, placed by whose line it
// is; the list jumps a pool of lines at a time and refills them); against a peer that fills the
// same shown rows directly, a pool at a time down the same 200 lines (the content moved, each row
// placed at its line, its sender, clock, tier and content texts set, the alignments and colours,
// the bubble sized from the content text's preferred width, clamped and placed the same way).
// Both sides agree on every bubble, which the program checks before timing. Prints "ratio
// chat_list: <x> (target 1.5)", and beside it the ratio against a plain loop that asks the text
// generator alone for the same preferred widths.
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/features/chat/ChatMessage.h"
#include "game/features/chat/views/ChatMessageItem.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/ChatWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/String.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/ChatWindowLayouts.h"
#include "tools/windows/WindowLayouts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using namespace NuvraEngine;

constexpr int32_t kLines = 200;
constexpr uint32_t kOwnId = 77;
constexpr uint32_t kPartnerId = 41;
constexpr float kMinWidth = 310.0f;
constexpr float kMaxWidth = 400.0f;

ChatWindow* s_Window = nullptr;
LoopScrollList* s_List = nullptr;
std::vector<int32_t> s_FirstLines;
// The lines' texts and senders, newest first (as the conversation lists them).
std::vector<System::String*> s_Texts;
std::vector<bool> s_Own;
TextGenerator* s_Generator = nullptr;
// What the row-filling peer reads of each line (newest first), and the shown rows it fills: the
// pooled rows of the window's list, filled directly.
struct PeerLine
{
    System::String* name;
    System::DateTime time;
    uint8_t tier;
};
std::vector<PeerLine> s_PeerLines;
std::vector<ChatMessageView> s_PeerRows;
RectTransform* s_PeerContent = nullptr;
float s_PeerCell = 0.0f;
TextGenerationSettings s_Settings{};
float s_PixelsPerUnit = 1.0f;

struct Bubble
{
    float width;
    float x;
};

// A bubble as the private tab places it: its width from the content's preferred width, its
// centre by whose line it is.
Bubble PlainBubble(float preferred, bool own)
{
    const float w = std::clamp(preferred, kMinWidth, kMaxWidth);
    return Bubble{w, own ? (410.0f - w) * 0.5f + 100.0f : (w - 410.0f) * 0.5f - 75.0f};
}

GameObject* MakeElement(const char* name, Transform* parent)
{
    auto* element = Runtime::New<GameObject>(System::String::NewUtf8(name));
    Runtime::GCHandle::New(element);
    element->AddComponent<RectTransform>();
    if (parent != nullptr)
        element->get_transform()->SetParent(parent, false);
    return element;
}

// DejaVu Sans at 24 as a dynamic font, wrapped for the texts.
NuvraEngine::Font* MakeFont()
{
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemDefault, kCreateObjectDefault));
    texture->Reset();
    auto* font = static_cast<TextRenderingPrivate::Font*>(
        Nuvra::Object::Produce(TextRenderingPrivate::Font::kClassID, 0, kMemDefault, kCreateObjectDefault));
    font->Reset();
    font->SetName("Chat Font");
    font->m_ConvertCase = TextRenderingPrivate::Font::kDynamicFont;
    font->m_FontSize = ChatLayout::kFontSize;
    font->m_Texture = texture;
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    font->m_FontData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (font->m_FontData.empty())
        return nullptr;
    font->m_FontNames.push_back("DejaVu Sans");
    font->OnAfterLoad(4);
    auto* wrapper = Runtime::New<NuvraEngine::Font>();
    Scripting::ConnectScriptingWrapperToObject(reinterpret_cast<ScriptingObjectPtr>(wrapper), font);
    Runtime::GCHandle::New(wrapper);
    return wrapper;
}

// Line i's text: its number and 2 to 17 words of 2 to 9 letters, so the bubbles take every width
// from the narrowest to the widest.
std::string LineText(int32_t i, uint32_t& seed)
{
    std::string text = std::to_string(i);
    seed = seed * 1103515245u + 12345u;
    const int32_t words = 2 + static_cast<int32_t>((seed >> 16) % 16);
    for (int32_t w = 0; w < words; ++w)
    {
        text += ' ';
        seed = seed * 1103515245u + 12345u;
        const int32_t letters = 2 + static_cast<int32_t>((seed >> 16) % 8);
        for (int32_t k = 0; k < letters; ++k)
        {
            seed = seed * 1103515245u + 12345u;
            text += static_cast<char>('a' + (seed >> 16) % 26);
        }
    }
    return text;
}

void StoreTexts()
{
    const auto rows = ChatTextRows();
    auto* table = System::ArrayOf<TextTable>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        table->At(static_cast<int32_t>(i)) = TextTable{rows[i].first, System::String::NewUtf16(rows[i].second.data(), static_cast<int32_t>(rows[i].second.size()))};
    DataMgr::get_Instance()->StoreTextTable(table);
    TextUtil::SetTextSource(GetDataTextSource());
}

bool Setup()
{
    StoreTexts();
    SceneMgr::get_Instance()->SetSceneReady(true);
    PlayerDataMgr::get_Instance()->SetPlayerId(kOwnId);

    auto* uiObject = Runtime::New<GameObject>(System::String::NewUtf8("UIMgr"));
    Runtime::GCHandle::New(uiObject);
    UIMgr* ui = UIMgr::Attach(uiObject);
    std::string error;
    UISpriteSet sprites;
    // The input row plays no part in the list (its field needs the immediate-mode GUI's events).
    WindowLayout layout = ChatWindowLayout();
    std::erase_if(layout.fields, [](const LayoutField& field) { return field.kind == LayoutWidget::Input; });
    GameObject* root = BuildUIPrefab(WindowLayoutPrefab(layout), sprites, nullptr, error);
    if (root == nullptr)
    {
        std::fprintf(stderr, "chat layout: %s\n", error.c_str());
        return false;
    }
    Runtime::GCHandle::New(root);
    s_Window = root->GetComponent<ChatWindow>();
    if (s_Window == nullptr || !ui->RegisterWindow(ChatWindow::kWindowId, s_Window))
        return false;
    // The tabs the layout leaves to the prefab: one toggle each, so the private tab can be chosen.
    for (int32_t i = 0; i < ChatWindow::kTabCount; ++i)
        s_Window->channelTabs->At(i) = MakeElement("Tab", root->get_transform())->AddComponent<NuvraEngine::UI::Toggle>();
    NuvraEngine::Font* font = MakeFont();
    if (font == nullptr)
    {
        std::fprintf(stderr, "no DejaVu Sans\n");
        return false;
    }
    // Every text in the font; the pooled rows are clones of the row the layout made.
    auto* texts = root->GetComponentsInChildren<NuvraEngine::UI::Text>(true);
    for (int32_t i = 0; i < texts->GetLength(); ++i)
        texts->At(i)->set_font(font);
    s_Window->OnInit();
    s_Window->SetMode(2);

    // The conversation: the partner's and the player's lines by turns, the oldest first.
    ChatMgr* chat = ChatMgr::get_Instance();
    uint32_t seed = 2024;
    std::vector<std::string> lines;
    for (int32_t i = 0; i < kLines; ++i)
        lines.push_back(LineText(i, seed));
    for (int32_t i = 0; i < kLines; ++i)
    {
        const bool own = i % 2 == 1;
        ChatMessage message = ChatMessage::Empty();
        message.channel = ChatMgr::kPrivateChannel;
        message.kind = 1;
        message.senderId = own ? kOwnId : kPartnerId;
        message.receiverId = own ? kPartnerId : kOwnId;
        message.sender.Clear();
        message.sender.id = static_cast<int32_t>(message.senderId);
        message.sender.name = System::String::NewUtf8(own ? "Me" : "Wren");
        message.sender.byte3 = static_cast<uint8_t>(i % 4);
        message.receiver.Clear();
        message.receiver.id = static_cast<int32_t>(message.receiverId);
        message.text = System::String::NewUtf8(lines[static_cast<size_t>(i)].c_str());
        message.receivedAt = System::DateTime::FromOADate(46000.5 + i / 86400.0);
        chat->AddMessage(message);
    }
    s_Window->SelectChannelTab(ChatMgr::kPrivateChannel);
    s_List = s_Window->messageList;
    s_Window->RefreshMessageList();
    if (s_Window->GetCurrentChannel() != ChatMgr::kPrivateChannel || s_List->GetLineCount() != kLines ||
        chat->GetConversationCount(0) != kLines)
    {
        std::fprintf(stderr, "the private tab does not list the %d lines (%d)\n", kLines, s_List->GetLineCount());
        return false;
    }
    for (int32_t i = 0; i < kLines; ++i)
    {
        const ChatMessage line = chat->GetPrivateMessage(0, i);
        s_Texts.push_back(line.text);
        s_Own.push_back(line.senderId == kOwnId);
        s_PeerLines.push_back(PeerLine{line.sender.name, line.receivedAt, line.sender.byte3});
    }

    // The plain side's generator takes the settings of a shown row's content (its preferred width
    // ignores the rectangle). The font's glyphs of every text are rendered before either side
    // measures; the list is refilled with them.
    auto* rows = s_List->get_gameObject()->GetComponentsInChildren<ChatMessageItem>(true);
    NuvraEngine::UI::Text* content = nullptr;
    for (int32_t r = 0; r < rows->GetLength() && content == nullptr; ++r)
        if (rows->At(r)->get_gameObject()->get_activeSelf())
            content = rows->At(r)->view.contentText;
    if (content == nullptr)
        return false;
    s_Settings = content->GetGenerationSettings(Vector2{0.0f, 0.0f});
    s_PixelsPerUnit = content->get_pixelsPerUnit();
    s_Generator = Runtime::New<TextGenerator>();
    Runtime::GCHandle::New(s_Generator);
    for (System::String* text : s_Texts)
        s_Generator->GetPreferredWidth(text, s_Settings);
    for (int32_t r = 0; r < rows->GetLength(); ++r)
        if (rows->At(r)->get_gameObject()->get_activeSelf())
            s_PeerRows.push_back(rows->At(r)->view);
    s_PeerContent = static_cast<RectTransform*>(s_List->GetScrollRect()->get_content());
    s_PeerCell = s_List->GetCellSize();
    s_Window->RefreshMessageList();

    // Every line's bubble is filled on the way down (the refresh fills the first page, each jump
    // the next), as the plain loop computes it.
    std::vector<bool> seen(kLines, false);
    for (int32_t line = 0;; line += s_List->GetPoolSize())
    {
        if (line > 0)
        {
            s_List->ScrollToLine(line);
            s_List->RefreshItems();
            s_FirstLines.push_back(s_List->GetFirstLine());
        }
        for (int32_t r = 0; r < rows->GetLength(); ++r)
        {
            ChatMessageItem* row = rows->At(r);
            if (!row->get_gameObject()->get_activeSelf())
                continue;
            const std::string shown = System::String::ToUtf8(row->view.contentText->get_text());
            // A line's number counts from the oldest; the conversation lists the newest first.
            const int32_t index = kLines - 1 - std::atoi(shown.c_str());
            if (index < 0 || index >= kLines || shown != System::String::ToUtf8(s_Texts[static_cast<size_t>(index)]))
            {
                std::fprintf(stderr, "a row shows \"%s\"\n", shown.c_str());
                return false;
            }
            const Bubble plain = PlainBubble(
                s_Generator->GetPreferredWidth(s_Texts[static_cast<size_t>(index)], s_Settings) / s_PixelsPerUnit,
                s_Own[static_cast<size_t>(index)]);
            auto* bubble = static_cast<RectTransform*>(row->view.bubble->get_transform());
            const float x = row->view.bubbleRoot->get_transform()->get_localPosition().x;
            if (std::fabs(bubble->get_sizeDelta().x - plain.width) > 0.01f || std::fabs(x - plain.x) > 0.01f)
            {
                std::fprintf(stderr, "line %d: bubble %.2f at %.2f, plainly %.2f at %.2f (pref %.2f font %d size %d)\n", index,
                             bubble->get_sizeDelta().x, x, plain.width, plain.x, row->view.contentText->get_preferredWidth(),
                             NuvraEngine::Object::op_Implicit(row->view.contentText->get_font()) ? 1 : 0, row->view.contentText->get_fontSize());
                return false;
            }
            seen[static_cast<size_t>(index)] = true;
        }
        if (s_List->GetFirstLine() + s_List->GetPoolSize() >= kLines)
            break;
    }
    if (std::count(seen.begin(), seen.end(), true) != kLines)
    {
        std::fprintf(stderr, "%d of the lines were filled (pool %d, last first line %d)\n",
                     static_cast<int32_t>(std::count(seen.begin(), seen.end(), true)), s_List->GetPoolSize(),
                     s_List->GetFirstLine());
        return false;
    }
    return true;
}

void BM_ChatList(benchmark::State& state)
{
    for (auto _ : state)
    {
        s_Window->RefreshMessageList();
        for (int32_t first : s_FirstLines)
        {
            s_List->ScrollToLine(first);
            s_List->RefreshItems();
        }
    }
    benchmark::DoNotOptimize(s_List->GetFirstLine());
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ChatList);

// The peer: the window's shown rows filled directly, a pool at a time down the 200 lines: the
// content moved to the pool's first line, and each row placed at its line and filled (its sender,
// clock and tier texts, its content text and colour, the alignments and the bubble's colour, the
// bubble sized from the content's preferred width through the text component and placed by whose
// line it is).
void FillPeerRow(const ChatMessageView& view, int32_t line)
{
    const PeerLine& data = s_PeerLines[static_cast<size_t>(line)];
    const bool own = s_Own[static_cast<size_t>(line)];
    static_cast<RectTransform*>(view.root->get_transform())
        ->set_anchoredPosition(Vector2{0.0f, -static_cast<float>(line) * s_PeerCell});
    view.contentText->set_color(NuvraEngine::Color32{150, 82, 54, 255}.ToColor());
    view.contentText->set_text(s_Texts[static_cast<size_t>(line)]);
    view.nameText->set_text(data.name);
    const int32_t hour = data.time.GetHour();
    const int32_t minute = data.time.GetMinute();
    const char clock[] = {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
                          static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
    view.timeText->set_text(System::String::NewUtf8(clock, 5));
    // The layout's row may leave out the tier text and the bubble's line.
    if (view.tierText != nullptr)
        view.tierText->set_text(data.tier != 0 ? System::String::NewUtf8(("T" + std::to_string(data.tier)).c_str())
                                               : System::String::GetEmpty());
    view.contentText->set_alignment(3);
    view.nameText->set_alignment(own ? 5 : 3);
    view.bubble->set_color(own ? NuvraEngine::Color32{255, 245, 209, 255}.ToColor() : NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    const Bubble bubble = PlainBubble(view.contentText->get_preferredWidth(), own);
    view.bubbleRoot->get_transform()->set_localPosition(Vector3{bubble.x, -10.0f, 0.0f});
    static_cast<RectTransform*>(view.bubble->get_transform())->set_sizeDelta(Vector2{bubble.width, 80.0f});
    if (view.bubbleLine != nullptr)
        static_cast<RectTransform*>(view.bubbleLine->get_transform())->set_sizeDelta(Vector2{bubble.width, 3.0f});
    static_cast<RectTransform*>(view.contentText->get_transform())->set_sizeDelta(Vector2{bubble.width - 40.0f, 40.0f});
}

void BM_ChatListRowsDirectly(benchmark::State& state)
{
    const int32_t pool = static_cast<int32_t>(s_PeerRows.size());
    for (auto _ : state)
    {
        for (int32_t line = 0; line < kLines; ++line)
        {
            if (line % pool == 0)
                s_PeerContent->set_anchoredPosition(Vector2{0.0f, static_cast<float>(line) * s_PeerCell});
            FillPeerRow(s_PeerRows[static_cast<size_t>(line % pool)], line);
        }
    }
    benchmark::DoNotOptimize(s_PeerContent);
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ChatListRowsDirectly);

// The same texts' bubbles through the text generator alone.
void BM_ChatListPlainly(benchmark::State& state)
{
    std::vector<Bubble> bubbles(kLines);
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kLines; ++i)
            bubbles[static_cast<size_t>(i)] = PlainBubble(
                s_Generator->GetPreferredWidth(s_Texts[static_cast<size_t>(i)], s_Settings) / s_PixelsPerUnit,
                s_Own[static_cast<size_t>(i)]);
        benchmark::DoNotOptimize(bubbles.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ChatListPlainly);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Chat List Bench Domain"))
        return 1;
    // The bubbles' font is an engine font.
    RegisterTextRenderingClasses();
    InitializeUIBenchEngine();
    // The bubbles measure their texts.
    RegisterTextInternalCalls();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    RegisterGameFeatures();
    manager.FillCommonTable();
    manager.RebuildClassTables();
    // The pooled rows are clones: their script fields are copied as the player copies them.
    InstallScriptFieldSerialization();
    if (!Setup())
        return 1;

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("chat_list", "BM_ChatList", "BM_ChatListRowsDirectly", "1.5");
    reporter.PrintRatio("chat_list / the generator's widths alone", "BM_ChatList", "BM_ChatListPlainly", "none");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    return 0;
}

// Window 103 on the window bench at 1136 x 640 through the OpenGL ES device, from its layout and
// the bench's text table: the panel opened by id on the all-channels tab, two lines of other
// players, the player's own and a voice line in the message list's bubbles (newest first, the
// own one in its colour, each 310 to 400 wide, the voice's seconds), and a typed text in the
// input row, drawn in the shipped font inside their rectangles and checked at key pixels within 2;
// written as "window-103.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/chat/ChatMessage.h"
#include "game/features/chat/views/ChatMessageItem.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/ChatWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/world/startup/PlaceholderSources.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/BenchFrameFixture.h"
#include "tools/windows/ChatWindowLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kOwnId = 77;

ColorRGBA32 ToRGBA32(NuvraEngine::Color c)
{
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); };
    return ColorRGBA32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

class ChatFrameGLESTest : public BenchFrameFixture
{
protected:
    // The voice seconds' text takes its number as the game's placeholders do.
    ChatFrameGLESTest() { InstallPlaceholderSources(); }
    ~ChatFrameGLESTest() override
    {
        TextUtil::SetValueResolver(nullptr);
        bench.reset();
        ChatMgr::windowMode = 0;
        ChatMgr::DestroyInstance();
        SceneMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DestroyUI();
    }
    static ChatMessage Line(uint32_t from, const char* name, const char* text)
    {
        ChatMessage message = ChatMessage::Empty();
        message.channel = 1;
        message.senderId = from;
        message.sender.Clear();
        message.sender.id = static_cast<int32_t>(from);
        message.sender.name = System::String::NewUtf8(name);
        message.kind = 1;
        message.text = System::String::NewUtf8(text);
        return message;
    }
    static std::string Of(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }
};
} // namespace

TEST_F(ChatFrameGLESTest, ThePanelDrawsTheLinesBubblesAndTheTypedText)
{
    // The lines the tests before left go with their manager.
    ChatMgr::DestroyInstance();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(ChatWindowLayout());
    for (const UISpriteSpec& sprite : ChatSpriteSpecs())
        fixtures.sprites.push_back(sprite);
    for (const auto& row : ChatTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    ASSERT_TRUE(bench->Open(ChatLayout::kChatId, {2}));
    ChatWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(ChatLayout::kChatId, window));
    ASSERT_EQ(ChatWindow::Find(), window);
    EXPECT_EQ(ChatMgr::windowMode, 2);
    ChatMgr* chat = ChatMgr::get_Instance();
    // Lines are taken once the scene is up; the player is 77.
    SceneMgr::get_Instance()->SetSceneReady(true);
    PlayerDataMgr::get_Instance()->SetPlayerId(kOwnId);
    ChatMessage voice = Line(43, "Ilse", "Voice");
    voice.kind = 2;
    voice.voiceLength = 3 * 1280;
    chat->AddMessage(voice);
    chat->AddMessage(Line(41, "Wren", "Meet at the north gate"));
    chat->AddMessage(Line(kOwnId, "Me", "Coming"));
    chat->AddMessage(Line(42, "Oskar", "On my way"));
    // The pooled rows find their parts (not stored with a clone) when first filled.
    window->Refresh();
    auto* items = window->messageList->get_gameObject()->GetComponentsInChildren<ChatMessageItem>(true);
    ASSERT_GE(items->GetLength(), 4);
    EXPECT_EQ(Of(window->channelTitleText), "All");
    window->messageInput->set_text(System::String::NewUtf8("hello there"));
    bench->Frames(2);

    // Newest first: Oskar, the player's own, Wren, then the voice line with its 3 seconds.
    std::vector<ChatMessageItem*> rows;
    for (int32_t i = 0; i < items->GetLength(); ++i)
        if (items->At(i)->get_gameObject()->get_activeSelf())
            rows.push_back(items->At(i));
    ASSERT_EQ(rows.size(), 4u);
    std::sort(rows.begin(), rows.end(), [](ChatMessageItem* a, ChatMessageItem* b) {
        return a->get_transform()->get_position().y > b->get_transform()->get_position().y;
    });
    const char* contents[] = {"On my way", "Coming", "Meet at the north gate", "Voice"};
    for (size_t i = 0; i < rows.size(); ++i)
    {
        ASSERT_NE(rows[i]->view.contentText, nullptr) << i;
        EXPECT_EQ(Of(rows[i]->view.contentText), contents[i]) << i;
    }
    EXPECT_EQ(Of(rows[0]->view.nameText), "Oskar");
    EXPECT_EQ(Of(rows[3]->view.voiceSecondsText), "3s");
    // The bubbles: the others' white, the player's own in its colour, each 310 to 400 wide.
    EXPECT_EQ(ToRGBA32(rows[0]->view.bubble->get_color()), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(ToRGBA32(rows[1]->view.bubble->get_color()), ColorRGBA32(255, 245, 209, 255));
    for (ChatMessageItem* row : rows)
    {
        const float width = static_cast<NuvraEngine::RectTransform*>(row->view.bubble->get_transform())->get_sizeDelta().x;
        EXPECT_GE(width, 310.0f);
        EXPECT_LE(width, 400.0f);
    }

    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"ChannelTitle", "Content", "Seconds", "MessageInputText"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    // Key pixels, as the PNG shows them (the frame's rows run from the bottom): two bubbles of
    // others (white), the own one (its colour), the voice button, the list behind them and the
    // input row.
    struct KeyPixel
    {
        int x, y;
        uint8_t rgb[3];
    };
    const KeyPixel keys[] = {{570, 120, {255, 255, 255}}, {575, 270, {255, 255, 255}}, {900, 232, {255, 245, 209}},
                             {620, 425, {120, 200, 120}}, {100, 300, {40, 52, 72}},     {150, 620, {80, 90, 112}}};
    for (const KeyPixel& key : keys)
    {
        const int row = WindowBench::kHeight - 1 - key.y;
        const size_t at = (static_cast<size_t>(row) * WindowBench::kWidth + static_cast<size_t>(key.x)) * 4;
        EXPECT_TRUE(bench->Near(key.x, row, key.rgb))
            << key.x << "," << key.y << ": " << int(bench->Pixels()[at]) << " " << int(bench->Pixels()[at + 1]) << " "
            << int(bench->Pixels()[at + 2]);
    }
    const std::string png = (std::filesystem::current_path() / "window-103.png").string();
    EXPECT_TRUE(bench->WritePng(png, error)) << error;
}

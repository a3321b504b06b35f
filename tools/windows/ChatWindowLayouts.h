// The window layout of the chat (103, "UI103Chat", ChatWindow) for the window bench: the panel
// with its channel title, the message list whose rows carry a bubble with the sender's name,
// the time, the content and the voice button with its seconds, and the input row with its
// message field (placed on the row by the window).
// Its text rows: the channel names of the tabs, the plain name's format and the voice seconds.
// Its sprite: the bubble's light box with a grey rim (the window colours it by its sender).
// Main thread; the chat's classes must be registered.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ChatLayout
{
    static constexpr int32_t kChatId = 103;
    static constexpr NuvraEngine::Vector2 kTitleCentre{0.0f, 236.0f};
    static constexpr NuvraEngine::Vector2 kTitleSize{360.0f, 44.0f};
    static constexpr NuvraEngine::Vector2 kListCentre{0.0f, 20.0f};
    static constexpr NuvraEngine::Vector2 kListSize{860.0f, 384.0f};
    static constexpr float kLineHeight = 96.0f;
    static constexpr NuvraEngine::Vector2 kBubbleSize{400.0f, 80.0f};
    // The name and the time stay inside the narrowest bubble (310 wide).
    static constexpr NuvraEngine::Vector2 kNameCentre{-50.0f, 22.0f};
    static constexpr NuvraEngine::Vector2 kNameSize{200.0f, 30.0f};
    static constexpr NuvraEngine::Vector2 kTimeCentre{100.0f, 22.0f};
    static constexpr NuvraEngine::Vector2 kTimeSize{90.0f, 30.0f};
    static constexpr NuvraEngine::Vector2 kContentCentre{0.0f, -14.0f};
    static constexpr NuvraEngine::Vector2 kContentSize{360.0f, 36.0f};
    static constexpr NuvraEngine::Vector2 kVoiceCentre{-160.0f, -14.0f};
    static constexpr NuvraEngine::Vector2 kVoiceSize{60.0f, 36.0f};
    static constexpr NuvraEngine::Vector2 kInputRowCentre{-100.0f, -196.0f};
    static constexpr NuvraEngine::Vector2 kInputSize{640.0f, 48.0f};
    static constexpr int32_t kFontSize = 24;
    static constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kNameColour{40, 110, 170, 255};
    static constexpr ColorRGBA32 kContentColour{70, 40, 20, 255};
    static constexpr ColorRGBA32 kInputColour{255, 240, 160, 255};
    static constexpr ColorRGBA32 kListTint{40, 52, 72, 255};
    static constexpr ColorRGBA32 kInputTint{80, 90, 112, 255};
    static constexpr ColorRGBA32 kVoiceTint{120, 200, 120, 255};
    static constexpr const char* kBubbleSprite = "chat_bubble";
};

WindowLayout ChatWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> ChatTextRows();
std::vector<UISpriteSpec> ChatSpriteSpecs();

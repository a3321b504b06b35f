/*
 * Builds plain values that describe the chat window, its texts and its sprite; nothing is kept
 * between calls. Each field is filled in as a local and copied into the returned layout, where a
 * field names its parent node and a line's part gives its parent's index. The layout and the
 * sprite specs share one constant for the bubble's name, so the bubble's image is found only while
 * both use it.
 */
#include "tools/windows/ChatWindowLayouts.h"

#include "game/features/chat/views/ChatMessageItem.h"
#include "game/features/chat/views/ChatWindow.h"
#include "platform/runtime/ClassOf.h"
#include "tools/ui/UISpriteSet.h"

WindowLayout ChatWindowLayout()
{
    using L = ChatLayout;
    const NuvraEngine::Vector2 none{0.0f, 0.0f};
    LayoutField title{"channelTitleText", LayoutWidget::Text, "ChannelTitle", L::kTitleCentre, L::kTitleSize};
    title.fontSize = L::kFontSize;
    title.colour = L::kTitleColour;
    LayoutField list{"messageList", LayoutWidget::List, "MessageList", L::kListCentre, L::kListSize};
    list.lineHeight = L::kLineHeight;
    list.poolSize = 6;
    list.fontSize = L::kFontSize;
    list.lineItem = Runtime::ClassOf<ChatMessageItem>();
    // The line's own text stays empty; the row's parts are those the message item gathers.
    LayoutLinePart voice{"Voice", 0, LayoutWidget::Button, L::kVoiceCentre, L::kVoiceSize};
    voice.tint = L::kVoiceTint;
    list.tint = L::kListTint;
    LayoutLinePart bubble{"Bubble", -1, LayoutWidget::Image, none, L::kBubbleSize};
    bubble.sprite = L::kBubbleSprite;
    // The second value is the parent's index in this list: -1 for the bubble, which has no parent
    // part, 0 for the parts on the bubble and 4 for the seconds on the voice button. Inserting a
    // part before the button shifts that 4. The parts are copied here, so their tints and sprites
    // must be set earlier.
    list.lineParts = {
        bubble,
        LayoutLinePart{"Name", 0, LayoutWidget::Text, L::kNameCentre, L::kNameSize, 20, L::kNameColour},
        LayoutLinePart{"Time", 0, LayoutWidget::Text, L::kTimeCentre, L::kTimeSize, 16, L::kNameColour},
        LayoutLinePart{"Content", 0, LayoutWidget::Text, L::kContentCentre, L::kContentSize, L::kFontSize,
                       L::kContentColour},
        voice,
        LayoutLinePart{"Seconds", 4, LayoutWidget::Text, none, L::kVoiceSize, 24, L::kContentColour},
    };
    LayoutField input{"messageInput", LayoutWidget::Input, "MessageInput", none, L::kInputSize};
    input.fontSize = L::kFontSize;
    input.colour = L::kInputColour;
    input.tint = L::kInputTint;
    // The window places the message field on its row.
    input.parent = "InputRow";
    return WindowLayout{"UI103Chat",
                        Runtime::ClassOf<ChatWindow>(),
                        {LayoutField{"chatPanel", LayoutWidget::Node, "ChatPanel", none, L::kListSize},
                         LayoutField{"barRoot", LayoutWidget::Node, "BarRoot", none, L::kTitleSize},
                         title, list,
                         LayoutField{"inputRow", LayoutWidget::Node, "InputRow", L::kInputRowCentre, L::kInputSize},
                         input}};
}

std::vector<std::pair<uint32_t, std::u16string>> ChatTextRows()
{
    return {{220234, u"All"},   {220235, u"World"},   {220236, u"Region"}, {220237, u"Guild"},
            {220238, u"Party"}, {220239, u"Whisper"}, {220240, u"System"}, {21303, u"{0}"},
            {21659, u"%112&0%s"}};
}

std::vector<UISpriteSpec> ChatSpriteSpecs()
{
    // A thin rim over a large enough middle that its stretch blends with the rim only at the
    // edge: the bubble is the window's colour up to there.
    const Vector4f border(2, 2, 2, 2);
    return {{ChatLayout::kBubbleSprite, 96, 96, border, Vector4f(0, 0, 0, 0), ColorRGBA32(255, 255, 255, 255),
             ColorRGBA32(150, 150, 160, 255), UISpriteSpec::Shape::Box}};
}

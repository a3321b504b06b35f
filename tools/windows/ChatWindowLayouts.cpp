#include "tools/windows/ChatWindowLayouts.h"

#include "game/features/chat/views/ChatMessageItem.h"
#include "game/features/chat/views/ChatWindow.h"
#include "platform/runtime/ClassOf.h"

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
    list.lineParts = {
        LayoutLinePart{"Bubble", -1, LayoutWidget::Image, none, L::kBubbleSize},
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

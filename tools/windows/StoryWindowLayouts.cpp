/*
 * Builds the window layouts of the story dialogue and the cinematic bars as lists of LayoutField
 * rows, and the demo data for the dialogue: its row, its arguments and its texts. The demo parts
 * meet through shared ids: the row's id and argument 1 are both kElderDialogue, and the text ids
 * in the line entries and in arguments 11 and 12 are keys in StoryDialogueTextRows. A new line or
 * name therefore needs its text row as well.
 */
#include "tools/windows/StoryWindowLayouts.h"

#include "game/data/records/DialogueRow.h"
#include "game/features/story/views/CinematicBarsWindow.h"
#include "game/features/story/views/StoryDialogueWindow.h"
#include "game/ui/TypewriterText.h"
#include "platform/runtime/ClassOf.h"

WindowLayout StoryDialogueWindowLayout()
{
    using L = StoryDialogueLayout;
    // Gives the window's texts one font size; the skip label passes its own colour and the others
    // take kLineColour.
    const auto text = [](const char* field, const char* child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                         ColorRGBA32 colour = L::kLineColour) {
        LayoutField row{field, LayoutWidget::Text, child, centre, size};
        row.fontSize = L::kFontSize;
        row.colour = colour;
        return row;
    };
    // Panel and line share a centre, so the 940 by 140 panel leaves 20 units around the 900 by 100
    // line.
    LayoutField panel{"textPanel", LayoutWidget::Node, "TextPanel", L::kLineCentre, L::kPanelSize};
    LayoutField line = text("lineText", "Line", L::kLineCentre, L::kLineSize);
    line.companion = Runtime::ClassOf<TypewriterText>();
    // The label is a row of its own with the button's centre and size, so the two move together.
    LayoutField skip{"skipButton", LayoutWidget::Button, "Skip", L::kSkipCentre, L::kSkipSize};
    skip.tint = L::kSkipTint;
    return WindowLayout{L::kWindowName,
                        Runtime::ClassOf<StoryDialogueWindow>(),
                        {LayoutField{"leftPlate", LayoutWidget::Image, "LeftPlate", L::kLeftPlateCentre, L::kPlateSize},
                         LayoutField{"rightPlate", LayoutWidget::Image, "RightPlate", L::kRightPlateCentre, L::kPlateSize},
                         text("leftName", "LeftName", L::kLeftNameCentre, L::kNameSize),
                         text("rightName", "RightName", L::kRightNameCentre, L::kNameSize), panel, line,
                         skip,
                         text("skipLabel", "SkipLabel", L::kSkipCentre, L::kSkipSize, L::kSkipColour)}};
}

std::vector<std::pair<uint32_t, std::u16string>> StoryDialogueTextRows()
{
    return {{StoryDialogueLayout::kLineText, u"Wake up, the road is long."},
            {StoryDialogueLayout::kElderText, u"Elder"},
            {StoryDialogueLayout::kReplyText, u"Then we leave at dawn."},
            {StoryDialogueLayout::kGuardText, u"Guard"},
            {StoryDialogueWindow::kSkipTextWithTarget, u"Skip scene"},
            {StoryDialogueWindow::kSkipText, u"Skip"}};
}

System::ArrayOf<DialogueRow>* StoryDialogueDemoRows(bool reply)
{
    auto* rows = System::ArrayOf<DialogueRow>::New(1);
    DialogueRow& row = rows->At(0);
    row.Init(0);
    row.id = kElderDialogue;
    // Entries not filled below keep kind 0: from index 1 without the reply, from index 2 with it.
    for (int32_t i = 0; i < DialogueRow::kLineCount; ++i)
    {
        row.lines->At(i).Init(0);
        row.lines->At(i).kind = 0;
    }
    DialogueLineEntry& line = row.lines->At(0);
    line.kind = 3;
    line.value4 = 0;
    line.values->At(0) = StoryDialogueLayout::kLineText;
    if (reply)
    {
        DialogueLineEntry& second = row.lines->At(1);
        second.kind = 4;
        second.value4 = 1;
        second.values->At(0) = StoryDialogueLayout::kReplyText;
    }
    return rows;
}

std::vector<int32_t> StoryDialogueDemoArguments(int32_t playMode)
{
    // Slots not set below stay kAbsent. The highest index written is 22, so kArgumentCount must be
    // at least 23.
    std::vector<int32_t> args(StoryDialogueWindow::kArgumentCount, StoryDialogueWindow::kAbsent);
    args[1] = static_cast<int32_t>(kElderDialogue);
    args[2] = 255;
    args[6] = playMode;
    args[11] = static_cast<int32_t>(StoryDialogueLayout::kElderText);
    args[12] = static_cast<int32_t>(StoryDialogueLayout::kGuardText);
    args[22] = 1;
    return args;
}

WindowLayout CinematicBarsWindowLayout()
{
    using L = CinematicBarsLayout;
    // At y 150 and 50 high the label reaches up to 175, below bar A's lower edge at 190 while that
    // bar is at home.
    LayoutField label{"skipLabel", LayoutWidget::Text, "SkipLabel", L::kSkipCentre, L::kSkipSize};
    label.colour = StoryDialogueLayout::kSkipColour;
    return WindowLayout{L::kWindowName,
                        Runtime::ClassOf<CinematicBarsWindow>(),
                        {LayoutField{"barA", LayoutWidget::Image, "BarA", L::kBarAHome, L::kBarSize},
                         LayoutField{"barB", LayoutWidget::Image, "BarB", L::kBarBHome, L::kBarSize},
                         LayoutField{"skipControl", LayoutWidget::Rect, "Skip", L::kSkipCentre, L::kSkipSize}, label}};
}

#include "tools/windows/StoryWindowLayouts.h"

#include "game/features/story/views/CinematicBarsWindow.h"
#include "game/features/story/views/StoryDialogueWindow.h"
#include "game/ui/TypewriterText.h"
#include "platform/runtime/ClassOf.h"

WindowLayout StoryDialogueWindowLayout()
{
    using L = StoryDialogueLayout;
    const auto text = [](const char* field, const char* child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                         ColorRGBA32 colour = L::kLineColour) {
        LayoutField row{field, LayoutWidget::Text, child, centre, size};
        row.fontSize = L::kFontSize;
        row.colour = colour;
        return row;
    };
    LayoutField panel{"textPanel", LayoutWidget::Node, "TextPanel", L::kLineCentre, L::kPanelSize};
    LayoutField line = text("lineText", "Line", L::kLineCentre, L::kLineSize);
    line.companion = Runtime::ClassOf<TypewriterText>();
    return WindowLayout{L::kWindowName,
                        Runtime::ClassOf<StoryDialogueWindow>(),
                        {LayoutField{"leftPlate", LayoutWidget::Image, "LeftPlate", L::kLeftPlateCentre, L::kPlateSize},
                         LayoutField{"rightPlate", LayoutWidget::Image, "RightPlate", L::kRightPlateCentre, L::kPlateSize},
                         text("leftName", "LeftName", L::kLeftNameCentre, L::kNameSize),
                         text("rightName", "RightName", L::kRightNameCentre, L::kNameSize), panel, line,
                         LayoutField{"skipButton", LayoutWidget::Button, "Skip", L::kSkipCentre, L::kSkipSize},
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

WindowLayout CinematicBarsWindowLayout()
{
    using L = CinematicBarsLayout;
    LayoutField label{"skipLabel", LayoutWidget::Text, "SkipLabel", L::kSkipCentre, L::kSkipSize};
    label.colour = StoryDialogueLayout::kSkipColour;
    return WindowLayout{L::kWindowName,
                        Runtime::ClassOf<CinematicBarsWindow>(),
                        {LayoutField{"barA", LayoutWidget::Image, "BarA", L::kBarAHome, L::kBarSize},
                         LayoutField{"barB", LayoutWidget::Image, "BarB", L::kBarBHome, L::kBarSize},
                         LayoutField{"skipControl", LayoutWidget::Rect, "Skip", L::kSkipCentre, L::kSkipSize}, label}};
}

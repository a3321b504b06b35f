/*
 * Lays out the party window as rows that hang from each other by name: the slots panel holds the
 * cards, a card its texts and its button, the button its icon and label. The layout sets places
 * and colours but no words; TeamTextRows() supplies the texts under ids that TeamWindow defines.
 * The same block of rows is made for each card, so a change to it reaches all of them.
 */
#include "tools/windows/TeamWindowLayouts.h"

#include "game/features/team/views/TeamWindow.h"
#include "platform/runtime/ClassOf.h"

WindowLayout TeamWindowLayout()
{
    using L = TeamLayout;
    const auto text = [](const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                         ColorRGBA32 colour, const std::string& parent = {}) {
        LayoutField row{nullptr, LayoutWidget::Text, child, centre, size};
        row.fontSize = L::kFontSize;
        row.colour = colour;
        row.parent = parent;
        return row;
    };
    std::vector<LayoutField> rows = {
        LayoutField{nullptr, LayoutWidget::Node, TeamWindow::kSlotsPanelName, NuvraEngine::Vector2{0.0f, 0.0f},
                    NuvraEngine::Vector2{960.0f, 640.0f}},
        text(TeamWindow::kTitleName, L::kTitleCentre, L::kTitleSize, L::kTitleColour),
        text(TeamWindow::kLeaderTextName, L::kLeaderCentre, L::kTitleSize, L::kLineColour)};
    for (int32_t i = 0; i < TeamWindow::kCardCount; ++i)
    {
        const std::string card = TeamWindow::kCardPrefix + std::to_string(i + 1);
        // i - 1 puts the middle card at 0: with a spacing of 300 three cards stand at -300, 0 and
        // 300, and being 260 wide they leave 40 units between them. The formula centres the row
        // for three cards only.
        LayoutField node{nullptr, LayoutWidget::Node, card, NuvraEngine::Vector2{L::kCardSpacing * float(i - 1), -40.0f},
                         L::kCardSize};
        node.parent = TeamWindow::kSlotsPanelName;
        rows.push_back(node);
        rows.push_back(text(TeamWindow::kCardNameName, L::kNameCentre, L::kLineSize, L::kLineColour, card));
        rows.push_back(text(TeamWindow::kCardTitleName, L::kLevelCentre, L::kLineSize, L::kLineColour, card));
        // The button's plate under its icon (the window's button sprite) and its label.
        LayoutField button{nullptr, LayoutWidget::Button, TeamWindow::kCardButton0Name, L::kButtonCentre, L::kButtonSize};
        button.parent = card;
        button.tint = L::kButtonPlate;
        rows.push_back(button);
        // The icon is as large as the button and lies over its whole plate; the label comes after
        // the icon and so is drawn on top.
        LayoutField icon{nullptr, LayoutWidget::Image, TeamWindow::kIconName, NuvraEngine::Vector2{0.0f, 0.0f}, L::kButtonSize};
        icon.parent = TeamWindow::kCardButton0Name;
        rows.push_back(icon);
        rows.push_back(text(TeamWindow::kLabelName, NuvraEngine::Vector2{0.0f, 0.0f}, L::kButtonSize, L::kButtonColour,
                            TeamWindow::kCardButton0Name));
    }
    return WindowLayout{L::kWindowName, Runtime::ClassOf<TeamWindow>(), rows};
}

std::vector<std::pair<uint32_t, std::u16string>> TeamTextRows()
{
    return {{TeamWindow::kTitleText, u"Party"},         {TeamWindow::kLeaveText, u"Leave"},
            {TeamWindow::kRemoveText, u"Remove"},      {TeamWindow::kInviteSlotText, u"Invite"},
            {TeamWindow::kLeaderOnText, u"Leader: on"}, {TeamWindow::kLeaderOffText, u"Leader"}};
}

/*
 * Builds the layouts of the player info and formation windows and the text rows their labels use.
 * Each layout function fills in rows from its constants and pairs them with the window's class,
 * while the text functions return id and string pairs. The two windows are not independent: the
 * formation labels take their font size from PlayerInfoLayout.
 */
#include "tools/windows/UnitWindowLayouts.h"

#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/profile/views/PlayerInfoWindow.h"
#include "platform/runtime/ClassOf.h"
#include "tools/windows/PrefabParts.h"
#include "tools/windows/UnitInfoLayouts.h"

// The name has a colour of its own, and the four other texts share the label colour.
WindowLayout PlayerInfoWindowLayout()
{
    using L = PlayerInfoLayout;
    LayoutField name{"nameText", LayoutWidget::Text, "Name", L::kNameCentre, L::kLabelSize};
    name.fontSize = L::kFontSize;
    name.colour = L::kNameColour;
    LayoutField level{"levelText", LayoutWidget::Text, "Level", L::kLevelCentre, L::kLabelSize};
    level.fontSize = L::kFontSize;
    level.colour = L::kLabelColour;
    LayoutField id{"idText", LayoutWidget::Text, "PlayerId", L::kIdCentre, L::kLabelSize};
    id.fontSize = L::kFontSize;
    id.colour = L::kLabelColour;
    LayoutField stage{"stageText", LayoutWidget::Text, "Stage", L::kStageCentre, L::kLabelSize};
    stage.fontSize = L::kFontSize;
    stage.colour = L::kLabelColour;
    LayoutField playerClass{"classText", LayoutWidget::Text, "Class", L::kClassCentre, L::kLabelSize};
    playerClass.fontSize = L::kFontSize;
    playerClass.colour = L::kLabelColour;
    LayoutField dialog{"editDialog", LayoutWidget::Node, "EditDialog", NuvraEngine::Vector2{0.0f, 0.0f}, L::kDialogSize};
    LayoutField model{"modelAnchor", LayoutWidget::Rect, "ModelAnchor", L::kModelCentre, NuvraEngine::Vector2{200.0f, 200.0f}};
    // A row takes effect only by being in this list, so a new one must be added here as well as
    // declared above.
    WindowLayout layout{L::kWindowName, Runtime::ClassOf<PlayerInfoWindow>(), {name, level, id, playerClass, stage, model, dialog}};
    // The child is found by name, so "ModelAnchor" must match the name in the model row above.
    layout.values = [](System::Object* window) { prefabparts::PoseModelChild(window, "ModelAnchor", L::kModelScale); };
    return layout;
}

std::vector<std::pair<uint32_t, std::u16string>> PlayerInfoTextRows()
{
    // The level text has two places to fill: with 12 and 45 it reads "Lv.12  45%".
    std::vector<std::pair<uint32_t, std::u16string>> rows = {{PlayerInfoLayout::kLevelText, u"Lv.{0}  {1}%"},
                                                             {PlayerInfoWindow::kNoStageText, u"No title yet"}};
    // The unit class names are shared with another layout and appended here, so this window's rows
    // are complete by themselves.
    for (auto& row : UnitClassTextRows())
        rows.push_back(std::move(row));
    return rows;
}

// Every row here has a field name, so no separate binding by child name follows.
WindowLayout FormationWindowLayout()
{
    using L = FormationLayout;
    // The label size is this window's own, but the font size is the player info window's, so a
    // change there alters these texts too.
    const auto text = [](const char* field, const char* child, NuvraEngine::Vector2 centre, ColorRGBA32 colour) {
        LayoutField row{field, LayoutWidget::Text, child, centre, L::kLabelSize};
        row.fontSize = PlayerInfoLayout::kFontSize;
        row.colour = colour;
        return row;
    };
    LayoutField icon{"infoIcon", LayoutWidget::Image, "InfoIcon", L::kInfoIconCentre, L::kIconSize};
    // The parent of the unit models, at the window's centre (the window moves it by page).
    LayoutField models{"modelParent", LayoutWidget::Rect, "Models", NuvraEngine::Vector2{0.0f, 0.0f}, L::kIconSize};
    return WindowLayout{L::kWindowName,
                        Runtime::ClassOf<FormationWindow>(),
                        {text("pageTitle", "Title", L::kTitleCentre, L::kTitleColour),
                         text("caption1", "Caption1", L::kCaption1Centre, L::kCaptionColour),
                         text("caption2", "Caption2", L::kCaption2Centre, L::kCaptionColour), icon,
                         text("infoName", "InfoName", L::kInfoNameCentre, L::kInfoColour), models}};
}

std::vector<std::pair<uint32_t, std::u16string>> FormationTextRows()
{
    // The level is written into the locked text itself, not filled in, so the string has to follow
    // the rule it states.
    return {{FormationWindow::kOwnTitleText, u"Formation"},
            {FormationWindow::kOwnCaption1Text, u"Members"},
            {FormationWindow::kOwnCaption2Text, u"Bonds"},
            {FormationWindow::kInfoLockedText, u"Opens at level 8"}};
}

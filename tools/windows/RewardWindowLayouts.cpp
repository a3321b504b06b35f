/*
 * Describes two windows as tables of rows, a row giving a field name, a widget kind, a node name,
 * a centre, a size and, for nested nodes, the parent's node name. The builders push a parent's row
 * before the rows that name it, and a null field name marks a node given no window field. The
 * functions outside the namespace hand out a freshly built table per call, so nothing is shared
 * between callers.
 */
#include "tools/windows/RewardWindowLayouts.h"

#include "game/features/common/views/ItemCellView.h"
#include "game/features/popup/views/PopupWindow.h"
#include "game/features/rewardwindow/views/RewardWindow.h"
#include "platform/runtime/ClassOf.h"

namespace rewardwindowlayouts
{
using V2 = NuvraEngine::Vector2;
using L = RewardWindowLayout;

// The parent is given by its node name, the child string of another row, not by its field name:
// "list" is the field, "List" the parent its cells name.
LayoutField Under(const char* field, LayoutWidget kind, const char* child, V2 centre, V2 size, const char* parent,
                  ColorRGBA32 tint = ColorRGBA32(255, 255, 255, 255))
{
    LayoutField row{field, kind, child, centre, size};
    row.parent = parent;
    row.tint = tint;
    return row;
}

LayoutCellPart CellPart(const char* name, LayoutWidget kind, V2 centre, V2 size, const char* field)
{
    LayoutCellPart part{name, -1, kind, centre, size, field};
    part.fontSize = 20;
    return part;
}

WindowLayout Reward()
{
    WindowLayout layout{"UI006Reward", Runtime::ClassOf<RewardWindow>(), {}};
    auto& f = layout.fields;
    f.push_back(LayoutField{"panel", LayoutWidget::Rect, "Panel", V2{0.0f, 0.0f}, V2{800.0f, 240.0f}});
    f.push_back(Under("manyBack", LayoutWidget::Image, "ManyBack", V2{0.0f, 0.0f}, V2{800.0f, 400.0f}, "Panel", L::kManyTint));
    f.push_back(Under("fewBack", LayoutWidget::Image, "FewBack", V2{0.0f, 0.0f}, V2{800.0f, 240.0f}, "Panel", L::kFewTint));
    // Centred at 126 and 48 high, the bar spans 102 to 150 and so straddles the panel's upper edge
    // at 120.
    f.push_back(Under(nullptr, LayoutWidget::Node, "TitleBar", V2{0.0f, 126.0f}, V2{420.0f, 48.0f}, "Panel"));
    // The row is copied into the list by push_back, so font size and colour have to be set before
    // it.
    LayoutField title = Under("title", LayoutWidget::Text, "Title", V2{0.0f, 0.0f}, V2{420.0f, 48.0f}, "TitleBar");
    title.fontSize = 32;
    title.colour = L::kTitleColour;
    f.push_back(title);
    LayoutField subtitle = Under("subtitle", LayoutWidget::Text, "Subtitle", V2{0.0f, -90.0f}, V2{600.0f, 36.0f}, "Panel");
    subtitle.fontSize = 22;
    subtitle.colour = L::kLabelColour;
    f.push_back(subtitle);
    f.push_back(Under(nullptr, LayoutWidget::Node, "ListParent", V2{0.0f, 0.0f}, V2{800.0f, 300.0f}, "Panel"));
    f.push_back(Under("list", LayoutWidget::Node, "List", V2{0.0f, 0.0f}, V2{800.0f, 300.0f}, "ListParent"));
    // The reward cells: each cell's plate is its item cell's root, with the item's icon and amount.
    LayoutField cells = Under("cells", LayoutWidget::Plate, "Cell", L::kFirstCell, L::kCellSize, "List", L::kCellTint);
    cells.cellCount = L::kCells;
    cells.cellColumns = RewardWindow::kItemsPerLine;
    cells.cellStep = L::kCellStep;
    cells.cellField = "root";
    // Part centres count from the cell's own centre: the icon's lower edge is at 8 - 32 = -24, and
    // the amount begins right there.
    cells.cellParts = {CellPart("Icon", LayoutWidget::Image, V2{0.0f, 8.0f}, V2{64.0f, 64.0f}, "icon"),
                       CellPart("Amount", LayoutWidget::Text, V2{0.0f, -36.0f}, V2{90.0f, 26.0f}, "amount")};
    f.push_back(cells);
    return layout;
}

WindowLayout Popup()
{
    using P = PopupWindow;
    WindowLayout layout{"UI009Popup", Runtime::ClassOf<PopupWindow>(), {}};
    auto& f = layout.fields;
    // The text popup: one line, coloured by its record.
    f.push_back(LayoutField{"textTemplate", LayoutWidget::Node, "TextPopup", V2{0.0f, 0.0f}, V2{480.0f, 44.0f}});
    // The label name occurs once under each template. No row uses it as a parent, so the repeat
    // leaves the parent names unambiguous.
    LayoutField text = Under(nullptr, LayoutWidget::Text, P::kLabelName, V2{0.0f, 0.0f}, V2{480.0f, 44.0f}, "TextPopup");
    text.fontSize = 30;
    f.push_back(text);
    // The number popup: the value over its plate, the arrow beside it.
    f.push_back(LayoutField{"numberTemplate", LayoutWidget::Node, "NumberPopup", V2{0.0f, 0.0f}, V2{240.0f, 48.0f}});
    f.push_back(Under(nullptr, LayoutWidget::Image, P::kBackName, V2{0.0f, 0.0f}, V2{240.0f, 48.0f}, "NumberPopup", L::kFewTint));
    // The value node and the label share one rectangle but are siblings under the template. It
    // ends at -20 + 80 = 60, which leaves room for the arrow from 82 to 98.
    f.push_back(Under(nullptr, LayoutWidget::Rect, P::kValueName, V2{-20.0f, 0.0f}, V2{160.0f, 44.0f}, "NumberPopup"));
    LayoutField value = Under(nullptr, LayoutWidget::Text, P::kLabelName, V2{-20.0f, 0.0f}, V2{160.0f, 44.0f}, "NumberPopup");
    value.fontSize = 30;
    value.colour = L::kLabelColour;
    f.push_back(value);
    f.push_back(Under(nullptr, LayoutWidget::Image, P::kArrowName, V2{90.0f, 0.0f}, V2{16.0f, 16.0f}, "NumberPopup", L::kTitleColour));
    return layout;
}

std::vector<std::pair<uint32_t, std::u16string>> Texts()
{
    // The few-items subtitle (20110) is a text window 60 shows too: the demo table's row for it.
    return {{RewardWindow::kManySubtitle, u"A rich haul: tap to collect"}};
}
} // namespace rewardwindowlayouts

WindowLayout RewardWindowLayoutOf() { return rewardwindowlayouts::Reward(); }
WindowLayout PopupWindowLayout() { return rewardwindowlayouts::Popup(); }
std::vector<std::pair<uint32_t, std::u16string>> RewardWindowTextRows() { return rewardwindowlayouts::Texts(); }

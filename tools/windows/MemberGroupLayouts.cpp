/*
 * Lays out window 137 as a flat list of rows that refer to their parents by child name. No row
 * names a window field: each passes null there, and the window looks its widgets up by the names
 * it declares, so those constants are shared between both sides. Small helpers make text, node and
 * list rows, and callers adjust the returned copy before pushing it. The text rows give strings to
 * the ids that the window and the layout use.
 */
#include "tools/windows/MemberGroupLayouts.h"

#include "game/features/guild/views/MemberGroupWindow.h"
#include "game/ui/TabGroup.h"
#include "platform/runtime/ClassOf.h"
#include "tools/windows/BenchListWindow.h"

// Rows are pushed parent first, then the rows that name it. Several child names repeat, such as
// the tab labels and the view lists, so a name identifies a widget only together with its parent.
WindowLayout MemberGroupWindowLayout()
{
    using L = MemberGroupLayout;
    using W = MemberGroupWindow;
    const NuvraEngine::Vector2 none{0.0f, 0.0f};
    const auto text = [](const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                         ColorRGBA32 colour, const std::string& parent) {
        LayoutField row{nullptr, LayoutWidget::Text, child, centre, size};
        row.fontSize = L::kFontSize;
        row.colour = colour;
        row.parent = parent;
        return row;
    };
    const auto node = [](const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                         const std::string& parent = {}) {
        LayoutField row{nullptr, LayoutWidget::Node, child, centre, size};
        row.parent = parent;
        return row;
    };
    // Takes the parts by value so that the braced lists at the calls can be moved into the row.
    // The three lists share one line class but differ in their parts, and set no wire function;
    // the parts' names come from the window instead.
    const auto list = [&](const std::string& child, const std::string& parent, std::vector<LayoutLinePart> parts) {
        LayoutField row{nullptr, LayoutWidget::List, child, none, L::kListSize};
        row.parent = parent;
        row.lineHeight = L::kLineHeight;
        // Eight lines of 56 make 448, more than the list's height of 400.
        row.poolSize = 8;
        row.fontSize = L::kFontSize;
        row.tint = L::kPanelTint;
        row.lineItem = Runtime::ClassOf<MemberGroupLine>();
        row.lineParts = std::move(parts);
        return row;
    };
    std::vector<LayoutField> rows = {node(W::kGroupRootName, none, {960.0f, 640.0f}),
                                     node(W::kTabAreaName, none, {960.0f, 640.0f})};
    LayoutField tabs = node(W::kTabBarName, none, {960.0f, 60.0f}, W::kTabAreaName);
    tabs.companion = Runtime::ClassOf<TabGroup>();
    rows.push_back(tabs);
    // The bound matches the four entries of kTabCaptionTexts; a larger one would read past its
    // end. The tabs centre on x -300, -150, 0 and 150, 10 apart at a width of 140.
    for (int32_t i = 0; i < 4; ++i)
    {
        LayoutField tab{nullptr, LayoutWidget::Button, "Tab" + std::to_string(i + 1),
                        {L::kTabY.x + L::kTabStep * float(i), L::kTabY.y}, L::kTabSize};
        tab.parent = W::kTabBarName;
        tab.sprite = BenchListLayout::kPanelSprite;
        // The tab's click selects its tab (codes 1 to 4).
        tab.valueCall = "SelectTab";
        tab.callArgument = i + 1;
        rows.push_back(tab);
        LayoutField label = text(TabGroup::kLabelName, none, L::kTabSize, L::kTabColour, tab.child);
        label.labelText = L::kTabCaptionTexts[i];
        rows.push_back(label);
    }
    // Starts under the first tab. At y 238 - 28 = 210 and 6 high it spans 207 to 213, between the
    // tabs' lower edge at 216 and the sub-tabs' upper edge at 203.
    LayoutField highlight{nullptr, LayoutWidget::Image, W::kHighlightName, {L::kTabY.x, L::kTabY.y - 28.0f}, {140.0f, 6.0f}};
    highlight.tint = L::kNameColour;
    highlight.parent = W::kTabAreaName;
    rows.push_back(highlight);
    LayoutField subTabs = node(W::kSubTabBarName, none, {960.0f, 60.0f});
    subTabs.companion = Runtime::ClassOf<TabGroup>();
    rows.push_back(subTabs);
    for (int32_t i = 0; i < W::kSubTabCount; ++i)
    {
        LayoutField sub{nullptr, LayoutWidget::Button, "SubTab" + std::to_string(i + 1),
                        {-390.0f + L::kSubTabStep * float(i), L::kSubTabY}, L::kSubTabSize};
        sub.parent = W::kSubTabBarName;
        sub.sprite = BenchListLayout::kPanelSprite;
        rows.push_back(sub);
        // Left without a text id, unlike the tabs above, since the window captions the sub-tabs.
        rows.push_back(text(TabGroup::kLabelName, none, L::kSubTabSize, L::kTabColour, sub.child));
    }
    // Tab 1's panel in the lists' place: the legion's name, its values under their labels, its
    // notice and the flagged members' count (the window fills them from the legion's record).
    LayoutField info{nullptr, LayoutWidget::Image, W::kTabOneRootName, L::kListCentre, L::kListSize};
    info.tint = L::kPanelTint;
    rows.push_back(info);
    rows.push_back(text(W::kGroupNameName, {0.0f, 160.0f}, {420.0f, 44.0f}, L::kNameColour, W::kTabOneRootName));
    // The level reads as its own line ("Level 3") under the name.
    rows.push_back(text(W::kGroupLevelName, {0.0f, 115.0f}, {420.0f, 40.0f}, L::kLineColour, W::kTabOneRootName));
    // Paired by index with kInfoLabelTexts: the kind's value goes beside Kind, then come Members,
    // Activity and Funds. Reordering one array without the other puts values beside the wrong
    // labels.
    const char* const infoValues[4] = {W::kGroupKindName, W::kGroupCountName, W::kGroupSecondCountName, W::kGroupValueName};
    for (int32_t i = 0; i < 4; ++i)
    {
        // The rows go down by 44, to y 65, 21, -23 and -67, which leaves 4 between texts 40 high.
        const float y = L::kInfoFirstRowY - L::kInfoRowStep * float(i);
        LayoutField label = text(std::string(infoValues[i]) + "Label", {-110.0f, y}, {200.0f, 40.0f}, L::kPostColour, W::kTabOneRootName);
        label.labelText = L::kInfoLabelTexts[i];
        rows.push_back(label);
        rows.push_back(text(infoValues[i], {110.0f, y}, {200.0f, 40.0f}, L::kLineColour, W::kTabOneRootName));
    }
    LayoutField notice = text(W::kGroupNoticeName, {0.0f, -135.0f}, {420.0f, 44.0f}, L::kLineColour, W::kTabOneRootName);
    notice.fontSize = 22;
    rows.push_back(notice);
    rows.push_back(text(W::kFlaggedCountName, {0.0f, -175.0f}, {420.0f, 36.0f}, L::kPostColour, W::kTabOneRootName));
    // Tab 2's lists: the member view's list, a member to a line.
    rows.push_back(node(W::kListsRootName, L::kListCentre, L::kListSize));
    // Both views call their list kViewListName; the view node around it tells them apart.
    rows.push_back(node(W::kViewNames[0], none, L::kListSize, W::kListsRootName));
    // Across the line the name covers -220 to -40, the level -35 to 75 and the post 80 to 220,
    // inside the list's half width of 230.
    rows.push_back(list(W::kViewListName, W::kViewNames[0],
                        {LayoutLinePart{W::kLineNameName, -1, LayoutWidget::Text, {-130.0f, 0.0f}, {180.0f, 44.0f},
                                        L::kFontSize, L::kNameColour},
                         LayoutLinePart{W::kLineLevelName, -1, LayoutWidget::Text, {20.0f, 0.0f}, {110.0f, 44.0f},
                                        L::kFontSize, L::kLineColour},
                         LayoutLinePart{W::kLinePostName, -1, LayoutWidget::Text, {150.0f, 0.0f}, {140.0f, 44.0f},
                                        L::kFontSize, L::kPostColour}}));
    rows.push_back(node(W::kViewNames[1], none, L::kListSize, W::kListsRootName));
    // Built apart because its tint is set after the braces; it covers 115 to 205, right of the
    // note's edge at 90.
    LayoutLinePart accept{W::kLineAcceptName, -1, LayoutWidget::Button, L::kAcceptCentre, L::kAcceptSize};
    accept.tint = L::kAcceptTint;
    rows.push_back(list(W::kViewListName, W::kViewNames[1],
                        {LayoutLinePart{W::kLineNameName, -1, LayoutWidget::Text, L::kRequestNameCentre, {180.0f, 44.0f},
                                        L::kFontSize, L::kNameColour},
                         LayoutLinePart{W::kLineNoteName, -1, LayoutWidget::Text, {20.0f, 0.0f}, {140.0f, 44.0f},
                                        L::kFontSize, L::kLineColour},
                         accept}));
    // The settings panel: the group's name, the edited post with its lock, its summary.
    LayoutField panel{nullptr, LayoutWidget::Image, W::kSettingsRootName, L::kSettingsCentre, L::kSettingsSize};
    panel.tint = L::kPanelTint;
    rows.push_back(panel);
    rows.push_back(text(W::kSettingsNameName, L::kGroupNameCentre, L::kTextSize, L::kNameColour, W::kSettingsRootName));
    rows.push_back(text(W::kPostTextName, L::kPostNameCentre, L::kPostNameSize, L::kPostColour, W::kSettingsRootName));
    rows.push_back(text(W::kPostSummaryName, L::kPostSummaryCentre, L::kTextSize, L::kLineColour, W::kSettingsRootName));
    // Placed from the post name's centre, so it follows when that moves: x is -40 + 150 = 110, and
    // its left edge at 90 lies 30 past the name's right edge.
    LayoutField lock{nullptr, LayoutWidget::Image, W::kLockImageName,
                     {L::kPostNameCentre.x + L::kLockDX, L::kPostNameCentre.y}, L::kLockSize};
    lock.tint = L::kLockTint;
    lock.parent = W::kSettingsRootName;
    rows.push_back(lock);
    // The directory page and its list (shown after a directory reply).
    rows.push_back(node(W::kDirectoryRootName, none, {960.0f, 640.0f}));
    // Stands at the page's centre, not in the lists' place, as the helper puts each list on its
    // parent's centre. The id's box ends at -130, where the name's begins.
    rows.push_back(list(W::kDirectoryListName, W::kDirectoryRootName,
                        {LayoutLinePart{W::kLineIdName, -1, LayoutWidget::Text, {-170.0f, 0.0f}, {80.0f, 44.0f},
                                        L::kFontSize, L::kLineColour},
                         LayoutLinePart{W::kLineNameName, -1, LayoutWidget::Text, {-40.0f, 0.0f}, {180.0f, 44.0f},
                                        L::kFontSize, L::kNameColour}}));
    return WindowLayout{L::kWindowName, Runtime::ClassOf<MemberGroupWindow>(), rows};
}

// Ids are the keys, not words: "Members" appears under three ids, so changing one leaves the other
// two. {0} and {1} mark values, as in "Holders 2 of 5".
std::vector<std::pair<uint32_t, std::u16string>> MemberGroupTextRows()
{
    using W = MemberGroupWindow;
    // The post names take four ids in a row from kPostTextBase, so their offsets from it must stay
    // 0 to 3.
    return {{W::kPostTextBase, u"Leader"},
            {W::kPostTextBase + 1, u"Officer"},
            {W::kPostTextBase + 2, u"Elite"},
            {W::kPostTextBase + 3, u"Member"},
            {W::kLevelText, u"Lv.{0}"},
            {W::kPostSummaryText, u"Holders {0} of {1}"},
            {W::kTabTwoCaptions[0], u"Members"},
            {W::kTabTwoCaptions[1], u"Requests"},
            {W::kTabTwoCaptions[2], u"Groups"},
            {W::kTabTwoCaptions[3], u"Log"},
            {W::kTabOneCaption, u"Flagged"},
            {W::kDefaultNoticeText, u"Welcome to the group."},
            {W::kFlaggedCountText, u"Flagged: {0}"},
            {MemberGroupLayout::kTabCaptionTexts[0], u"Legion"},
            {MemberGroupLayout::kTabCaptionTexts[1], u"Members"},
            {MemberGroupLayout::kTabCaptionTexts[2], u"Events"},
            {MemberGroupLayout::kTabCaptionTexts[3], u"Tasks"},
            {MemberGroupLayout::kInfoLabelTexts[0], u"Kind"},
            {MemberGroupLayout::kInfoLabelTexts[1], u"Members"},
            {MemberGroupLayout::kInfoLabelTexts[2], u"Activity"},
            {MemberGroupLayout::kInfoLabelTexts[3], u"Funds"}};
}

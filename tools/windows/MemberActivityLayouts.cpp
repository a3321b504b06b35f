/*
 * Describes window 138 as plain data: a flat list of fields with widget kind, place, size and
 * parent, plus the parts that make up one line of each list. Fields find their parent by its child
 * name, while line parts and the two wire functions work by position, so the order of the parts is
 * a contract between them. The sprite specs and text rows supply what the layout refers to by
 * sprite name and text id.
 */
#include "tools/windows/MemberActivityLayouts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/features/guild/views/MemberGroupActivityLines.h"
#include "platform/runtime/ClassOf.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"

namespace
{
// Named inside: the writer's sources are compiled together.
namespace member_activity_layout
{
using L = MemberActivityLayout;
using NuvraEngine::Vector2;
namespace UI = NuvraEngine::UI;

// The -1 hangs the part on the line itself rather than on another part; x counts from the line's
// centre, so negative is left.
LayoutLinePart Cell(const char* name, float x)
{
    LayoutLinePart part{name, -1, LayoutWidget::Text, Vector2{x, 0.0f}, L::kCellSize};
    part.fontSize = L::kFontSize;
    part.colour = L::kLineColour;
    return part;
}

// Nodes arrive in the order of members.lineParts, so moving a part there means moving its index
// here. The caption adds a seventh node that the record doesn't hold, hence a check for six. A
// wrong class or too few nodes leaves the record untouched.
void WireMember(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    auto* line = dynamic_cast<Window138MemberLine*>(item);
    if (line == nullptr || nodes.size() < 6)
        return;
    line->record.name = parts.Get<UI::Text>(nodes[0]);
    line->record.level = parts.Get<UI::Text>(nodes[1]);
    line->record.job = parts.Get<UI::Text>(nodes[2]);
    line->record.post = parts.Get<UI::Text>(nodes[3]);
    line->record.points = parts.Get<UI::Text>(nodes[4]);
    line->record.action = parts.Get<UI::Button>(nodes[5]);
}

// Node 0 is the part First, node 1 is Second; as in WireMember, a failed check changes nothing.
void WireReward(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    auto* line = dynamic_cast<Window138RewardLine*>(item);
    if (line == nullptr || nodes.size() < 2)
        return;
    line->record.first = parts.Get<UI::Text>(nodes[0]);
    line->record.second = parts.Get<UI::Text>(nodes[1]);
}
} // namespace member_activity_layout
} // namespace

WindowLayout MemberActivityWindowLayout()
{
    using namespace member_activity_layout;
    // Gives the shared label size and font; fields that differ change the returned copy before it
    // enters the list. The title alone has an empty parent, which keeps it outside the three
    // pages.
    const auto text = [](const char* field, const char* child, Vector2 centre, const char* parent,
                         ColorRGBA32 colour = L::kLabelColour) {
        LayoutField row{field, LayoutWidget::Text, child, centre, L::kLabelSize};
        row.fontSize = L::kFontSize;
        row.colour = colour;
        row.parent = parent;
        return row;
    };
    const auto page = [](const char* field, const char* child) {
        return LayoutField{field, LayoutWidget::Node, child, Vector2{0.0f, -20.0f}, L::kPageSize};
    };
    LayoutField members{"memberList", LayoutWidget::List, "MemberList", L::kListCentre, L::kListSize};
    members.parent = "MemberPage";
    members.lineHeight = L::kLineHeight;
    members.poolSize = 7;
    members.tint = L::kListTint;
    // Must be the class WireMember casts to; with an unrelated one the cast gives null and the
    // texts stay unwired.
    members.lineItem = Runtime::ClassOf<Window138MemberLine>();
    // The first four columns stand 170 apart, exactly one cell width, so their boxes touch: Name
    // covers -445 to -275, Level -275 to -105.
    members.lineParts = {Cell("Name", -360.0f), Cell("Level", -190.0f), Cell("Job", -20.0f), Cell("Post", 150.0f),
                         Cell("Points", 300.0f),
                         LayoutLinePart{"Button", -1, LayoutWidget::Button, Vector2{410.0f, 0.0f}, L::kButtonSize}};
    // The line's cheer button: the available plate under its dark caption.
    members.lineParts.back().sprite = MemberGroupActivityWindow::kAvailableSprite;
    // The 5 is Button's position in lineParts, counted from 0, and makes the caption its child. A
    // part inserted before the button shifts this number too.
    LayoutLinePart cheer{"ButtonCaption", 5, LayoutWidget::Text, Vector2{0.0f, 0.0f}, L::kButtonSize, L::kFontSize, L::kCaptionColour};
    cheer.labelText = L::kCheerText;
    // Appended only after the sprite is set, because back() must still mean the button there.
    members.lineParts.push_back(cheer);
    members.lineWire = &WireMember;
    LayoutField rewards{"rewardList", LayoutWidget::List, "RewardList", L::kListCentre, L::kListSize};
    rewards.parent = "TierPage";
    rewards.lineHeight = L::kLineHeight;
    rewards.poolSize = 7;
    rewards.tint = L::kListTint;
    rewards.lineItem = Runtime::ClassOf<Window138RewardLine>();
    // At 420 wide, First covers -430 to -10 and Second 10 to 430, 20 apart and within the list's
    // 936.
    LayoutLinePart first = Cell("First", -220.0f);
    first.size = Vector2{420.0f, 44.0f};
    LayoutLinePart second = Cell("Second", 220.0f);
    second.size = Vector2{420.0f, 44.0f};
    rewards.lineParts = {first, second};
    rewards.lineWire = &WireReward;
    LayoutField action{"actionButton", LayoutWidget::Button, "Action", L::kActionCentre, Vector2{200.0f, 56.0f},
                       MemberGroupActivityWindow::kAvailableSprite};
    action.parent = "TierPage";
    // Its tap claims the page's reward or, on the call's page, switches the call on.
    action.valueCall = "OnMainAction";
    // The action's caption fills the button, not a label's width.
    LayoutField caption = text("actionCaption", "Caption", Vector2{0.0f, 0.0f}, "Action", L::kCaptionColour);
    caption.size = action.size;
    // The three offerings side by side: each an icon whose tap makes the offering (OnPaidAction
    // with its number, the window's sprite telling whether uses are left) under its reward line,
    // and its cost below.
    LayoutField paidIcons{"paidIcons", LayoutWidget::Button, "Offering", Vector2{-300.0f, -110.0f}, Vector2{260.0f, 90.0f},
                          MemberGroupActivityWindow::kUnavailableSprite};
    paidIcons.parent = "PaidPage";
    paidIcons.cellCount = MemberGroupActivityWindow::kPaidCount;
    paidIcons.cellStep = Vector2{300.0f, 0.0f};
    paidIcons.valueCall = "OnPaidAction";
    paidIcons.callArgument = 0;
    paidIcons.cellArguments = true;
    // Its parent is itself repeated, one text to an icon at the icon's centre, so no step is set
    // and both counts must stay equal.
    LayoutField paidRewards = text("paidRewardTexts", "OfferingReward", Vector2{0.0f, 0.0f}, "Offering", L::kCaptionColour);
    paidRewards.size = Vector2{230.0f, 80.0f};
    paidRewards.fontSize = 22;
    paidRewards.cellCount = MemberGroupActivityWindow::kPaidCount;
    // These hang on the page, not the icons, so they repeat the icons' x and step to stay in
    // column. The icons end at -110 - 45 = -155 and the costs begin at -190 + 20 = -170.
    LayoutField paidCosts = text("paidCostTexts", "OfferingCost", Vector2{-300.0f, -190.0f}, "PaidPage");
    paidCosts.size = Vector2{260.0f, 40.0f};
    paidCosts.cellCount = MemberGroupActivityWindow::kPaidCount;
    paidCosts.cellStep = Vector2{300.0f, 0.0f};
    // The tier pages' two info rows right of the subtitle and the description, before the main
    // button: each a root holding its label and its value.
    LayoutField infoRoots{"infoRowRoots", LayoutWidget::Node, "InfoRow", Vector2{130.0f, 210.0f}, Vector2{250.0f, 40.0f}};
    infoRoots.parent = "TierPage";
    infoRoots.cellCount = 2;
    // A single column puts the second row below the first, at y 170, level with the description.
    // Each row spans x 5 to 255, between the subtitle's edge at 0 and the main button's at 260.
    infoRoots.cellColumns = 1;
    infoRoots.cellStep = Vector2{0.0f, 40.0f};
    // Label and value share the row's width of 250 exactly: from the row's centre, the label
    // covers -125 to 45 and the value 45 to 125.
    LayoutField infoLabels = text("infoLabels", "InfoLabel", Vector2{-40.0f, 0.0f}, "InfoRow", L::kInfoColour);
    infoLabels.size = Vector2{170.0f, 40.0f};
    infoLabels.fontSize = 22;
    infoLabels.cellCount = 2;
    LayoutField infoValues = text("infoValues", "InfoValue", Vector2{85.0f, 0.0f}, "InfoRow");
    infoValues.size = Vector2{80.0f, 40.0f};
    infoValues.fontSize = 22;
    infoValues.cellCount = 2;
    // The list holds copies, so changing members, action or another local after this no longer
    // reaches the layout. A parent's row stands ahead of the rows that name it.
    std::vector<LayoutField> fields = {
        text("titleText", "Title", L::kTitleCentre, "", L::kTitleColour),
        page("memberPageRoot", "MemberPage"),
        text("tierText", "Tier", L::kTierCentre, "MemberPage"),
        text("allowanceText", "Allowance", L::kAllowanceCentre, "MemberPage"),
        members,
        page("paidPageRoot", "PaidPage"),
        text("ownPaidText", "OwnPaid", Vector2{0.0f, 120.0f}, "PaidPage"),
        text("groupPaidText", "GroupPaid", Vector2{0.0f, 60.0f}, "PaidPage"),
        text("remainingText", "Remaining", Vector2{0.0f, 0.0f}, "PaidPage"),
        paidIcons,
        paidRewards,
        paidCosts,
        page("tierPageRoot", "TierPage"),
        text("subtitleText", "Subtitle", Vector2{-220.0f, 210.0f}, "TierPage"),
        action,
        caption,
        // Above the reward list's top edge.
        text("descriptionText", "Description", Vector2{-220.0f, 170.0f}, "TierPage"),
        infoRoots,
        infoLabels,
        infoValues,
        rewards,
    };
    return WindowLayout{L::kWindowName, Runtime::ClassOf<MemberGroupActivityWindow>(), fields};
}

// The sprites differ only in name and fill: grey for unavailable, gold for available, green for an
// available paid action. The names come from the window's constants, which the layout uses as
// well.
std::vector<UISpriteSpec> MemberActivitySpriteSpecs()
{
    const Vector4f border(6, 6, 6, 6);
    const Vector4f none(0, 0, 0, 0);
    const auto sprite = [&](const char* name, ColorRGBA32 fill) {
        return UISpriteSpec{name, 24, 24, border, none, fill, ColorRGBA32(60, 50, 30, 255), UISpriteSpec::Shape::Box};
    };
    return {sprite(MemberGroupActivityWindow::kUnavailableSprite, ColorRGBA32(120, 120, 120, 255)),
            sprite(MemberGroupActivityWindow::kAvailableSprite, ColorRGBA32(240, 196, 80, 255)),
            sprite(MemberGroupActivityWindow::kPaidAvailableSprite, ColorRGBA32(110, 200, 120, 255))};
}

// Where the window or layout has a constant for an id, the row uses it, so both follow a change;
// the bare numbers have to be kept in step by hand. {0} and {1} mark places for values: with 3,
// the allowance reads "Cheers left 3".
std::vector<std::pair<uint32_t, std::u16string>> MemberActivityTextRows()
{
    return {{210174, u"Legion Members"},
            {MemberActivityLayout::kCheerText, u"Cheer"},
            {MemberGroupActivityWindow::kTierText, u"Reached tier {0}"},
            {MemberGroupActivityWindow::kAllowanceText, u"Cheers left {0}"},
            {MemberGroupActivityWindow::kLevelText, u"Lv {0}"},
            {210291, u"Legion Tiers"},
            {210358, u"The legion's progress"},
            {210362, u"Claim once the tier is reached"},
            // The info rows' labels of the tier pages and the call's two fixed values.
            {210359, u"Progress"},
            {210360, u"Claims"},
            {210364, u"Your points"},
            {210365, u"Your reward"},
            {210413, u"Feats held"},
            {210414, u"Rewards"},
            {210472, u"The call"},
            {210473, u"Weekly"},
            {210474, u"Answered"},
            {210475, u"By all"},
            {210361, u"Claim"},
            // The further pages' titles, subtitles and descriptions: the player's own tiers, the
            // legion's feats, its offerings and its call.
            {210296, u"Own Tiers"},
            {210363, u"Your own points"},
            {210293, u"Legion Feats"},
            {210366, u"The feats of the legion"},
            {210367, u"Claim once the feat is held"},
            {210314, u"Legion Offerings"},
            {MemberGroupActivityWindow::kPaidRewardText, u"{0} coins, {1} favour"},
            {MemberGroupActivityWindow::kOwnPaidText, u"Your offerings {0}"},
            {MemberGroupActivityWindow::kGroupPaidText, u"The legion's offerings {0}"},
            {MemberGroupActivityWindow::kRemainingText, u"Offerings left today {0}"},
            {210449, u"Legion Call"},
            {210471, u"Call the legion together"},
            {210478, u"Switch the call on or off"},
            {MemberGroupActivityWindow::kSwitchOffCaption, u"Call out"},
            {MemberGroupActivityWindow::kSwitchOnCaption, u"Called out"},
            {20961, u"Leader"},
            {20962, u"Officer"},
            {20963, u"Veteran"},
            {20964, u"Member"},
            {20463, u"Warrior"},
            {20464, u"Archer"},
            {20465, u"Mage"}};
}

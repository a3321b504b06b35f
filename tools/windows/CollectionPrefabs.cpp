/*
 * Writes the collection window as a table of nodes in which a parent always comes before its
 * children, because adding a node answers the index its children need. The build works with
 * indices only; the component setups turn them into objects through UIPrefabParts. The list page
 * hands back a function that fills in the window's list page, and the window component's own setup
 * calls it before it fills in the detail page. For this reason the window component is added last,
 * once every index it captures is known.
 */
#include "tools/windows/CollectionPrefabs.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/features/collection/views/CollectionListPage.h"
#include "game/features/collection/views/CollectionWindow.h"
#include "game/features/collection/views/SetDetailPage.h"
#include "game/ui/LoopScrollList.h"
#include "platform/runtime/New.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/PrefabParts.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// A text in white at the window's font size, middle centred.
UIComponentSpec CollectionLabel()
{
    // Neither colour nor font is set, so the component's defaults stand. The setup ignores the
    // parts because a label refers to no other node.
    return UIComponent<NuvraEngine::UI::Text>([](NuvraEngine::UI::Text& text, const UIPrefabParts&) {
        text.set_fontSize(CollectionPrefabLayout::kFontSize);
        text.set_alignment(4); // middle centre
    });
}

// Named inside: the writer's sources are compiled together.
namespace collection_prefab
{
using Layout = CollectionPrefabLayout;
namespace UI = NuvraEngine::UI;
constexpr uint8_t kPanel[3] = {22, 26, 40};
constexpr uint8_t kTabPlate[3] = {30, 34, 52};
constexpr uint8_t kSlotPlate[3] = {34, 40, 60};
constexpr uint8_t kUnderline[3] = {255, 255, 255};

// The nodes of one member of a grid line.
struct GridMemberNodes
{
    // Indices into the prefab's node table, not objects; they mean nothing until a setup looks
    // them up in its parts.
    int root, button, frame, icon, name;
};

// The member list page under the root: its points line, kind tabs and member grid; answers what
// hands them to the window's list page.
std::function<void(CollectionWindow&, const UIPrefabParts&)> AddMemberListPage(prefabparts::NodeTable& table, int root)
{
    const int page = table.AddRect("MemberList", root, UIStretch());
    table.At("Panel", page, 0.0f, 0.0f, 940.0f, 520.0f, {prefabparts::Plate(kPanel)});
    const int total = table.At("Total", page, 0.0f, Layout::kTotalY, 600.0f, 50.0f, {prefabparts::Caption(30)});
    struct TabNodes
    {
        int button, label, underline;
    };
    std::vector<TabNodes> tabs;
    for (int32_t t = 0; t < Layout::kKindTabs; ++t)
    {
        // Centres the row of tabs on the page: with three tabs 200 apart, the centres are 200 * (0
        // - 1) = -200, then 0 and 200.
        const float x = Layout::kKindTabStep * (static_cast<float>(t) - 0.5f * static_cast<float>(Layout::kKindTabs - 1));
        TabNodes tab{};
        tab.button = table.At("KindTab" + std::to_string(t), page, x, Layout::kKindTabY, 180.0f, 52.0f, prefabparts::PlateButton<UI::Button>(kTabPlate));
        // Tab 0 takes the caption for all kinds and tab t the one for kind t - 1, so the ids run
        // 7201, 7202, 7203. The subtraction is reached only from t = 1, so the cast never sees a
        // negative number.
        const uint32_t caption = t == 0 ? CollectionDemoTexts::kAllKindsTab : CollectionDemoTexts::kFirstKindTab + static_cast<uint32_t>(t - 1);
        tab.label = table.At("Label", tab.button, 0.0f, 3.0f, 170.0f, 40.0f, {prefabparts::TextIdCaption(26, nullptr, caption)});
        tab.underline = table.At("Underline", tab.button, 0.0f, -22.0f, 150.0f, 5.0f, {prefabparts::Plate(kUnderline)});
        tabs.push_back(tab);
    }
    // The grid: a page of lines stacked from its top, each line four members.
    const float gridWidth = 920.0f;
    // Two lines of 165 make the grid 330 high; centred at -70 it reaches from 95 down to -235,
    // below the tabs (which end at 134) and inside the panel's lower edge at -260.
    const int grid = table.At("Members", page, 0.0f, Layout::kGridY, gridWidth, Layout::kGridLineHeight * Layout::kGridRows,
                              {UIComponent<UI::VerticalLayoutGroup>([](UI::VerticalLayoutGroup& lines, const UIPrefabParts&) {
                                  // Without forced expansion, spare height is not shared out among
                                  // the lines, so a page with fewer lines keeps them together at
                                  // the top.
                                  lines.set_childAlignment(1);
                                  lines.set_expandChildWidth(false);
                                  lines.set_expandChildHeight(false);
                              })});
    // The prefab holds a single line, which the scroll list below receives together with the
    // number of rows. MemberLineCell must stay the last component of this node, as its setup is
    // attached later through components.back().
    const int line = table.At("Line", grid, 0.0f, 0.0f, gridWidth, Layout::kGridLineHeight,
                              {UIComponent<UI::LayoutElement>([gridWidth](UI::LayoutElement& cell, const UIPrefabParts&) {
                                   cell.set_preferredWidth(gridWidth);
                                   cell.set_preferredHeight(Layout::kGridLineHeight);
                               }),
                               UIComponent<MemberLineCell>()});
    std::vector<GridMemberNodes> members;
    for (int32_t i = 0; i < MemberLineCell::kSlots; ++i)
    {
        GridMemberNodes member{};
        // Slots 210 wide at -345, -115, 115 and 345 leave gaps of 20 and reach from -450 to 450,
        // inside the line's 920.
        member.root = table.At("Member" + std::to_string(i), line, Layout::MemberX(i), 0.0f, 210.0f, Layout::kGridLineHeight - 10.0f);
        member.button = table.AddRect("Button", member.root, UIStretch(), prefabparts::PlateButton<UI::Button>(kSlotPlate));
        // The frame's lower edge is 18 - 55 = -37, exactly where the name's upper edge lies (-55 +
        // 18), so a larger frame needs the name moved down. The icon is 20 smaller than the frame
        // and leaves a rim of 10 on each side.
        member.frame = table.At("Frame", member.button, 0.0f, 18.0f, Layout::kGridFrameSide, Layout::kGridFrameSide, {UIComponent<UI::Image>()});
        member.icon = table.At("Icon", member.button, 0.0f, 18.0f, Layout::kGridIconSide, Layout::kGridIconSide, {UIComponent<UI::Image>()});
        member.name = table.At("Name", member.button, 0.0f, -55.0f, 200.0f, 36.0f, {prefabparts::Caption(26)});
        members.push_back(member);
    }
    // Attached only now because the members' indices did not exist when the line was added. The
    // vector is captured by copy, since the local one is gone by the time the setup runs.
    table.prefab.nodes[static_cast<size_t>(line)].components.back().setup = [members](System::Object* component, const UIPrefabParts& parts) {
        auto* cell = dynamic_cast<MemberLineCell*>(component);
        // A component of another class, or null, is left untouched.
        if (cell == nullptr)
            return;
        // Both arrays have one entry per slot, and entry i of each belongs to the same member.
        cell->members = System::ArrayOf<SetMemberWidgets*>::New(MemberLineCell::kSlots);
        cell->buttons = System::ArrayOf<UI::Button*>::New(MemberLineCell::kSlots);
        for (int32_t i = 0; i < MemberLineCell::kSlots; ++i)
        {
            const GridMemberNodes& nodes = members[static_cast<size_t>(i)];
            auto* widgets = Runtime::New<SetMemberWidgets>();
            widgets->root = parts.Node(static_cast<size_t>(nodes.root));
            widgets->frame = parts.Get<UI::Image>(static_cast<size_t>(nodes.frame));
            widgets->icon = parts.Get<UI::Image>(static_cast<size_t>(nodes.icon));
            widgets->name = parts.Get<UI::Text>(static_cast<size_t>(nodes.name));
            cell->members->At(i) = widgets;
            cell->buttons->At(i) = parts.Get<UI::Button>(static_cast<size_t>(nodes.button));
        }
    };
    // Added after the line, whose index it captures; the grid already carries its layout group.
    table.prefab.nodes[static_cast<size_t>(grid)].components.push_back(
        UIComponent<LoopScrollList>([line](LoopScrollList& scroll, const UIPrefabParts& parts) {
            scroll.Configure(parts.Node(static_cast<size_t>(line)), Layout::kGridRows);
        }));
    // Copies the page's indices and the tab list, so the function stays valid after this call
    // returns. It needs the parts of the same prefab, as the indices fit no other.
    return [=](CollectionWindow& window, const UIPrefabParts& parts) {
            CollectionListPage* list = window.GetListPage();
            list->root = parts.Node(static_cast<size_t>(page));
            list->totalLabel = parts.Get<UI::Text>(static_cast<size_t>(total));
            list->memberList = parts.Get<LoopScrollList>(static_cast<size_t>(grid));
            list->kindTabs = System::ArrayOf<CollectionTabItem*>::New(Layout::kKindTabs);
            for (int32_t t = 0; t < Layout::kKindTabs; ++t)
            {
                const TabNodes& nodes = tabs[static_cast<size_t>(t)];
                auto* item = Runtime::New<CollectionTabItem>();
                // The item's background is the underline, not the tab's plate, so what the page
                // does to the background shows as the line under the caption.
                item->background = parts.Get<UI::Image>(static_cast<size_t>(nodes.underline));
                item->label = parts.Get<UI::Text>(static_cast<size_t>(nodes.label));
                list->kindTabs->At(t) = item;
                // The method is bound by its name as text, so renaming SetKind requires changing
                // this string as well. The stored arguments are kAllKinds for tab 0, then 0 for
                // tab 1 and 1 for tab 2.
                prefabparts::BindStoredClick(parts.Get<UI::Button>(static_cast<size_t>(nodes.button)), &window, "SetKind",
                                             t == 0 ? CollectionListPage::kAllKinds : t - 1);
            }
        };
}
} // namespace collection_prefab
} // namespace

UIPrefabSpec CollectionWindowPrefab()
{
    UIPrefabSpec prefab;
    prefab.name = CollectionPrefabLayout::kWindowName;
    prefabparts::NodeTable table{prefab};
    // Parent -1 marks the root, which has no parent node.
    const int root = table.AddRect(prefab.name, -1, UIStretch());
    const auto listSetup = collection_prefab::AddMemberListPage(table, root);
    const int page = table.AddRect("SetDetail", root, UIStretch());
    // The page's own dark panel, which the members' grade-coloured names read on.
    constexpr uint8_t kPanel[3] = {22, 26, 40};
    table.At("Panel", page, 0.0f, 0.0f, 940.0f, 520.0f, {prefabparts::Plate(kPanel)});
    const int title = table.At("Title", page, 0.0f, CollectionPrefabLayout::kTitleY, 600.0f, 60.0f, {CollectionLabel()});
    struct MemberNodes
    {
        int root, frame, icon, name;
    };
    std::vector<MemberNodes> members;
    for (int32_t i = 0; i < CollectionPrefabLayout::kMembers; ++i)
    {
        MemberNodes member{};
        // All four nodes share the name "Member", unlike the grid's numbered ones; the setup tells
        // them apart by index.
        member.root = table.At("Member", page, CollectionPrefabLayout::MemberX(i), 0.0f, 220.0f, 400.0f);
        // The frame spans 55 down to -95 and the name starts at -105, which leaves 10 between
        // them.
        member.frame = table.At("Frame", member.root, 0.0f, CollectionPrefabLayout::kMemberY, CollectionPrefabLayout::kFrameSide, CollectionPrefabLayout::kFrameSide,
                                {UIComponent<NuvraEngine::UI::Image>()});
        member.icon = table.At("Icon", member.root, 0.0f, CollectionPrefabLayout::kMemberY, CollectionPrefabLayout::kIconSide, CollectionPrefabLayout::kIconSide,
                               {UIComponent<NuvraEngine::UI::Image>()});
        member.name = table.At("Name", member.root, 0.0f, CollectionPrefabLayout::kNameY, 210.0f, 50.0f, {CollectionLabel()});
        members.push_back(member);
    }
    // The capture by value takes copies of listSetup and the members' indices, because the setup
    // outlives this function's locals.
    prefab.nodes[static_cast<size_t>(root)].components.push_back(
        UIComponent<CollectionWindow>([=](CollectionWindow& window, const UIPrefabParts& parts) {
            listSetup(window, parts);
            SetDetailPage* detail = window.GetDetailPage();
            detail->root = parts.Node(static_cast<size_t>(page));
            detail->title = parts.Get<NuvraEngine::UI::Text>(static_cast<size_t>(title));
            detail->members = System::ArrayOf<SetMemberWidgets*>::New(CollectionPrefabLayout::kMembers);
            for (int32_t i = 0; i < CollectionPrefabLayout::kMembers; ++i)
            {
                // Each member gets its own widgets object, of the same class that the grid's cells
                // use.
                auto* widgets = Runtime::New<SetMemberWidgets>();
                widgets->root = parts.Node(static_cast<size_t>(members[i].root));
                widgets->frame = parts.Get<NuvraEngine::UI::Image>(static_cast<size_t>(members[i].frame));
                widgets->icon = parts.Get<NuvraEngine::UI::Image>(static_cast<size_t>(members[i].icon));
                widgets->name = parts.Get<NuvraEngine::UI::Text>(static_cast<size_t>(members[i].name));
                detail->members->At(i) = widgets;
            }
        }));
    return prefab;
}

/*
 * Builds the prefabs of the notice and dialog windows from tables. A builder describes its window
 * as LayoutField rows, WindowLayoutPrefab turns them into nodes and components, and later steps
 * rename nodes, add clicks or wrap a setup. The functions given as lineWire, values and setup run
 * later, when the objects exist, so they check their casts and node counts before writing. Fields,
 * nodes and methods are tied together by strings, so a rename has to be made on both sides. The
 * text rows at the end supply the captions the layouts name by id.
 */
#include "tools/windows/NoticeDialogLayouts.h"

#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/features/activities/views/ActivitySlotLineCell.h"
#include "game/features/activities/views/CategoryListWindow.h"
#include "game/features/common/views/ItemRewardCells.h"
#include "game/features/dialogs/views/ItemPageCell.h"
#include "game/features/dialogs/views/ItemPromptWindow.h"
#include "game/features/dialogs/views/OptionNoticeWindow.h"
#include "game/features/notices/views/ItemRevealWindow.h"
#include "game/features/guild/views/GuildEventWindow.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/rewards/views/RewardListWindow.h"
#include "game/features/session/ChoiceListMgr.h"
#include "game/features/session/views/PickListWindow.h"
#include "game/features/shop/views/ExtraAttemptWindow.h"
#include "platform/runtime/MetadataRegistry.h"
#include "game/features/dialogs/views/TextInputDialogWindow.h"
#include "game/features/markedentries/views/MarkedEntryWindow.h"
#include "game/features/markedentries/views/Window115Line.h"
#include "game/features/noticepages/views/NoticePictureWindow.h"
#include "game/features/optionmenu/views/ActionMenuLine.h"
#include "game/features/optionmenu/views/MenuSources.h"
#include "game/features/optionmenu/views/OptionMenuWindow.h"
#include "game/features/screenfade/views/ScreenFadeWindow.h"
#include "game/features/story/views/LocationTitleWindow.h"
#include "game/features/story/views/OpeningSkipWindow.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"
#include "engine/ui/Text.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Field.h"
#include "game/lib/generic/ChildComponent.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tools/windows/BenchListWindow.h"
#include "tools/windows/PrefabParts.h"
#include "tools/windows/WindowLayouts.h"

#include <map>
#include <string>


namespace noticelayouts
{
using L = NoticeDialogLayout;
using NuvraEngine::Vector2;
namespace UI = NuvraEngine::UI;

// Colours shared by the layouts below, as red, green, blue and alpha. The banner's alpha of 230
// out of 255 lets about a tenth of what lies behind it show through; the others are opaque.
const ColorRGBA32 kPanel(28, 34, 52, 255);
const ColorRGBA32 kBanner(20, 24, 40, 230);
const ColorRGBA32 kButton(70, 110, 170, 255);
const ColorRGBA32 kField(60, 64, 84, 255);
const ColorRGBA32 kTitle(255, 222, 120, 255);
const ColorRGBA32 kLine(236, 236, 236, 255);

// The field argument names the window member the text is bound to, and null names none; such a
// node is fixed decoration or is looked up by its child name. The centre counts from the parent:
// NameA at y 18 in BannerA at y 170 stands at 188 from the screen's centre.
LayoutField Text(const char* field, const std::string& child, Vector2 centre, Vector2 size, int32_t fontSize,
                 ColorRGBA32 colour, const std::string& parent = {})
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.fontSize = fontSize;
    row.colour = colour;
    row.parent = parent;
    return row;
}

// The kind decides what is made, so despite its name this also lays out bare nodes, images and raw
// images. The tint is passed in every case, including for a Node, which is used as a parent or
// anchor.
LayoutField Plate(const char* field, LayoutWidget kind, const std::string& child, Vector2 centre, Vector2 size,
                  ColorRGBA32 tint, const std::string& parent = {})
{
    LayoutField row{field, kind, child, centre, size};
    row.tint = tint;
    row.parent = parent;
    return row;
}

// Gives the common size of 200 by 60. Builders that need another size change it afterwards on the
// finished row. No click is set here: most are added by node name through WithClicks, while the
// category buttons carry a valueCall of their own.
LayoutField Button(const char* field, const std::string& child, Vector2 centre, uint32_t caption, const std::string& parent = {})
{
    LayoutField row{field, LayoutWidget::Button, child, centre, Vector2{200.0f, 60.0f}};
    row.tint = kButton;
    row.captionText = caption;
    row.fontSize = 26;
    row.parent = parent;
    return row;
}

// The index of the prefab's node of that name (-1: none).
int NodeNamed(const UIPrefabSpec& prefab, const std::string& name)
{
    // A linear search that stops at the first match. Names can repeat in a prefab, as the text of
    // the option notice's rows does, so look up only names that occur once or whose first node is
    // the wanted one.
    for (size_t i = 0; i < prefab.nodes.size(); ++i)
        if (prefab.nodes[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// A window that finds its list by name finds the list itself, which the scroll view's content
// carries: the content takes the name and the scroll view the name with "View" after it.
void NameListContent(UIPrefabSpec& prefab, const std::string& name)
{
    // Does nothing when the prefab has no such node, so a misspelt list name shows up only when
    // the window fails to find its list.
    const int view = NodeNamed(prefab, name);
    if (view < 0)
        return;
    // The view gives up the name before the content takes it, so at no point do two nodes share
    // it. The index in view stays valid, as the rename moves nothing.
    prefab.nodes[static_cast<size_t>(view)].name = name + "View";
    // The content sits two levels under the view, so the test follows its parent's parent. With
    // the view at 5, a viewport at 6 with parent 5 and a Content with parent 6, the Content
    // matches. The check for a parent of at least 0 keeps the root's -1 from being used as an
    // index, and the grandparent test passes over the Content of another list.
    for (UINodeSpec& node : prefab.nodes)
        if (node.name == "Content" && node.parent >= 0 && prefab.nodes[static_cast<size_t>(node.parent)].parent == view)
        {
            node.name = name;
            return;
        }
}

// The prefab of the layout with its buttons' stored clicks ({node, method}).
UIPrefabSpec WithClicks(const WindowLayout& layout, const std::map<std::string, const char*>& clicks)
{
    UIPrefabSpec prefab = WindowLayoutPrefab(layout);
    // StoreLayoutClick skips a node name the prefab lacks, so a wrong key here leaves a button
    // without its click and gives no error. The map visits the names alphabetically, which is
    // harmless because each entry changes a different node.
    for (const auto& [node, method] : clicks)
        StoreLayoutClick(prefab, node, layout.windowClass, method);
    return prefab;
}

UIPrefabSpec LocationTitlePrefab()
{
    // Two banners share the centre at y 170: A holds a name with a tag line under it, B a name
    // alone on a lower plate. In A the name spans -14 to 50 and the tag line -58 to -18, both
    // inside the plate's half height of 65. The tag line has a group node of its own, so it can be
    // switched without touching the name.
    WindowLayout layout{LocationTitleWindow::kPrefabName, Runtime::ClassOf<LocationTitleWindow>(), {}};
    layout.fields = {Plate("bannerA", LayoutWidget::Node, "BannerA", {0.0f, 170.0f}, {700.0f, 130.0f}, kBanner),
                     Plate(nullptr, LayoutWidget::Image, "PlateA", {0.0f, 0.0f}, {700.0f, 130.0f}, kBanner, "BannerA"),
                     Text("nameA", "NameA", {0.0f, 18.0f}, {640.0f, 64.0f}, 44, kTitle, "BannerA"),
                     Plate("tagLineGroup", LayoutWidget::Node, "TagLineGroup", {0.0f, -38.0f}, {640.0f, 40.0f}, kBanner, "BannerA"),
                     Text("tagLine", "TagLine", {0.0f, 0.0f}, {640.0f, 40.0f}, 26, kLine, "TagLineGroup"),
                     Plate("bannerB", LayoutWidget::Node, "BannerB", {0.0f, 170.0f}, {700.0f, 110.0f}, kBanner),
                     Plate(nullptr, LayoutWidget::Image, "PlateB", {0.0f, 0.0f}, {700.0f, 110.0f}, kBanner, "BannerB"),
                     Text("nameB", "NameB", {0.0f, 0.0f}, {640.0f, 64.0f}, 44, kTitle, "BannerB")};
    UIPrefabSpec prefab = WindowLayoutPrefab(layout);
    // Each banner's plate fades with its name (the window's decorations).
    const int plateA = NodeNamed(prefab, "PlateA");
    // The plates are looked up now and captured as indices, since their images exist only when the
    // setup runs.
    const int plateB = NodeNamed(prefab, "PlateB");
    // Relies on the root being node 0 and on the window's component being the last one on it. A
    // component added to the root after the window's would be wrapped here in its place.
    UIComponentSpec& window = prefab.nodes[0].components.back();
    // The setup that binds the layout's fields is kept and called first by the new one. Assigning
    // a new setup without that call would drop every field the table above names.
    const auto laid = window.setup;
    window.setup = [laid, plateA, plateB](System::Object* object, const UIPrefabParts& parts) {
        laid(object, parts);
        auto* title = dynamic_cast<LocationTitleWindow*>(object);
        if (title == nullptr)
            return;
        // Wraps one plate in an array of length 1, because the window's decoration fields take
        // arrays of graphics.
        const auto one = [&parts](int node) {
            auto* graphics = System::ArrayOf<UI::Graphic*>::New(1);
            graphics->At(0) = parts.Get<UI::Image>(static_cast<size_t>(node));
            return graphics;
        };
        title->decorationsA = one(plateA);
        title->decorationsB = one(plateB);
    };
    return prefab;
}

UIPrefabSpec OpeningSkipPrefab()
{
    // The layout is a single button. Its field is null because the window needs no reference to
    // it: the stored click is what reaches OnSkip.
    WindowLayout layout{OpeningSkipWindow::kPrefabName, Runtime::ClassOf<OpeningSkipWindow>(),
                        {Button(nullptr, "SkipButton", {380.0f, 220.0f}, OpeningSkipWindow::kSkipText)}};
    return WithClicks(layout, {{"SkipButton", "OnSkip"}});
}

UIPrefabSpec ScreenFadePrefab()
{
    // One opaque black image, bound to the overlay field so that the window can reach it. There is
    // no button, so the prefab comes straight from the layout without WithClicks.
    WindowLayout layout{"UI065ScreenFade", Runtime::ClassOf<ScreenFadeWindow>(),
                        {Plate("overlay", LayoutWidget::Image, "Overlay", {0.0f, 0.0f}, {1136.0f, 640.0f}, ColorRGBA32(0, 0, 0, 255))}};
    return WindowLayoutPrefab(layout);
}

UIPrefabSpec OptionNoticePrefab()
{
    WindowLayout layout{"UI092OptionNotice", Runtime::ClassOf<OptionNoticeWindow>(),
                        {Plate(nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {620.0f, 420.0f}, kPanel)}};
    // The rows stand at y 130, 60, -10 and so on; 56 high at a step of 70, they leave gaps of 14.
    // The buttons' top edge is at -120. A fourth row would end at -108 and still fit, while a
    // fifth would end at -178 and cover them.
    for (int32_t i = 0; i < OptionNoticeWindow::kRowCount; ++i)
    {
        const std::string row = OptionNoticeWindow::kRowNames[i];
        layout.fields.push_back(Plate(nullptr, LayoutWidget::Node, row, {0.0f, 130.0f - 70.0f * float(i)}, {560.0f, 56.0f}, kPanel, "Panel"));
        // Every row's text has the same node name, so it has to be searched for under its row,
        // never from the window's root.
        layout.fields.push_back(Text(nullptr, OptionNoticeWindow::kRowTextName, {0.0f, 0.0f}, {560.0f, 56.0f}, 28, kLine, row));
    }
    layout.fields.push_back(Button(nullptr, "FirstButton", {-210.0f, -150.0f}, L::kFirstActionCaption, "Panel"));
    layout.fields.push_back(Button(nullptr, "ThirdButton", {0.0f, -150.0f}, L::kThirdActionCaption, "Panel"));
    layout.fields.push_back(Button(nullptr, "CloseButton", {210.0f, -150.0f}, L::kCloseCaption, "Panel"));
    return WithClicks(layout, {{"FirstButton", "FirstAction"}, {"ThirdButton", "ThirdAction"}, {"CloseButton", "Close"}});
}

UIPrefabSpec TextInputPrefab()
{
    using W = TextInputDialogWindow;
    // The first field belongs to the panel and the second to a part of its own, so hiding that
    // part leaves a dialog with one field. The part's centre is at y -40 and the second field sits
    // at its middle. The fields therefore span 10 to 70 and -70 to -10, with 20 between them.
    LayoutField first{nullptr, LayoutWidget::Input, W::kFirstInputName, {0.0f, 40.0f}, {480.0f, 60.0f}};
    first.tint = kField;
    first.parent = W::kPanelName;
    LayoutField second{nullptr, LayoutWidget::Input, W::kSecondInputName, {0.0f, 0.0f}, {480.0f, 60.0f}};
    second.tint = kField;
    second.parent = W::kTwoFieldPartName;
    WindowLayout layout{"UI093TextInput",
                        Runtime::ClassOf<W>(),
                        {Plate(nullptr, LayoutWidget::Plate, W::kPanelName, {0.0f, 0.0f}, {600.0f, 400.0f}, kPanel),
                         Text(nullptr, W::kTitleName, {0.0f, 150.0f}, {540.0f, 50.0f}, 32, kTitle, W::kPanelName), first,
                         Plate(nullptr, LayoutWidget::Node, W::kTwoFieldPartName, {0.0f, -40.0f}, {480.0f, 60.0f}, kPanel, W::kPanelName),
                         second, Button(nullptr, W::kOkButtonName, {-120.0f, -140.0f}, L::kOkCaption, W::kPanelName),
                         Button(nullptr, "CloseButton", {120.0f, -140.0f}, L::kCloseCaption, W::kPanelName)}};
    // Only the close button's click is stored. The OK button carries the window's own name
    // constant and is left out of this map.
    return WithClicks(layout, {{"CloseButton", "Close"}});
}

UIPrefabSpec MarkedEntryPrefab()
{
    LayoutField list{nullptr, LayoutWidget::List, MarkedEntryWindow::kListName, {0.0f, -30.0f}, {640.0f, 420.0f}};
    list.tint = kPanel;
    list.lineHeight = 60.0f;
    // The pool covers the lines that can be partly in view at once. The height of 420 holds
    // exactly 7 lines of 60, and scrolled between two lines it shows parts of 8. The other lists
    // here follow the same sum: the height divided by the line height, rounded up, plus one. Raise
    // the pool when a list grows taller or its lines get lower.
    list.poolSize = 8;
    list.fontSize = 26;
    list.colour = kLine;
    list.lineItem = Runtime::ClassOf<Window115Line>();
    // Each line a plate with the entry's label and, on its right, its mark.
    LayoutLinePart plate{"Plate", -1, LayoutWidget::Image, {0.0f, 0.0f}, {620.0f, 52.0f}};
    plate.tint = ColorRGBA32(44, 52, 80, 255);
    // The second value is the parent as an index into lineParts: 0 is the plate, and the plate's
    // own -1 places it directly on the line. Inserting a part ahead of the plate would shift these
    // numbers.
    LayoutLinePart label{"Label", 0, LayoutWidget::Text, {-40.0f, 0.0f}, {480.0f, 44.0f}};
    label.fontSize = 26;
    label.colour = kLine;
    LayoutLinePart mark{"Mark", 0, LayoutWidget::Image, {280.0f, 0.0f}, {28.0f, 28.0f}};
    mark.tint = ColorRGBA32(230, 90, 70, 255);
    list.lineParts = {plate, label, mark};
    // The nodes come in the order of lineParts, so 0 is the plate, 1 the label and 2 the mark;
    // reordering the parts means changing these indices too. An item of another class, or a line
    // with fewer than 3 nodes, is left unwired.
    list.lineWire = [](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        if (auto* line = dynamic_cast<Window115Line*>(item); line != nullptr && nodes.size() >= 3)
        {
            line->label = parts.Get<UI::Text>(nodes[1]);
            // The line keeps the mark's game object rather than its image, so it can switch the
            // whole node on and off.
            line->mark = parts.Get<UI::Image>(nodes[2])->get_gameObject();
        }
    };
    WindowLayout layout{"UI115MarkedEntry", Runtime::ClassOf<MarkedEntryWindow>(),
                        {Text(nullptr, MarkedEntryWindow::kTitleName, {0.0f, 230.0f}, {640.0f, 56.0f}, 34, kTitle), list}};
    UIPrefabSpec prefab = WindowLayoutPrefab(layout);
    // Must follow WindowLayoutPrefab, which creates the Content node that takes the name. The
    // window then finds the content itself when it searches for kListName.
    NameListContent(prefab, MarkedEntryWindow::kListName);
    return prefab;
}

UIPrefabSpec NoticePicturePrefab()
{
    // The toggle spans x -350 to -50 and the next button 150 to 350, both centred at y -205. The
    // picture ends at y -140, so it stays clear of the two.
    LayoutField toggle{nullptr, LayoutWidget::Toggle, NoticePictureWindow::kToggleName, {-200.0f, -205.0f}, {300.0f, 56.0f}};
    toggle.tint = kField;
    toggle.colour = kTitle;
    toggle.captionText = L::kHideAgainCaption;
    toggle.fontSize = 24;
    WindowLayout layout{"UI117NoticePicture",
                        Runtime::ClassOf<NoticePictureWindow>(),
                        {Plate(nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {880.0f, 500.0f}, kPanel),
                         Plate(nullptr, LayoutWidget::RawImage, NoticePictureWindow::kPictureName, {0.0f, 40.0f}, {820.0f, 360.0f},
                               ColorRGBA32(255, 255, 255, 255)),
                         toggle, Button(nullptr, "NextButton", {250.0f, -205.0f}, L::kNextCaption)}};
    return WithClicks(layout, {{"NextButton", "OnNextButton"}});
}

UIPrefabSpec OptionMenuPrefab()
{
    // This list is bound to the window's list field, so its content needs no renaming, unlike the
    // lists that windows find by name. The pool follows from 330 / 64, rounded up to 6, plus one:
    // 7 lines.
    LayoutField list{"list", LayoutWidget::List, "EntryList", {0.0f, -20.0f}, {500.0f, 330.0f}};
    list.tint = kPanel;
    list.lineHeight = 64.0f;
    list.poolSize = 7;
    list.fontSize = 26;
    list.colour = kLine;
    list.lineItem = Runtime::ClassOf<ActionMenuLine>();
    LayoutLinePart button{"EntryButton", -1, LayoutWidget::Button, {0.0f, 0.0f}, {480.0f, 56.0f}};
    button.tint = kButton;
    LayoutLinePart label{"EntryLabel", 0, LayoutWidget::Text, {0.0f, 0.0f}, {460.0f, 50.0f}};
    label.fontSize = 26;
    label.colour = ColorRGBA32(255, 255, 255, 255);
    list.lineParts = {button, label};
    // The button is part 0 and the label part 1, matching the lineParts just above.
    list.lineWire = [](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        auto* line = dynamic_cast<ActionMenuLine*>(item);
        if (line == nullptr || nodes.size() < 2)
            return;
        line->button = parts.Get<UI::Button>(nodes[0]);
        // Has to follow the button's assignment, since the line's root is the game object the
        // button sits on.
        line->root = line->button->get_gameObject();
        line->label = parts.Get<UI::Text>(nodes[1]);
    };
    // The emblem fills x -248 to -192 at the left of the subtitle's row. That is why the subtitle
    // is moved 40 to the right and narrowed to 420: it starts at -170 and leaves 22 units between
    // them.
    WindowLayout layout{"UI126OptionMenu",
                        Runtime::ClassOf<OptionMenuWindow>(),
                        {Plate(nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {560.0f, 520.0f}, ColorRGBA32(22, 26, 40, 255)),
                         Text("title", "Title", {0.0f, 225.0f}, {520.0f, 50.0f}, 34, kTitle),
                         Text("subtitle", "Subtitle", {40.0f, 180.0f}, {420.0f, 40.0f}, 24, kLine),
                         // The menu's emblem, untinted: the window loads its picture into it.
                         Plate("image", LayoutWidget::RawImage, "Picture", {-220.0f, 180.0f}, {56.0f, 56.0f}, ColorRGBA32(255, 255, 255, 255)), list,
                         Button(nullptr, "CloseButton", {0.0f, -220.0f}, L::kCloseCaption)}};
    return WithClicks(layout, {{"CloseButton", "Close"}});
}

UIPrefabSpec ExtraAttemptPrefab()
{
    using W = ExtraAttemptWindow;
    // The price and the value each right of its label.
    LayoutField priceLabel = Text(nullptr, "PriceLabel", {-210.0f, 30.0f}, {120.0f, 44.0f}, 24, kTitle, "Panel");
    // A labelText is a fixed text id stored with the node. The price and value nodes next to the
    // labels get none, as their content depends on the offer. The four boxes run without overlap
    // at y 30: -270 to -150, -150 to -30, 10 to 130 and 130 to 250.
    priceLabel.labelText = L::kPriceLabel;
    LayoutField valueLabel = Text(nullptr, "ValueLabel", {70.0f, 30.0f}, {120.0f, 44.0f}, 24, kTitle, "Panel");
    valueLabel.labelText = L::kValueLabel;
    WindowLayout layout{"UI085ExtraAttempt",
                        Runtime::ClassOf<W>(),
                        {Plate(nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {640.0f, 440.0f}, kPanel),
                         Text(nullptr, W::kCountName, {0.0f, 150.0f}, {560.0f, 50.0f}, 32, kTitle, "Panel"),
                         Text(nullptr, W::kRemainingName, {0.0f, 95.0f}, {560.0f, 44.0f}, 26, kLine, "Panel"),
                         priceLabel, Text(nullptr, W::kPriceName, {-90.0f, 30.0f}, {120.0f, 44.0f}, 26, kLine, "Panel"),
                         valueLabel, Text(nullptr, W::kValueName, {190.0f, 30.0f}, {120.0f, 44.0f}, 26, kLine, "Panel"),
                         Text(nullptr, W::kTierName, {0.0f, -40.0f}, {560.0f, 44.0f}, 26, kLine, "Panel"),
                         Button(nullptr, "AttemptButton", {-210.0f, -150.0f}, L::kAttemptCaption, "Panel"),
                         Button(nullptr, "BuyButton", {0.0f, -150.0f}, L::kBuyCaption, "Panel"),
                         Button(nullptr, "BackButton", {210.0f, -150.0f}, L::kBackCaption, "Panel")}};
    // The keys are node names from the table above and the values are methods of
    // ExtraAttemptWindow. The three buttons are 200 wide at a step of 210, which leaves 10 between
    // them.
    return WithClicks(layout, {{"AttemptButton", "OnAttempt"}, {"BuyButton", "OnBuy"}, {"BackButton", "Back"}});
}

UIPrefabSpec RewardStepsPrefab()
{
    // From the top the window stacks the count (180 to 230), this list (-40 to 160), the step
    // panel (-150 to -60) and the close button (-240 to -180). Each pair is 20 or 30 apart, so a
    // taller list needs the parts below moved.
    LayoutField list{"stepList", LayoutWidget::List, "StepList", {0.0f, 60.0f}, {600.0f, 200.0f}};
    list.tint = kPanel;
    list.lineHeight = 56.0f;
    list.poolSize = 5;
    list.fontSize = 26;
    list.colour = kLine;
    list.lineItem = Runtime::ClassOf<RewardStepLine>();
    // Each line a plate with the step's count on the left, the item's icon and name beside it and,
    // on the right, the mark of the step the count has reached.
    LayoutLinePart plate{"Plate", -1, LayoutWidget::Image, {0.0f, 0.0f}, {580.0f, 50.0f}};
    plate.tint = ColorRGBA32(44, 52, 80, 255);
    LayoutLinePart threshold{"Threshold", 0, LayoutWidget::Text, {-220.0f, 0.0f}, {120.0f, 44.0f}};
    threshold.fontSize = 26;
    threshold.colour = kTitle;
    // No tint is set, unlike the plate and the mark, so the icon keeps the default of its part.
    LayoutLinePart icon{"Icon", 0, LayoutWidget::Image, {-120.0f, 0.0f}, {42.0f, 42.0f}};
    LayoutLinePart name{"ItemName", 0, LayoutWidget::Text, {60.0f, 0.0f}, {300.0f, 44.0f}};
    name.fontSize = 24;
    name.colour = kLine;
    LayoutLinePart mark{"Mark", 0, LayoutWidget::Image, {255.0f, 0.0f}, {24.0f, 24.0f}};
    mark.tint = ColorRGBA32(240, 200, 80, 255);
    list.lineParts = {plate, threshold, icon, name, mark};
    // Five parts in lineParts order, of which the plate at 0 needs no reference. The count check
    // covers the highest index used, 4, and has to grow with any part added to the wiring.
    list.lineWire = [](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        if (auto* line = dynamic_cast<RewardStepLine*>(item); line != nullptr && nodes.size() >= 5)
        {
            line->threshold = parts.Get<UI::Text>(nodes[1]);
            line->icon = parts.Get<UI::Image>(nodes[2]);
            line->itemName = parts.Get<UI::Text>(nodes[3]);
            line->mark = parts.Get<UI::Image>(nodes[4])->get_gameObject();
        }
    };
    // Below the list the step panel: the reached step's text on the left, its item's icon on the
    // right.
    LayoutField panel = Plate("stepPanel", LayoutWidget::Plate, "StepPanel", {0.0f, -105.0f}, {600.0f, 90.0f}, ColorRGBA32(36, 44, 70, 255));
    // The companion puts a RewardStepPanel component on the panel's node, next to its plate. The
    // stepPanel field is what the values function below reads to reach it.
    panel.companion = Runtime::ClassOf<RewardStepPanel>();
    WindowLayout layout{"UI107RewardSteps",
                        Runtime::ClassOf<RewardListWindow>(),
                        {Plate(nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {660.0f, 500.0f}, ColorRGBA32(22, 26, 40, 255)),
                         Text("countText", "CountText", {0.0f, 205.0f}, {600.0f, 50.0f}, 30, kTitle), list, panel,
                         Text(nullptr, "StepText", {-60.0f, 0.0f}, {440.0f, 44.0f}, 26, kTitle, "StepPanel"),
                         Plate(nullptr, LayoutWidget::Image, "StepIcon", {240.0f, 0.0f}, {56.0f, 56.0f}, ColorRGBA32(255, 255, 255, 255), "StepPanel"),
                         Button(nullptr, "CloseButton", {0.0f, -210.0f}, L::kCloseCaption)}};
    // Depends on the fields having been bound first, because it starts from window->stepPanel. If
    // that is null it leaves everything unset and does not fail.
    layout.values = [](System::Object* object) {
        auto* window = dynamic_cast<RewardListWindow*>(object);
        RewardStepPanel* panel = window != nullptr ? window->stepPanel : nullptr;
        if (panel == nullptr)
            return;
        // Both children are found by name below the panel, so these strings must match the
        // StepText and StepIcon rows of the layout. They are parts of RewardStepPanel and not
        // fields of the window, which is why their rows name no field.
        panel->stepText = FindChildComponent<UI::Text>(panel->get_gameObject(), System::String::NewUtf8("StepText"));
        panel->rewardIcon = FindChildComponent<UI::Image>(panel->get_gameObject(), System::String::NewUtf8("StepIcon"));
        // Stores the id of a format with one place, {0}, not a finished text.
        panel->textId = L::kStepPanelText;
    };
    return WithClicks(layout, {{"CloseButton", "OnClose"}});
}

// Window 116's list line: two entries side by side (the window's items a line), each a plate
// taking the taps with the row's name over its state label and probe label, each label with its
// marker on its left; the plate's tap is the line's OnClick with the entry's slot.
constexpr int32_t kPickEntries = PickListWindow::kItemsPerLine;
// Must equal the number of parts PickEntryParts adds for one entry. WirePickEntries uses it as its
// stride, so a mismatch would wire one entry's fields to its neighbour's nodes.
constexpr size_t kPickEntryParts = 6;
std::vector<LayoutLinePart> PickEntryParts()
{
    std::vector<LayoutLinePart> parts;
    for (int32_t i = 0; i < kPickEntries; ++i)
    {
        // Taken before the entry's parts are added, so it is the index its plate will get: 0 for
        // entry 0 and 6 for entry 1. The five other parts name it as their parent, which makes
        // their positions count from their own plate.
        const int plate = static_cast<int>(parts.size());
        // The centres are x -155 and 155. With plates 296 wide, the first ends at -7 and the
        // second starts at 7, which leaves 14 between them.
        LayoutLinePart entry{"Entry" + std::to_string(i), -1, LayoutWidget::Button, {-155.0f + 310.0f * static_cast<float>(i), 0.0f},
                             {296.0f, 72.0f}};
        entry.tint = ColorRGBA32(44, 52, 80, 255);
        LayoutLinePart name{"Name", plate, LayoutWidget::Text, {0.0f, 14.0f}, {280.0f, 34.0f}};
        name.fontSize = 24;
        name.colour = kTitle;
        LayoutLinePart stateMark{"StateMark", plate, LayoutWidget::Image, {-128.0f, -18.0f}, {12.0f, 12.0f}};
        stateMark.tint = ColorRGBA32(120, 200, 120, 255);
        LayoutLinePart state{"State", plate, LayoutWidget::Text, {-60.0f, -18.0f}, {120.0f, 26.0f}};
        state.fontSize = 18;
        state.colour = kLine;
        LayoutLinePart probeMark{"ProbeMark", plate, LayoutWidget::Image, {12.0f, -18.0f}, {12.0f, 12.0f}};
        probeMark.tint = ColorRGBA32(120, 170, 230, 255);
        LayoutLinePart probe{"Probe", plate, LayoutWidget::Text, {80.0f, -18.0f}, {120.0f, 26.0f}};
        probe.fontSize = 18;
        probe.colour = kLine;
        // This order is the contract with WirePickEntries, which reads the plate at offset 0, the
        // name at 1, the state marker and label at 2 and 3, and the probe marker and label at 4
        // and 5.
        for (const LayoutLinePart& part : {entry, name, stateMark, state, probeMark, probe})
            parts.push_back(part);
    }
    return parts;
}

// The line's entries (their parts) and the entries' taps.
void WirePickEntries(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    auto* line = dynamic_cast<PickListLine*>(item);
    // The line needs 6 nodes for each entry, so two entries take 12. With fewer, nothing is wired
    // at all, which avoids a line with half its entries set.
    if (line == nullptr || nodes.size() < kPickEntryParts * kPickEntries)
        return;
    auto* entries = System::ArrayOf<PickListEntryView>::New(kPickEntries);
    for (int32_t i = 0; i < kPickEntries; ++i)
    {
        // Entry 0 starts at node 0 and entry 1 at node 6, so the second name is node 7 and the
        // second probe label node 11.
        const size_t first = kPickEntryParts * static_cast<size_t>(i);
        // A reference into the array, since the entries are stored in it by value. Writing to a
        // copy would leave the array's entry empty.
        PickListEntryView& view = entries->At(i);
        view.root = parts.Node(nodes[first]);
        view.name = parts.Get<UI::Text>(nodes[first + 1]);
        view.stateMarker = parts.Node(nodes[first + 2]);
        view.stateLabel = parts.Get<UI::Text>(nodes[first + 3]);
        view.probeMarker = parts.Node(nodes[first + 4]);
        view.probeLabel = parts.Get<UI::Text>(nodes[first + 5]);
        // The slot i is stored with the click, so both plates can call the same OnClick and the
        // line still knows which entry was tapped.
        prefabparts::BindStoredClick(parts.Get<UI::Button>(nodes[first]), line, "OnClick", i);
    }
    // Handed over once every slot is filled, so the line never holds a partly filled array from
    // here.
    line->SetEntries(entries);
}

UIPrefabSpec PickListPrefab()
{
    using W = PickListWindow;
    LayoutField list{nullptr, LayoutWidget::List, W::kListName, {0.0f, -20.0f}, {640.0f, 330.0f}};
    list.tint = kPanel;
    list.lineHeight = 80.0f;
    list.poolSize = 6;
    list.fontSize = 26;
    list.colour = kLine;
    list.lineItem = Runtime::ClassOf<PickListLine>();
    list.lineParts = PickEntryParts();
    // The wiring is a named function here, not a lambda, and it belongs with the parts set one
    // line earlier; change the two together.
    list.lineWire = &WirePickEntries;
    // The server mark and the line mark have the same centre and size, so when both are switched
    // on one hides the other. They differ in name and tint, and the window tells them apart by
    // name.
    LayoutField serverMark = Plate(nullptr, LayoutWidget::Image, W::kServerMarkName, {-250.0f, 205.0f}, {36.0f, 36.0f},
                                   ColorRGBA32(120, 200, 120, 255));
    LayoutField lineMark = Plate(nullptr, LayoutWidget::Image, W::kLineMarkName, {-250.0f, 205.0f}, {36.0f, 36.0f},
                                 ColorRGBA32(200, 160, 90, 255));
    WindowLayout layout{"UI116PickList",
                        Runtime::ClassOf<W>(),
                        {Plate(nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {700.0f, 500.0f}, ColorRGBA32(22, 26, 40, 255)),
                         Text(nullptr, W::kTitleName, {0.0f, 205.0f}, {440.0f, 50.0f}, 32, kTitle), serverMark, lineMark, list,
                         Button(nullptr, "CloseButton", {-120.0f, -210.0f}, L::kCloseCaption),
                         Button(nullptr, "BackButton", {120.0f, -210.0f}, L::kBackCaption)}};
    // The window finds its list by name: the list's content carries it.
    UIPrefabSpec prefab = WithClicks(layout, {{"CloseButton", "OnCloseButton"}, {"BackButton", "OnSecondCloseButton"}});
    // Called on the prefab that already has its clicks. The renaming touches only the list's view
    // and content, so the buttons' stored clicks are unaffected.
    NameListContent(prefab, W::kListName);
    return prefab;
}

UIPrefabSpec GuildEventPrefab()
{
    // The claimants' pop-up over the picture, clear of the texts and the rows.
    LayoutField popup = Plate("popup", LayoutWidget::Node, "Popup", {-220.0f, 75.0f}, {400.0f, 310.0f}, kPanel);
    // The territory rows under the picture, two to a line: each a button with its icon, its title
    // beside it (wide enough for a territory's name) and the lock marker of a territory without
    // its definition.
    LayoutField rows{"rows", LayoutWidget::Button, "Row", {-325.0f, -98.0f}, {200.0f, 40.0f}};
    // The buttons are 200 by 40 at a step of 210 by 46, which leaves 10 between columns and 6
    // between lines. The first column is centred at x -325 and the second at -115.
    rows.tint = kField;
    rows.cellCount = GuildEventWindow::kRowCount;
    rows.cellColumns = 2;
    rows.cellStep = {210.0f, 46.0f};
    // Names the member of each row's object that receives the button. The parts name the other
    // members in the same way: image, text and lockMarker. A renamed member needs its string
    // changed here.
    rows.cellField = "button";
    rows.cellParts = {LayoutCellPart{"Icon", -1, LayoutWidget::Image, {-82.0f, 0.0f}, {30.0f, 30.0f}, "image", BenchListLayout::kPanelSprite},
                      LayoutCellPart{"Title", -1, LayoutWidget::Text, {12.0f, 0.0f}, {150.0f, 36.0f}, "text", {}, 18, kLine},
                      LayoutCellPart{"Lock", -1, LayoutWidget::Node, {90.0f, 12.0f}, {14.0f, 14.0f}, "lockMarker"}};
    // The selected territory's reward cells beside the rows: each a button with the item's grade
    // frame, icon and amount (under the cell, where the icon's own colours never hide it).
    LayoutField rewards{"rewardCells", LayoutWidget::Button, "Reward", {165.0f, -120.0f}, {60.0f, 60.0f}};
    rewards.tint = kField;
    rewards.cellCount = GuildEventWindow::kRewardCellCount;
    // A single line of cells: 60 wide at a step of 70, they stand 10 apart, and the zero keeps
    // them all at the same height.
    rewards.cellStep = {70.0f, 0.0f};
    rewards.cellField = "button";
    // The frame comes first so that the icon lies over it; 46 inside 58 leaves a rim of about 6.
    // The amount's box starts at y -32, just below the cell's bottom edge at -30.
    rewards.cellParts = {LayoutCellPart{"Frame", -1, LayoutWidget::Image, {0.0f, 0.0f}, {58.0f, 58.0f}, "frame"},
                         LayoutCellPart{"Icon", -1, LayoutWidget::Image, {0.0f, 2.0f}, {46.0f, 46.0f}, "icon"},
                         LayoutCellPart{"Amount", -1, LayoutWidget::Text, {0.0f, -42.0f}, {60.0f, 20.0f}, "amount", {}, 16, kLine}};
    // The claimants' list of the pop-up: a line a claimant, its name and its value.
    LayoutField claimants{"popupList", LayoutWidget::List, "ClaimantList", {0.0f, 10.0f}, {360.0f, 150.0f}};
    // A list inside the pop-up, so its centre counts from the pop-up's middle. 150 / 40 rounds up
    // to 4, and one more line gives the pool of 5.
    claimants.tint = kField;
    claimants.lineHeight = 40.0f;
    claimants.poolSize = 5;
    claimants.fontSize = 22;
    claimants.colour = kLine;
    claimants.parent = "Popup";
    claimants.lineItem = Runtime::ClassOf<TerritoryClaimantLine>();
    // The lines have no plate: both texts hang directly on the line with parent -1. The name spans
    // x -170 to 70 and the value 95 to 165, within the list's half width of 180.
    LayoutLinePart claimantName{"Name", -1, LayoutWidget::Text, {-50.0f, 0.0f}, {240.0f, 36.0f}};
    claimantName.fontSize = 22;
    claimantName.colour = kLine;
    LayoutLinePart claimantValue{"Value", -1, LayoutWidget::Text, {130.0f, 0.0f}, {70.0f, 36.0f}};
    claimantValue.fontSize = 22;
    claimantValue.colour = kTitle;
    claimants.lineParts = {claimantName, claimantValue};
    // With no plate ahead of them the texts are nodes 0 and 1, not 1 and 2 as in the lists whose
    // lines start with a plate.
    claimants.lineWire = [](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        auto* line = dynamic_cast<TerritoryClaimantLine*>(item);
        if (line == nullptr || nodes.size() < 2)
            return;
        line->nameText = parts.Get<UI::Text>(nodes[0]);
        line->valueText = parts.Get<UI::Text>(nodes[1]);
    };
    // The pop-up comes after the window's own texts, rows and buttons so that it is drawn over
    // them. It is a bare node, so PopupPlate is added as its first child to give it a background
    // that the count, the list and the close button lie on.
    WindowLayout layout{"UI118GuildEvent",
                        Runtime::ClassOf<GuildEventWindow>(),
                        {Plate(nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {860.0f, 500.0f}, ColorRGBA32(22, 26, 40, 255)),
                         Plate("picture", LayoutWidget::RawImage, "Picture", {-230.0f, 60.0f}, {340.0f, 260.0f}, kField),
                         Text("nameText", "NameText", {200.0f, 170.0f}, {400.0f, 50.0f}, 32, kTitle),
                         Text("ownerText", "OwnerText", {200.0f, 110.0f}, {400.0f, 44.0f}, 26, kLine),
                         Text("secondText", "SecondText", {200.0f, 60.0f}, {400.0f, 44.0f}, 26, kLine),
                         Text("statusText", "StatusText", {200.0f, 10.0f}, {400.0f, 44.0f}, 26, kLine),
                         Text("countText", "CountText", {200.0f, -40.0f}, {400.0f, 44.0f}, 26, kLine),
                         rows,
                         rewards,
                         Button(nullptr, "EntryButton", {-330.0f, -200.0f}, L::kEntryCaption),
                         Button(nullptr, "SignUpButton", {-120.0f, -200.0f}, L::kSignUpCaption),
                         Button(nullptr, "BackButton", {120.0f, -200.0f}, L::kBackCaption),
                         Button(nullptr, "SendButton", {330.0f, -200.0f}, L::kClaimantsCaption), popup,
                         Plate(nullptr, LayoutWidget::Image, "PopupPlate", {0.0f, 0.0f}, {400.0f, 310.0f}, kPanel, "Popup"),
                         Text("popupCountText", "PopupCountText", {0.0f, 120.0f}, {360.0f, 44.0f}, 26, kLine, "Popup"),
                         claimants,
                         Button(nullptr, "PopupCloseButton", {0.0f, -110.0f}, L::kCloseCaption, "Popup")}};
    // Works on the rows inside the layout, since the table holds copies. At 200 wide, the outer
    // buttons at x -330 and 330 would reach the panel's edge at 430; at 180 they end at 420.
    // SignUp and Back keep the common size, and the territory and reward buttons have neither the
    // parent nor the names tested here.
    for (LayoutField& row : layout.fields)
        if ((row.parent == "Popup" && row.kind == LayoutWidget::Button) || row.child == "EntryButton" || row.child == "SendButton")
            row.size = Vector2{180.0f, 56.0f};
    return WithClicks(layout, {{"EntryButton", "UseAction"},
                               {"SignUpButton", "SignUp"},
                               {"BackButton", "Back"},
                               {"SendButton", "SendSelected"},
                               {"PopupCloseButton", "ClosePopup"}});
}

// Window 89's grid line: one page of item displays, four side by side (the window's items a
// line); each display a plate taking the taps (its item cell's root) with the item's icon and its
// amount under it, the plate's tap the line's OnClick with the display's slot.
constexpr int32_t kPromptDisplays = ItemPromptWindow::kItemsPerLine;
// The plate, icon and amount of one display. Both the parts list and the wiring depend on this
// number, so a fourth part means changing all three places.
constexpr size_t kPromptDisplayParts = 3;
std::vector<LayoutLinePart> PromptDisplayParts()
{
    std::vector<LayoutLinePart> parts;
    for (int32_t i = 0; i < kPromptDisplays; ++i)
    {
        // The index the display's plate is about to get: 0, 3, 6 and 9 for the four displays. Icon
        // and amount name it as their parent and so move with their own plate.
        const int plate = static_cast<int>(parts.size());
        // The centres are x -150, -50, 50 and 150; plates 88 wide leave 12 between them.
        LayoutLinePart display{"Display" + std::to_string(i), -1, LayoutWidget::Button,
                               {-150.0f + 100.0f * static_cast<float>(i), 0.0f}, {88.0f, 88.0f}};
        display.tint = ColorRGBA32(62, 70, 100, 255);
        LayoutLinePart amount{"Amount", plate, LayoutWidget::Text, {0.0f, -31.0f}, {84.0f, 24.0f}};
        amount.fontSize = 18;
        amount.colour = kLine;
        // The order plate, icon, amount is what WirePromptDisplays expects at offsets 0, 1 and 2.
        // The amount's box reaches 2 units into the icon's, and coming later it is drawn on top.
        parts.push_back(display);
        parts.push_back(LayoutLinePart{"Icon", plate, LayoutWidget::Image, {0.0f, 8.0f}, {58.0f, 58.0f}});
        parts.push_back(amount);
    }
    return parts;
}

// The line's displays (their item cells) and the displays' taps.
void WirePromptDisplays(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    auto* line = dynamic_cast<ItemPageCell*>(item);
    // All or nothing: four displays need 12 nodes, and a shorter line stays without any displays.
    if (line == nullptr || nodes.size() < kPromptDisplayParts * kPromptDisplays)
        return;
    auto* displays = System::ArrayOf<ItemDisplay*>::New(kPromptDisplays);
    for (int32_t i = 0; i < kPromptDisplays; ++i)
    {
        const size_t first = kPromptDisplayParts * static_cast<size_t>(i);
        // Each display is an object of its own and the array holds pointers to them, unlike the
        // pick list, whose entries lie in the array by value. A slot without New would stay null.
        auto* display = Runtime::New<ItemDisplay>();
        // Root and button come from the same node, the plate, so hiding the root also takes the
        // tap area away.
        display->root = parts.Node(nodes[first]);
        display->button = parts.Get<UI::Button>(nodes[first]);
        display->icon = parts.Get<UI::Image>(nodes[first + 1]);
        display->amount = parts.Get<UI::Text>(nodes[first + 2]);
        displays->At(i) = display;
        // The argument is the display's slot on its line, 0 to 3, and not an index into the whole
        // list of items.
        prefabparts::BindStoredClick(display->button, line, "OnClick", i);
    }
    line->SetDisplays(displays);
}

UIPrefabSpec ItemPromptPrefab()
{
    using W = ItemPromptWindow;
    // The grid is bound to the window's itemGrid field and keeps kGridName on the scroll view
    // itself. NameListContent is not used on this prefab, because the values function below looks
    // that name up to reach the ScrollRect.
    LayoutField grid{"itemGrid", LayoutWidget::List, W::kGridName, {0.0f, -30.0f}, {400.0f, 110.0f}};
    grid.tint = ColorRGBA32(36, 42, 62, 255);
    grid.lineHeight = 100.0f;
    grid.poolSize = 3;
    grid.fontSize = 22;
    grid.colour = kLine;
    grid.lineItem = Runtime::ClassOf<ItemPageCell>();
    grid.lineParts = PromptDisplayParts();
    grid.lineWire = &WirePromptDisplays;
    grid.parent = W::kPanelName;
    WindowLayout layout{"UI089ItemPrompt",
                        Runtime::ClassOf<W>(),
                        {Plate(nullptr, LayoutWidget::Plate, W::kPanelName, {0.0f, 0.0f}, {450.0f, 405.0f}, kPanel),
                         Text(nullptr, W::kTitleName, {0.0f, 165.0f}, {410.0f, 48.0f}, 30, kTitle, W::kPanelName),
                         Plate(nullptr, LayoutWidget::Node, W::kMessageAreaName, {0.0f, 90.0f}, {410.0f, 90.0f}, kPanel, W::kPanelName),
                         Text(nullptr, W::kMessageNames[0], {0.0f, 20.0f}, {410.0f, 40.0f}, 24, kLine, W::kMessageAreaName),
                         Text(nullptr, W::kMessageNames[1], {0.0f, -24.0f}, {410.0f, 40.0f}, 22, kLine, W::kMessageAreaName), grid,
                         Button(nullptr, "ConfirmButton", {-105.0f, -135.0f}, L::kOkCaption, W::kPanelName),
                         Button(nullptr, W::kOptionButtonName, {105.0f, -135.0f}, L::kTakeCaption, W::kPanelName)}};
    // At 190 wide the two buttons span -200 to -10 and 10 to 200, inside the panel's half width of
    // 225 and 20 apart. The loop changes the rows in the layout, so it has to run before
    // WithClicks builds the prefab.
    for (LayoutField& row : layout.fields)
        if (row.kind == LayoutWidget::Button)
            row.size = Vector2{190.0f, 56.0f};
    // The grid's scroll rect is the window's scroll switch (on only past two full lines).
    layout.values = [](System::Object* object) {
        // The field is set through the class's field table by its name. If the window's
        // scrollSwitch is renamed, FindField gives null, the grid isn't looked up and the switch
        // silently stays unset.
        auto* window = dynamic_cast<W*>(object);
        const Runtime::Field* field = window != nullptr ? window->GetClass()->FindField("scrollSwitch") : nullptr;
        NuvraEngine::GameObject* grid =
            field != nullptr ? FindNamedObject(window->get_gameObject(), System::String::NewUtf8(W::kGridName)) : nullptr;
        if (grid != nullptr)
            field->SetValueBoxed(window, grid->GetComponent<UI::ScrollRect>());
    };
    // The stored clicks are added first, but the pivot change after them only touches the panel's
    // rectangle, so the two steps don't affect each other.
    UIPrefabSpec prefab = WithClicks(layout, {{"ConfirmButton", "OnConfirmButton"}, {W::kOptionButtonName, "OnOptionButton"}});
    // The window places the panel by its top edge (its height grows downwards with the messages).
    if (const int panel = NodeNamed(prefab, W::kPanelName); panel >= 0)
        prefab.nodes[static_cast<size_t>(panel)].rect.pivot = {0.5f, 1.0f};
    return prefab;
}

UIPrefabSpec CategoryListPrefab()
{
    using W = CategoryListWindow;
    // The height of 300 holds exactly 3 lines of 100, and a fourth is needed once the list rests
    // between two lines, hence the pool of 4.
    LayoutField list{nullptr, LayoutWidget::List, W::kListName, {0.0f, -25.0f}, {720.0f, 300.0f}};
    list.tint = kPanel;
    list.lineHeight = 100.0f;
    list.poolSize = 4;
    list.fontSize = 24;
    list.colour = kLine;
    // Each line two activity tiles (ActivitySlotLineCell finds their parts by name): the tile's
    // button with its picture, title and subtitle, its badge and its lock marker.
    list.lineItem = Runtime::ClassOf<ActivitySlotLineCell>();
    using C = ActivitySlotLineCell;
    for (int32_t tile = 0; tile < C::kTileCount; ++tile)
    {
        // The index of the tile's button, 0 for the first tile and 6 for the second, which the
        // five parts after it use as their parent. No lineWire is set, so the order of the parts
        // matters for drawing and for these parent indices, not for binding.
        const int root = static_cast<int>(list.lineParts.size());
        // The tiles are centred at x -180 and 180; 340 wide, they leave 20 between them.
        LayoutLinePart button{C::kTileNames[tile], -1, LayoutWidget::Button, {-180.0f + 360.0f * float(tile), 0.0f}, {340.0f, 88.0f}};
        button.tint = ColorRGBA32(44, 52, 80, 255);
        list.lineParts.push_back(button);
        // Picture, title, subtitle, badge and lock have the same names in both tiles. They can be
        // told apart only by searching under the tile's own button, whose name comes from
        // kTileNames.
        LayoutLinePart picture{C::kPictureName, root, LayoutWidget::RawImage, {-118.0f, 0.0f}, {92.0f, 72.0f}};
        list.lineParts.push_back(picture);
        LayoutLinePart title{C::kTitleName, root, LayoutWidget::Text, {50.0f, 16.0f}, {220.0f, 36.0f}};
        title.fontSize = 24;
        title.colour = kTitle;
        list.lineParts.push_back(title);
        LayoutLinePart subtitle{C::kSubtitleName, root, LayoutWidget::Text, {50.0f, -18.0f}, {220.0f, 28.0f}};
        subtitle.fontSize = 18;
        subtitle.colour = kLine;
        list.lineParts.push_back(subtitle);
        LayoutLinePart badge{C::kBadgeName, root, LayoutWidget::Image, {156.0f, 30.0f}, {16.0f, 16.0f}};
        badge.tint = ColorRGBA32(230, 90, 70, 255);
        list.lineParts.push_back(badge);
        // The lock lies over the picture's upper left corner: the picture starts at x -164 and
        // ends at y 36, and the lock spans -161 to -139 and 15 to 37. Being added later, it is
        // drawn over the picture.
        LayoutLinePart lock{C::kLockName, root, LayoutWidget::Image, {-150.0f, 26.0f}, {22.0f, 22.0f}};
        lock.tint = ColorRGBA32(120, 124, 140, 255);
        list.lineParts.push_back(lock);
    }
    WindowLayout layout{"UI114CategoryList",
                        Runtime::ClassOf<W>(),
                        {Plate(nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {800.0f, 500.0f}, ColorRGBA32(22, 26, 40, 255))}};
    // In the order of the buttons from left to right, which is also the order of the numbers
    // passed to SelectCategory.
    const uint32_t captions[3] = {L::kFirstCategoryCaption, L::kSecondCategoryCaption, L::kThirdCategoryCaption};
    layout.fields.push_back(Plate(nullptr, LayoutWidget::Node, "CategoryBar", {0.0f, 185.0f}, {720.0f, 60.0f}, kPanel));
    for (int32_t i = 0; i < 3; ++i)
    {
        const std::string n = std::to_string(i + 1);
        // The position comes from the window's own constants, so the buttons stay where the window
        // reckons them to be. They are converted to float for the vector. Node names count from 1
        // while the argument counts from 0: Category1 passes 0 and Category3 passes 2.
        LayoutField button = Button(nullptr, "Category" + n, {float(W::kFirstButtonX + W::kButtonStep * i), float(W::kButtonY)},
                                    captions[i], "CategoryBar");
        button.size = Vector2{136.0f, 52.0f};
        button.fontSize = 22;
        // A tap lists its category (SelectCategory with the category's place, from 0).
        button.valueCall = "SelectCategory";
        button.callArgument = i;
        layout.fields.push_back(button);
        // The notice and the highlight are children of their button and carry its number, so each
        // can be found by name on its own. The highlight spans y -33 to -27, just under the
        // button's lower edge at -26.
        layout.fields.push_back(Plate(nullptr, LayoutWidget::Image, "Notice" + n, {60.0f, 20.0f}, {16.0f, 16.0f},
                                      ColorRGBA32(230, 90, 70, 255), "Category" + n));
        layout.fields.push_back(Plate(nullptr, LayoutWidget::Image, "Highlight" + n, {0.0f, -30.0f}, {136.0f, 6.0f}, kTitle,
                                      "Category" + n));
    }
    layout.fields.push_back(list);
    layout.fields.push_back(Button(nullptr, "CloseButton", {0.0f, -215.0f}, L::kCloseCaption));
    // The category buttons are missing from this map because they already carry a valueCall; the
    // clicks stored by WithClicks pass no argument and couldn't say which category was tapped.
    UIPrefabSpec prefab = WithClicks(layout, {{"CloseButton", "OnCloseButton"}});
    NameListContent(prefab, W::kListName);
    return prefab;
}

UIPrefabSpec ItemRevealPrefab()
{
    using W = ItemRevealWindow;
    // The model's parent and the effect anchor belong to the root and not to the panel, so hiding
    // or moving the panel leaves both alone. Everything else is a child of the panel. The two
    // badges share x -300 and stand 60 apart at 48 high, so both can show at once.
    WindowLayout layout{"UI086ItemReveal",
                        Runtime::ClassOf<W>(),
                        {Plate(nullptr, LayoutWidget::Node, W::kModelParentName, {0.0f, -150.0f}, {300.0f, 300.0f}, kPanel),
                         Plate(nullptr, LayoutWidget::Node, W::kEffectAnchorName, {0.0f, 20.0f}, {300.0f, 300.0f}, kPanel),
                         Plate(nullptr, LayoutWidget::Node, W::kPanelName, {0.0f, 0.0f}, {900.0f, 500.0f}, kPanel),
                         Text(nullptr, W::kTitleName, {0.0f, 215.0f}, {600.0f, 50.0f}, 34, kTitle, W::kPanelName),
                         Text(nullptr, W::kItemName, {0.0f, -170.0f}, {600.0f, 48.0f}, 30, kLine, W::kPanelName),
                         Plate(nullptr, LayoutWidget::Image, W::kNotQueuedMarkName, {300.0f, 150.0f}, {40.0f, 40.0f},
                               ColorRGBA32(120, 200, 120, 255), W::kPanelName),
                         Plate(nullptr, LayoutWidget::Image, W::kValueBadgeName, {-300.0f, 150.0f}, {48.0f, 48.0f},
                               ColorRGBA32(200, 160, 90, 255), W::kPanelName),
                         Plate(nullptr, LayoutWidget::Image, W::kRowBadgeName, {-300.0f, 90.0f}, {48.0f, 48.0f},
                               ColorRGBA32(90, 160, 200, 255), W::kPanelName),
                         Button(nullptr, "CloseButton", {0.0f, -225.0f}, L::kCloseCaption, W::kPanelName)}};
    // The character stands on its name, up to the title.
    layout.values = [](System::Object* window) { prefabparts::PoseModelChild(window, W::kModelParentName); };
    return WithClicks(layout, {{"CloseButton", "Close"}});
}
} // namespace noticelayouts


// Adds a click that is stored with the button, as an event saved in a prefab would be. Nothing is
// bound now: the button's setup is wrapped, and the listener is made when the prefab's objects
// are. Calling it twice for one node wraps twice and stores both clicks.
void StoreLayoutClick(UIPrefabSpec& prefab, const std::string& node, Runtime::Class* windowClass, const char* method)
{
    // An unknown node name ends the call without a change or a message.
    const int at = noticelayouts::NodeNamed(prefab, node);
    if (at < 0)
        return;
    for (UIComponentSpec& component : prefab.nodes[static_cast<size_t>(at)].components)
    {
        // The node holds other components beside the button, such as its plate's image, and their
        // setups must stay as they are.
        if (component.klass != Runtime::ClassOf<NuvraEngine::UI::Button>())
            continue;
        // The old setup is copied before component.setup is replaced. Capturing the component by
        // reference would make the new setup call itself, and would dangle once the prefab is
        // moved or gone.
        const auto laid = component.setup;
        // The closure owns its copy of the name, so the pointer passed in needs to live no longer
        // than this call.
        const std::string call = method;
        component.setup = [laid, windowClass, call](System::Object* object, const UIPrefabParts& parts) {
            // An empty function would throw when called, so a button without a setup of its own
            // goes straight on to the click.
            if (laid)
                laid(object, parts);
            auto* button = dynamic_cast<NuvraEngine::UI::Button*>(object);
            // The window is looked up on node 0, the root, by its class. With another windowClass,
            // or the window on another node, nothing is found and the button keeps its own setup
            // without a click.
            auto* window = dynamic_cast<NuvraEngine::Object*>(parts.Find(0, windowClass));
            if (button == nullptr || window == nullptr)
                return;
            auto* stored = Runtime::New<NuvraEngine::Events::PersistentListener>();
            // The target is stored as object and method name, and NoArgument means the method is
            // called without a value. Clicks that need a slot use BindStoredClick with a number
            // instead.
            stored->Set(window, System::String::NewUtf8(call.c_str()), NuvraEngine::Events::ListenerArgumentMode::NoArgument);
            button->get_onClick()->GetPersistentListeners()->AddListener(stored);
            // The listener was added straight to the stored list, so the event is told to take it
            // up the way it does after being loaded. It has to come after AddListener.
            button->get_onClick()->OnAfterDeserialize();
        };
    }
}


UIPrefabSpec LocationTitleWindowPrefab() { return noticelayouts::LocationTitlePrefab(); }

std::vector<UIPrefabSpec> NoticeDialogPrefabs()
{
    // Builds every prefab anew on each call. A builder that is missing from this list is not part
    // of the result, however complete its layout is.
    return {LocationTitleWindowPrefab(), noticelayouts::OpeningSkipPrefab(), noticelayouts::ScreenFadePrefab(),    noticelayouts::OptionNoticePrefab(),
            noticelayouts::TextInputPrefab(),     noticelayouts::MarkedEntryPrefab(), noticelayouts::NoticePicturePrefab(), noticelayouts::OptionMenuPrefab(),
            noticelayouts::ExtraAttemptPrefab(),  noticelayouts::RewardStepsPrefab(),   noticelayouts::PickListPrefab(),
            noticelayouts::GuildEventPrefab(),    noticelayouts::ItemPromptPrefab(),    noticelayouts::CategoryListPrefab(),
            noticelayouts::ItemRevealPrefab()};
}

std::vector<std::pair<uint32_t, std::u16string>> NoticeDialogTextRows()
{
    // Pairs of text id and text. An id a layout above uses as a caption or label needs its row
    // here. The texts have two kinds of places for values: {0}, and the form %112&0%, in which the
    // last digit counts the values from 0. The tier text takes two, ending in 0 and 1. Keep the
    // form a text already has when changing its wording.
    return {{NoticeDialogLayout::kCloseCaption, u"Close"},
            {NoticeDialogLayout::kOkCaption, u"OK"},
            {NoticeDialogLayout::kNextCaption, u"Next"},
            {NoticeDialogLayout::kFirstActionCaption, u"Write"},
            {NoticeDialogLayout::kThirdActionCaption, u"Report"},
            {NoticeDialogLayout::kHideAgainCaption, u"Hide next time"},
            {OpeningSkipWindow::kSkipText, u"Skip"},
            {OpeningSkipWindow::kKeepWatchingText, u"Keep watching"},
            {OpeningSkipWindow::kTitleText, u"Skip the opening?"},
            {OpeningSkipWindow::kQuestionText, u"The story so far can be seen again from the menu."},
            {LocationTitleWindow::kTagFormatText, u"Region: %112&0%"},
            {ValuePreviewMgr::kOuterText, u"Reward +%112&0%"},
            {ValuePreviewMgr::kMiddleText, u"Bonus +%112&0%"},
            {TextInputDialogWindow::kTitleText, u"Tell us more"},
            {TextInputDialogWindow::kFirstHintText, u"Subject"},
            {TextInputDialogWindow::kSecondHintText, u"What happened?"},
            {MarkedEntryWindow::kTitleText, u"Marked entries"},
            {NoticeDialogLayout::kAttemptCaption, u"Try again"},
            {NoticeDialogLayout::kBuyCaption, u"Buy tries"},
            {NoticeDialogLayout::kPriceLabel, u"Cost"},
            {NoticeDialogLayout::kValueLabel, u"Gain"},
            {NoticeDialogLayout::kBackCaption, u"Back"},
            {NoticeDialogLayout::kSignUpCaption, u"Sign up"},
            {NoticeDialogLayout::kEntryCaption, u"Enter"},
            {NoticeDialogLayout::kClaimantsCaption, u"Rivals"},
            // Window 118's status lines and counts.
            {GuildEventWindow::kSignedUpText, u"Your legion is signed up here"},
            {GuildEventWindow::kOwnedText, u"Your legion holds this territory"},
            {GuildEventWindow::kOpenText, u"Open for sign-up"},
            {GuildEventWindow::kCountText, u"Legions signed up: %112&0%"},
            {GuildEventWindow::kPopupCountText, u"Rival legions: %112&0%"},
            {NoticeDialogLayout::kTakeCaption, u"Take all"},
            {NoticeDialogLayout::kFirstCategoryCaption, u"Quests"},
            {NoticeDialogLayout::kSecondCategoryCaption, u"Events"},
            {NoticeDialogLayout::kThirdCategoryCaption, u"Others"},
            {ItemRevealWindow::kTitle, u"New companion!"},
            {MenuListSource::kTitleText, u"Browse"},
            {MenuListSource::kSubtitleText, u"Pick a kind of item"},
            // The menu's entries name item kinds (the market's kind and filter names too).
            {MenuListSource::kPrefixText, u"Show %112&0%"},
            {MenuListSource::kLabelTexts[0], u"Gear"},
            {MenuListSource::kLabelTexts[1], u"Weapons"},
            {MenuListSource::kLabelTexts[2], u"Armour"},
            {MenuListSource::kLabelTexts[3], u"Rings"},
            {MenuListSource::kLabelTexts[4], u"Charms"},
            {MenuListSource::kLabelTexts[5], u"Potions"},
            {ExtraAttemptWindow::kCountText, u"Tries used %112&0%"},
            {ExtraAttemptWindow::kRemainingText, u"Remaining: %112&0%"},
            {ExtraAttemptWindow::kTierText, u"Tier %112&0%, bonus %112&1%"},
            {RewardListMgr::kCountText, u"Gathered: {0}"},
            {NoticeDialogLayout::kStepPanelText, u"Next reward at {0}"},
            {PickListWindow::kServerTitleText, u"Choose a world"},
            {ChoiceListMgr::kServerOpenText, u"Open"},
            {ChoiceListMgr::kServerBusyText, u"Busy"},
            {ChoiceListMgr::kProbeAnsweredText, u"Answering"},
            {ChoiceListMgr::kLineFlaggedText, u"Crowded"},
            {PickListWindow::kLineTitleText, u"Choose a line"}};
}

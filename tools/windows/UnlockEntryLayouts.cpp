/*
 * Builds a prefab spec of four stacked lines, node by node, and supplies the text rows that go
 * with it. UnlockEntryLinesPrefab makes the root and the panel, then has AddUnlockLine append each
 * line's nodes and a cell component. That component's setup ties the cell's fields to the line's
 * widgets through UIPrefabParts, using the node indices returned while the table was filled. The
 * indices must therefore still mean the same nodes when the setup runs, so nodes may be appended
 * but not inserted or removed in between.
 */
#include "tools/windows/UnlockEntryLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/common/views/ItemDisplay.h"
#include "game/features/unlocks/views/UnlockEntryLineCell.h"
#include "platform/runtime/New.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/PrefabParts.h"
#include "tools/windows/WindowPrefabWriter.h"

namespace
{
using Lines = UnlockEntryLinesLayout;
namespace UI = NuvraEngine::UI;
using prefabparts::Caption;
using prefabparts::Plate;

// Keeps the index of each node it appends, because the cell's setup at the end finds its widgets
// by these numbers alone; a widget that two "Name" nodes could share by name stays unambiguous
// this way.
void AddUnlockLine(prefabparts::NodeTable& table, int root, int32_t index)
{
    const int line = table.Add(Lines::LineName(index), root, {0.0f, Lines::LineY(index)}, Lines::kLineSize, {Plate(Lines::kLineFill)});
    const int preview = table.Add("Preview", line, Lines::kPreviewCentre, Lines::kPreviewSize,
                                  prefabparts::PlateButton<UI::Button>(Lines::kPreviewFill));
    const int frame = table.Add("Frame", preview, {0.0f, 0.0f}, {76.0f, 76.0f}, {Plate(Lines::kPreviewFill)});
    const int icon = table.Add("Icon", preview, {0.0f, 8.0f}, {48.0f, 48.0f}, {Plate(Lines::kIconFill)});
    const int previewName = table.Add("Name", preview, {0.0f, -27.0f}, {84.0f, 30.0f}, {Caption(22, Lines::kText)});
    const int count = table.Add("Count", preview, {28.0f, 28.0f}, {28.0f, 22.0f}, {Caption(16, Lines::kText)});
    const int name = table.Add("Name", line, Lines::kNameCentre, Lines::kTextSize, {Caption(Lines::kFontSize, Lines::kText)});
    const int description =
        table.Add("Description", line, Lines::kDescriptionCentre, Lines::kTextSize, {Caption(20, Lines::kText)});
    const int holding = table.Add("Holding", line, Lines::kHoldingCentre, Lines::kTextSize, {Caption(Lines::kFontSize, Lines::kText)});
    const int locked = table.Add("Locked", line, Lines::kLockedCentre, {28.0f, 28.0f}, {Plate(Lines::kLockedFill)});
    // Shares its centre and size with the action button added next, so either one fills the same
    // spot at the right of the line.
    const int unlocked = table.Add("Unlocked", line, Lines::kActionCentre, Lines::kActionSize, {Plate(Lines::kUnlockedFill)});
    const int action =
        table.Add("Action", line, Lines::kActionCentre, Lines::kActionSize, prefabparts::PlateButton<UI::Button>(Lines::kActionFill));
    const int caption = table.Add("Caption", action, {0.0f, 0.0f}, Lines::kActionSize, {Caption(Lines::kFontSize, Lines::kCaptionText)});
    // The indices are captured by value: the setup is stored in the spec and runs after this
    // function's locals are gone.
    table.prefab.nodes[static_cast<size_t>(line)].components.push_back(UIComponent<UnlockEntryLineCell>(
        [=](UnlockEntryLineCell& self, const UIPrefabParts& parts) {
            const auto at = [](int node) { return static_cast<size_t>(node); };
            // The item display is made here and handed to the cell, not looked up among the parts,
            // so it needs its own references to the preview's widgets.
            auto* display = Runtime::New<ItemDisplay>();
            display->root = parts.Node(at(preview));
            display->button = parts.Get<UI::Button>(at(preview));
            display->icon = parts.Get<UI::Image>(at(icon));
            display->gradeFrame = parts.Get<UI::Image>(at(frame));
            display->name = parts.Get<UI::Text>(at(previewName));
            display->amount = parts.Get<UI::Text>(at(count));
            self.preview = display;
            self.nameText = parts.Get<UI::Text>(at(name));
            self.descriptionText = parts.Get<UI::Text>(at(description));
            self.holdingText = parts.Get<UI::Text>(at(holding));
            self.lockedMarker = parts.Get<UI::Image>(at(locked));
            self.unlockedMarker = parts.Node(at(unlocked));
            self.actionButton = parts.Get<UI::Button>(at(action));
            self.captionText = parts.Get<UI::Text>(at(caption));
            self.lineRoot = parts.Node(at(line));
        }));
}
} // namespace

UIPrefabSpec UnlockEntryLinesPrefab()
{
    RegisterUnlockEntryLineClasses();
    RegisterFixtureWindowClasses();
    UIPrefabSpec prefab;
    // The first five characters of the window name: "UI195UnlockLines" gives "UI195".
    prefab.name = std::string(Lines::kWindowName).substr(0, 5);
    prefabparts::NodeTable table{prefab};
    const int root = table.AddRect(prefab.name, -1, UIStretch());
    table.AddRect("Panel", root, UIStretch({30.0f, 30.0f}, {-30.0f, -30.0f}), {Plate(Lines::kPanel)});
    for (int32_t i = 0; i < Lines::kLineCount; ++i)
        AddUnlockLine(table, root, i);
    prefab.nodes[static_cast<size_t>(root)].components.push_back(UIComponent<FixtureWindow>(
        [](FixtureWindow& window, const UIPrefabParts&) { window.SetWindowName(System::String::NewUtf8(Lines::kWindowName)); }));
    return prefab;
}

std::vector<std::pair<uint32_t, std::u16string>> UnlockEntryLineTextRows()
{
    // Four description rows, as many as kLineCount makes lines, with consecutive ids from 962110
    // to 962113.
    return {{Lines::kItemNameText, u"Ember Shard"},
            {Lines::kPreviewNameText, u"Drake"},
            {Lines::kDescriptionTextBase, u"Wakes the drake"},
            {Lines::kDescriptionTextBase + 1, u"Opens the forge"},
            {Lines::kDescriptionTextBase + 2, u"Lights the tower"},
            {Lines::kDescriptionTextBase + 3, u"Calls the tide"},
            {UnlockEntryLineCell::kHoldingText, u"Held {0}"},
            {UnlockEntryLineCell::kLevelCaption, u"Level too low"},
            {UnlockEntryLineCell::kUnlockCaption, u"Unlock"},
            {UnlockEntryLineCell::kGetMoreCaption, u"Get more"}};
}

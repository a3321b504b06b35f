/*
 * Builds one prefab that shows four kinds of row, a request, a member, a directory entry and a tab
 * entry, each once under a common root. Adding a node returns its index, and these indices link
 * everything: they name parents during the build, and component callbacks use them later to find
 * the built buttons and bind their clicks. A row's script component goes on last, when all its
 * nodes exist. The text rows supply sample strings by id.
 */
#include "tools/windows/MemberGroupRowLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/tween/TransitionRecords.h"
#include "game/features/guild/views/MemberGroupRows.h"
#include "game/ui/TabGroup.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/PrefabParts.h"
#include "tools/windows/WindowPrefabWriter.h"

namespace
{
using Rows = MemberGroupRowsLayout;
using Names = MemberGroupRowNames;
namespace UI = NuvraEngine::UI;
using prefabparts::Caption;
using prefabparts::Plate;

// A button over its plate that greys to the disabled tint at once.
std::vector<UIComponentSpec> AnswerButton(const uint8_t (&rgb)[3])
{
    return {Plate(rgb, true), UIComponent<UI::Button>([](UI::Button& button, const UIPrefabParts&) {
                prefabparts::TargetOwnImage(button);
                // Starts from the default colours so that just the disabled tint and the fade time
                // differ; set_colors comes last, since the changes are made on a local value.
                UI::TransitionColors colours = UI::TransitionColors::Default();
                colours.set_disabledColor(prefabparts::Colour(Rows::kDisabledTint));
                colours.set_fadeDuration(0.0f);
                button.set_colors(colours);
            })};
}

// Fills column by column, two texts each: the first name goes above, the second below it, the
// third above in the next column. With left at -230 the third stands at -230 plus a text's width
// plus 10.
void AddTexts(prefabparts::NodeTable& table, int parent, std::initializer_list<const char*> names, float left)
{
    int32_t k = 0;
    for (const char* name : names)
    {
        // k / 2 divides as integers before the cast, so k = 3 gives column 1 and not 1.5.
        const float x = left + float(k / 2) * (Rows::kTextSize.x + 10.0f);
        const float y = k % 2 == 0 ? 18.0f : -20.0f;
        table.Add(name, parent, {x, y}, Rows::kTextSize, {Caption(Rows::kFontSize, Rows::kText)});
        ++k;
    }
}

void AddRequestRow(prefabparts::NodeTable& table, int root)
{
    const int row = table.Add("RequestRow", root, Rows::kRequestCentre, Rows::kRowSize, {Plate(Rows::kRowFill)});
    const int info = table.Add("Info", row, {0.0f, 0.0f}, Rows::kRowSize);
    const int show = table.Add(Names::kShowButton, info, Rows::kShowCentre, Rows::kShowSize,
                               prefabparts::PlateButton<UI::Button>(Rows::kShowFill));
    AddTexts(table, info, {Names::kName, Names::kLevel, Names::kJob}, -230.0f);
    // Uses the lower line's y of -20, since three names leave the lower place of the second column
    // empty.
    table.Add(Names::kNote, info, {-20.0f, -20.0f}, Rows::kTextSize, {Caption(Rows::kFontSize, Rows::kNoteText)});
    const int accept = table.Add(Names::kAccept, row, Rows::kAcceptCentre, Rows::kAnswerSize, AnswerButton(Rows::kAcceptFill));
    table.Add(TabGroup::kLabelName, accept, {0.0f, 0.0f}, Rows::kAnswerSize, {Caption(Rows::kFontSize, Rows::kText)});
    const int refuse = table.Add(Names::kRefuse, row, Rows::kRefuseCentre, Rows::kAnswerSize, AnswerButton(Rows::kRefuseFill));
    table.Add(TabGroup::kLabelName, refuse, {0.0f, 0.0f}, Rows::kAnswerSize, {Caption(Rows::kFontSize, Rows::kText)});
    // Taken after the last Add, because a reference into the node list may dangle once the list
    // grows.
    auto& components = table.prefab.nodes[static_cast<size_t>(row)].components;
    components.push_back(UIComponent<TabGroup>());
    components.push_back(UIComponent<RequestRow>([show, accept, refuse](RequestRow& self, const UIPrefabParts& parts) {
        // The order of this array sets the codes: show sends 0, accept 1 and refuse 2 to OnButton.
        const int buttons[] = {show, accept, refuse};
        for (int32_t code = 0; code < 3; ++code)
            prefabparts::BindStoredClick(parts.Get<UI::Button>(static_cast<size_t>(buttons[code])), &self, "OnButton", code);
    }));
}

void AddMemberRow(prefabparts::NodeTable& table, int root)
{
    const int row = table.Add("MemberRow", root, Rows::kMemberCentre, Rows::kRowSize, {Plate(Rows::kRowFill)});
    table.Add("Flag", row, Rows::kRefuseCentre, Rows::kAnswerSize, AnswerButton(Rows::kAcceptFill));
    const int info = table.Add("Info", row, {0.0f, 0.0f}, Rows::kRowSize);
    const int show = table.Add(Names::kShowButton, info, Rows::kShowCentre, Rows::kShowSize,
                               prefabparts::PlateButton<UI::Button>(Rows::kShowFill));
    AddTexts(table, info, {Names::kName, Names::kLevel, Names::kJob, Names::kPost}, -230.0f);
    // Value and age form a further column at the two heights AddTexts uses, 18 and -20.
    table.Add(Names::kValue, info, {140.0f, 18.0f}, {120.0f, 34.0f}, {Caption(Rows::kFontSize, Rows::kText)});
    table.Add(Names::kAge, info, {140.0f, -20.0f}, {120.0f, 34.0f}, {Caption(Rows::kFontSize, Rows::kNoteText)});
    auto& components = table.prefab.nodes[static_cast<size_t>(row)].components;
    components.push_back(UIComponent<TabGroup>());
    components.push_back(UIComponent<MemberDetailRow>([show](MemberDetailRow& self, const UIPrefabParts& parts) {
        prefabparts::BindStoredClick(parts.Get<UI::Button>(static_cast<size_t>(show)), &self, "ShowMember");
    }));
}

// The row node itself is the button, so its own index is what the callback binds OnClick to. The
// texts hang straight on it and start further left than in the other rows, at -320.
void AddDirectoryRow(prefabparts::NodeTable& table, int root)
{
    const int row = table.Add("DirectoryRow", root, Rows::kDirectoryCentre, Rows::kRowSize,
                              prefabparts::PlateButton<UI::Button>(Rows::kRowFill));
    AddTexts(table, row, {Names::kGroupId, Names::kName, Names::kLevel, Names::kCount}, -320.0f);
    table.Add(Names::kApply, row, Rows::kRefuseCentre, Rows::kAnswerSize, prefabparts::PlateButton<UI::Button>(Rows::kShowFill));
    table.prefab.nodes[static_cast<size_t>(row)].components.push_back(
        UIComponent<DirectoryRow>([row](DirectoryRow& self, const UIPrefabParts& parts) {
            prefabparts::BindStoredClick(parts.Get<UI::Button>(static_cast<size_t>(row)), &self, "OnClick");
        }));
}
void AddTabEntryRow(prefabparts::NodeTable& table, int root)
{
    const int row = table.Add("TabEntryRow", root, Rows::kEntryCentre, Rows::kRowSize, {Plate(Rows::kRowFill)});
    table.Add(Names::kPicture, row, Rows::kShowCentre, Rows::kShowSize, {Plate(Rows::kShowFill)});
    AddTexts(table, row, {Names::kTitle, Names::kLabel, Names::kSubtitle, Names::kStatus}, -230.0f);
    const int rewards = table.Add(Names::kRewardArea, row, Rows::kRewardCentre, Rows::kRewardSize, {Plate(Rows::kRewardFill)});
    for (int32_t i = 0; i < Rows::kEntrySlots; ++i)
    {
        // Centres the slots on the reward area whatever their number: three would stand at -1, 0
        // and 1 steps, four at -1.5, -0.5, 0.5 and 1.5.
        const float x = (float(i) - float(Rows::kEntrySlots - 1) * 0.5f) * Rows::kSlotStep;
        const int slot = table.Add(Names::SlotName(i), rewards, {x, 0.0f}, {Rows::kSlotSize, Rows::kSlotSize},
                                   prefabparts::PlateButton<UI::Button>(Rows::kSlotFill));
        // The icons all have the same name; the numbered slot around each tells them apart.
        table.Add(Names::kSlotIcon, slot, {0.0f, 0.0f}, {36.0f, 36.0f}, {Plate(Rows::kIconFill)});
    }
    const int action = table.Add(Names::kAction, row, Rows::kRefuseCentre, Rows::kAnswerSize,
                                 prefabparts::PlateButton<UI::Button>(Rows::kAcceptFill));
    table.Add(Names::kActionCaption, action, {0.0f, 0.0f}, Rows::kAnswerSize, {Caption(Rows::kFontSize, Rows::kText)});
    const int badge = table.Add("Badge", row, {410.0f, 36.0f}, {16.0f, 16.0f}, {Plate(Rows::kRefuseFill)});
    table.prefab.nodes[static_cast<size_t>(row)].components.push_back(
        UIComponent<TabEntryRow>([action, badge](TabEntryRow& self, const UIPrefabParts& parts) {
            self.widgets.badge = parts.Node(static_cast<size_t>(badge));
            // Made before Find, which thus meets a widgets record that already has its slots
            // array.
            self.widgets.slots = System::ArrayOf<TabEntrySlot>::New(Rows::kEntrySlots);
            self.widgets.Find(self.get_gameObject());
            prefabparts::BindStoredClick(parts.Get<UI::Button>(static_cast<size_t>(action)), &self, "OnClick");
        }));
}
} // namespace

UIPrefabSpec MemberGroupRowsPrefab()
{
    // Both registrations come before any component spec names these classes.
    RegisterMemberGroupRowClasses();
    RegisterFixtureWindowClasses();
    UIPrefabSpec prefab;
    // Keeps the first five characters: a name like UI137MemberGroup would become UI137. The window
    // component below still gets the full name.
    prefab.name = std::string(Rows::kWindowName).substr(0, 5);
    // The table writes into prefab itself, which is why the root's node can be reached through
    // prefab below and prefab is what gets returned.
    prefabparts::NodeTable table{prefab};
    const int root = table.AddRect(prefab.name, -1, UIStretch());
    // Inset by 30 on each side; the rows hang on the root beside it, not on the panel.
    table.AddRect("Panel", root, UIStretch({30.0f, 30.0f}, {-30.0f, -30.0f}), {Plate(Rows::kPanel)});
    AddRequestRow(table, root);
    AddMemberRow(table, root);
    AddDirectoryRow(table, root);
    AddTabEntryRow(table, root);
    prefab.nodes[static_cast<size_t>(root)].components.push_back(UIComponent<FixtureWindow>(
        [](FixtureWindow& window, const UIPrefabParts&) { window.SetWindowName(System::String::NewUtf8(Rows::kWindowName)); }));
    return prefab;
}

// The captions above are built from a size and a colour alone, so none of these ids is tied to a
// node by the prefab.
std::vector<std::pair<uint32_t, std::u16string>> MemberGroupRowTextRows()
{
    return {{Rows::kNameText, u"Brannoc"}, {Rows::kLevelText, u"Level 23"},  {Rows::kJobText, u"Ranger"},
            {Rows::kNoteTextId, u"Let me in"}, {Rows::kAcceptText, u"Accept"}, {Rows::kRefuseText, u"Refuse"},
            {Rows::kGroupText, u"Ash Wardens"}, {Rows::kEntryTitle, u"Supply Run"}, {Rows::kEntryCaption, u"Go"}};
}

/*
 * Lists the settings window's widgets as layout rows, has WindowLayoutPrefab turn them into a
 * prefab, then changes one node of the result, because the toggles' row describes its four cells
 * together. Toggles and buttons carry the name of a window method to call, the grouped ones with a
 * number that depends on the cell. SettingsTextRows supplies the captions for the ids used in the
 * rows, so a new id needs an entry in both functions.
 */
#include "tools/windows/SettingsWindowLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/features/settings/views/SettingsWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/WindowLayouts.h"

UIPrefabSpec SettingsWindowPrefab()
{
    using L = SettingsLayout;
    using V2 = NuvraEngine::Vector2;
    std::vector<LayoutField> rows;
    // The panel, its size the window's for the layout it shows.
    LayoutField panel{"panel", LayoutWidget::Image, "Panel", V2{0.0f, -10.0f}, V2{950.0f, 466.0f}};
    panel.tint = ColorRGBA32(30, 34, 52, 255);
    rows.push_back(panel);
    LayoutField title{nullptr, LayoutWidget::Text, "Title", V2{0.0f, 180.0f}, V2{600.0f, 50.0f}};
    title.fontSize = 34;
    title.colour = ColorRGBA32(250, 215, 110, 255);
    title.labelText = L::kTitleText;
    rows.push_back(title);
    // The options' toggles, toggle i option i: the first (no option) stays hidden, music, sound
    // effects and shadows under it; each change calls OnOptionToggled with the toggle's index.
    LayoutField toggles{"toggles", LayoutWidget::Toggle, L::kOptionName, V2{-230.0f, 150.0f}, V2{300.0f, 56.0f}};
    toggles.tint = ColorRGBA32(60, 76, 130, 255);
    toggles.colour = ColorRGBA32(250, 215, 110, 255);
    toggles.fontSize = 26;
    toggles.cellCount = L::kOptions;
    toggles.cellColumns = 1;
    // The cells go down from 150 to 80, 10 and -60, so the three visible options stand level with
    // the first three menu entries. Cell 0 overlaps the title's rectangle, which does not show as
    // it is stored hidden.
    toggles.cellStep = V2{0.0f, 70.0f};
    // One text per cell, by index: the leading 0 holds the place of the hidden toggle, and without
    // it the captions would move up by one option.
    toggles.cellTexts = {0, L::kMusicText, L::kSoundText, L::kShadowText};
    toggles.valueCall = "OnOptionToggled";
    toggles.callArgument = 0;
    toggles.cellArguments = true;
    rows.push_back(toggles);
    // The menu entries, entry i + 1 the cell i: log out, the help topics (window 58), the topic
    // book (window 57) and the service contact link.
    LayoutField entries{nullptr, LayoutWidget::Button, L::kEntryName, V2{230.0f, 80.0f}, V2{300.0f, 56.0f}};
    entries.tint = ColorRGBA32(70, 90, 150, 255);
    entries.fontSize = 26;
    entries.cellCount = L::kEntries;
    entries.cellColumns = 1;
    entries.cellStep = V2{0.0f, 70.0f};
    entries.cellTexts = {L::kLogoutText, L::kHelpText, L::kTopicBookText, SettingsWindow::kContactTitleText};
    entries.valueCall = "OnMenuEntry";
    // The argument is this base plus the cell's index: cell 0 (log out) sends 1 and cell 3
    // (contact) sends 4, whereas the toggles count from 0.
    entries.callArgument = 1;
    entries.cellArguments = true;
    rows.push_back(entries);
    LayoutField back{nullptr, LayoutWidget::Button, "Back", V2{0.0f, -200.0f}, V2{220.0f, 50.0f}};
    back.tint = ColorRGBA32(70, 90, 150, 255);
    back.fontSize = 26;
    back.captionText = L::kBackText;
    back.valueCall = "OnBack";
    rows.push_back(back);
    UIPrefabSpec prefab = WindowLayoutPrefab(WindowLayout{L::kWindowName, Runtime::ClassOf<SettingsWindow>(), rows});
    // The first toggle (option 0, none) is stored hidden.
    const std::string none = std::string(L::kOptionName) + "0";
    for (UINodeSpec& node : prefab.nodes)
    {
        // Matching is by the cell's full node name, so if the option name or the cell numbering
        // changes, no node matches and toggle 0 stays visible.
        if (node.name != none)
            continue;
        for (UIComponentSpec& component : node.components)
        {
            if (component.klass != Runtime::ClassOf<NuvraEngine::UI::Toggle>())
                continue;
            // The present setup is copied before it is replaced, and the new one runs it first:
            // the toggle still gets its look and its call, and is switched off afterwards.
            const auto laid = component.setup;
            component.setup = [laid](System::Object* object, const UIPrefabParts& parts) {
                if (laid)
                    laid(object, parts);
                // Deactivating the game object hides the caption along with the toggle.
                if (auto* toggle = dynamic_cast<NuvraEngine::UI::Toggle*>(object))
                    toggle->get_gameObject()->SetActive(false);
            };
        }
    }
    return prefab;
}

std::vector<std::pair<uint32_t, std::u16string>> SettingsTextRows()
{
    using L = SettingsLayout;
    // The contact report's row is a format, not a caption: six values a to f come out as
    // a|b|c|d|e|f.
    return {{L::kTitleText, u"Settings"},
            {L::kMusicText, u"Music"},
            {L::kSoundText, u"Sound effects"},
            {L::kShadowText, u"Shadows"},
            {L::kLogoutText, u"Log out"},
            {L::kHelpText, u"Help topics"},
            {L::kTopicBookText, u"Topic book"},
            {L::kBackText, u"Back"},
            {SettingsWindow::kContactTitleText, u"Help & support"},
            {SettingsWindow::kContactReportText, u"{0}|{1}|{2}|{3}|{4}|{5}"}};
}

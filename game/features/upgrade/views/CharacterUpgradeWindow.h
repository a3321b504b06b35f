// CharacterUpgradeWindow: window 131, one of the player's characters with the node chosen in the
// character node manager (CharacterUpgradeMgr): the points of resource 26, the node's name in its
// colour, icon, type text and description (its detail record), its level (or the maximum text),
// its requirement line, a marker while it can be switched now, the list of
// the character's visible nodes and, on demand, the list of the node's alternatives. Opened with
// the character's roster slot as its one argument; any other count goes back, and so does a slot
// whose character has no node table. The manager's replies (4/23, 4/24, 4/25) and its notified
// selections (a node line's tap) refresh the window while it is registered, shown and active
// (InstallHooks, run as its classes register). Owned
// by the UI manager's registry; main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/features/upgrade/CharacterNodeMgr.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

namespace NuvraEngine::UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace NuvraEngine::UI

class LoopScrollList;

// The manager the window reads: the landed character node manager.
using CharacterUpgradeMgr = CharacterNodeMgr;

class CharacterUpgradeWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 131;
    static constexpr uint32_t kRequirementText = 21451;
    static constexpr uint32_t kDescriptionText = 21450;
    // Types 3 and 4 have one type text; the others that of their colour index.
    static constexpr uint32_t kSharedTypeText = 69899;
    static constexpr uint32_t kTypeTextBase = 69900;

    CharacterUpgradeWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void OpenRow(uint8_t row);
    void Refresh(bool resetList);
    void RefreshList(bool reset);
    void ShowSecondList();
    void HideSecondList();
    void BackToMain();
    void GoBack();

    // The manager's hooks: the registered window counts as open while shown and active.
    static void InstallHooks();
    static bool IsOpen();
    static void RefreshIfOpen();

    NuvraEngine::UI::Text* pointsText = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Graphic* colourGraphic = nullptr;
    NuvraEngine::UI::Image* iconImage = nullptr;
    NuvraEngine::UI::Text* typeText = nullptr;
    NuvraEngine::UI::Text* descriptionText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* requirementText = nullptr;
    NuvraEngine::GameObject* upgradeMarker = nullptr;
    NuvraEngine::GameObject* secondListPanel = nullptr;
    LoopScrollList* entryList = nullptr;
    LoopScrollList* secondList = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<CharacterUpgradeWindow>& builder);

private:
    void FillTexts();
};

// One line of window 131's two lists: on the node list (alternatives false) the character's
// visible node of the line, on the second list the selected node's alternative of the line. A
// line past its list's count hides its root; else the root shows the node's name (its detail's
// name text), and the selection mark shows on the node list's line of the manager's selected
// node. A node line's press selects its node with the window notified (the manager's Select);
// an alternative's line is shown only. Listeners are replaced, never added; a missing widget is
// skipped. Main thread.
class CharacterNodeLineCell final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    // The line the cell shows last (-1 for a hidden line).
    int32_t GetShownLine() const { return shownLine; }

    bool alternatives = false;
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::GameObject* selectedMark = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<CharacterNodeLineCell>& builder);

private:
    int32_t shownLine = -1;
};

// Registers the window's classes and installs its hooks in the manager; later calls do nothing.
void RegisterCharacterUpgradeWindowClasses();

// ItemSetWindow: window 72, the item set of one item: the set's name, the items of the set (icon,
// name in the grade colour, grade frame; a click shows the item's tip) and the set bonuses, one
// row per number of worn pieces from two. The item is the one EntryInfoMgr keeps, which also
// opens the window (over the current window, or on the navigation stack); its set is the item
// row's set id (ParamC) in the set table (DataMgr::TryGetParamSet). Every showing draws it
// again: a missing set hides the section and shrinks the background to 50. An item place of id 0
// and a bonus entry of first attribute 0 stay hidden; places and rows past the widgets the
// prefab gives are not drawn, and a bonus row draws only the value texts it has. The close
// button undoes the way the window was opened. Main thread. Block 8 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

// One bonus row: its root, its label and its value texts (two are used).
class ItemSetBonusRow final : public System::Object
{
public:
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* values = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ItemSetBonusRow>& builder);
};

// The set section: its root and rect (whose height counts in the layout), the set's name, the
// bonus rows and, one element per item place, the item buttons, names, grade frames and icons.
class ItemSetSection final : public System::Object
{
public:
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::RectTransform* rect = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    System::ArrayOf<ItemSetBonusRow*>* bonusRows = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* itemButtons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* itemNames = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* gradeFrames = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* itemIcons = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ItemSetSection>& builder);
};

class ItemSetWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 72;
    static constexpr uint32_t kBonusLabelText = 320565;
    static constexpr float kBackgroundPadding = 50.0f;

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;
    void Refresh();
    // The close button.
    void Close();

    // Text 320565 formatted with the number of worn pieces (l + 2).
    static System::String* BonusLabel(int32_t l);
    // The button's click listeners replaced by the item's tip.
    static void SetItemClick(NuvraEngine::UI::Button* button, uint16_t itemId);

    static void RegisterClass(Runtime::ClassBuilder<ItemSetWindow>& builder);

    NuvraEngine::RectTransform* background = nullptr;
    ItemSetSection* section = nullptr;
};

// Registers window 72 and its parts; later calls do nothing.
void RegisterItemSetWindowClasses();

// SelectionListMgr: the entries window 88 offers for selection, a plain singleton: the entry ids
// in list order, the entry of each id and the id selected now (0: none). SetEntries replaces the
// list (the first entry of an id is kept). SelectEntry works only while window 88 is shown: a
// change of the selection sets the network client's state flag, sends 1/99 with an empty body and
// has window 88 redraw its two lists, whose lines read the selection; a click while the window is
// hidden changes and sends nothing. Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Button;
class Text;
}

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace Collections::Generic
} // namespace System

// One selectable entry: its id, its name and its kind (kind 2 is marked).
class SelectionEntry final : public System::Object
{
public:
    static constexpr int32_t kMarkedKind = 2;

    SelectionEntry() {}

    uint8_t id = 0;
    System::String* name = nullptr;
    int32_t kind = 0;

    static SelectionEntry* New(uint8_t id, System::String* name, int32_t kind);
    static void RegisterClass(Runtime::ClassBuilder<SelectionEntry>& builder);
};

// The click of a selection line: selects the entry the line was filled with.
class SelectionLineClick final : public System::Object
{
public:
    uint8_t id = 0;

    void Click();
    // A new click of the entry as the button's one runtime listener.
    static void Bind(NuvraEngine::UI::Button* button, uint8_t id);

    static void RegisterClass(Runtime::ClassBuilder<SelectionLineClick>& builder);
};

// A text line of window 88's selection lists as its cell holds it: the button (its image
// tinted) and the text.
struct SelectableTextLineRecord
{
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* text = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<SelectableTextLineRecord>& builder);
};

class SelectionListMgr final : public Singleton<SelectionListMgr>
{
public:
    static constexpr uint8_t kRequestGroup = 1;
    static constexpr uint8_t kRequestSubtype = 99;
    // The colour-table entries of the text lines' tints.
    static constexpr int32_t kSelectedColour = 0;
    static constexpr int32_t kOtherKindColour = 3;
    static constexpr int32_t kPlainColour = 45;

    SelectionListMgr();

    void SetEntries(System::ArrayOf<SelectionEntry*>* list);
    int32_t GetCount() const;
    // The id at the index; 0 outside the list.
    uint8_t GetIdAt(int32_t index) const;
    // The entry of the id; null when there is none.
    SelectionEntry* FindEntry(uint8_t id) const;
    uint8_t GetSelectedId() const { return selectedId; }
    void SelectEntry(uint8_t id);
    // A text line inside the list: the button's image tinted by the entry's kind (kind 1 colour
    // 3 of the colour table; kind 0 colour 0 on the selected entry's line, 45 on the others;
    // other kinds keep their tint), the text the entry's name, and a click that selects the
    // entry; nothing for other lines.
    void FillTextLine(int32_t line, const SelectableTextLineRecord& record);

    static void RegisterClass(Runtime::ClassBuilder<SelectionListMgr>& builder);

private:
    System::Collections::Generic::List<uint8_t>* ids = nullptr;
    System::Collections::Generic::Dictionary<uint8_t, SelectionEntry*>* entries = nullptr;
    uint8_t selectedId = 0;
};

// Registers the manager, its entry and the entry line cell; later calls do nothing.
void RegisterSelectionListClasses();

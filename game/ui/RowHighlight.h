// Selection highlighting of tab and button rows: the entry at the position of a sub-page's value
// is highlighted, every other entry dimmed. Colours of ColorTable: dimmed entry 45 (153, 153,
// 153), highlighted background entry 1 (245, 245, 245), highlighted label entry 9 (255, 232,
// 193). A tab entry has an image, a marker (shown only on the selected tab) and a label; a button
// entry a button (its image is coloured) and a label.
//
// Every entry is dimmed first, then the one at the index highlighted, so the selected entry is
// recoloured on every call. An index outside the row raises IndexOutOfRangeException after the
// dimming (no entry highlighted); the byte form (HighlightButtonByte, for rows whose windows
// convert the value to a byte after dimming) raises OverflowException for a value outside 0 to
// 255. A missing entry, graphic or marker, or a button without an image, raises
// NullReferenceException at that entry; the entries before it keep their new colours. Windows
// call the typed entries with their sub-page enumerations. Main thread.
#pragma once

#include "game/lib/generic/ConvertUtilGeneric.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

namespace NuvraEngine::UI
{
class Graphic;
class Selectable;
}

class TabEntry final : public System::Object
{
public:
    NuvraEngine::UI::Graphic* image = nullptr;
    NuvraEngine::GameObject* marker = nullptr;
    NuvraEngine::UI::Graphic* label = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TabEntry>& builder);
};

class ButtonEntry final : public System::Object
{
public:
    NuvraEngine::UI::Selectable* button = nullptr;
    NuvraEngine::UI::Graphic* label = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ButtonEntry>& builder);
};

class RowHighlight
{
public:
    static void SelectTabAt(System::ArrayOf<TabEntry*>* row, int32_t index);
    static void HighlightButtonAt(System::ArrayOf<ButtonEntry*>* row, int32_t index);
    // Dims the row, then converts value to a byte (OverflowException outside 0 to 255), then
    // highlights.
    static void HighlightButtonAtByte(System::ArrayOf<ButtonEntry*>* row, int32_t value);

    template <class T>
    static void SelectTab(System::ArrayOf<TabEntry*>* row, const T& value)
    {
        SelectTabAt(row, ConvertUtil::ToInt32(value));
    }
    template <class T>
    static void HighlightButton(System::ArrayOf<ButtonEntry*>* row, const T& value)
    {
        HighlightButtonAt(row, ConvertUtil::ToInt32(value));
    }
    template <class T>
    static void HighlightButtonByte(System::ArrayOf<ButtonEntry*>* row, const T& value)
    {
        HighlightButtonAtByte(row, ConvertUtil::ToInt32(value));
    }
};

// Registers the entry classes in the game's assembly; later calls do nothing.
void RegisterRowHighlightClasses();

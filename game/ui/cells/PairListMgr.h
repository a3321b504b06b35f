// PairListMgr: the entries of a two-to-a-line list, a plain singleton: per entry a label, an icon
// and a picture (names of UI assets; an unnamed one leaves its image as it is) and a click value.
// The feature that lists the entries sets them and installs the click handler, which receives the
// click value of a pressed entry (nothing happens without one). Label and click value are empty
// and 0 outside the list. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}
namespace NuvraEngine::UI
{
class Image;
}

struct PairEntry
{
    System::String* label;
    System::String* icon;
    System::String* picture;
    int32_t clickValue;

    static void RegisterClass(Runtime::ClassBuilder<PairEntry>& builder);
};

class PairListMgr final : public Singleton<PairListMgr>
{
public:
    PairListMgr() {}

    // Null empties the list.
    void SetEntries(System::ArrayOf<PairEntry>* value) { entries = value; }
    int32_t GetCount() const { return entries != nullptr ? entries->GetLength() : 0; }
    System::String* GetLabel(int32_t index) const;
    // The entry's icon and picture into the two images (a missing image is skipped).
    void FillCell(int32_t index, NuvraEngine::UI::Image* icon, NuvraEngine::UI::Image* picture) const;
    int32_t GetClickValue(int32_t index) const;

    using ClickHandler = void (*)(int32_t value);
    static void SetClickHandler(ClickHandler handler) { s_Click = handler; }
    void Click(int32_t value);

    static void RegisterClass(Runtime::ClassBuilder<PairListMgr>& builder);

private:
    bool Has(int32_t index) const { return index >= 0 && index < GetCount(); }

    System::ArrayOf<PairEntry>* entries = nullptr;
    static inline ClickHandler s_Click = nullptr;
};

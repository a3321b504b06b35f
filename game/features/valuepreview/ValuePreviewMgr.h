// ValuePreviewMgr: what window 92 shows, a plain singleton (Singleton<ValuePreviewMgr>): three
// texts made from the three values of one preview row (texts 38224, 38223 and 38224 again,
// each formatted with its value) and the bits of the values that are present (1 the first, 2
// the second, 4 the third). Show fills them for a row key and shows window 92 (nothing is shown
// without a UI manager). Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

class ValuePreviewMgr final : public Singleton<ValuePreviewMgr>
{
public:
    static constexpr int32_t kWindowId = 92;
    static constexpr uint32_t kOuterText = 38224;
    static constexpr uint32_t kMiddleText = 38223;

    ValuePreviewMgr() {}

    void Show(int32_t rowKey);
    // The preview opener of the activity pages (a row key).
    static void ShowRow(uint8_t rowKey) { get_Instance()->Show(rowKey); }
    // Text 0-2; the empty text before the first Show or outside 0-2.
    System::String* GetText(int32_t index) const;
    int32_t GetKey() const { return key; }
    int32_t GetPresentBits() const { return presentBits; }
    bool IsReady() const { return ready; }
    // Window 92 closing: it shows nothing again until the next Show.
    void ClearReady() { ready = false; }

    static void RegisterClass(Runtime::ClassBuilder<ValuePreviewMgr>& builder);

private:
    System::ArrayOf<System::String*>* texts = nullptr;
    int32_t key = 0;
    int32_t presentBits = 0;
    bool ready = false;
};

// Window 92's option notice is prepared by the value preview.
using OptionNoticeMgr = ValuePreviewMgr;

// Registers the preview's classes in the game's assembly; later calls do nothing.
void RegisterValuePreviewClasses();

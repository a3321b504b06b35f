// TextSubmitMgr: the two texts of window 93 and their submission, a plain singleton. Window 93
// reads its layout values and writes texts A and B. SubmitTexts (kind: 2 or 3) sends 1/100 (the
// kind as a UInt16, text A, text B) with the wait indicator, or, when both texts are empty, shows
// tip 38228 and sends nothing; SubmitFirstText sends 4/167 (text A alone), or tip 38228 while text
// A is empty. Main thread. Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
}

class WindowBase;

class TextSubmitMgr final : public Singleton<TextSubmitMgr>
{
public:
    static constexpr int32_t kWindowId = 93;
    static constexpr uint32_t kEmptyText = 38228;
    static constexpr int32_t kTipStyle = 7;

    TextSubmitMgr() {}

    static void ShowWindow93(int32_t kind);
    // Window 93 while it is registered (of its class once window 93 has one).
    static WindowBase* GetWindow93();
    bool BothTextsEmpty() const;
    void SubmitTexts(int32_t kind);
    void SubmitKind2() { SubmitTexts(2); }
    void SubmitKind3() { SubmitTexts(3); }
    void SubmitFirstText();

    // Layout values window 93 reads.
    float offsetX = 0.0f;
    float offsetY = 70.0f;
    float marginX = 0.0f;
    float marginY = 0.0f;
    uint16_t limit = 2576;
    uint8_t lineCount = 13;
    System::String* textA = nullptr;
    System::String* textB = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TextSubmitMgr>& builder);
};

// Registers the text submission's and the problem reports' classes; later calls do nothing.
void RegisterReportClasses();

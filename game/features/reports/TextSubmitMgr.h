// TextSubmitMgr: the two texts of window 93 and their submission, a plain singleton. Window 93
// reads its layout values (where its panel stands with two fields and with one, the character
// limit of each kind) and writes texts A and B. SubmitTexts (kind: 2 or 3) sends 1/100 (the
// kind as a UInt16, text A, text B) with the wait indicator, or, when both texts are empty, shows
// tip 38228 and sends nothing; SubmitFirstText sends 4/167 (text A alone), or tip 38228 while text
// A is empty. Main thread. Block 4 of the game's features.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
}

class WindowBase;

// The kind window 93 opens with: kinds 2 and 3 send both texts with 1/100, kind 4 the first text
// alone with 4/167.
enum class TextSubmitKind : int32_t
{
    BothTexts2 = 2,
    BothTexts3 = 3,
    FirstText = 4,
};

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
    NuvraEngine::Vector2 twoFieldPosition{0.0f, 70.0f};
    NuvraEngine::Vector2 oneFieldPosition{0.0f, 0.0f};
    uint8_t kind2Limit = 16;
    uint8_t kind3Limit = 10;
    uint8_t kind4Limit = 13;
    System::String* textA = nullptr;
    System::String* textB = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TextSubmitMgr>& builder);
};

// Window 93's input requests are the text submission's.
using InputRequestMgr = TextSubmitMgr;

// Registers the text submission's and the problem reports' classes; later calls do nothing.
void RegisterReportClasses();

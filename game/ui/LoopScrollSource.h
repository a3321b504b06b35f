// LoopScrollSource: the line count of a recycling list and its fill adapter, on the list's object.
// Rebuild makes its own FillLine the list's only fill listener (through the virtual slot, so a
// derived source's override is the one called), sets the scroll rect's movement type to
// `outOfRangeMovementType` and sizes its rect along the axis to cell x lineCount. FillLine hides a
// line outside 0..lineCount - 1 (and makes the scroll rect elastic, by default, so the content
// stops at the ends); it shows any other line, lets the content move freely and asks the first
// line item in it or its active children to show the line. Main thread.
// Panels and scroll lists of the game.
#pragma once

#include "engine/ui/UIBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

// What the list finds its source through.
class ILoopScrollSource
{
public:
    virtual ~ILoopScrollSource() = default;
    virtual NuvraEngine::GameObject* GetGameObject() = 0;

    static void RegisterClass(Runtime::ClassBuilder<ILoopScrollSource>&) {}
};

class LoopScrollSource : public NuvraEngine::UI::UIBehaviour, public ILoopScrollSource
{
public:
    static constexpr int32_t kDefaultLineCount = 96;

    int32_t get_lineCount() const { return lineCount; }
    void set_lineCount(int32_t value) { lineCount = value; }
    int32_t get_outOfRangeMovementType() const { return outOfRangeMovementType; }
    void set_outOfRangeMovementType(int32_t value) { outOfRangeMovementType = value; }

    virtual void Rebuild();
    virtual void FillLine(int32_t line, NuvraEngine::GameObject* item);
    NuvraEngine::GameObject* GetGameObject() override;

    static void RegisterClass(Runtime::ClassBuilder<LoopScrollSource>& builder);

private:
    int32_t lineCount = kDefaultLineCount;
    int32_t outOfRangeMovementType = 1;
};

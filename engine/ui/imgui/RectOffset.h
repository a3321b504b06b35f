// NuvraEngine.RectOffset: the immediate-mode GUI's rectangle-offset record (left, right, top,
// bottom, whole units), as the UI system (the layout groups' padding) and GUI styles use it. The
// managed object points to its native record in its first field, which is where stored script
// fields read and write it. An offset either owns its record (made with the object, freed by its
// finaliser) or points into the record of the GUI style it came from, which it keeps alive while
// referenced and never frees. Calls on an offset without a record raise NullReferenceException
// "GetRef". Registered in "NuvraEngine.dll" by RegisterNuvraEngineRectOffsetClass. Main thread.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

struct RectOffsetRecord;

namespace NuvraEngine
{
class GUIStyle;
}

namespace NuvraEngine
{
class RectOffset : public System::Object
{
public:
    // All four offsets 0.
    RectOffset();
    RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom);
    // A view of the offsets at `record` inside `source`'s record.
    RectOffset(GUIStyle* source, void* record);
    void Finalize() override;

    int32_t get_left() const;
    void set_left(int32_t value);
    int32_t get_right() const;
    void set_right(int32_t value);
    int32_t get_top() const;
    void set_top(int32_t value);
    int32_t get_bottom() const;
    void set_bottom(int32_t value);
    // left + right.
    int32_t get_horizontal() const;
    // top + bottom.
    int32_t get_vertical() const;
    // The rectangle grown by the offsets, and shrunk by them (through the GUI's native side).
    Rect Add(Rect rect);
    Rect Remove(Rect rect);

    System::String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<RectOffset>& builder);

    // The native record (a RectOffsetRecord), first field.
    void* m_Ptr;

private:
    RectOffsetRecord& Record() const;

    GUIStyle* m_SourceStyle = nullptr;
};

void RegisterNuvraEngineRectOffsetClass();
} // namespace NuvraEngine

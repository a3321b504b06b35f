// CenteredRow: lines up the active objects of a fixed list of items along one axis, centred on
// the row's own origin, each one cell plus the spacing from the next. The cell is the size of the
// first item's rect transform (taken on every arrangement, also when that item is inactive).
// Inactive items are neither counted nor moved; the other two components of an item's local
// position stay. Stored fields, in order: "cellSize", "spacing", "axis", "items". Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

enum class RowAxis : int32_t
{
    Horizontal = 0,
    Vertical = 1,
};

class CenteredRow : public NuvraEngine::MonoBehaviour
{
public:
    // Places the active items; nothing without items, without an active one, or for an axis
    // other than the two.
    void Arrange();

    NuvraEngine::Vector2 get_cellSize() const { return cellSize; }
    float get_spacing() const { return spacing; }
    void set_spacing(float value) { spacing = value; }
    RowAxis get_axis() const { return axis; }
    void set_axis(RowAxis value) { axis = value; }
    System::ArrayOf<NuvraEngine::GameObject*>* get_items() const { return items; }
    void set_items(System::ArrayOf<NuvraEngine::GameObject*>* value) { items = value; }

    static void RegisterClass(Runtime::ClassBuilder<CenteredRow>& builder);

private:
    NuvraEngine::Vector2 cellSize{0.0f, 0.0f};
    float spacing = 0.0f;
    RowAxis axis = RowAxis::Horizontal;
    System::ArrayOf<NuvraEngine::GameObject*>* items = nullptr;
};

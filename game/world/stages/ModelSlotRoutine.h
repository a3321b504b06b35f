// ModelSlotRoutine: the two routines of the preview slots. Load (slot, parent, description,
// from-show): the slot made and asked for; a slot already loading keeps the load as its request
// and the routine ends; else the slot object is hidden and, after a frame, the host loads the
// description (skipped when it holds that model already); then the slot is loaded, attached under
// the parent, its material found, and a waiting request starts. Show: loads on layer 5, waits
// until the slot's load ended, shows the slot as asked, sets the black rim and calls back (a slot
// left unloaded is hidden). Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Transform;
}
class ModelDesc;
class ModelSlotCallback;

class ModelSlotRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ModelSlotRoutine() {}
    ModelSlotRoutine(bool showing, int32_t index, NuvraEngine::Transform* target, ModelDesc* value,
                     ModelSlotCallback* done, bool flag)
        : show(showing), slot(index), parent(target), description(value), callback(done), option(flag)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<ModelSlotRoutine>& builder);

private:
    bool StepLoad();
    bool StepShow();
    // The show's wait: true once the slot's load ended (the slot then shown as asked).
    bool LoadEnded();

    // Show routine, else load routine.
    bool show = false;
    int32_t slot = 0;
    NuvraEngine::Transform* parent = nullptr;
    ModelDesc* description = nullptr;
    ModelSlotCallback* callback = nullptr;
    // Show: the show flag; load: from a show.
    bool option = false;
    int32_t state = 0;
    System::Object* current = nullptr;
};

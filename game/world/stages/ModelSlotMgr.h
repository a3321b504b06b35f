// ModelSlotMgr: shows character models inside windows in 11 numbered slots (0 to 10), each a
// ModelSlot the windows drive by number through the static operations here. The manager lives
// on the persistent root (Instance adds it there on first use) and survives scene changes. An
// index outside 0..10, or a slot that holds no loaded model, makes an operation do nothing
// unless its comment says otherwise.
//
// ShowInSlot answers a routine for the caller to start: it loads the description into the slot
// (on layer 5), waits until the load ended, shows the slot when asked (and not parked), sets a
// black rim and calls the callback with (slot, object). A load while the slot loads waits as the
// slot's one request (a later one replaces it) and runs once the first ended. Loading the model
// the slot already holds skips the host's load. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "game/framework/CachedBehaviour.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
} // namespace NuvraEngine
namespace System::Collections
{
class IEnumerator;
}
namespace Runtime
{
class Image;
}
class ModelDesc;
class ModelSlot;
class ModelSlotRequest;

// (slot, slot object): a show ended.
class ModelSlotCallback : public System::MulticastDelegate
{
};

class ModelSlotMgr final : public CachedBehaviour
{
public:
    static constexpr int32_t SlotCount = 11;

    ModelSlotMgr();

    static ModelSlotMgr* Instance();
    static System::Collections::IEnumerator* ShowInSlot(int32_t slot, NuvraEngine::Transform* parent,
                                                        ModelDesc* description, ModelSlotCallback* callback, bool show);
    static void SetSlotPosition(int32_t slot, float x, float y, float z);
    static void SetSlotEuler(int32_t slot, float x, float y, float z);
    static void SetSlotColor(int32_t slot, NuvraEngine::Color color);
    static void SetSlotRim(int32_t slot, NuvraEngine::Color color);
    static void PlaySlotState(int32_t slot, int32_t kind);
    static void MoveSlot(int32_t a, int32_t b);
    static void SwapSlots(int32_t a, int32_t b);
    // These two need no loaded model.
    static void RestoreSlot(int32_t slot);
    static void HideSlot(int32_t slot);
    static void HideAllSlots();
    // The slot's waiting request cleared and the slot released (no loaded check).
    static void ReleaseSlot(int32_t slot);
    static void ResetAllSlots();

    // The slot of a valid index (null otherwise), and its waiting request.
    static ModelSlot* GetSlot(int32_t slot);
    static ModelSlotRequest* GetRequest(int32_t slot);
    // The routine that loads into a slot (started by ShowInSlot and by a flushed request).
    static System::Collections::IEnumerator* LoadSlotRoutine(int32_t slot, NuvraEngine::Transform* parent,
                                                             ModelDesc* description, bool fromShow);
    // Forgets the instance (tests, and a persistent root made anew).
    static void ResetStatics();

    static void RegisterClass(Runtime::ClassBuilder<ModelSlotMgr>& builder);

private:
    // A valid index whose slot holds a loaded model.
    static ModelSlot* LoadedSlot(int32_t slot);
    static void NameSlot(ModelSlot* slot, int32_t index);

    System::ArrayOf<ModelSlot*>* slots;
    System::ArrayOf<ModelSlotRequest*>* requests;
};

// Registers the preview slots' classes in the game's image.
void RegisterModelSlotClasses(Runtime::Image* image);

// ResListRoutine: the list routine of one ResListKind (ResUpdater::UpdateMainList,
// UpdatePatchList, UpdateFullList), an explicit state machine stepped by the routine manager:
// fetch remote list, fetch local copy, compare, queue the changed groups one a frame, pump the
// downloader, write the local copy, unload unused assets. Main thread.
#pragma once

#include "game/framework/update/ResPath.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class WWW;
}
namespace System
{
class String;
}

class ResList;
class ResUpdater;

class ResListRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ResListRoutine() {}
    ResListRoutine(ResUpdater* owner, ResListKind listKind) : updater(owner), kind(listKind) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<ResListRoutine>& builder);

private:
    enum Step : int32_t
    {
        kStart = 0,
        kRemoteFetched,
        kLocalFetched,
        kCompare,
        kQueue,
        kPump,
        kWrite,
        kUnloaded,
        kEnded,
    };

    bool Start();
    bool OnRemoteFetched();
    bool OnLocalFetched();
    bool Compare();
    bool QueueNext();
    bool Pump();
    bool Write();
    bool EndRoutine();
    // Yields value and goes on at next.
    bool YieldTo(System::Object* value, Step next);
    bool IsUnchanged(System::String* name) const;
    bool IsQueued(System::String* group) const;

    ResUpdater* updater = nullptr;
    ResListKind kind = ResListKind::Full;
    Step step = kStart;
    System::Object* current = nullptr;
    NuvraEngine::WWW* request = nullptr;
    // Full: the list written at the end.
    ResList* remembered = nullptr;
    // The remote entry names in the table's order, and the walk's position.
    System::ArrayOf<System::String*>* names = nullptr;
    int32_t nextName = 0;
    // Groups queued in this walk.
    System::ArrayOf<System::String*>* queued = nullptr;
    int32_t queuedCount = 0;
};

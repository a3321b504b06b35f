/*
 * Steps the content update, and the wait for it, as two state machines in one class, picked by
 * mode. Both rest on the updater's started and done flags: a run sets started before its first
 * nested routine and done in its last working step, and waiters poll done. Nested routines are
 * handed out through current, so the driver has to finish each one before it calls MoveNext again,
 * or the two list updates would overlap.
 */
#include "game/framework/update/ResUpdateRoutine.h"

#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/ResList.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

bool ResUpdateRoutine::MoveNext()
{
    // Cleared first, so a step that only polls yields null instead of handing out the previous
    // nested routine again.
    current = nullptr;
    return mode == kRun ? StepRun() : StepEnsure();
}

bool ResUpdateRoutine::StepRun()
{
    switch (step)
    {
    case 0:
        if (updater->started && !updater->done)
        {
            step = 10;
            return true;
        }
        if (updater->remoteList == nullptr)
            updater->remoteList = Runtime::New<ResList>();
        updater->remoteList->get_Entries()->Clear();
        updater->started = true;
        step = 1;
        current = dynamic_cast<System::Object*>(updater->UpdatePatchList());
        return true;
    case 1:
        step = 2;
        current = dynamic_cast<System::Object*>(updater->UpdateMainList());
        return true;
    case 2:
    {
        const int32_t failState = ResUpdateMgr::GetFailState();
        if (failState == static_cast<int32_t>(ResFailState::DownloadFailed))
            ResUpdateMgr::ShowDownloadFailedDialog();
        else if (failState == static_cast<int32_t>(ResFailState::ListFailed))
            ResUpdateMgr::ShowListFailedDialog();
        else if (failState == static_cast<int32_t>(ResFailState::ServerError))
            ResUpdateMgr::ShowServerErrorDialog();
        if (const DownloadMgr::Unpacker& unpacker = DownloadMgr::GetUnpacker(); unpacker.release != nullptr)
            unpacker.release();
        // Set after a failed update too, so waiters end either way and have to read the fail state
        // to tell the difference.
        updater->done = true;
        step = 3;
        return false;
    }
    case 10:
        // Another run is under way: wait for it.
        return !updater->done;
    default: return false;
    }
}

bool ResUpdateRoutine::StepEnsure()
{
    if (step == 0)
    {
        step = 1;
        // With a run already finished, this falls through and the routine ends at its first step.
        if (!updater->started)
        {
            current = dynamic_cast<System::Object*>(updater->RunUpdate());
            return true;
        }
    }
    return !updater->done;
}

void ResUpdateRoutine::RegisterClass(Runtime::ClassBuilder<ResUpdateRoutine>& builder)
{
    builder.Field("updater", &ResUpdateRoutine::updater);
    builder.Field("current", &ResUpdateRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&ResUpdateRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ResUpdateRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

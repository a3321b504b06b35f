/*
 * Runs one web request over two resumptions: the first MoveNext creates the request and yields it,
 * the second stores the result in the holder and disposes the request. The holder has this fetch's
 * result only once the routine has ended.
 */
#include "game/framework/update/FetchBytesRoutine.h"

#include "engine/scripting/api/web/WWW.h"
#include "game/framework/update/DataHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

bool FetchBytesRoutine::MoveNext()
{
    current = nullptr;
    switch (step)
    {
    case 0:
        step = 1;
        request = Runtime::New<NuvraEngine::WWW>(url);
        current = request;
        return true;
    case 1:
    {
        step = 2;
        System::String* error = request->get_error();
        const bool failed = error != nullptr && error->GetLength() > 0;
        // A null error and an empty one both mean success.
        if (failed)
            ResUpdateMgr::ReportFetchFailure(url, error);
        // A failure stores null explicitly, which replaces whatever an earlier use left in the
        // holder. The bytes are taken here because the request is disposed right after.
        if (holder != nullptr)
            holder->set_Value(failed ? nullptr : request->get_bytes());
        request->Dispose();
        request = nullptr;
        return false;
    }
    default: return false;
    }
}

void FetchBytesRoutine::RegisterClass(Runtime::ClassBuilder<FetchBytesRoutine>& builder)
{
    builder.Field("url", &FetchBytesRoutine::url);
    builder.Field("holder", &FetchBytesRoutine::holder);
    builder.Field("request", &FetchBytesRoutine::request);
    builder.Field("current", &FetchBytesRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&FetchBytesRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&FetchBytesRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

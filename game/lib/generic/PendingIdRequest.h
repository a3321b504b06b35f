// PendingIdRequest<TId, TCallback>: what a manager keeps for one call that asks the server for
// data about a set of ids: every id asked for (in the caller's order), the ids still to come
// from the server, and the callback to run when they have come. The manager fills, queues and
// completes it; Clear empties both lists and drops the callback, so a second completion calls
// nobody. A managed object (Runtime::New); main thread.
#pragma once

#include "game/lib/generic/GenericHelperClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Object.h"

template <class TId, class TCallback>
class PendingIdRequest final : public System::Object
{
public:
    using IdList = System::Collections::Generic::List<TId>;

    PendingIdRequest() : ids(Runtime::New<IdList>()), missingIds(Runtime::New<IdList>()) {}

    void Clear()
    {
        ids->Clear();
        missingIds->Clear();
        callback = nullptr;
    }

    IdList* ids;
    IdList* missingIds;
    TCallback* callback = nullptr;

    static void RegisterGenericInstance(Runtime::ClassBuilder<PendingIdRequest>& builder)
    {
        builder.InstanceOf(GetHelperDefinition(HelperDefinition::PendingIdRequest),
                           {Runtime::ClassOf<TId>(), Runtime::ClassOf<TCallback>()});
        builder.Field("ids", &PendingIdRequest::ids, Runtime::kFieldPublic);
        builder.Field("missingIds", &PendingIdRequest::missingIds, Runtime::kFieldPublic);
        builder.Field("callback", &PendingIdRequest::callback, Runtime::kFieldPublic);
    }
};

/*
 * Hands out window 87's records by index and passes refreshes on to one installed listener. The
 * list set by SetRecords is kept as a pointer, so later changes to that list show here too.
 */
#include "game/features/progress/Window87Mgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/Generic/List.h"

bool Window87Record::IsAvailable() const
{
    // With flag id 0 the player data is not asked at all.
    return flagId == 0 || PlayerDataMgr::get_Instance()->IsFlagSet(flagId);
}

void Window87Record::RegisterClass(Runtime::ClassBuilder<Window87Record>& builder)
{
    builder.Field("shown", &Window87Record::shown, Runtime::kFieldPublic);
    builder.Field("entryId", &Window87Record::entryId, Runtime::kFieldPublic);
    builder.Field("grade", &Window87Record::grade, Runtime::kFieldPublic);
    builder.Field("kind", &Window87Record::kind, Runtime::kFieldPublic);
    builder.Field("name", &Window87Record::name, Runtime::kFieldPublic);
    builder.Field("secondText", &Window87Record::secondText, Runtime::kFieldPublic);
    builder.Field("flagId", &Window87Record::flagId, Runtime::kFieldPublic);
    builder.Field("selected", &Window87Record::selected, Runtime::kFieldPublic);
    builder.Field("highlighted", &Window87Record::highlighted, Runtime::kFieldPublic);
    builder.Field("marked", &Window87Record::marked, Runtime::kFieldPublic);
    builder.Field("figureBacked", &Window87Record::figureBacked, Runtime::kFieldPublic);
    builder.Field("figureId", &Window87Record::figureId, Runtime::kFieldPublic);
}

void Window87Mgr::Refresh()
{
    // Counted before the listener runs, so a listener reading GetRefreshCount sees the current run
    // included.
    ++refreshes;
    if (s_RefreshListener != nullptr)
        s_RefreshListener();
}

int32_t Window87Mgr::GetCount() const { return records == nullptr ? 0 : records->GetCount(); }

Window87Record* Window87Mgr::GetRecord(int32_t index) const
{
    // GetCount is 0 without a list, so this test also covers null records and the list is not
    // touched below.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return records->Get(index);
}

void Window87Mgr::RegisterClass(Runtime::ClassBuilder<Window87Mgr>& builder)
{
    builder.Field("refreshes", &Window87Mgr::refreshes);
    builder.Field("records", &Window87Mgr::records);
}

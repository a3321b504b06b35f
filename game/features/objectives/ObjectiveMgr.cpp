/*
 * Tracks the current objective and the last choice made. A script's request waits in
 * pendingRequest until ApplyPendingRequest turns it into a Select; Reset ends the objective,
 * reporting it first where needed.
 */
#include "game/features/objectives/ObjectiveMgr.h"

#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/account/LoginMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Delegate.h"

void ObjectiveMgr::Reset(int32_t, bool flag)
{
    // Both ends count: 751 and 850 are reported, 750 and 0 are not.
    if (flag && currentId >= kFirstGuideId && currentId <= kLastGuideId && LoginMgr::get_Instance()->IsLoggedIn())
    {
        PacketCodec::WriteUInt16(static_cast<uint16_t>(currentId));
        NetClient::Send(kDoneGroup, kDoneSubtype, false);
    }
    // Cleared only after the report, which reads the id.
    currentId = 0;
    ++resets;
}

void ObjectiveMgr::Select(int32_t mode, int32_t id, System::Delegate* callback)
{
    ++selects;
    lastSelectMode = mode;
    lastSelectId = id;
    lastSelectCallback = callback;
    // Other modes are recorded but leave the current id unchanged.
    if (mode == kSelectId)
        currentId = id;
}

void ObjectiveMgr::ApplyPendingRequest()
{
    const uint16_t request = pendingRequest;
    if (request == 0)
        return;
    // Taken out before Select runs, so one request leads to one choice.
    pendingRequest = 0;
    if (request == kNextObjective)
        Select(kSelectNext, 0, nullptr);
    else
        Select(kSelectId, request, nullptr);
}

void ObjectiveMgr::RegisterClass(Runtime::ClassBuilder<ObjectiveMgr>& builder)
{
    builder.Field("holdFlag", &ObjectiveMgr::holdFlag, Runtime::kFieldPublic);
    builder.Field("pendingRequest", &ObjectiveMgr::pendingRequest, Runtime::kFieldPublic);
    builder.Field("currentId", &ObjectiveMgr::currentId);
    builder.Field("resets", &ObjectiveMgr::resets);
    builder.Field("selects", &ObjectiveMgr::selects);
    builder.Field("lastSelectMode", &ObjectiveMgr::lastSelectMode);
    builder.Field("lastSelectId", &ObjectiveMgr::lastSelectId);
    builder.Field("lastSelectCallback", &ObjectiveMgr::lastSelectCallback);
}

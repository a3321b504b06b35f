/*
 * Keeps one byte and one text from SetReport until Send writes them out as a request.
 */
#include "game/windows/account/LoginReportMgr.h"

#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void LoginReportMgr::Send(bool clear)
{
    // Clearing leaves reportByte alone, so the empty report still carries the last byte set.
    if (clear)
        reportText = System::String::GetEmpty();
    else if (System::String::IsNullOrEmpty(reportText))
        return;
    // The body is written before the send call, which takes only the request's numbers and a flag.
    PacketCodec::WriteByte(reportByte);
    PacketCodec::WriteString(reportText);
    NetClient::Send(kGroup, kSubtype, true);
}

void LoginReportMgr::SetReport(uint8_t value, System::String* text)
{
    reportByte = value;
    reportText = text;
}

void LoginReportMgr::RegisterClass(Runtime::ClassBuilder<LoginReportMgr>& builder)
{
    builder.Field("reportByte", &LoginReportMgr::reportByte);
    builder.Field("reportText", &LoginReportMgr::reportText);
}

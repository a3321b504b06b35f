#include "game/features/reports/ClientReportMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/lib/json/JsonCodec.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/SystemUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
System::String* Empty()
{
    return System::String::GetEmpty();
}

System::String* Substring(System::String* text, int32_t start, int32_t length)
{
    return text->Substring(start, length);
}

template <class T>
T* ReadRecord(System::String* text)
{
    return Json::JsonCodec::Deserialize<T*>(text);
}
} // namespace

OuterPayload::OuterPayload() : T1(Empty()), T2(Empty()), T3(Empty()), T4(Empty()), T5(Empty()) {}

InnerPayload::InnerPayload()
    : T1(Empty()), T2(Empty()), T3(Empty()), T4(Empty()), T5(Empty()), T6(Empty()), T7(Empty()), T8(Empty()),
      T9(Empty()), T10(Empty()), T11(Empty()), T12(Empty()), T13(Empty()), T14(Empty()), T15(Empty())
{
}

ReportSummary::ReportSummary() : S1(Empty()), S2(Empty()), S3(Empty()), S4(Empty()), S5(Empty()), S6(Empty()) {}

void ReportRecord::RegisterClass(Runtime::ClassBuilder<ReportRecord>& builder)
{
    builder.Field("Category", &ReportRecord::Category, Runtime::kFieldPublic);
    builder.Field("ClientType", &ReportRecord::ClientType, Runtime::kFieldPublic);
    builder.Field("ClientChannel", &ReportRecord::ClientChannel, Runtime::kFieldPublic);
    builder.Field("Platform", &ReportRecord::Platform, Runtime::kFieldPublic);
    builder.Field("Code", &ReportRecord::Code, Runtime::kFieldPublic);
    builder.Field("Detail", &ReportRecord::Detail, Runtime::kFieldPublic);
    builder.Field("Extra", &ReportRecord::Extra, Runtime::kFieldPublic);
    builder.Field("DeviceId", &ReportRecord::DeviceId, Runtime::kFieldPublic);
}

void OuterPayload::RegisterClass(Runtime::ClassBuilder<OuterPayload>& builder)
{
    builder.Field("T1", &OuterPayload::T1, Runtime::kFieldPublic);
    builder.Field("T2", &OuterPayload::T2, Runtime::kFieldPublic);
    builder.Field("T3", &OuterPayload::T3, Runtime::kFieldPublic);
    builder.Field("T4", &OuterPayload::T4, Runtime::kFieldPublic);
    builder.Field("T5", &OuterPayload::T5, Runtime::kFieldPublic);
}

void InnerPayload::RegisterClass(Runtime::ClassBuilder<InnerPayload>& builder)
{
    builder.Field("T1", &InnerPayload::T1, Runtime::kFieldPublic);
    builder.Field("T2", &InnerPayload::T2, Runtime::kFieldPublic);
    builder.Field("T3", &InnerPayload::T3, Runtime::kFieldPublic);
    builder.Field("T4", &InnerPayload::T4, Runtime::kFieldPublic);
    builder.Field("T5", &InnerPayload::T5, Runtime::kFieldPublic);
    builder.Field("T6", &InnerPayload::T6, Runtime::kFieldPublic);
    builder.Field("T7", &InnerPayload::T7, Runtime::kFieldPublic);
    builder.Field("T8", &InnerPayload::T8, Runtime::kFieldPublic);
    builder.Field("T9", &InnerPayload::T9, Runtime::kFieldPublic);
    builder.Field("T10", &InnerPayload::T10, Runtime::kFieldPublic);
    builder.Field("T11", &InnerPayload::T11, Runtime::kFieldPublic);
    builder.Field("T12", &InnerPayload::T12, Runtime::kFieldPublic);
    builder.Field("T13", &InnerPayload::T13, Runtime::kFieldPublic);
    builder.Field("T14", &InnerPayload::T14, Runtime::kFieldPublic);
    builder.Field("T15", &InnerPayload::T15, Runtime::kFieldPublic);
}

void ReportSummary::RegisterClass(Runtime::ClassBuilder<ReportSummary>& builder)
{
    builder.Field("S1", &ReportSummary::S1, Runtime::kFieldPublic);
    builder.Field("S2", &ReportSummary::S2, Runtime::kFieldPublic);
    builder.Field("S3", &ReportSummary::S3, Runtime::kFieldPublic);
    builder.Field("S4", &ReportSummary::S4, Runtime::kFieldPublic);
    builder.Field("S5", &ReportSummary::S5, Runtime::kFieldPublic);
    builder.Field("S6", &ReportSummary::S6, Runtime::kFieldPublic);
}

ClientReportMgr::ClientReportMgr()
{
    defaultDetail = System::String::NewUtf8(kDefaultDetail);
    record = Runtime::New<ReportRecord>();
}

void ClientReportMgr::Report(int32_t category, int32_t code, System::String* source, System::String* extra)
{
    record->Category = category;
    record->ClientType = kClientType;
    record->ClientChannel = kClientChannel;
    record->Platform = NuvraEngine::Application::get_platform();
    record->Code = code;
    record->Detail = Summarize(source);
    record->Extra = extra;
    record->DeviceId = SystemUtil::GetDeviceId();
    SendRecord();
}

System::String* ClientReportMgr::Summarize(System::String* source)
{
    return BuildSummary(ExtractPayload(source));
}

System::String* ClientReportMgr::ExtractPayload(System::String* text)
{
    if (text == nullptr)
        return Empty();
    // The fifth "&"-separated part: from after the fourth "&" to the next one (or the end).
    int32_t start = 0;
    int32_t found = 0;
    const int32_t length = text->GetLength();
    for (int32_t i = 0; i < length && found < 4; ++i)
    {
        if (text->At(i) == u'&')
        {
            ++found;
            start = i + 1;
        }
    }
    if (found < 4)
        return Empty();
    int32_t end = start;
    while (end < length && text->At(end) != u'&')
        ++end;
    if (end - start < 5)
        return Empty();
    return Substring(text, start + 5, end - start - 5);
}

System::String* ClientReportMgr::DecodePayload(System::String* text)
{
    if (text == nullptr)
        return Empty();
    try
    {
        System::ArrayOf<uint8_t>* bytes = System::Convert::FromBase64String(text);
        std::u16string units;
        units.reserve(static_cast<size_t>(bytes->GetLength()));
        for (int32_t i = 0; i < bytes->GetLength(); ++i)
        {
            // ASCII: bytes above 127 read as "?".
            char16_t c = bytes->At(i) < 128 ? static_cast<char16_t>(bytes->At(i)) : u'?';
            if (c == u'=')
                c = u':';
            else if (c == u';')
                c = u',';
            else if (c == u'-')
                c = u'_';
            units += c;
        }
        return System::String::NewUtf16(units.data(), static_cast<int32_t>(units.size()));
    }
    catch (System::Exception*)
    {
        return Empty();
    }
}

System::String* ClientReportMgr::BuildSummary(System::String* text)
{
    if (System::String::Equals(text, Empty()))
        return defaultDetail;
    try
    {
        OuterPayload* outer = ReadRecord<OuterPayload>(DecodePayload(text));
        if (outer == nullptr)
            return Empty();
        InnerPayload* inner = ReadRecord<InnerPayload>(DecodePayload(outer->T2));
        if (inner == nullptr)
            return Empty();
        auto* summary = Runtime::New<ReportSummary>();
        summary->S1 = outer->T3;
        summary->S2 = outer->T4;
        summary->S3 = outer->T5;
        summary->S4 = inner->T9;
        summary->S5 = inner->T15;
        summary->S6 = inner->T11;
        return Json::JsonCodec::Serialize(summary);
    }
    catch (System::Exception*)
    {
        return Empty();
    }
}

System::String* ClientReportMgr::RecordText()
{
    System::String* text = Json::JsonCodec::SerializeFormatted(record, Json::WriterFormatting::Indented);
    // Too long for a frame: the extra text (then the detail) is cut to the longest start that fits
    // (escapes make the written text longer than the cut one, so the length is searched).
    for (System::String** field : {&record->Extra, &record->Detail})
    {
        if (text->GetLength() <= kMaxTextUnits)
            break;
        System::String* full = *field;
        if (full == nullptr || full->GetLength() == 0)
            continue;
        int32_t fits = 0;
        int32_t tooLong = full->GetLength();
        while (tooLong - fits > 1)
        {
            const int32_t middle = fits + (tooLong - fits) / 2;
            *field = full->Substring(0, middle);
            if (Json::JsonCodec::SerializeFormatted(record, Json::WriterFormatting::Indented)->GetLength() <= kMaxTextUnits)
                fits = middle;
            else
                tooLong = middle;
        }
        *field = full->Substring(0, fits);
        text = Json::JsonCodec::SerializeFormatted(record, Json::WriterFormatting::Indented);
    }
    return text;
}

void ClientReportMgr::SendRecord()
{
    System::String* text = RecordText();
    if (text->GetLength() > kMaxTextUnits)
        return;
    PacketCodec::WriteString(text);
    NetClient::Send(kGroup, kSubtype, true);
}

void ClientReportMgr::RegisterClass(Runtime::ClassBuilder<ClientReportMgr>& builder)
{
    builder.Field("defaultDetail", &ClientReportMgr::defaultDetail);
    builder.Field("record", &ClientReportMgr::record);
}

void RegisterClientReportClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ReportRecord, System::Object>(game, "", "ReportRecord");
    Runtime::RegisterClass<OuterPayload, System::Object>(game, "", "OuterPayload");
    Runtime::RegisterClass<InnerPayload, System::Object>(game, "", "InnerPayload");
    Runtime::RegisterClass<ReportSummary, System::Object>(game, "", "ReportSummary");
    Runtime::RegisterClass<ClientReportMgr, System::Object>(game, "", "ClientReportMgr");
}

// ClientReportMgr: reports of problems the client meets outside the game protocol (failed
// downloads, payment orders handed to the native payment call), a plain singleton. Report
// (category, code, source, extra) fills the one reused ReportRecord (category, client type 3,
// channel 0, the platform code, code, the detail derived from the source text, the extra text
// unchanged, the cached device identifier of SystemUtil::GetDeviceId) and sends it as indented JSON
// text in message 1/101 (tracked). The detail: the source text split at "&"; its fifth part, less
// its first 5 characters, is Base64 of ASCII text in which "=", ";" and "-" read as ":", "," and
// "_", a JSON record of five texts, whose second decodes the same way into fifteen; the summary
// holds outer texts 3-5 and inner texts 9, 15 and 11. Fewer than five parts (an empty payload) give
// the default detail text, any other failure the empty text; nothing throws. A report whose text
// would not fit a frame is cut (the extra text first, then the detail) until it does: the client
// never sends a frame over the 16-bit length. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class ReportRecord final : public System::Object
{
public:
    int32_t Category = 0;
    int32_t ClientType = 0;
    int32_t ClientChannel = 0;
    int32_t Platform = 0;
    int32_t Code = 0;
    System::String* Detail = nullptr;
    System::String* Extra = nullptr;
    System::String* DeviceId = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ReportRecord>& builder);
};

class OuterPayload final : public System::Object
{
public:
    OuterPayload();
    System::String* T1;
    System::String* T2;
    System::String* T3;
    System::String* T4;
    System::String* T5;

    static void RegisterClass(Runtime::ClassBuilder<OuterPayload>& builder);
};

class InnerPayload final : public System::Object
{
public:
    InnerPayload();
    System::String* T1;
    System::String* T2;
    System::String* T3;
    System::String* T4;
    System::String* T5;
    System::String* T6;
    System::String* T7;
    System::String* T8;
    System::String* T9;
    System::String* T10;
    System::String* T11;
    System::String* T12;
    System::String* T13;
    System::String* T14;
    System::String* T15;

    static void RegisterClass(Runtime::ClassBuilder<InnerPayload>& builder);
};

class ReportSummary final : public System::Object
{
public:
    ReportSummary();
    System::String* S1;
    System::String* S2;
    System::String* S3;
    System::String* S4;
    System::String* S5;
    System::String* S6;

    static void RegisterClass(Runtime::ClassBuilder<ReportSummary>& builder);
};

class ClientReportMgr final : public Singleton<ClientReportMgr>
{
public:
    static constexpr uint8_t kGroup = 1;
    static constexpr uint8_t kSubtype = 101;
    static constexpr int32_t kClientType = 3;
    static constexpr int32_t kClientChannel = 0;
    static constexpr const char* kDefaultDetail = "no order detail";
    // The longest text one frame carries: the body limit less the text's 16-bit count, in UTF-16
    // units.
    static constexpr int32_t kMaxTextUnits = (65529 - 2) / 2;

    ClientReportMgr();

    void Report(int32_t category, int32_t code, System::String* source, System::String* extra);
    static int32_t GetClientType() { return kClientType; }
    static int32_t GetClientChannel() { return kClientChannel; }

    System::String* Summarize(System::String* source);
    static System::String* ExtractPayload(System::String* text);
    static System::String* DecodePayload(System::String* text);
    System::String* BuildSummary(System::String* text);
    // The record's JSON text as sent (indented), cut to fit a frame.
    System::String* RecordText();

    ReportRecord* GetRecord() const { return record; }

    static void RegisterClass(Runtime::ClassBuilder<ClientReportMgr>& builder);

private:
    void SendRecord();

    System::String* defaultDetail = nullptr;
    ReportRecord* record = nullptr;
};

// Registers the report classes in the game's assembly; later calls do nothing.
void RegisterClientReportClasses();

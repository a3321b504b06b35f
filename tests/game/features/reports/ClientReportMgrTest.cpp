// Client problem reports (1/101) and the text submission of window 93 (1/100, 4/167), as the
// loopback game server receives them.
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/lib/json/JsonCodec.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/reports/ClientReportMgr.h"
#include "game/features/reports/TextSubmitMgr.h"
#include "game/ui/SystemUtil.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "platform/runtime/System/Convert.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks the problem reports and text submissions by the frames that reach a loopback server.
// Helpers build an order text, which is JSON in Base64 that itself holds a second JSON in Base64,
// and Summarize must turn it into a short summary. Report writes its arguments into one record,
// kept by the manager, and sends that record as JSON, so tests can compare the frame with the
// record afterwards. Each ReadFrame takes one frame, so sends and reads must stay in step.
System::String* S(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

// Base64 of the text with ":", "," and "_" written as "=", ";" and "-" (how the order texts
// carry their JSON).
std::string Encode(std::string json)
{
    // Each character is mapped once, in a single pass, so a replaced one is not replaced again:
    // {"T1":"o1"} becomes {"T1"="o1"} before the Base64 step.
    for (char& c : json)
        c = c == ':' ? '=' : c == ',' ? ';' : c == '_' ? '-' : c;
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(json.size()));
    for (size_t i = 0; i < json.size(); ++i)
        bytes->At(static_cast<int32_t>(i)) = static_cast<uint8_t>(json[i]);
    return System::String::ToUtf8(System::Convert::ToBase64String(bytes));
}

std::string OrderText(const std::string& payload)
{
    // Split at "&", the fifth part is "12345" plus the payload. Its first five characters are
    // skipped, so their value does not matter, and the sixth part is there to show that the
    // payload ends at the next "&".
    return "a&b&c&d&12345" + payload + "&tail";
}

std::string InnerJson()
{
    std::string json = "{";
    for (int32_t i = 1; i <= 15; ++i)
        json += std::string(i > 1 ? "," : "") + "\"T" + std::to_string(i) + "\":\"i" + std::to_string(i) + "\"";
    json += "}";
    // Its Base64 must not end in "=": the outer decoding reads every "=" as ":".
    while (json.size() % 3 != 0)
        json.insert(json.size() - 1, " ");
    // The 15 pairs make 163 characters, so two spaces go in before the closing brace, where JSON
    // allows them; 165 bytes give 220 Base64 characters without padding.
    return json;
}

class ReportsTest : public ApiTest
{
protected:
    ReportsTest()
    {
        auto* texts = System::ArrayOf<TextTable>::New(1);
        texts->At(0) = TextTable{38228, S("Nothing to send")};
        DataMgr::get_Instance()->StoreTextTable(texts);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("Tip");
        holder->SetActive(false);
        tip = holder->AddComponent<TipWindow>();
        ui->RegisterWindow(TipWindow::kWindowId, tip);
        RequestWaitMgr::get_Instance()->ClearAll();
        // Both managers keep their record or texts between calls, so each test starts with new
        // ones.
        ClientReportMgr::DestroyInstance();
        TextSubmitMgr::DestroyInstance();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~ReportsTest() override
    {
        NetClient::Close();
        server.Stop();
    }

    std::string Detail(const std::string& source)
    {
        return System::String::ToUtf8(ClientReportMgr::get_Instance()->Summarize(S(source)));
    }

    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
};
} // namespace

TEST_F(ReportsTest, TheDetailIsTheSummaryOfAnOrderTextOrAFixedText)
{
    const std::string outer = "{\"T1\":\"o1\",\"T2\":\"" + Encode(InnerJson()) + "\",\"T3\":\"o3\",\"T4\":\"o4\",\"T5\":\"o5\"}";
    // The letter tells the layer: S1 to S3 come from the outer T3 to T5, and S4 to S6 from the
    // inner T9, T15 and T11.
    const std::string summary = "{\"S1\":\"o3\",\"S2\":\"o4\",\"S3\":\"o5\",\"S4\":\"i9\",\"S5\":\"i15\",\"S6\":\"i11\"}";
    struct Case
    {
        std::string source;
        std::string detail;
    };
    const std::string fallback = ClientReportMgr::kDefaultDetail;
    const Case cases[] = {
        {OrderText(Encode(outer)), summary},
        {"a&b&c&d", fallback},            // four parts
        {"a&b&c&d&12345", fallback},      // a fifth part of exactly five characters: empty payload
        {"a&b&c&d&123", fallback},        // a fifth part too short
        {"", fallback},
        {OrderText("!!not base64!!"), ""}, // every later failure is the empty text
        {OrderText(Encode("[1,2]")), ""},
        {OrderText(Encode("{\"T2\":\"" + Encode("not json") + "\"}")), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Detail(c.source), c.detail) << c.source;
    EXPECT_EQ(System::String::ToUtf8(ClientReportMgr::get_Instance()->Summarize(nullptr)), fallback);
}

TEST_F(ReportsTest, EachReportOverwritesTheWholeRecordAndFitsOneFrame)
{
    ClientReportMgr* reports = ClientReportMgr::get_Instance();
    reports->Report(1, 8, S("a&b&c&d"), S("body text"));
    std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 1);
    EXPECT_EQ(frame->subtype, 101);
    // The body is the record's indented JSON text.
    const std::string expected = System::String::ToUtf8(reports->RecordText());
    EXPECT_NE(expected.find('\n'), std::string::npos);
    // Widening byte by byte is right only while the record text is plain ASCII, as it is with
    // these arguments.
    std::u16string units(expected.begin(), expected.end());
    EXPECT_EQ(frame->body, FrameWriter().PutText(units).Body());
    EXPECT_EQ(reports->GetRecord()->ClientType, 3);
    // A report is tracked like other server requests (kind 2) and stays pending until its reply.
    EXPECT_TRUE(RequestWaitMgr::get_Instance()->HasPending(2, 1, 101));

    // The second report leaves nothing of the first.
    reports->Report(4, 7, nullptr, nullptr);
    // This read also takes the second report's frame away, so the loop below starts with its own.
    ASSERT_TRUE(server.ReadFrame(1000).has_value());
    EXPECT_EQ(reports->GetRecord()->Category, 4);
    EXPECT_EQ(reports->GetRecord()->Code, 7);
    EXPECT_EQ(reports->GetRecord()->Extra, nullptr);

    // An extra text larger than a frame holds is cut until the frame fits; quotes (escaped, two
    // units each) too.
    for (const char fill : {'x', '"'})
    {
        // 70000 characters are more than a 16-bit length can count, and the quotes double to
        // 140000 once escaped, so a cut measured on the unescaped text would still be too long.
        reports->Report(2, 5, S("src"), S(std::string(70000, fill)));
        frame = server.ReadFrame(2000);
        ASSERT_TRUE(frame.has_value()) << fill;
        EXPECT_LE(frame->totalLength, 65535);
        // The lower bound shows that the text is shortened to nearly fill the frame, not dropped.
        EXPECT_GT(frame->body.size(), 60000u);
    }
}

TEST_F(ReportsTest, AReportCarriesTheCachedAdvertisingIdentifier)
{
    Scripting::Bindings::ScriptHostServices services;
    services.advertisingIdentifier = [] { return std::string("1F0C3A52-77D4-4E0B-9A61-2B5E8C4D7A10"); };
    Scripting::Bindings::SetScriptHostServices(&services);
    // A cached identifier would hide the new service, so the cache is emptied before the report
    // and again afterwards, to keep this value out of later tests.
    SystemUtil::ResetDeviceId();
    ClientReportMgr::get_Instance()->Report(2, 7, S("src"), S("extra"));
    Scripting::Bindings::SetScriptHostServices(nullptr);
    SystemUtil::ResetDeviceId();
    // The fatal check comes after the clean-up, because it leaves the test at once and the host
    // would otherwise keep a pointer to the local services.
    ASSERT_TRUE(server.ReadFrame(1000).has_value());
    EXPECT_EQ(System::String::ToUtf8(ClientReportMgr::get_Instance()->GetRecord()->DeviceId),
              "1F0C3A52-77D4-4E0B-9A61-2B5E8C4D7A10");
}

TEST_F(ReportsTest, TextsAreSubmittedUnlessEmpty)
{
    TextSubmitMgr* texts = TextSubmitMgr::get_Instance();
    // Text A empty, B one character, kind 2: 1/100 with a zero-length text A.
    texts->textA = System::String::GetEmpty();
    texts->textB = S("b");
    texts->SubmitKind2();
    std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->subtype, 100);
    // The empty text is still written, as a zero length, so text B keeps its place after the kind
    // and text A.
    EXPECT_EQ(frame->body, FrameWriter().PutUInt16(2).PutText(u"").PutText(u"b").Body());

    // The first text alone is required by 4/167, whatever B holds.
    texts->SubmitFirstText();
    EXPECT_TRUE(tip->IsShown());
    EXPECT_EQ(System::String::ToUtf8(tip->GetTipText()), "Nothing to send");
    texts->textA = S("hello");
    texts->SubmitFirstText();
    // The first frame to arrive is the 4/167 one, which also shows that the refused attempt above
    // sent nothing.
    frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 4);
    EXPECT_EQ(frame->subtype, 167);
    EXPECT_EQ(frame->body, FrameWriter().PutText(u"hello").Body());

    // Both empty: a tip, nothing sent.
    texts->textA = nullptr;
    // One text is null and the other empty, so both forms must count as empty.
    texts->textB = System::String::GetEmpty();
    EXPECT_TRUE(texts->BothTextsEmpty());
    texts->SubmitKind3();
    EXPECT_FALSE(server.ReadFrame(50).has_value());
}

// The settings window's service contact link (the report of six values, every value and the
// title escaped, the report's escaped spaces made mail spaces, the link cut at 2,000 bytes)
// built 10,000 times for a player whose name needs escaping, against a plain loop that escapes
// the same seven texts byte by byte into a std::string, replaces the same substring and joins the
// same parts. Prints the ratio of the medians (target 2).
#include "BenchmarkSupport.h"
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/ServerRow.h"
#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "game/features/settings/views/SettingsWindow.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
constexpr int32_t kLinks = 10000;
constexpr const char* kTitle = "Help & support";
constexpr const char* kName = "A&B c#%";
constexpr const char* kServer = "East 7";

// The two texts of the link: its title and the report's format.
class LinkTexts final : public TextSource
{
public:
    bool TryGetText(uint32_t id, System::String*& text) override
    {
        text = System::String::NewUtf8(id == SettingsWindow::kContactTitleText ? kTitle : "{0}|{1}|{2}|{3}|{4}|{5}");
        return true;
    }
    System::String* GetTableText(uint32_t id) override
    {
        System::String* text = nullptr;
        TryGetText(id, text);
        return text;
    }
    void PlayTextVoice(uint32_t) override {}
    void StopSound(uint16_t) override {}
    int32_t GetForbiddenNameCount() override { return 0; }
    System::String* GetForbiddenName(int32_t, uint8_t& flag) override
    {
        flag = 0;
        return nullptr;
    }
};

LinkTexts s_Texts;

void Setup()
{
    TextUtil::SetTextSource(&s_Texts);
    auto* servers = System::ArrayOf<ServerRow>::New(1);
    servers->At(0) = ServerRow{};
    servers->At(0).id = 7;
    servers->At(0).name = System::String::NewUtf8(kServer);
    DataMgr::get_Instance()->StoreServerRows(servers);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetSelectedServer(7);
    player->SetName(System::String::NewUtf8(kName));
    player->SetPlayerId(42);
}

void BM_ServiceLink(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state)
        for (int32_t i = 0; i < kLinks; ++i)
            bytes += static_cast<size_t>(SettingsWindow::BuildContactLink()->GetLength());
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * kLinks);
}
BENCHMARK(BM_ServiceLink);

void EscapeInto(std::string& out, const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    for (unsigned char c : text)
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

// The same parts: the address and title escaped, the six report values escaped with the report's
// separators, its "+" made "%20", the parts joined and the link cut at the limit.
void BM_ServiceLinkPlainly(benchmark::State& state)
{
    const std::string address = System::String::ToUtf8(GameConst::ServiceAddress());
    const std::string values[6] = {"device", "system", kServer, "42", kName, "2026-12-31 02:30:00"};
    size_t bytes = 0;
    for (auto _ : state)
        for (int32_t i = 0; i < kLinks; ++i)
        {
            std::string report;
            for (int32_t v = 0; v < 6; ++v)
            {
                if (v > 0)
                    report += "|";
                report += values[v];
            }
            std::string escaped;
            EscapeInto(escaped, report);
            std::string mailSpaces;
            for (char c : escaped)
                mailSpaces += c == '+' ? std::string("%20") : std::string(1, c);
            std::string link = "mailto:";
            EscapeInto(link, address);
            link += "?subject=";
            EscapeInto(link, kTitle);
            link += "&body=";
            link += mailSpaces;
            if (link.size() > SettingsWindow::kMaxLinkBytes)
                link.resize(SettingsWindow::kMaxLinkBytes);
            bytes += link.size();
        }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * kLinks);
}
BENCHMARK(BM_ServiceLinkPlainly);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    // The engine's scripting API (the system information the report reads).
    InitializeUIBenchEngine();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    RegisterGameFeatures();
    manager.FillCommonTable();
    manager.RebuildClassTables();
    Setup();
    std::printf("service link: %s\n", System::String::ToUtf8(SettingsWindow::BuildContactLink()).c_str());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("service_link", "BM_ServiceLink", "BM_ServiceLinkPlainly", "2");
    return 0;
}

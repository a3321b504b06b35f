// The settings window's service contact link for arbitrary player and server names, and story
// dialogues of arbitrary lines through window 46's steps. The input: a flags byte (bit 0 plays
// the dialogue by itself, bits 1-2 the answer taken at a question), the name's length and its
// UTF-16 units, the server name's length and its units, then the dialogue's lines of four bytes
// (kind, layout, expression, text id). The link must parse as one mailto link (one query, one
// subject and one body parameter, no fragment, no space, every "%" a whole escape, at most 2,000
// bytes) whose unescaped body is the six report values (device, system, server, player id, name,
// time) joined, or a start of them cut at a whole character; the dialogue must end within its
// lines' steps. A broken check aborts, as does any sanitizer finding.
#include "GameFuzzSetup.h"

#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/scripting/api/core/SystemInfo.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/DialogueRow.h"
#include "game/data/records/ServerRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "game/features/settings/views/SettingsWindow.h"
#include "game/features/story/views/StoryDialogueWindow.h"
#include "game/world/startup/GameSwitchboard.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kDialogueId = 900;
constexpr int32_t kPlayerId = 42;
// "yyyy-MM-dd HH:mm:ss"
constexpr size_t kTimeLength = 19;
constexpr char kTimeShape[kTimeLength + 1] = "dddd-dd-dd dd:dd:dd";

double s_Now = 0.0;
double ReadFuzzNow()
{
    return s_Now;
}

Nuvra::DelayedCallManager& FuzzDelayedCalls()
{
    static Nuvra::DelayedCallManager calls(kMemBaseObject, kCreateObjectDefault);
    return calls;
}

void RunFuzzFrame(double seconds)
{
    s_Now += seconds;
    Nuvra::GetTimeManager().Update();
    FuzzDelayedCalls().Update(Nuvra::DelayedCallManager::kRunDynamicFrameRate);
}

// Every text is "t<id>"; the link's title and report format are the report's own.
class FuzzTexts final : public TextSource
{
public:
    bool TryGetText(uint32_t id, System::String*& text) override
    {
        if (id == SettingsWindow::kContactReportText)
            text = System::String::NewUtf8("{0}|{1}|{2}|{3}|{4}|{5}");
        else
            text = System::String::NewUtf8(("t" + std::to_string(id)).c_str());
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

struct LinkFuzz
{
    StoryDialogueWindow* window;
    std::string device;
    std::string system;
};

LinkFuzz InitializeLinkFuzz()
{
    InitializeGameFuzzEngine("Service Link Fuzz Domain");
    Nuvra::TimeManager& time = Nuvra::GetTimeManager();
    time.SetRealTimeSource(&ReadFuzzNow);
    time.SetMaximumTimestep(30.0f);
    time.Reset();
    time.ResetTime(true);
    SetManagerInContext(ManagerContext::kDelayedCallManager, &FuzzDelayedCalls());
    RunFuzzFrame(0.02);
    RegisterGameFeatures();
    static FuzzTexts texts;
    TextUtil::SetTextSource(&texts);
    UIMgr* ui = AttachGameFuzzUI();
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Dialogue"));
    auto* window = holder->AddComponent<StoryDialogueWindow>();
    window->InitAfterLoad();
    ui->RegisterWindow(StoryDialogueWindow::kWindowId, window);
    PlayerDataMgr::get_Instance()->SetPlayerId(kPlayerId);
    return LinkFuzz{window, System::String::ToUtf8(NuvraEngine::SystemInfo::get_deviceModel()),
                    System::String::ToUtf8(NuvraEngine::SystemInfo::get_operatingSystem())};
}

int32_t HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes of an escaped text; aborts on a "%" that is not a whole escape.
std::string Unescape(const std::string& text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            bytes += text[i] == '+' ? ' ' : text[i];
            continue;
        }
        if (i + 2 >= text.size())
            std::abort();
        const int32_t high = HexDigit(text[i + 1]);
        const int32_t low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            std::abort();
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

System::String* TakeName(const uint8_t*& data, size_t& size)
{
    if (size == 0)
        return System::String::GetEmpty();
    const size_t units = std::min<size_t>(data[0], (size - 1) / 2);
    std::vector<char16_t> text(units);
    for (size_t i = 0; i < units; ++i)
        text[i] = static_cast<char16_t>(data[1 + 2 * i] | data[2 + 2 * i] << 8);
    data += 1 + 2 * units;
    size -= 1 + 2 * units;
    return System::String::NewUtf16(text.data(), static_cast<int32_t>(units));
}

void CheckLink(const LinkFuzz& fuzz, const std::string& server, const std::string& name)
{
    const std::string link = System::String::ToUtf8(SettingsWindow::BuildContactLink());
    if (link.size() > SettingsWindow::kMaxLinkBytes || link.rfind("mailto:", 0) != 0 ||
        link.find_first_of(" #\r\n") != std::string::npos)
        std::abort();
    const size_t query = link.find('?');
    const size_t body = link.find("&body=");
    if (query == std::string::npos || link.find('?', query + 1) != std::string::npos ||
        link.compare(query, 9, "?subject=") != 0 || body == std::string::npos ||
        link.find('&', body + 1) != std::string::npos || link.find('=', query + 9) != body + 5)
        std::abort();
    Unescape(link.substr(7, query - 7));
    Unescape(link.substr(query + 9, body - query - 9));
    const std::string report = Unescape(link.substr(body + 6));
    const std::string values = fuzz.device + "|" + fuzz.system + "|" + server + "|" + std::to_string(kPlayerId) +
                               "|" + name + "|";
    // The time last, whole or cut, as "yyyy-MM-dd HH:mm:ss".
    if (report.size() >= values.size())
    {
        if (report.compare(0, values.size(), values) != 0 || report.size() > values.size() + kTimeLength)
            std::abort();
        for (size_t i = values.size(); i < report.size(); ++i)
        {
            const char shape = kTimeShape[i - values.size()];
            if (shape == 'd' ? report[i] < '0' || report[i] > '9' : report[i] != shape)
                std::abort();
        }
        if (report.size() == values.size() + kTimeLength)
            return;
    }
    // Cut (in the values or in the time): a start of the report, only for a link at the limit's
    // reach.
    if ((report.size() < values.size() && values.compare(0, report.size(), report) != 0) ||
        link.size() + 12 < SettingsWindow::kMaxLinkBytes)
        std::abort();
}

void RunDialogue(const LinkFuzz& fuzz, uint8_t flags, const uint8_t* data, size_t size)
{
    auto* rows = System::ArrayOf<DialogueRow>::New(1);
    DialogueRow& row = rows->At(0);
    row.Init(0);
    row.id = kDialogueId;
    const int32_t lines = static_cast<int32_t>(std::min<size_t>(size / 4, DialogueRow::kLineCount));
    for (int32_t i = 0; i < DialogueRow::kLineCount; ++i)
    {
        DialogueLineEntry& line = row.lines->At(i);
        line.Init(0);
        line.kind = 0;
        if (i >= lines)
            continue;
        line.kind = static_cast<uint8_t>(data[4 * i] % 10);
        line.value4 = data[4 * i + 1];
        line.value2 = data[4 * i + 2];
        line.values->At(0) = data[4 * i + 3];
        line.values->At(1) = data[4 * i + 3] + 1u;
    }
    DataMgr::get_Instance()->StoreDialogueRows(rows);
    auto* args = System::ArrayOf<int32_t>::New(StoryDialogueWindow::kArgumentCount);
    for (int32_t& value : *args)
        value = StoryDialogueWindow::kAbsent;
    args->At(1) = static_cast<int32_t>(kDialogueId);
    if (flags & 1)
        args->At(6) = 2;
    StoryDialogueWindow* window = fuzz.window;
    UIMgr::get_Instance()->OpenWindow(StoryDialogueWindow::kWindowId, args);
    // Each line takes a step (its figures a few frames first); a dialogue still open after its
    // lines waits on a question, which the answer ends.
    for (int32_t step = 0; step < 4 * DialogueRow::kLineCount + 16 && window->IsShown(); ++step)
    {
        RunFuzzFrame(0.02);
        if (window->IsBusy())
            continue;
        if (flags & 1)
            window->TickAuto(StoryDialogueWindow::kAutoSeconds);
        else
            window->OnTap();
    }
    if (window->IsShown())
        window->Choose((flags >> 1) & 3);
    if (window->IsShown() || window->IsAutoPlay())
        std::abort();
    CoroutineMgr::StopAll();
    RunFuzzFrame(0.02);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const LinkFuzz fuzz = InitializeLinkFuzz();
    if (size == 0 || size > 4096)
        return 0;
    const uint8_t flags = data[0];
    ++data;
    --size;
    System::String* name = TakeName(data, size);
    System::String* server = TakeName(data, size);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetName(name);
    auto* servers = System::ArrayOf<ServerRow>::New(1);
    servers->At(0) = ServerRow{};
    servers->At(0).id = 3;
    servers->At(0).name = server;
    DataMgr::get_Instance()->StoreServerRows(servers);
    player->SetSelectedServer(3);
    CheckLink(fuzz, System::String::ToUtf8(player->GetServerName()), System::String::ToUtf8(player->GetName()));
    RunDialogue(fuzz, flags, data, size);
    return 0;
}

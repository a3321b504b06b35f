// The main screen's messages with arbitrary bodies through the client's dispatch, with the main
// screen (window 2) shown and window 10 registered: the player's counters (4/101), name (4/134)
// and main level (4/10), the grants that trigger window 10's notices (3/100), and the timed
// event's objective states and scores (19/3, 19/5) that recolour the activity panel and rewrite
// the score. The first input byte picks the message (kMessages[(byte & 7) mod 6]); the rest is
// the body. Every few inputs the level
// notice window is continued and a tracked-value change queues a record. A crash, a hang, a
// sanitizer report, a queue that grows past the inputs that could have filled it or a panel text
// that is null is a finding.
#include "GameFuzzSetup.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/features/levelnotice/views/LevelNoticeWindow.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/notices/NoticeQueueMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace
{
struct MessageId
{
    uint8_t group;
    uint8_t subtype;
};
constexpr MessageId kMessages[] = {{4, 101}, {4, 134}, {4, 10}, {3, 100}, {19, 3}, {19, 5}};

MainHudWindow* g_Main = nullptr;
LevelNoticeWindow* g_Notice = nullptr;
int64_t g_Inputs = 0;

template <class T>
T* AddWindowObject(UIMgr* ui, int32_t id, const char* name)
{
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name));
    T* window = holder->AddComponent<T>();
    holder->SetActive(false);
    ui->RegisterWindow(id, window);
    return window;
}

bool InitializeMainScreenFuzz()
{
    InitializeGameFuzzEngine("Main Screen Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    UIMgr* ui = UIMgr::Attach(Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("UIMgr")));
    AddGameFuzzWindow<TipWindow>(ui, TipWindow::kWindowId);
    AddGameFuzzWindow<DialogWindow>(ui, DialogWindow::kWindowId);
    g_Main = AddWindowObject<MainHudWindow>(ui, MainHudWindow::kWindowId, "MainHud");
    auto* panel = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Name"));
    g_Main->nameText = panel->AddComponent<NuvraEngine::UI::Text>();
    g_Main->levelText = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Level"))
                            ->AddComponent<NuvraEngine::UI::Text>();
    g_Main->eventScoreText = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Score"))
                                 ->AddComponent<NuvraEngine::UI::Text>();
    g_Notice = AddWindowObject<LevelNoticeWindow>(ui, LevelNoticeWindow::kWindowId, "LevelNotice");
    ui->ShowWindow(MainHudWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeMainScreenFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    ++g_Inputs;
    const MessageId id = kMessages[(data[0] & 0x07) % std::size(kMessages)];
    DispatchGameFuzzFrame(id.group, id.subtype, data + 1, size - 1);
    NoticeQueueMgr* queue = NoticeQueueMgr::get_Instance();
    if ((data[0] & 0x10) != 0)
        queue->OnValueChanged();
    if ((data[0] & 0x20) != 0 && UIMgr::get_Instance()->IsWindowVisible(LevelNoticeWindow::kWindowId))
        g_Notice->Continue();
    if (queue->GetQueueCount() > g_Inputs + 1)
        std::abort();
    if (g_Main->nameText->get_text() == nullptr || g_Main->levelText->get_text() == nullptr ||
        (id.group == 19 && id.subtype == 5 && g_Main->eventScoreText->get_text() == nullptr))
        std::abort();
    // Start over now and then, as a logout does.
    if (data[0] == 0xFF)
        queue->Reset();
    return 0;
}

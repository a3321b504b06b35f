/*
 * Feeds a one-row event script table into DataMgr and lets a click on the scene's "Button" run
 * that row. RegisterDemoEventScripts goes first, since StartDemoEventScripts adds a component
 * whose class it registers. The start hook stores the row and installs two callbacks: one logs the
 * run's step, the other logs the tip and writes it into the caption. The tip's text is looked
 * after at click time, because the row refers to it by id alone.
 */
#include "tools/demo/scripts/DemoEventScript.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/EventScriptRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "game/script/EventScriptHost.h"
#include "game/script/EventScriptMgr.h"
#include "game/features/scripts/ScriptReplyHandlers.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Fills indices 3 to 5 of the tip's action call, so that the text id lands at index 6.
constexpr int32_t kAbsent = 2147483647;
constexpr const char* kTipText = "Tip from script 9001";

void Log(const std::string& line)
{
    NuvraEngine::Debug::Log(System::String::NewUtf8(("Event script " + std::to_string(kDemoEventScriptId) + ": " + line).c_str()));
}

// The call's array must already be at least as long as the list: values are written in place from
// index 0, and entries past the list keep what they held.
void SetCall(EventScriptCallEntry& call, std::initializer_list<int32_t> values)
{
    int32_t n = 0;
    for (int32_t value : values)
        call.values->At(n++) = value;
}

// Script 9001: one step whose condition always holds; window 20 opens, then the tip shows.
void StoreDemoScript()
{
    auto* rows = System::ArrayOf<EventScriptRow>::New(1);
    EventScriptRow& row = rows->At(0);
    // Comes before the steps and calls are touched, as the lines below write into the row's arrays
    // without allocating them.
    row.Init(0);
    row.id = kDemoEventScriptId;
    row.stepCount = 1;
    row.conditionCount = 1;
    row.actionCount = 2;
    EventScriptStepEntry& step = row.steps->At(0);
    // First and last are both inclusive: actions 0 to 1 make up the actionCount of 2, and
    // condition 0 to 0 the single condition.
    step.firstCondition = step.lastCondition = 0;
    step.firstAction = 0;
    step.lastAction = 1;
    SetCall(row.conditionCalls->At(0), {1});
    SetCall(row.actionCalls->At(0), {272, 20});
    SetCall(row.actionCalls->At(1), {205, 3, 7, kAbsent, kAbsent, kAbsent, static_cast<int32_t>(kDemoTipTextId)});
    DataMgr::get_Instance()->StoreEventScriptRows(rows);
}

// The tip's text joins the text table that is there when the button is tapped (the start-up
// tables replace the text table while they load).
void EnsureTipText()
{
    DataMgr* data = DataMgr::get_Instance();
    System::String* text = System::String::NewUtf8(kTipText);
    if (auto* table = data->GetTextTable())
    {
        // Every click passes here, and a dictionary's Add refuses a key it already holds, so a
        // later click must skip it.
        if (!table->ContainsKey(kDemoTipTextId))
            table->Add(kDemoTipTextId, text);
        return;
    }
    auto* texts = System::ArrayOf<TextTable>::New(1);
    texts->At(0) = TextTable{kDemoTipTextId, text};
    data->StoreTextTable(texts);
}

void OnHubCode(int32_t code)
{
    if (code == 8)
        Log("step " + std::to_string(EventScriptMgr::get_Instance()->GetRun().step));
}

void ShowTip(int32_t, System::String* text)
{
    Log("tip " + System::String::ToUtf8(text));
    // The log line is already written, so a scene without a "Caption" object or without a Text on
    // it loses only the display.
    if (NuvraEngine::GameObject* caption = NuvraEngine::GameObject::Find(System::String::NewUtf8("Caption")))
        if (auto* label = caption->GetComponent<NuvraEngine::UI::Text>())
            label->set_text(text);
}
} // namespace

namespace Demo
{
void ScriptStartButton::OnPointerClick(NuvraEngine::UI::PointerEventData*)
{
    EnsureTipText();
    EventScriptMgr* scripts = EventScriptMgr::get_Instance();
    scripts->Start(nullptr, kDemoEventScriptId, 0, 0, 0);
    // Read right after Start returns, so the line appears only when the run is no longer going by
    // then.
    if (!scripts->IsRunning())
        Log("finished");
}

void ScriptStartButton::RegisterClass(Runtime::ClassBuilder<ScriptStartButton>& builder)
{
    builder.Implements<NuvraEngine::UI::IPointerClickHandler>();
}
} // namespace Demo

void RegisterDemoEventScripts()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterScriptFeatureClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::ScriptStartButton, NuvraEngine::MonoBehaviour>(game, "Demo", "ScriptStartButton");
}

bool StartDemoEventScripts(std::string& error)
{
    NuvraEngine::GameObject* button = NuvraEngine::GameObject::Find(System::String::NewUtf8("Button"));
    // The null test short-circuits before AddComponent. On failure no row has been stored and no
    // callback installed.
    if (button == nullptr || button->AddComponent<Demo::ScriptStartButton>() == nullptr)
    {
        error = "cannot give the demo's button its event script";
        return false;
    }
    StoreDemoScript();
    // A copy of the current host gets one callback changed and is installed again, which leaves
    // its other members as they were.
    EventScriptHost host = EventScriptHost::Get();
    host.notifyHub = &OnHubCode;
    EventScriptHost::Install(host);
    TextUtil::SetTipHandler(&ShowTip);
    return true;
}

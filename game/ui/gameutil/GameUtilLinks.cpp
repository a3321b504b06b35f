// GameUtil's links (windows and event scripts by one integer), the shortcut dispatcher (windows and
// the player's travels) and the kind numberings.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/StageRules.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/String.h"

namespace
{
constexpr int32_t kWindowLink = 1;
constexpr int32_t kScriptLink = 2;
constexpr int32_t kNoArgument = 255;

void (*s_ScriptStarter)(int32_t) = nullptr;

void ShowClosedFeatureTip()
{
    TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(GameUtil::kClosedFeatureText));
}
} // namespace

void GameUtil::SetScriptStarter(void (*starter)(int32_t))
{
    s_ScriptStarter = starter;
}

void GameUtil::OpenLinkParts(int32_t type, int32_t target, int32_t argument, void (*callback)(int32_t))
{
    if (type == kScriptLink)
    {
        if (s_ScriptStarter != nullptr)
            s_ScriptStarter(target);
    }
    else if (type == kWindowLink)
    {
        // Window 42 waits for its stage (the gate shows its own tip).
        if (target == kLinkFeatureWindow && !StageRules::PassesWindow42Gate(*DataMgr::get_Instance()))
            return;
        UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
        // A window that is not registered and whose prefab no load can find would open nothing:
        // the player is told, as for a closed feature.
        if (ui == nullptr || !ui->CanShowWindow(target))
        {
            ShowClosedFeatureTip();
            return;
        }
        System::ArrayOf<int32_t>* args = System::ArrayOf<int32_t>::New(argument == kNoArgument ? 0 : 1);
        if (argument != kNoArgument)
            args->At(0) = argument;
        ui->OpenWindow(target, args);
    }
    if (callback != nullptr)
        callback(type);
}

void GameUtil::RunShortcut(uint8_t kind, uint16_t id, uint8_t argument, void (*callback)(int32_t))
{
    if (kind == kWindowShortcut)
    {
        OpenLinkParts(kWindowLink, id, argument, callback);
        return;
    }
    if (kind == kTravelShortcut && PlayerDataMgr::RunShortcut(id) && callback != nullptr)
        callback(kTravelShortcut);
}

void GameUtil::RunShortcutCode(int32_t code, void (*callback)(int32_t))
{
    const uint32_t bits = static_cast<uint32_t>(code);
    RunShortcut(static_cast<uint8_t>(bits >> 24), static_cast<uint16_t>(bits >> 8), static_cast<uint8_t>(bits),
                callback);
}

void GameUtil::BackToMainWhenTravelled(int32_t result)
{
    if (result == kTravelShortcut && UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
}

int32_t GameUtil::CodeToNumber(int32_t code)
{
    switch (code)
    {
    case 110: return 1;
    case 111: return 2;
    case 112: return 3;
    case 113: return 4;
    case 114: return 6;
    case 115: return 5;
    default: return 0;
    }
}

int32_t GameUtil::NumberToCode(int32_t number)
{
    switch (number)
    {
    case 1: return 101;
    case 2: return 110;
    case 3: return 111;
    case 4: return 112;
    case 5: return 113;
    case 6: return 115;
    case 7:
    case 8: return 114;
    default: return 0;
    }
}

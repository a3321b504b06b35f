// Window 34 as its prefab holds it, for the tests that reach the battle result: the two panels,
// three lists of four pooled rows, the texts, the repeat button and the main button; hidden, its
// set-up run. `make` is the test's object maker (name, parent). And a stage chain that can go on.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/features/battleresult/views/BattleResultWindow.h"
#include "game/features/eventchains/EventChainMgr.h"
#include "game/ui/LoopScrollList.h"

template <class MakeObject>
BattleResultWindow* MakeBattleResultWindow(MakeObject make)
{
    NuvraEngine::GameObject* root = make(BattleResultWindow::kWindowName, nullptr);
    root->SetActive(false);
    BattleResultWindow* made = root->AddComponent<BattleResultWindow>();
    made->victoryPanel = make("Victory", root);
    made->defeatPanel = make("Defeat", root);
    LoopScrollList** lists[] = {&made->victoryList, &made->defeatListA, &made->defeatListB};
    for (LoopScrollList** list : lists)
    {
        NuvraEngine::GameObject* listObject = make("List", root);
        *list = listObject->AddComponent<LoopScrollList>();
        (*list)->Configure(make("Row", listObject), 4);
    }
    NuvraEngine::UI::Text** fields[] = {&made->label1, &made->label2, &made->value1, &made->value2, &made->repeatLabel};
    for (NuvraEngine::UI::Text** field : fields)
        *field = make("Text", root)->template AddComponent<NuvraEngine::UI::Text>();
    made->repeatButton = make("Again", root)->template AddComponent<NuvraEngine::UI::Button>();
    made->mainButtonRect = make("Main", root)->template AddComponent<NuvraEngine::RectTransform>();
    made->OnInit();
    return made;
}

// A stage chain whose current step (chain 2, step 1, id 0x66) has an action: it can go on. Its
// start sends 4/106 and 5/11.
inline void StartStageChain()
{
    auto* rows = System::ArrayOf<TimedEventRecord>::New(1);
    rows->At(0).id = 0x66;
    rows->At(0).category = 10;
    rows->At(0).kind = 21;
    rows->At(0).actionValue = 5;
    EventChainMgr* chains = EventChainMgr::get_Instance();
    chains->BuildChains(rows);
    chains->StartStep(chains->GetChain(2)->FindStep(1));
}

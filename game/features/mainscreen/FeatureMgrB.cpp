#include "game/features/mainscreen/FeatureMgrB.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassBuilder.h"

bool FeatureMgrB::IsRunning() const
{
    if (!configured || !PlayerDataMgr::get_Instance()->IsFlagSet(settings.playerFlag) ||
        GameUtil::IsFeatureClosed(settings.feature, false))
        return false;
    if (StepChainMgr::HasInstance() && StepChainMgr::get_Instance()->IsAltMode())
        return false;
    return DataMgr::get_Instance()->GetServerNow() < settings.endTime;
}

void FeatureMgrB::Tick(NuvraEngine::GameObject* root, NuvraEngine::UI::Text* text) const
{
    const bool running = IsRunning();
    if (NuvraEngine::Object::op_Implicit(root))
        root->SetActive(running);
    if (running && NuvraEngine::Object::op_Implicit(text))
        text->set_text(GameUtil::FormatRemaining(DataMgr::get_Instance()->GetServerNow(), settings.endTime));
}

void FeatureMgrB::RegisterClass(Runtime::ClassBuilder<FeatureMgrB>& builder)
{
    builder.Field("configured", &FeatureMgrB::configured);
}

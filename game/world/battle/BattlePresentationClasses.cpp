#include "game/world/battle/BattlePresentationClasses.h"

#include "engine/scripting/api/animation/Animator.h"
#include "game/framework/GameFrameworkClasses.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/features/battle/BattleStartRoutine.h"
#include "game/features/battle/views/BattleUnitCard.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/ChatWindow.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/world/battle/BattleActionQueue.h"
#include "game/world/battle/BattleEffectRoutines.h"
#include "game/world/battle/BattleOpeningEffects.h"
#include "game/world/battle/BattleOpeningRoutine.h"
#include "game/world/battle/BattlePopup.h"
#include "game/world/battle/BattlePresentation.h"
#include "game/world/battle/BattleScriptSteps.h"
#include "game/world/battle/BattleUnitModels.h"
#include "game/world/battle/BattleUnitView.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
// The cards' effects are scene effects of kind 5 (the UI's).
System::Object* PlayCardEffect(uint16_t id, bool loop, NuvraEngine::Transform* target)
{
    return SceneFx::PlayEffect(5, id, loop, target);
}

void StopCardEffect(System::Object* handle)
{
    SceneFx::StopEffect(static_cast<FxHandle*>(handle));
}

// A unit view's model animator runs at the battle's speed.
bool SetViewAnimatorSpeed(System::Object* view, float speed)
{
    CharacterModel* model = static_cast<BattleUnitView*>(view)->GetModel();
    if (model == nullptr || !NuvraEngine::Object::op_Implicit(model->GetAnimator()))
        return false;
    model->GetAnimator()->set_speed(speed);
    return true;
}
// The end of a skill bar effect: the window's callback.
class BattleSkillEffectEnd final : public System::Object
{
public:
    BattleSkillEffectEnd() {}
    explicit BattleSkillEffectEnd(DG::Tweening::TweenCallback* callback) : onEnd(callback) {}
    void Finished(FxHandle*)
    {
        if (onEnd != nullptr)
            onEnd->Invoke();
    }
    static void RegisterClass(Runtime::ClassBuilder<BattleSkillEffectEnd>& builder)
    {
        builder.Field("onEnd", &BattleSkillEffectEnd::onEnd);
    }

private:
    DG::Tweening::TweenCallback* onEnd = nullptr;
};

// The skill bar's effects are scene effects of kind 0 on the UI layer.
System::Object* PlaySkillEffect(uint16_t id, bool loop, NuvraEngine::Transform* parent, DG::Tweening::TweenCallback* onEnd)
{
    FxFinishedCallback* finished = nullptr;
    if (onEnd != nullptr)
        finished = static_cast<FxFinishedCallback*>(System::Delegate::Of<&BattleSkillEffectEnd::Finished>(
            Runtime::ClassOf<FxFinishedCallback>(), Runtime::New<BattleSkillEffectEnd>(onEnd)));
    return SceneFx::PlayEffectFor(0, id, SceneFx::kUiLayer, loop, parent, finished);
}

// Whether the battle ground has an anchor for the unit's slot.
bool HasSlotAnchor(const BattleManData* unit)
{
    if (!BattleMgr::HasInstance())
        return false;
    BattleGroundEffects* ground = BattleMgr::get_Instance()->GetGroundEffects();
    BattleSlotAnchors* anchors = ground != nullptr ? ground->GetAnchors() : nullptr;
    return NuvraEngine::Object::op_Implicit(anchors) &&
           NuvraEngine::Object::op_Implicit(anchors->GetAnchor(unit->GetSide(), unit->GetSlot()));
}

// A loaded unit model becomes the body of the unit's view (the model's actor body). A slot
// without an anchor (the ground did not load) has no place for a model, and the views' moves
// go to the slots' anchors: its unit plays without one.
bool AttachUnitModel(BattleManData* unit, NuvraEngine::GameObject* model, const PooledLoad*)
{
    if (!HasSlotAnchor(unit))
        return false;
    // The load may hand the model over inactive: its own component first.
    ActorBody* body = model->GetComponent<ActorBody>();
    if (!NuvraEngine::Object::op_Implicit(body))
        body = model->GetComponentInChildren<ActorBody>();
    if (!NuvraEngine::Object::op_Implicit(body))
        return false;
    BattleUnitView::Of(unit)->SetHolder(body);
    return true;
}

// The view's model given up: its object destroyed, the view without a body.
void ReleaseUnitModel(BattleManData* unit)
{
    auto* view = static_cast<BattleUnitView*>(unit->GetView());
    if (view == nullptr)
        return;
    if (ActorBody* body = view->GetHolder(); NuvraEngine::Object::op_Implicit(body))
        NuvraEngine::Object::Destroy(body->get_gameObject());
    view->SetHolder(nullptr);
}

// Window 103's mode 2 is its chat panel, open over the battle: taps then belong to it.
constexpr uint8_t kChatPanelMode = 2;
bool ChatPanelOpen()
{
    return ChatMgr::windowMode == kChatPanelMode;
}

// Window 103 when loaded: its panel closed, or docked beside the battle screen.
void CloseChatPanel()
{
    if (ChatWindow* chat = ChatWindow::Find(); chat != nullptr)
        chat->ReturnToBar();
}

void DockChat(bool top, int32_t siblingIndex)
{
    if (ChatWindow* chat = ChatWindow::Find(); chat != nullptr)
        chat->SetBarPlacement(top, siblingIndex);
}

// The battle ground's prefab comes from the content (bundles or resources).
System::Collections::IEnumerator* LoadBattlePrefab(System::String* name, ObjectHolder* holder)
{
    return ResUpdateMgr::LoadAssetRoutine<NuvraEngine::GameObject>(name, holder);
}
} // namespace

void RegisterBattlePresentationClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameFrameworkClasses();
    // The opening's and the cards' effects; the views' bodies.
    RegisterSceneFxClasses();
    RegisterWorldSceneClasses();
    // The units' models.
    RegisterCharacterModelClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BattleActionStep, System::MulticastDelegate>(game, "", "BattleActionStep");
    Runtime::RegisterClass<BattleActionQueue, CachedBehaviour>(game, "", "BattleActionQueue");
    Runtime::RegisterValueType<BattlePopupEntry>(game, "", "BattlePopupEntry");
    Runtime::RegisterClass<BattleUnitView, System::Object>(game, "", "BattleUnitView");
    Runtime::RegisterClass<UnitModelDescription, System::Object>(game, "", "UnitModelDescription");
    Runtime::RegisterClass<UnitModelLoadRoutine, System::Object>(game, "", "UnitModelLoadRoutine");
    Runtime::RegisterClass<BattleOpeningEffectEnd, System::MulticastDelegate>(game, "", "BattleOpeningEffectEnd");
    Runtime::RegisterClass<BattleOpeningRoutine, System::Object>(game, "", "BattleOpeningRoutine");
    Runtime::RegisterClass<BattleOpeningEffectWatch, System::Object>(game, "", "BattleOpeningEffectWatch");
    Runtime::RegisterClass<EffectGroupRoutine, System::Object>(game, "", "EffectGroupRoutine");
    Runtime::RegisterClass<EffectEntryRoutine, System::Object>(game, "", "EffectEntryRoutine");
    Runtime::RegisterClass<BattlePresentation, System::Object>(game, "", "BattlePresentation");
    RegisterBattlePopupClasses();
    InstallBattlePopupPool();
    BattleUnitCard::SetEffectHooks(&PlayCardEffect, &StopCardEffect);
    BattleMgr::SetViewSpeedSetter(&SetViewAnimatorSpeed);
    BattleUnitView::InstallRulesHooks();
    BattleOpeningRoutine::SetEffectPlayer(&BattleOpeningEffectWatch::Play);
    Runtime::RegisterClass<BattleSkillEffectEnd, System::Object>(game, "", "BattleSkillEffectEnd");
    BattleWindow::SetSkillEffectHooks({&PlaySkillEffect, &StopCardEffect});
    BattleMgr::SetModelHooks({&AttachUnitModel, &ReleaseUnitModel});
    BattleWindow::SetPickingHold(&ChatPanelOpen);
    BattleWindow::SetChatDock({&CloseChatPanel, &DockChat});
    BattleStartServices start = BattleStartRoutine::GetServices();
    start.preloadEffect = &SceneFx::PreloadEffect;
    start.loadPrefab = &LoadBattlePrefab;
    BattleStartRoutine::SetServices(start);
    InstallBattleUnitModels();
    InstallBattleScriptSteps();
}

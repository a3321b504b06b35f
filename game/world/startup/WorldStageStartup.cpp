#include "game/world/startup/WorldStageStartup.h"
#include "game/world/startup/SceneResetWiring.h"

#include "game/features/triopick/views/Window130.h"
#include "game/features/activities/DualRewardActivity.h"
#include "game/features/activities/views/Window48.h"
#include "game/features/guide/views/GuideWindow.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/entries/views/UnitInfoWindow.h"
#include "game/features/entries/views/UnitListWindow.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/features/featuremenu/views/EntryCatalogWindow.h"
#include "game/features/contacts/views/FriendWindow.h"
#include "game/features/characterslots/views/CharacterChoiceWindow.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "game/features/battleresult/views/BattleResultWindow.h"
#include "game/features/challenges/views/ChallengeWindow.h"
#include "game/features/challenges/views/StageDetailWindow.h"
#include "game/features/challenges/views/StageMapWindow.h"
#include "game/features/notices/views/ItemRevealWindow.h"
#include "game/features/gifts/views/TimedGiftWindow.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/modelplay/ModelPreview.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/lineup/views/SlotUpgradePanel.h"
#include "game/features/lineup/views/TeamFormationPanel.h"
#include "game/features/profile/views/PlayerInfoWindow.h"
#include "game/features/session/Group1Handlers.h"
#include "game/features/shop/views/DrawWindow.h"
#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "game/features/story/views/StoryDialogueWindow.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/data/records/ActorInfo.h"
#include "game/data/records/CharacterRow.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/world/stages/RoleStage.h"
#include "game/world/stages/TitleStage.h"
#include "game/net/web/WebService.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
// The result window's effects: the result effect at the window, the stars at their places; the
// stage map's chest effects under their chests.
System::Object* PlayResultEffect(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent,
                                 NuvraEngine::Vector3 offset)
{
    constexpr NuvraEngine::Vector3 kNone{0, 0, 0};
    return SceneFx::PlayEffectPlaced(kind, id, loop, parent, false, offset, kNone, kNone);
}

void StopResultEffect(System::Object* handle)
{
    SceneFx::StopEffect(static_cast<FxHandle*>(handle));
}

// A kept effect shown again with its particles restarted, and hidden with them stopped (kept for
// the next showing).
void ReplayKeptEffect(System::Object* handle)
{
    static_cast<FxHandle*>(handle)->Show();
}

void HideKeptEffect(System::Object* handle)
{
    static_cast<FxHandle*>(handle)->Hide();
}

System::Object* PlayKeptEffect(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent)
{
    return SceneFx::PlayEffect(kind, id, loop, parent);
}

bool IsResultEffectShown(System::Object* handle)
{
    return NuvraEngine::Object::op_Implicit(static_cast<FxHandle*>(handle)->Instance);
}

// The stage detail's unit, shown in its model slot (described by the unit's id, as the scene's
// units are).
System::Collections::IEnumerator* ShowStageUnit(int32_t slot, NuvraEngine::Transform* parent, uint16_t unitId)
{
    return ModelSlotMgr::ShowInSlot(slot, parent, Runtime::New<ModelDesc>(unitId), nullptr, true);
}
void UpgradeResultInPlace(int32_t slot, NuvraEngine::GameObject*)
{
    UnitUpgradeWindow::OnResultModelLoaded(slot);
}

// Window 22's result model in its slot, shown; once it is in place the window is told.
System::Collections::IEnumerator* LoadUpgradeResult(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId)
{
    auto* loaded = static_cast<ModelSlotCallback*>(
        System::Delegate::Of<&UpgradeResultInPlace>(Runtime::ClassOf<ModelSlotCallback>(), nullptr));
    return ModelSlotMgr::ShowInSlot(slot, parent, Runtime::New<ModelDesc>(modelId), loaded, true);
}
// Window 125's opponent at its level: the model of the character's look for that level (the
// character's own model when the look list has none for it).
System::Collections::IEnumerator* LoadChallengeSlotModel(int32_t slot, NuvraEngine::Transform* holder, uint16_t characterId,
                                                         uint16_t level)
{
    const CharacterRow row = DataMgr::get_Instance()->GetCharacter(characterId);
    uint16_t look = 0;
    if (row.modelIds != nullptr && level >= 1 && level <= row.modelIds->GetLength())
        look = row.modelIds->At(level - 1);
    return ModelSlotMgr::ShowInSlot(slot, holder, Runtime::New<ModelDesc>(look != 0 ? look : characterId), nullptr, true);
}
// A dialogue figure in its model slot, loaded hidden (the dialogue shows it with its line): the
// player's lines take the main actor's model, the figures' lines their model row, named.
System::Collections::IEnumerator* LoadDialogueFigure(int32_t slot, NuvraEngine::Transform* parent, uint8_t kind,
                                                     uint16_t modelRowId, System::String* name,
                                                     DialogueFigureRoutine* routine)
{
    ModelDesc* description = nullptr;
    if (kind == 1)
    {
        SceneActor* actor = SceneActorMgr::FindMainActor();
        ActorInfo* info = actor != nullptr ? actor->GetInfo() : nullptr;
        if (info == nullptr || info->ModelId == 0)
            return nullptr;
        description = Runtime::New<ModelDesc>(info->ModelId);
    }
    else
    {
        if (modelRowId == 0)
            return nullptr;
        description = Runtime::New<ModelDesc>(modelRowId);
        description->name = name;
    }
    auto* shown = static_cast<ModelSlotCallback*>(System::Delegate::Of<&DialogueFigureRoutine::OnFigureShown>(
        Runtime::ClassOf<ModelSlotCallback>(), routine));
    return ModelSlotMgr::ShowInSlot(slot, parent, description, shown, false);
}

// The timed event window's effect: kind 0, looping, under its anchor.
System::Object* PlayEventEffect(uint16_t id, NuvraEngine::Transform* anchor)
{
    return SceneFx::PlayEffect(0, id, true, anchor);
}

// Window 86's item: the character's model in its slot, the window told once it is there; its
// grade effect under the window's anchor.
System::Collections::IEnumerator* LoadRevealModel(int32_t slot, NuvraEngine::Transform* parent, uint16_t characterId,
                                                  ItemRevealWindow* window)
{
    auto* ready = static_cast<ModelSlotCallback*>(
        System::Delegate::Of<&ItemRevealWindow::OnModelReady>(Runtime::ClassOf<ModelSlotCallback>(), window));
    return ModelSlotMgr::ShowInSlot(slot, parent, Runtime::New<ModelDesc>(characterId), ready, true);
}

System::Object* PlayRevealEffect(uint16_t effectId, NuvraEngine::Transform* parent)
{
    return SceneFx::PlayEffect(0, effectId, false, parent);
}
// The first model of a character's list (0 without one).
uint16_t FirstModelId(const CharacterRow& figure)
{
    return figure.modelIds != nullptr && figure.modelIds->GetLength() > 0 ? figure.modelIds->At(0) : 0;
}

// Window 112's model in its slot, shown; the window places it once it is there.
System::Collections::IEnumerator* LoadGiftModel(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId,
                                                TimedGiftWindow* window)
{
    auto* loaded = static_cast<ModelSlotCallback*>(
        System::Delegate::Of<&TimedGiftWindow::OnModelLoaded>(Runtime::ClassOf<ModelSlotCallback>(), window));
    return ModelSlotMgr::ShowInSlot(slot, parent, Runtime::New<ModelDesc>(modelId), loaded, true);
}

// Window 73's featured character: the first model of its list in the slot (a character without
// one shows none).
System::Collections::IEnumerator* LoadDrawFigure(int32_t slot, NuvraEngine::Transform* parent, uint16_t characterId)
{
    const uint16_t modelId = FirstModelId(DataMgr::get_Instance()->GetCharacter(characterId));
    if (modelId == 0)
        return nullptr;
    return ModelSlotMgr::ShowInSlot(slot, parent, Runtime::New<ModelDesc>(modelId), nullptr, true);
}

// Window 88's dual reward page: its model in the slot, shown, the feature told once it is there.
System::Collections::IEnumerator* ShowChoiceModel(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId,
                                                  DualRewardActivity* feature)
{
    auto* loaded = static_cast<ModelSlotCallback*>(
        System::Delegate::Of<&DualRewardActivity::OnModelLoaded>(Runtime::ClassOf<ModelSlotCallback>(), feature));
    return ModelSlotMgr::ShowInSlot(slot, parent, Runtime::New<ModelDesc>(modelId), loaded, true);
}

// Window 134's preview: the model in the slot under the parent, shown, the window told once it is
// there.
System::Collections::IEnumerator* ShowCatalogPreview(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId,
                                                     EntryCatalogWindow* window)
{
    auto* loaded = static_cast<ModelSlotCallback*>(
        System::Delegate::Of<&EntryCatalogWindow::OnModelLoaded>(Runtime::ClassOf<ModelSlotCallback>(), window));
    return ModelSlotMgr::ShowInSlot(slot, parent, Runtime::New<ModelDesc>(modelId), loaded, true);
}

// A character's first model in the slot under the parent, shown; id 0 (or a character without a
// model) loads the default description. Window 105's previews.
System::Collections::IEnumerator* ShowFirstModel(int32_t slot, NuvraEngine::Transform* parent, uint16_t characterId)
{
    auto* description = Runtime::New<ModelDesc>();
    DataMgr* data = DataMgr::get_Instance();
    if (characterId != 0 && data->GetCharacterTable() != nullptr)
        description->modelId = FirstModelId(data->GetCharacter(characterId));
    return ModelSlotMgr::ShowInSlot(slot, parent, description, nullptr, true);
}

// Window 12's entry model: the character's first model in the preview slot.
constexpr int32_t kEntryPreviewSlot = 0;

System::Collections::IEnumerator* LoadEntryPreview(NuvraEngine::Transform* container, uint16_t characterId)
{
    return ShowFirstModel(kEntryPreviewSlot, container, characterId);
}

// Window 12's model of a display id (its empty list's): the model of that id in the preview slot,
// shown; id 0 loads the default description.
System::Collections::IEnumerator* LoadDisplayPreview(NuvraEngine::Transform* container, uint16_t displayId)
{
    return ModelSlotMgr::ShowInSlot(kEntryPreviewSlot, container, Runtime::New<ModelDesc>(displayId), nullptr, true);
}

// Window 130's candidate in its slot under the slot's anchor, not shown by the load; model 0 loads
// the character's first model.
System::Collections::IEnumerator* LoadPartyModel(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId,
                                                 uint16_t characterId)
{
    DataMgr* data = DataMgr::get_Instance();
    const uint16_t shown =
        modelId != 0 || data->GetCharacterTable() == nullptr ? modelId : FirstModelId(data->GetCharacter(characterId));
    return ModelSlotMgr::ShowInSlot(slot, parent, Runtime::New<ModelDesc>(shown), nullptr, false);
}

// Window 28's owner in the model slot of its training slot (the model of its skin, else the unit
// type's first model), shown, the window told once it is there.
System::Collections::IEnumerator* LoadTrainingOwner(int32_t slot, NuvraEngine::Transform* parent, uint16_t unitType,
                                                    uint16_t modelId, SlotItemTrainingWindow* window)
{
    auto* description = Runtime::New<ModelDesc>(modelId);
    DataMgr* data = DataMgr::get_Instance();
    if (modelId == 0 && unitType != 0 && data->GetCharacterTable() != nullptr)
        description->modelId = FirstModelId(data->GetCharacter(unitType));
    auto* loaded = static_cast<ModelSlotCallback*>(
        System::Delegate::Of<&SlotItemTrainingWindow::OnModelLoaded>(Runtime::ClassOf<ModelSlotCallback>(), window));
    return ModelSlotMgr::ShowInSlot(slot, parent, description, loaded, true);
}

// Window 13's unit on its cell: the model in the slot of the cell, shown, the window told once it
// is there.
System::Collections::IEnumerator* LoadFormationModel(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId,
                                                     FormationWindow* window)
{
    auto* loaded = static_cast<ModelSlotCallback*>(
        System::Delegate::Of<&FormationWindow::OnModelLoaded>(Runtime::ClassOf<ModelSlotCallback>(), window));
    return ModelSlotMgr::ShowInSlot(slot, parent, Runtime::New<ModelDesc>(modelId), loaded, true);
}

// Window 110's model: the model of the id in the preview's slot under the parent, left hidden,
// the preview told once it is there.
System::Collections::IEnumerator* LoadPlayModel(NuvraEngine::Transform* parent, uint16_t modelId, ModelPreview* preview)
{
    auto* loaded = static_cast<ModelSlotCallback*>(
        System::Delegate::Of<&ModelPreview::OnModelLoaded>(Runtime::ClassOf<ModelSlotCallback>(), preview));
    return ModelSlotMgr::ShowInSlot(ModelPreview::kSlot, parent, Runtime::New<ModelDesc>(modelId), loaded, false);
}

void ReleasePlayModel()
{
    ModelSlotMgr::ReleaseSlot(ModelPreview::kSlot);
}

// Windows 17 and 15: a unit's model in its slot under the parent, shown; model 0 loads the default
// description.
System::Collections::IEnumerator* LoadUnitInfoModel(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId)
{
    return ModelSlotMgr::ShowInSlot(slot, parent, Runtime::New<ModelDesc>(modelId), nullptr, true);
}

// The main scene actor's model rebuilt (window 15 after an equipment change).
void RefreshMainActorModel()
{
    if (SceneActor* actor = SceneActorMgr::FindMainActor())
        actor->RefreshModel();
}

} // namespace

void RegisterWorldStageClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    RegisterWebServiceClasses(game);
    RegisterModelSlotClasses(game);
    RegisterStageClasses(game);
    InstallSceneResetSteps();
    Group1Handlers::SetCharacterCreationHook(&RoleStage::PlayIntroMovie);
    BattleResultMgr::SetHideModelSlots(&ModelSlotMgr::HideAllSlots);
    BattleResultWindow::SetEffectHooks({&PlayResultEffect, &StopResultEffect, &IsResultEffectShown});
    StageMapWindow::SetEffectHooks({&PlayResultEffect, &StopResultEffect});
    StageDetailWindow::SetModelHooks({&ShowStageUnit, &ModelSlotMgr::PlaySlotState});
    StoryDialogueWindow::SetModelHooks({&LoadDialogueFigure, &ModelSlotMgr::RestoreSlot, &ModelSlotMgr::SetSlotEuler,
                                        &ModelSlotMgr::PlaySlotState, &ModelSlotMgr::ResetAllSlots});
    Window48::SetHooks(
        {&ShowStageUnit, &ModelSlotMgr::PlaySlotState, &PlayEventEffect, &StopResultEffect});
    GuideWindow::SetModelHooks({&ShowStageUnit, &ModelSlotMgr::PlaySlotState});
    ChallengeWindow::SetModelHooks(
        {&ModelSlotMgr::RestoreSlot, &ModelSlotMgr::PlaySlotState, &ModelSlotMgr::SetSlotColor, &LoadChallengeSlotModel,
         &ModelSlotMgr::ResetAllSlots});
    ItemRevealWindow::SetStageHooks({&LoadRevealModel, &ModelSlotMgr::PlaySlotState, &ModelSlotMgr::HideSlot,
                                     &PlayRevealEffect, &StopResultEffect});
    TeamFormationPanel::SetModelHooks(&ModelSlotMgr::ResetAllSlots);
    SlotUpgradePanel::SetEffectHooks({&PlayResultEffect, &StopResultEffect});
    RecycleWindow::SetEffectHooks({&PlayKeptEffect, &ReplayKeptEffect, &HideKeptEffect});
    FormationWindow::SetEffectHooks({&PlayResultEffect, &StopResultEffect});
    SlotItemTrainingWindow::SetStageHooks({&LoadTrainingOwner, &ModelSlotMgr::ReleaseSlot, &ModelSlotMgr::PlaySlotState,
                                           &ModelSlotMgr::ResetAllSlots, &PlayResultEffect, &StopResultEffect});
    FormationWindow::SetModelHooks({&LoadFormationModel, &ModelSlotMgr::ResetAllSlots, &ModelSlotMgr::SetSlotPosition,
                                    &ModelSlotMgr::SetSlotRim, &ModelSlotMgr::SetSlotColor, &ModelSlotMgr::MoveSlot});
    DrawWindow::SetModelHooks({&LoadDrawFigure, &ModelSlotMgr::HideSlot});
    UnitListWindow::SetPreviewRelease(&ModelSlotMgr::ReleaseSlot);
    UnitUpgradeWindow::SetHooks({&ShowStageUnit, &ModelSlotMgr::ResetAllSlots, &StopResultEffect, &PlayResultEffect,
                                 &ModelSlotMgr::PlaySlotState, &LoadUpgradeResult});
    EntryProgressWindow::SetPreviewHooks({&LoadEntryPreview, &ModelSlotMgr::ReleaseSlot, &LoadDisplayPreview});
    FriendWindow::SetModelLoader(&ShowFirstModel);
    CharacterChoiceWindow::SetModelHooks({&ShowStageUnit, &ModelSlotMgr::ResetAllSlots});
    ModelPreview::SetHooks({&LoadPlayModel, &ReleasePlayModel});
    PlayerInfoWindow::SetModelHooks({&ShowFirstModel});
    TimedGiftWindow::SetModelHooks({&LoadGiftModel, &ModelSlotMgr::PlaySlotState});
    UnitRefineWindow::SetModelHooks({&ShowFirstModel, &ModelSlotMgr::ReleaseSlot, &ModelSlotMgr::PlaySlotState});
    UnitInfoWindow::SetHooks({&LoadUnitInfoModel, &ModelSlotMgr::PlaySlotState});
    UnitTrainingWindow::SetSceneHooks({&LoadUnitInfoModel, &PlayResultEffect, &ModelSlotMgr::ResetAllSlots, &RefreshMainActorModel});
    EntryCatalogWindow::SetPreviewHooks({&ShowCatalogPreview, &ModelSlotMgr::PlaySlotState});
    DualRewardActivity::SetModelHooks({&ShowChoiceModel, &ModelSlotMgr::PlaySlotState, &ModelSlotMgr::HideAllSlots});
    Window130::SetModelHooks({&LoadPartyModel, &ModelSlotMgr::RestoreSlot, &ModelSlotMgr::PlaySlotState,
                              &ModelSlotMgr::SetSlotColor, &ModelSlotMgr::ResetAllSlots});
}

/*
 * Shows one owned member with its stage, its steps and the materials that can be fed to it, and
 * previews what the chosen materials would add. Show moves the pager to a member, and UpdateView
 * then reads the member back from the pager's position, so paging and opening share one path.
 * Chosen units are stored in CollectionMgr's material list; each change goes through SetMaterialAt
 * and then UpdatePreview. Feed sends the choice, and the page changes again only when Refresh is
 * called. The upgrade effect is a separate tween that ends by restoring the model's position.
 */
#include "game/features/collection/views/MemberUpgradePage.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/views/ViewWidgets.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <string>

namespace
{
// The reached steps' colour and the others'.
constexpr NuvraEngine::Color kReachedStep{247 / 255.0f, 242 / 255.0f, 83 / 255.0f, 1.0f};
constexpr NuvraEngine::Color kOpenStep{153 / 255.0f, 153 / 255.0f, 153 / 255.0f, 1.0f};

void SetWidgetText(NuvraEngine::UI::Text* text, const std::string& value)
{
    ViewWidgets::SetText(text, System::String::NewUtf8(value.c_str()));
}

// A need of 0 empties the bar and avoids dividing by zero; 30 of 120 fills it to 0.25.
void SetBar(NuvraEngine::UI::Slider* bar, uint16_t cur, uint16_t need)
{
    if (ViewWidgets::IsLive(bar))
        bar->set_value(need == 0 ? 0.0f : static_cast<float>(cur) / static_cast<float>(need));
}

void ShowBar(NuvraEngine::UI::Slider* bar, bool shown)
{
    if (ViewWidgets::IsLive(bar))
        bar->get_gameObject()->SetActive(shown);
}

// The number dialog's callback is a free function without a target object, so it finds its page
// through the static dialog page that AddMaterial sets.
void NumberChosen(System::Object*, int32_t count)
{
    if (MemberUpgradePage* page = MemberUpgradePage::GetDialogPage())
        page->AddSelectedCount(count);
}

CollectionMgr* Collection()
{
    return CollectionMgr::get_Instance();
}

// The upgrade effect's end: holds the page and the effect's handle.
class MemberEffectEnd final : public System::Object
{
public:
    // Target of the tween's end callback: it carries the handle of this one run, so the page needs
    // no field for it.
    MemberUpgradePage* page = nullptr;
    System::Object* handle = nullptr;

    void Run() { page->EndUpgradeEffect(handle); }

    static void RegisterClass(Runtime::ClassBuilder<MemberEffectEnd>& builder)
    {
        builder.Field("page", &MemberEffectEnd::page);
        builder.Field("handle", &MemberEffectEnd::handle);
    }
};
} // namespace

// Both bars start empty, and previewLevel starts at 1 until a member is shown.
void MemberUpgradePage::Init()
{
    previewLevel = 1;
    for (LoopScrollList* list : {memberPager, materialList})
        if (ViewWidgets::IsLive(list))
            list->EnsureInit();
    SetBar(previewBar, 0, 0);
    SetBar(currentBar, 0, 0);
    if (ViewWidgets::IsLive(modelRoot))
        savedModelPosition = modelRoot->get_transform()->get_localPosition();
}

// Starts the effect, then moves the model in sequence: to local height 0, a pause, and up to
// kJumpHeight. The end of the last move stops the effect and puts the model back.
void MemberUpgradePage::PlayUpgradeEffect()
{
    auto* end = Runtime::New<MemberEffectEnd>();
    end->page = this;
    // The handle stays null when no play function is set or the page's root is gone; the end step
    // then has nothing to stop.
    if (s_PlayEffect != nullptr && ViewWidgets::IsLive(root))
        end->handle = s_PlayEffect(kEffectKind, kUpgradeEffect, true, root->get_transform());
    if (!ViewWidgets::IsLive(modelRoot))
    {
        // Without a model there is no tween to call the end, so it runs here and the started
        // effect is not left playing.
        end->Run();
        return;
    }
    NuvraEngine::Transform* model = modelRoot->get_transform();
    DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
    // Held until all steps are appended, then started by Play.
    sequence->Pause();
    sequence->SetAutoKill(true);
    sequence->Append(TweenShortcuts::DOLocalMoveY(model, 0.0f, kDropSeconds));
    sequence->AppendInterval(kHoldSeconds);
    DG::Tweening::Tween* jump = TweenShortcuts::DOLocalMoveY(model, kJumpHeight, kJumpSeconds);
    // Attached to the last move, so it runs after the drop and the pause.
    jump->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&MemberEffectEnd::Run>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), end)));
    sequence->Append(jump);
    sequence->Play();
}

void MemberUpgradePage::EndUpgradeEffect(System::Object* handle)
{
    if (handle != nullptr && s_StopEffect != nullptr)
        s_StopEffect(handle);
    if (ViewWidgets::IsLive(modelRoot))
        modelRoot->get_transform()->set_localPosition(savedModelPosition);
}

// Hiding does nothing here; SetVisible takes care of it. A key that is not owned returns before
// anything changes, so the page keeps its previous member.
void MemberUpgradePage::Show(bool show, uint8_t key)
{
    if (!show)
        return;
    const int32_t index = Collection()->IndexOfOwned(key);
    if (index < 0)
        return;
    currentKey = key;
    // Rebuilt once per Show. Paging to another member reuses this list and only clears the
    // selection.
    Collection()->BuildMaterials();
    if (ViewWidgets::IsLive(memberPager))
    {
        memberPager->SetLineCount(Collection()->GetOwnedCount());
        memberPager->ScrollToLine(index);
        memberPager->RefreshItems();
    }
    // -1 stands for no line shown yet. Without it UpdateView would return early when the pager
    // stops on the line already drawn, and new experience would not appear.
    shownLine = -1;
    UpdateView();
    AttachGlow();
}

void MemberUpgradePage::AttachGlow()
{
    LocalImageCache::LoadImage(System::String::NewUtf8(kGlowImageName), backgroundImage, true, nullptr);
}

// Drops the shown line before Show as well, because Show returns early when the key is no longer
// owned; the next UpdateView then still redraws.
void MemberUpgradePage::Refresh()
{
    shownLine = -1;
    Show(true, currentKey);
}

void MemberUpgradePage::UpdateView()
{
    const int32_t first = ViewWidgets::IsLive(memberPager) ? memberPager->GetFirstVisibleLine() : 0;
    if (first == shownLine)
        return;
    const uint8_t key = Collection()->GetOwnedAt(first);
    const CollectionEntryRecord entry = CollectionTables::get_Instance()->GetEntry(key);
    // A line without a valid entry leaves currentKey and shownLine untouched, so feeding still
    // refers to the member last drawn.
    if (entry.id == 0 || entry.roleId == 0)
        return;
    const uint16_t stage = CollectionMgr::GetStage(key);
    for (int32_t s = 0; s < CollectionMgr::kStepCount; ++s)
    {
        // The widgets and the entry's steps are separate arrays, so both lengths are checked; a
        // step missing from either keeps its old texts.
        if (steps != nullptr && s < steps->GetLength() && steps->At(s) != nullptr && entry.steps != nullptr &&
            s < entry.steps->GetLength())
        {
            SetWidgetText(steps->At(s)->pointsText, System::Number::FormatInt32(entry.steps->At(s).points));
            if (ViewWidgets::IsLive(steps->At(s)->attributeText))
                steps->At(s)->attributeText->set_text(CollectionMgr::FormatBonusLines(entry.steps->At(s).bonuses));
        }
        // Step indexes start at 0 and stages at 1: stage 2 colours steps 0 and 1 as reached.
        SetStepColour(s, stage >= s + 1 ? kReachedStep : kOpenStep);
    }
    if (ViewWidgets::IsLive(feedButton))
        feedButton->set_interactable(stage != kTopStage);
    if (ViewWidgets::IsLive(nameText))
        nameText->set_text(TextUtil::GetText(DataMgr::get_Instance()->GetCharacter(entry.roleId).nameText));
    // Set before the calls below and read later by AddMaterial, UpdatePreview and Feed, so that
    // all of them act on the member now on screen.
    currentKey = key;
    shownLine = first;
    UpdateLevelTexts(key);
    RefreshMaterials();
}

void MemberUpgradePage::PreviousMember()
{
    if (shownLine <= 0 || !ViewWidgets::IsLive(memberPager))
        return;
    memberPager->ScrollToLine(shownLine - 1);
    memberPager->RefreshItems();
}

void MemberUpgradePage::NextMember()
{
    // A key of 0 means there is no owned member at that line, which marks the end of the list.
    if (Collection()->GetOwnedAt(shownLine + 1) == 0 || !ViewWidgets::IsLive(memberPager))
        return;
    memberPager->ScrollToLine(shownLine + 1);
    memberPager->RefreshItems();
}

void MemberUpgradePage::ShowStageTexts(uint16_t stage, uint16_t cur, uint16_t need)
{
    SetWidgetText(levelText, "Lv." + std::to_string(static_cast<uint8_t>(stage)));
    SetWidgetText(experienceText, std::to_string(cur) + "/" + std::to_string(need));
}

// Shows the stored experience without any selection, so both bars get the same fill. A failed
// stage computation leaves the earlier texts in place.
void MemberUpgradePage::UpdateLevelTexts(uint8_t key)
{
    const CollectionStage stage = CollectionMgr::ComputeStage(key, CollectionMgr::GetExperience(key));
    if (!stage.ok)
        return;
    previewLevel = static_cast<uint8_t>(stage.stage);
    ShowStageTexts(stage.stage, stage.remainder, stage.need);
    ShowBar(currentBar, true);
    SetBar(currentBar, stage.remainder, stage.need);
    SetBar(previewBar, stage.remainder, stage.need);
}

void MemberUpgradePage::RefreshMaterials()
{
    // The selection belonged to the member shown before; clearing it matches the level texts,
    // which were just drawn without a gain.
    Collection()->ClearSelection();
    const int32_t count = Collection()->GetMaterialCount();
    if (ViewWidgets::IsLive(materialList))
    {
        materialList->SetLineCount(count);
        materialList->ScrollToLine(0);
        materialList->RefreshItems();
    }
    ViewWidgets::Show(emptyMaterialHint, count == 0);
}

// Computes the stage twice, from the stored experience alone and with the selected materials
// added, and shows the second.
void MemberUpgradePage::UpdatePreview()
{
    const uint16_t stored = CollectionMgr::GetExperience(currentKey);
    const CollectionStage now = CollectionMgr::ComputeStage(currentKey, stored);
    const uint16_t gain = Collection()->GetFeedExperience(currentKey);
    const CollectionStage preview = CollectionMgr::ComputeStage(currentKey, static_cast<uint16_t>(stored + gain));
    if (!now.ok || !preview.ok)
        return;
    previewLevel = static_cast<uint8_t>(preview.stage);
    // The current bar is filled against the present stage's need. Once the preview reaches another
    // stage the two bars would measure different needs, so only the preview bar remains.
    ShowBar(currentBar, preview.stage == now.stage);
    SetBar(previewBar, preview.remainder, preview.need);
    ShowStageTexts(preview.stage, preview.remainder, preview.need);
    // The lines are redrawn so that they show the new selected counts; the scroll position is not
    // moved.
    if (ViewWidgets::IsLive(materialList))
        materialList->RefreshItems();
}

// How many more units of this material are worth adding. What is already selected, of any
// material, counts as experience the member has.
int32_t MemberUpgradePage::GetUsefulUnits(int32_t index) const
{
    const FeedMaterial material = Collection()->GetMaterialAt(index);
    const uint16_t total = CollectionMgr::GetTotalNeed(currentKey);
    const uint16_t have =
        static_cast<uint16_t>(CollectionMgr::GetExperience(currentKey) + Collection()->GetFeedExperience(currentKey));
    if (have >= total)
        return 0;
    int32_t per = material.expPerUnit;
    if (material.entryId == currentKey)
        per *= material.samePercent / 100;
    const int32_t missing = total - have;
    // Rounds up, so the last unit may overshoot. With 120 missing and 50 per unit, (120 + 49) / 50
    // gives 3. A unit worth 0 yields 1 and avoids the division.
    const int32_t useful = per == 0 ? 1 : (missing + per - 1) / per;
    // Limited by the units still unselected: with 10 owned and 8 selected, a useful count of 3
    // becomes 2.
    return std::min(static_cast<int32_t>(material.owned) - material.selected, useful);
}

// Small stocks grow by one unit per call; above kOneByOneLimit a dialog asks for the number.
void MemberUpgradePage::AddMaterial(int32_t index)
{
    // Tests the previewed level, not the present one, so adding stops as soon as the selection
    // would already reach the top stage.
    if (currentKey == 0 || previewLevel >= kTopStage)
        return;
    FeedMaterial material = Collection()->GetMaterialAt(index);
    if (material.selected >= material.owned)
        return;
    pendingIndex = static_cast<uint8_t>(index);
    if (material.owned <= kOneByOneLimit)
    {
        // This is a local copy; the selection changes only when SetMaterialAt writes it back.
        ++material.selected;
        Collection()->SetMaterialAt(index, material);
        UpdatePreview();
        return;
    }
    const int32_t most = GetUsefulUnits(index);
    ItemRow item{};
    DataMgr* data = DataMgr::get_Instance();
    // Also ends here when no further unit would be useful, so the dialog is never opened with an
    // upper limit below 1.
    if (most <= 0 || data->GetItemTable() == nullptr || !data->TryGetItem(material.itemId, item))
        return;
    System::String* text = System::String::Concat(
        System::String::Concat(TextUtil::GetText(kNumberText), TextUtil::GetText(item.nameText)),
        System::String::NewUtf8((" x" + std::to_string(most)).c_str()));
    // Must be set before the dialog opens, because NumberChosen has no other way to reach the
    // page.
    s_DialogPage = this;
    PromptMgr::get_Instance()->ShowNumberDialog(
        TextUtil::GetText(kNumberTitleText), text, 1, most, 1, nullptr,
        static_cast<DialogCallback*>(System::Delegate::Of<&NumberChosen>(Runtime::ClassOf<DialogCallback>(), nullptr)),
        TextUtil::GetEmptyText());
}

void MemberUpgradePage::ClearMaterial(int32_t index)
{
    if (currentKey == 0)
        return;
    FeedMaterial material = Collection()->GetMaterialAt(index);
    // Nothing was selected, so the preview and the list need no redraw.
    if (material.selected == 0)
        return;
    material.selected = 0;
    Collection()->SetMaterialAt(index, material);
    UpdatePreview();
}

// Second half of AddMaterial for large stocks: pendingIndex names the material the dialog was
// opened for. The count is added to what was selected before and does not replace it; 4 selected
// and 3 chosen give 7.
void MemberUpgradePage::AddSelectedCount(int32_t count)
{
    FeedMaterial material = Collection()->GetMaterialAt(pendingIndex);
    material.selected = static_cast<uint8_t>(material.selected + count);
    Collection()->SetMaterialAt(pendingIndex, material);
    UpdatePreview();
    pendingIndex = 0;
}

// Only the member's key is passed, since the selected units are already stored in CollectionMgr.
void MemberUpgradePage::Feed()
{
    Collection()->SendFeed(currentKey);
}

void MemberUpgradePage::SetStepColour(int32_t step, const NuvraEngine::Color& colour)
{
    if (steps == nullptr || step < 0 || step >= steps->GetLength() || steps->At(step) == nullptr)
        return;
    MemberStepWidgets* widgets = steps->At(step);
    // The casts give the list one element type; a braced list of different pointer types would not
    // compile in this loop.
    for (NuvraEngine::UI::Graphic* graphic :
         {widgets->graphic, static_cast<NuvraEngine::UI::Graphic*>(widgets->attributeText),
          static_cast<NuvraEngine::UI::Graphic*>(widgets->pointsText)})
        if (ViewWidgets::IsLive(graphic))
            graphic->set_color(colour);
}

void MemberUpgradePage::SetVisible(bool visible)
{
    ViewWidgets::Show(root, visible);
}

void MemberStepWidgets::RegisterClass(Runtime::ClassBuilder<MemberStepWidgets>& builder)
{
    builder.Field("graphic", &MemberStepWidgets::graphic, Runtime::kFieldPublic);
    builder.Field("attributeText", &MemberStepWidgets::attributeText, Runtime::kFieldPublic);
    builder.Field("pointsText", &MemberStepWidgets::pointsText, Runtime::kFieldPublic);
}

// Covers the widget references only. Run state such as currentKey, shownLine and pendingIndex is
// not registered.
void MemberUpgradePage::RegisterClass(Runtime::ClassBuilder<MemberUpgradePage>& builder)
{
    builder.Field("root", &MemberUpgradePage::root, Runtime::kFieldPublic);
    builder.Field("memberPager", &MemberUpgradePage::memberPager, Runtime::kFieldPublic);
    builder.Field("materialList", &MemberUpgradePage::materialList, Runtime::kFieldPublic);
    builder.Field("steps", &MemberUpgradePage::steps, Runtime::kFieldPublic);
    builder.Field("emptyMaterialHint", &MemberUpgradePage::emptyMaterialHint, Runtime::kFieldPublic);
    builder.Field("feedButton", &MemberUpgradePage::feedButton, Runtime::kFieldPublic);
    builder.Field("modelRoot", &MemberUpgradePage::modelRoot, Runtime::kFieldPublic);
    builder.Field("previewBar", &MemberUpgradePage::previewBar, Runtime::kFieldPublic);
    builder.Field("currentBar", &MemberUpgradePage::currentBar, Runtime::kFieldPublic);
    builder.Field("experienceText", &MemberUpgradePage::experienceText, Runtime::kFieldPublic);
    builder.Field("levelText", &MemberUpgradePage::levelText, Runtime::kFieldPublic);
    builder.Field("nameText", &MemberUpgradePage::nameText, Runtime::kFieldPublic);
    builder.Field("backgroundImage", &MemberUpgradePage::backgroundImage, Runtime::kFieldPublic);
}

// MemberEffectEnd sits in this file's unnamed namespace, so it can only be registered from here.
// The page and its step widgets are registered by RegisterCollectionWindowClasses, which calls
// this function.
void RegisterMemberUpgradePageClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<MemberEffectEnd, System::Object>(game, "", "MemberEffectEnd");
}

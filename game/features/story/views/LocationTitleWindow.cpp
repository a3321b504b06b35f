/*
 * Plays the location banner as one tween sequence per showing. OnInit stores the start colours;
 * OnVisible(true) puts them back, asks the installed callbacks for the banner and the name, and
 * hands both to Play. Play fills the texts and builds the hold, the fade-in and the fade-out on a
 * paused sequence whose completion calls Hide. OnInit must therefore run before the first showing.
 * The callbacks sit in one file-wide struct shared by the window's instances.
 */
#include "game/features/story/views/LocationTitleWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/MapRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

using NuvraEngine::Color32;
using NuvraEngine::UI::Graphic;

namespace
{
// Replaced as a whole by SetSources. A null pointer in it means that the fact has no supplier, so
// each pointer is tested before it is called.
LocationTitleSources g_TitleSources;

bool LiveTitle(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// The getter of the fade tween: one float, the graphic's alpha. A graphic that is gone reads as 0.
void ReadAlpha(System::Object* target, float* values)
{
    auto* graphic = static_cast<Graphic*>(target);
    values[0] = LiveTitle(graphic) ? graphic->get_color().a : 0.0f;
}

// The setter of the fade tween. It reads the colour back and replaces the alpha alone, so red,
// green and blue stay as SetColour left them; a graphic lost in mid-fade is passed over.
void WriteAlpha(System::Object* target, const float* values)
{
    auto* graphic = static_cast<Graphic*>(target);
    if (!LiveTitle(graphic))
        return;
    NuvraEngine::Color colour = graphic->get_color();
    colour.a = values[0];
    graphic->set_color(colour);
}

// The window keeps its eases as plain integers, so a number is checked against this list before it
// reaches SetEase. A number outside the list becomes Unset, even if the tween kit has an ease for
// it; supporting another ease means adding its case here.
DG::Tweening::Ease EaseOf(int32_t number)
{
    switch (static_cast<DG::Tweening::Ease>(number))
    {
    case DG::Tweening::Ease::Linear:
    case DG::Tweening::Ease::OutSine:
    case DG::Tweening::Ease::OutQuad:
    case DG::Tweening::Ease::InCubic:
    case DG::Tweening::Ease::InOutCubic:
    case DG::Tweening::Ease::InOutQuart:
    case DG::Tweening::Ease::OutQuint:
    case DG::Tweening::Ease::OutExpo:
    case DG::Tweening::Ease::InOutBack:
    case DG::Tweening::Ease::OutBounce:
        return static_cast<DG::Tweening::Ease>(number);
    default:
        return DG::Tweening::Ease::Unset;
    }
}

void ShowTitleObject(NuvraEngine::GameObject* object, bool shown)
{
    if (LiveTitle(object))
        object->SetActive(shown);
}

void SetColour(Graphic* graphic, const Color32& colour)
{
    if (LiveTitle(graphic))
        graphic->set_color(colour.ToColor());
}
} // namespace

void LocationTitleWindow::SetSources(const LocationTitleSources& sources)
{
    // The whole struct is overwritten: a callback left null in the argument also removes the one
    // installed before.
    g_TitleSources = sources;
}

namespace
{
bool SceneHasProperty(int32_t property)
{
    // With no scene manager the answer is false, which makes OnVisible choose banner A.
    return SceneMgr::HasInstance() && SceneMgr::get_Instance()->MapRule(property);
}

System::String* PlayerLocationName()
{
    const MapRow row = DataMgr::get_Instance()->FindMapRow(PlayerDataMgr::get_Instance()->GetMapId());
    // A row id of 0 counts as no row for this map and a name text of 0 as no name. Both give the
    // empty string, so the banner still plays, just without a name.
    return row.id != 0 && row.nameText != 0 ? TextUtil::GetText(row.nameText) : System::String::GetEmpty();
}
} // namespace

void LocationTitleWindow::InstallSceneSources()
{
    LocationTitleSources sources;
    sources.hasSceneProperty = &SceneHasProperty;
    sources.locationName = &PlayerLocationName;
    SetSources(sources);
}

void LocationTitleWindow::ShowOnArrival()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

System::String* LocationTitleWindow::GetWindowName()
{
    return System::String::NewUtf8(kPrefabName);
}

Color32 LocationTitleWindow::StartColourOf(Graphic* graphic) const
{
    Color32 colour = LiveTitle(graphic) ? Color32::FromColor(graphic->get_color()) : Color32{};
    // The hidden alpha goes through the same float-to-byte conversion as the other channels: 0.0
    // becomes 0 and 1.0 becomes 255. A missing graphic gives a zeroed colour with this alpha, so
    // the entry still exists and the arrays stay aligned.
    colour.a = Color32::FromColor(NuvraEngine::Color{0.0f, 0.0f, 0.0f, hiddenAlpha}).a;
    return colour;
}

System::ArrayOf<Color32>* LocationTitleWindow::StartColoursOf(System::ArrayOf<Graphic*>* graphics) const
{
    // A null array is stored as an empty colour array, which Apply then walks zero times.
    const int32_t count = graphics != nullptr ? graphics->GetLength() : 0;
    auto* colours = System::ArrayOf<Color32>::New(count);
    for (int32_t i = 0; i < count; ++i)
        colours->At(i) = StartColourOf(graphics->At(i));
    return colours;
}

// Colour i belongs to graphic i; the loop stops at the shorter array, and a null on either side
// does nothing.
void LocationTitleWindow::Apply(System::ArrayOf<Graphic*>* graphics, System::ArrayOf<Color32>* colours)
{
    for (int32_t i = 0; graphics != nullptr && colours != nullptr && i < graphics->GetLength() && i < colours->GetLength(); ++i)
        SetColour(graphics->At(i), colours->At(i));
}

// Takes the colours once, with hiddenAlpha fixed into them. Changing hiddenAlpha afterwards moves
// the end of the fade-out but not the alpha from which a showing starts.
void LocationTitleWindow::OnInit()
{
    coloursA = StartColoursOf(decorationsA);
    coloursB = StartColoursOf(decorationsB);
    nameAColour = StartColourOf(nameA);
    nameBColour = StartColourOf(nameB);
    tagLineColour = StartColourOf(tagLine);
}

void LocationTitleWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    // Both banners go off first and Play turns on the chosen one; otherwise the banner of an
    // earlier showing could stand beside the new one.
    ShowTitleObject(bannerA, false);
    ShowTitleObject(bannerB, false);
    Apply(decorationsA, coloursA);
    Apply(decorationsB, coloursB);
    SetColour(nameA, nameAColour);
    SetColour(nameB, nameBColour);
    SetColour(tagLine, tagLineColour);
    const bool chooseB = g_TitleSources.hasSceneProperty != nullptr && g_TitleSources.hasSceneProperty(kBannerBProperty);
    System::String* name = g_TitleSources.locationName != nullptr ? g_TitleSources.locationName() : nullptr;
    Play(chooseB, name != nullptr ? name : System::String::GetEmpty());
}

// Appends one fade step to the sequence. The name's fade goes at the end, and the tag and
// decorations join it, starting at the same moment, so the step lasts the given seconds however
// many widgets take part. A null tag is left out.
void LocationTitleWindow::AppendFade(NuvraEngine::UI::Text* name, NuvraEngine::UI::Text* tag,
                                     System::ArrayOf<Graphic*>* decorations, float alpha, float seconds, int32_t ease)
{
    // One element, matching the count of 1 passed to To and the values[0] that ReadAlpha and
    // WriteAlpha use.
    const float end[1] = {alpha};
    auto fade = [&](Graphic* graphic) {
        return DG::Tweening::DOTween::To(graphic, &ReadAlpha, &WriteAlpha, end, 1, seconds)->SetEase(EaseOf(ease));
    };
    sequence->Append(fade(name));
    if (tag != nullptr)
        sequence->Join(fade(tag));
    for (int32_t i = 0; decorations != nullptr && i < decorations->GetLength(); ++i)
        sequence->Join(fade(decorations->At(i)));
}

// Builds and starts the sequence for one showing. With the default times the hold runs from 0 to
// 1.0 seconds, the fade-in to 1.5 and the fade-out to 2.0, when Hide is called.
void LocationTitleWindow::Play(bool bannerBChosen, System::String* name)
{
    sequence = DG::Tweening::DOTween::Sequence();
    // Held still until the last step is in place; Play at the end of the method releases it.
    sequence->Pause();
    sequence->SetAutoKill(true);
    // Hide is static, so the delegate has no target and the completion does not depend on this
    // instance.
    sequence->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&LocationTitleWindow::Hide>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), nullptr)));
    NuvraEngine::GameObject* banner = bannerBChosen ? bannerB : bannerA;
    NuvraEngine::UI::Text* title = bannerBChosen ? nameB : nameA;
    System::ArrayOf<Graphic*>* decorations = bannerBChosen ? decorationsB : decorationsA;
    NuvraEngine::UI::Text* tag = nullptr;
    bool tagged = false;
    // The tag belongs to banner A alone. For banner B, or without a tag, the local tag stays null
    // and AppendFade skips it.
    if (!bannerBChosen && g_TitleSources.hasTag != nullptr && g_TitleSources.hasTag())
    {
        tagged = true;
        tag = tagLine;
        System::String* text = g_TitleSources.tagText != nullptr ? g_TitleSources.tagText() : nullptr;
        if (LiveTitle(tagLine))
            tagLine->set_text(System::StringFormatter::Format(TextUtil::GetText(kTagFormatText),
                                                              {text != nullptr ? text : System::String::GetEmpty()}));
    }
    // Set in both directions, so a tag line left on by an earlier showing goes off when this one
    // has no tag.
    ShowTitleObject(tagLineGroup, tagged);
    ShowTitleObject(banner, true);
    if (LiveTitle(title))
        title->set_text(name);
    if (LiveTitle(banner))
    {
        // The hold is a move to the place where the banner already stands: nothing shifts, but the
        // step takes holdTime. Without a live banner an interval of the same length keeps the
        // fades at the same times.
        NuvraEngine::Transform* at = banner->get_transform();
        sequence->Append(TweenShortcuts::DOLocalMove(at, at->get_localPosition(), holdTime));
    }
    else
    {
        sequence->AppendInterval(holdTime);
    }
    // The order matters: the second fade starts from the alpha that the first one reached.
    AppendFade(title, tag, decorations, shownAlpha, fadeInTime, fadeInEase);
    AppendFade(title, tag, decorations, hiddenAlpha, fadeOutTime, fadeOutEase);
    sequence->Play();
}

void LocationTitleWindow::Hide()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

void LocationTitleWindow::RegisterClass(Runtime::ClassBuilder<LocationTitleWindow>& builder)
{
    builder.Field("holdTime", &LocationTitleWindow::holdTime);
    builder.Field("fadeInTime", &LocationTitleWindow::fadeInTime);
    builder.Field("fadeOutTime", &LocationTitleWindow::fadeOutTime);
    builder.Field("shownAlpha", &LocationTitleWindow::shownAlpha);
    builder.Field("hiddenAlpha", &LocationTitleWindow::hiddenAlpha);
    builder.Field("fadeInEase", &LocationTitleWindow::fadeInEase);
    builder.Field("fadeOutEase", &LocationTitleWindow::fadeOutEase);
    // The widgets are the prefab's: stored with it.
    builder.Field("bannerA", &LocationTitleWindow::bannerA, Runtime::kFieldPublic);
    builder.Field("bannerB", &LocationTitleWindow::bannerB, Runtime::kFieldPublic);
    builder.Field("tagLineGroup", &LocationTitleWindow::tagLineGroup, Runtime::kFieldPublic);
    builder.Field("coloursA", &LocationTitleWindow::coloursA);
    builder.Field("coloursB", &LocationTitleWindow::coloursB);
    builder.Field("decorationsA", &LocationTitleWindow::decorationsA, Runtime::kFieldPublic);
    builder.Field("decorationsB", &LocationTitleWindow::decorationsB, Runtime::kFieldPublic);
    builder.Field("nameA", &LocationTitleWindow::nameA, Runtime::kFieldPublic);
    builder.Field("nameB", &LocationTitleWindow::nameB, Runtime::kFieldPublic);
    builder.Field("tagLine", &LocationTitleWindow::tagLine, Runtime::kFieldPublic);
    builder.Field("nameAColour", &LocationTitleWindow::nameAColour);
    builder.Field("nameBColour", &LocationTitleWindow::nameBColour);
    builder.Field("tagLineColour", &LocationTitleWindow::tagLineColour);
    builder.Field("sequence", &LocationTitleWindow::sequence);
}

void RegisterLocationTitleWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registration itself, so the image and class are registered once per process.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<LocationTitleWindow, WindowBase>(game, "", "LocationTitleWindow");
}

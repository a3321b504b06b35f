/*
 * Builds a GUI skin object in the running engine from constant tables and registers it, with its
 * script and images, in a built-in resources writer. The image table gives names and colours, and
 * its order fixes both the path IDs and the indices by which the style states pick their
 * backgrounds. Making the skin first prepares the script classes, then creates the images, and
 * finally edits the native style records behind the skin's managed styles. Registration makes the
 * skin on demand and hands over instance IDs, so the objects must stay alive until the resources
 * are written. The destructor releases what was made here.
 */
#include "tools/imgui/GUIDefaultSkinWriter.h"

#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptableObject.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "tools/builtin/BuiltinResourcesWriter.h"

#include <cstring>
#include <string>

namespace
{
using NuvraEngine::GUISkin;

struct SkinRgba
{
    uint8_t r, g, b, a;
};

// Selects the branch in FillImage. The frame is measured from the image's edges and follows its
// size, while the two check shapes use fixed texel positions and do not scale.
enum class Shape : uint8_t
{
    // A 2-pixel frame over the fill.
    Framed,
    // A 12 x 12 check box at the top left, the rest clear (the toggle's nine-slice stretches only
    // clear texels, so filtering never smears the box).
    Check,
    // The check box with a mark in its middle.
    CheckOn,
};

// A pointer to one of these travels through the texture creation call as the fill callback's user
// data, so entries need to outlive that call; the kImages entries are static.
struct SkinImage
{
    const char* name;
    Shape shape;
    SkinRgba fill;
    SkinRgba frame;
};

// In path-ID order from 11001.
const SkinImage kImages[GUIDefaultSkinWriter::kImageCount] = {
    {"GameSkin/box.png", Shape::Framed, {40, 40, 40, 200}, {110, 110, 110, 255}},
    {"GameSkin/button active.png", Shape::Framed, {30, 30, 30, 255}, {150, 150, 150, 255}},
    {"GameSkin/button hover.png", Shape::Framed, {110, 110, 110, 255}, {200, 200, 200, 255}},
    {"GameSkin/button on hover.png", Shape::Framed, {70, 110, 200, 255}, {200, 220, 255, 255}},
    {"GameSkin/button on.png", Shape::Framed, {50, 90, 180, 255}, {160, 190, 240, 255}},
    {"GameSkin/button.png", Shape::Framed, {80, 80, 80, 255}, {160, 160, 160, 255}},
    {"GameSkin/horizontal scrollbar thumb.png", Shape::Framed, {120, 120, 120, 255}, {170, 170, 170, 255}},
    {"GameSkin/horizontal scrollbar.png", Shape::Framed, {30, 30, 30, 200}, {70, 70, 70, 255}},
    {"GameSkin/horizontalslider.png", Shape::Framed, {60, 60, 60, 255}, {90, 90, 90, 255}},
    {"GameSkin/slider thumb active.png", Shape::Framed, {200, 200, 200, 255}, {240, 240, 240, 255}},
    {"GameSkin/slider thumb.png", Shape::Framed, {150, 150, 150, 255}, {200, 200, 200, 255}},
    {"GameSkin/slidert humb hover.png", Shape::Framed, {180, 180, 180, 255}, {230, 230, 230, 255}},
    {"GameSkin/toggle active.png", Shape::Check, {30, 30, 30, 255}, {150, 150, 150, 255}},
    {"GameSkin/toggle hover.png", Shape::Check, {110, 110, 110, 255}, {200, 200, 200, 255}},
    {"GameSkin/toggle on hover.png", Shape::CheckOn, {110, 110, 110, 255}, {200, 200, 200, 255}},
    {"GameSkin/toggle on.png", Shape::CheckOn, {80, 80, 80, 255}, {160, 160, 160, 255}},
    {"GameSkin/toggle on active.png", Shape::CheckOn, {30, 30, 30, 255}, {150, 150, 150, 255}},
    {"GameSkin/toggle.png", Shape::Check, {80, 80, 80, 255}, {160, 160, 160, 255}},
    {"GameSkin/vertical scrollbar thumb.png", Shape::Framed, {120, 120, 120, 255}, {170, 170, 170, 255}},
    {"GameSkin/vertical scrollbar.png", Shape::Framed, {30, 30, 30, 200}, {70, 70, 70, 255}},
    {"GameSkin/verticalslider.png", Shape::Framed, {60, 60, 60, 255}, {90, 90, 90, 255}},
    {"GameSkin/window on.png", Shape::Framed, {50, 50, 50, 235}, {140, 140, 160, 255}},
    {"GameSkin/window.png", Shape::Framed, {45, 45, 45, 230}, {110, 110, 110, 255}},
    {"GameSkin/textfield.png", Shape::Framed, {20, 20, 20, 255}, {100, 100, 100, 255}},
    {"GameSkin/textfield on.png", Shape::Framed, {20, 20, 20, 255}, {120, 160, 230, 255}},
    {"GameSkin/textfield hover.png", Shape::Framed, {30, 30, 30, 255}, {140, 140, 140, 255}},
};

// Called back with one texel position at a time and writes that texel's four RGBA bytes. `user`
// must point to a SkinImage.
void FillImage(void* user, uint8_t* texel, int x, int y, int width, int height)
{
    const SkinImage& image = *static_cast<const SkinImage*>(user);
    SkinRgba c = image.fill;
    if (image.shape == Shape::Framed)
    {
        // In a 16 x 16 image the frame covers columns and rows 0, 1, 14 and 15, leaving a 12 x 12
        // fill.
        if (x < 2 || y < 2 || x >= width - 2 || y >= height - 2)
            c = image.frame;
    }
    else if (x >= 12 || y >= 12)
        c = SkinRgba{0, 0, 0, 0};
    else if (x < 2 || y < 2 || x >= 10 || y >= 10)
        c = image.frame;
    else if (image.shape == Shape::CheckOn && x >= 4 && y >= 4 && x < 8 && y < 8)
        c = SkinRgba{230, 230, 230, 255};
    // Check shapes fall through the tests from the outside in: clear from 12 on, frame at 0, 1, 10
    // and 11, then a mark at 4 to 7 for CheckOn, and the fill for what is left. So texel (5, 5) is
    // the mark in "toggle on.png" but plain fill in "toggle.png".
    texel[0] = c.r;
    texel[1] = c.g;
    texel[2] = c.b;
    texel[3] = c.a;
}

// Which image each style state shows: (slot, state, image index).
struct StateImage
{
    int32_t slot;
    int32_t state;
    // Zero-based position in kImages, and so in m_Images too. Reordering kImages means renumbering
    // this column, and it also moves the images to other path IDs.
    int32_t image;
};

// Read {kButton, 1, 2} as: state 1 of the button shows kImages[2], "button hover.png". States 4 to
// 6 repeat 0 to 2 for a control that is on; the button has no separate image for state 6 and
// reuses the active one. A state without a row keeps the background its record already had.
const StateImage kStateImages[] = {
    {GUISkin::kBox, 0, 0},
    {GUISkin::kButton, 0, 5}, {GUISkin::kButton, 1, 2}, {GUISkin::kButton, 2, 1},
    {GUISkin::kButton, 4, 4}, {GUISkin::kButton, 5, 3}, {GUISkin::kButton, 6, 1},
    {GUISkin::kToggle, 0, 17}, {GUISkin::kToggle, 1, 13}, {GUISkin::kToggle, 2, 12},
    {GUISkin::kToggle, 4, 15}, {GUISkin::kToggle, 5, 14}, {GUISkin::kToggle, 6, 16},
    {GUISkin::kTextField, 0, 23}, {GUISkin::kTextField, 1, 25}, {GUISkin::kTextField, 3, 24},
    {GUISkin::kTextArea, 0, 23}, {GUISkin::kTextArea, 1, 25}, {GUISkin::kTextArea, 3, 24},
    {GUISkin::kWindow, 0, 22}, {GUISkin::kWindow, 4, 21},
    {GUISkin::kHorizontalSlider, 0, 8}, {GUISkin::kVerticalSlider, 0, 20},
    {GUISkin::kHorizontalSliderThumb, 0, 10}, {GUISkin::kHorizontalSliderThumb, 1, 11},
    {GUISkin::kHorizontalSliderThumb, 2, 9},
    {GUISkin::kVerticalSliderThumb, 0, 10}, {GUISkin::kVerticalSliderThumb, 1, 11},
    {GUISkin::kVerticalSliderThumb, 2, 9},
    {GUISkin::kHorizontalScrollbar, 0, 7}, {GUISkin::kHorizontalScrollbarThumb, 0, 6},
    {GUISkin::kVerticalScrollbar, 0, 19}, {GUISkin::kVerticalScrollbarThumb, 0, 18},
};

// The metrics of each built-in style (offsets left, right, top, bottom).
struct StyleMetrics
{
    int32_t slot;
    RectOffsetRecord border, margin, padding;
    int32_t alignment;
    float fixedWidth, fixedHeight;
    // One grey level used for red, green and blue alike in all of the style's states. Alpha is not
    // set from here.
    float text;
};

// Borders have to agree with the drawn images. The toggle's 14 at the left and top encloses the
// 12-texel check box plus 2 clear texels, so the stretched part holds only clear texels. Scrollbar
// tracks are 15 thick and their thumbs 13, while slider tracks and thumbs are both 12. A slot
// without a row keeps the metrics its record came with.
const StyleMetrics kMetrics[] = {
    {GUISkin::kBox, {4, 4, 4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4}, 1, 0, 0, 0.8f},
    {GUISkin::kButton, {4, 4, 4, 4}, {4, 4, 4, 4}, {6, 6, 3, 3}, 4, 0, 0, 0.9f},
    {GUISkin::kToggle, {14, 0, 14, 0}, {4, 4, 4, 4}, {16, 0, 0, 2}, 3, 0, 0, 0.9f},
    {GUISkin::kLabel, {0, 0, 0, 0}, {4, 4, 4, 4}, {2, 2, 3, 3}, 0, 0, 0, 0.9f},
    {GUISkin::kTextField, {3, 3, 3, 3}, {4, 4, 4, 4}, {3, 3, 3, 3}, 0, 0, 0, 0.8f},
    {GUISkin::kTextArea, {3, 3, 3, 3}, {4, 4, 4, 4}, {3, 3, 3, 3}, 0, 0, 0, 0.8f},
    {GUISkin::kWindow, {6, 6, 6, 6}, {0, 0, 0, 0}, {8, 8, 20, 8}, 1, 0, 0, 1.0f},
    {GUISkin::kHorizontalSlider, {3, 3, 3, 3}, {4, 4, 4, 4}, {0, 0, 0, 0}, 0, 0, 12, 0.0f},
    {GUISkin::kHorizontalSliderThumb, {3, 3, 3, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 12, 12, 0.0f},
    {GUISkin::kVerticalSlider, {3, 3, 3, 3}, {4, 4, 4, 4}, {0, 0, 0, 0}, 0, 12, 0, 0.0f},
    {GUISkin::kVerticalSliderThumb, {3, 3, 3, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 12, 12, 0.0f},
    {GUISkin::kHorizontalScrollbar, {3, 3, 3, 3}, {4, 4, 1, 4}, {0, 0, 0, 0}, 0, 0, 15, 0.0f},
    {GUISkin::kHorizontalScrollbarThumb, {3, 3, 3, 3}, {0, 0, 0, 0}, {6, 6, 0, 0}, 0, 0, 13, 0.0f},
    {GUISkin::kVerticalScrollbar, {3, 3, 3, 3}, {1, 4, 4, 4}, {0, 0, 0, 0}, 0, 15, 0, 0.0f},
    {GUISkin::kVerticalScrollbarThumb, {3, 3, 3, 3}, {0, 0, 0, 0}, {0, 0, 6, 6}, 0, 13, 0, 0.0f},
};

// Gives the native record behind a managed style, so assignments through the reference change the
// skin itself. Neither the style nor its m_Ptr is checked here; MakeSkin tests the built-in slots
// before it uses this.
GUIStyleRecord& SkinStyleRecordOf(NuvraEngine::GUIStyle* style)
{
    return *static_cast<GUIStyleRecord*>(style->m_Ptr);
}
} // namespace

GUIDefaultSkinWriter::~GUIDefaultSkinWriter()
{
    // Looked up by ID and not through m_Skin, so a skin that was already destroyed elsewhere, or
    // never made, gives null and is passed over. It goes before the images and the script it
    // refers to.
    if (Nuvra::Object* skin = Nuvra::Object::IDToPointer(m_SkinID))
        DestroyObjectHighLevel(skin);
    // Held as plain pointers, so nothing else may destroy these images while the writer lives.
    for (Nuvra::Texture2D* image : m_Images)
        DestroySingleObject(image);
    // Set only when MakeSkin had to create the script itself. A script found through the scripting
    // manager is left alone.
    if (m_MadeScript != nullptr)
        DestroySingleObject(m_MadeScript);
}

const char* GUIDefaultSkinWriter::ImageName(int32_t index)
{
    return index >= 0 && index < kImageCount ? kImages[index].name : "";
}

// Order matters throughout: classes and tables first, then the script, the skin object, the
// images, and last the style records that refer to the images by instance ID. On failure it fills
// `error` and returns false.
bool GUIDefaultSkinWriter::MakeSkin(std::string& error)
{
    // The GUI's script classes and internal calls, when the process has not registered them yet.
    NuvraEngine::RegisterNuvraEngineGUIEventClass();
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    Runtime::Class* skinClass = Runtime::ClassOf<GUISkin>();
    ScriptingManager* manager = GetScriptingManagerPtr();
    // A writing process that loaded no script assembly has not looked its common classes up yet:
    // a script of the skin class needs the scriptable-object base among them.
    if (manager != nullptr && manager->GetCommonClass(kCommonClass_ScriptableObject) == nullptr)
        manager->FillCommonTable();
    // Nor the field classes the skin's stored fields are written by.
    if (manager != nullptr && GetScriptFieldClassTable() == nullptr)
    {
        // Runs after the common classes are filled, because the field class table is built from
        // them together with all the registered metadata images.
        std::vector<ScriptingImagePtr> images;
        for (int32_t i = 0; i < Runtime::MetadataRegistry::GetImageCount(); ++i)
            images.push_back(Runtime::MetadataRegistry::GetImageAt(i));
        InstallScriptFieldClassTable(manager->GetCommonClasses(), images);
    }
    // An existing script for the class is preferred. Only the fallback sets m_MadeScript, which is
    // how the destructor knows whether the script is its own to destroy.
    m_Script = manager != nullptr ? manager->FindScriptByClass(skinClass) : nullptr;
    if (m_Script == nullptr)
        m_Script = m_MadeScript = Nuvra::MonoScript::CreateForClass(skinClass);
    // Stays null when either the class or the script is missing, and both cases end in the error
    // below.
    m_Skin = skinClass != nullptr && m_Script != nullptr
                 ? static_cast<GUISkin*>(Scripting::CreateScriptableObjectFromType(skinClass->GetTypeObject()))
                 : nullptr;
    if (m_Skin == nullptr)
    {
        error = "cannot make the default GUI skin (the GUISkin class is not registered)";
        return false;
    }
    // The ID names the native object behind the managed skin. AddTo and the destructor use it to
    // find that object and to notice when it is gone.
    m_SkinID = GetInstanceIDFromScriptingWrapper(m_Skin);
    m_Skin->set_name(System::String::NewUtf8("GameSkin"));
    for (const SkinImage& image : kImages)
    {
        // Turns "GameSkin/toggle on.png" into the texture name "toggle on". This needs a slash and
        // a four-character extension in the name, which all kImages entries have.
        const char* slash = std::strrchr(image.name, '/');
        std::string name(slash + 1);
        name.resize(name.size() - 4);
        // Appending in table order keeps m_Images[i] matched with kImages[i], which the state
        // table and AddTo both index by. The const_cast only satisfies the callback's void
        // pointer; FillImage reads the entry as const.
        m_Images.push_back(Nuvra::CreateBuiltinTexture2D(name.c_str(), 16, 16, kTexFormatRGBA32, &FillImage,
                                                         const_cast<SkinImage*>(&image), 0, false));
    }
    // Checks all the slots before the first record is touched, since the edits that follow
    // dereference the records without testing them.
    for (int32_t slot = 0; slot < GUISkin::kBuiltinStyleCount; ++slot)
        if (m_Skin->GetBuiltinStyle(slot) == nullptr || m_Skin->GetBuiltinStyle(slot)->m_Ptr == nullptr)
        {
            error = "the default GUI skin has no style record in slot " + std::to_string(slot);
            return false;
        }
    for (const StyleMetrics& metrics : kMetrics)
    {
        GUIStyleRecord& record = SkinStyleRecordOf(m_Skin->GetBuiltinStyle(metrics.slot));
        record.border = metrics.border;
        record.margin = metrics.margin;
        record.padding = metrics.padding;
        record.alignment = metrics.alignment;
        record.fixedWidth = metrics.fixedWidth;
        record.fixedHeight = metrics.fixedHeight;
        // Every state receives the same text colour, so hover, active and on states differ by
        // background alone.
        for (GUIStyleStateRecord& state : record.states)
            for (int i = 0; i < 3; ++i)
                state.textColor[i] = metrics.text;
    }
    // Stores the texture's instance ID, not a pointer, so the images have to exist by now.
    // {kToggle, 4, 15} puts the ID of "toggle on.png" into the toggle's state 4.
    for (const StateImage& use : kStateImages)
        SkinStyleRecordOf(m_Skin->GetBuiltinStyle(use.slot)).states[use.state].background = m_Images[size_t(use.image)]->GetInstanceID();
    GUIStyleRecord& window = SkinStyleRecordOf(m_Skin->get_window());
    // Works with the window's top padding of 20: moving the text up by 17 leaves it 3 below the
    // top edge, inside the strip the padding reserves. Changing one of the two numbers calls for
    // changing the other.
    window.contentOffset[1] = -17.0f;
    SkinStyleRecordOf(m_Skin->get_label()).wordWrap = 1;
    // Both text styles clip, but only the text area also wraps; the single-line field does not.
    SkinStyleRecordOf(m_Skin->GetBuiltinStyle(GUISkin::kTextField)).textClipping = 1;
    SkinStyleRecordOf(m_Skin->GetBuiltinStyle(GUISkin::kTextArea)).textClipping = 1;
    SkinStyleRecordOf(m_Skin->GetBuiltinStyle(GUISkin::kTextArea)).wordWrap = 1;
    m_Skin->Refresh();
    return true;
}

// The skin is made on the first call, and a later call after a success registers the same objects
// again without rebuilding them. `error` is set whenever this returns false.
bool GUIDefaultSkinWriter::AddTo(BuiltinResourcesWriter& resources, std::string& error)
{
    if (m_Skin == nullptr && !MakeSkin(error))
        return false;
    // A destroyed skin makes the lookup return null, and the cast passes that on, so one test
    // covers both a missing object and one of the wrong type.
    auto* behaviour = dynamic_cast<Nuvra::MonoBehaviour*>(Nuvra::Object::IDToPointer(m_SkinID));
    if (behaviour == nullptr)
    {
        error = "the default GUI skin is gone";
        return false;
    }
    // The behaviour must name the same script that is registered below, or the stored skin would
    // refer to a different one. It is reassigned only when the IDs differ.
    if (behaviour->GetScriptInstanceID() != m_Script->GetInstanceID())
        behaviour->AssignScript(m_Script->GetInstanceID(), m_Skin);
    resources.AddObject("GUISkin", kSkinScriptPathID, m_Script->GetInstanceID());
    // The last argument ties the skin at 11000 to its script's entry at 12001, so the two
    // constants have to stay in step with the line above.
    resources.AddObject("GameSkin/GameSkin.guiskin", kSkinPathID, m_SkinID, kSkinScriptPathID);
    // Path IDs run on from 11001 in table order: index 0, the box, gets 11001 and index 25,
    // "textfield hover.png", gets 11026.
    for (int32_t i = 0; i < kImageCount; ++i)
        resources.AddObject(kImages[i].name, kFirstImagePathID + i, m_Images[size_t(i)]->GetInstanceID());
    return true;
}

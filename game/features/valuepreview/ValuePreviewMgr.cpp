/*
 * Turns one preview row into three formatted texts and a bit mask, then opens window 92 over them.
 * Show replaces the whole state on each call, and the window reads it back through the getters, so
 * only the latest row is kept.
 */
#include "game/features/valuepreview/ValuePreviewMgr.h"

#include "game/data/tables/PreviewRowTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

void ValuePreviewMgr::Show(int32_t rowKey)
{
    key = rowKey;
    presentBits = 0;
    texts = System::ArrayOf<System::String*>::New(3);
    // The lookup takes 8 bits, so keys belong in 0 to 255.
    const PreviewRow row = PreviewRowTable::get_Instance()->GetRow(static_cast<uint8_t>(rowKey));
    const uint32_t formats[3] = {kOuterText, kMiddleText, kOuterText};
    for (int32_t i = 0; i < 3; ++i)
    {
        auto* args = System::ArrayOf<System::Object*>::New(1);
        args->At(0) = Runtime::Box(static_cast<int32_t>(row.values[i]));
        texts->At(i) = TextUtil::GetText(formats[i], args);
        // A zero value still gets its text; only its bit stays clear. Values 5, 0 and 7 give 1 | 4
        // = 5.
        if (row.values[i] != 0)
            presentBits |= 1 << i;
    }
    // Set before the window opens, so the window finds the texts, bits and flag complete.
    ready = true;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

System::String* ValuePreviewMgr::GetText(int32_t index) const
{
    // The null test comes first because texts does not exist until the first Show.
    return texts != nullptr && index >= 0 && index < 3 ? texts->At(index) : TextUtil::GetEmptyText();
}

void ValuePreviewMgr::RegisterClass(Runtime::ClassBuilder<ValuePreviewMgr>& builder)
{
    builder.Field("texts", &ValuePreviewMgr::texts);
    builder.Field("key", &ValuePreviewMgr::key);
    builder.Field("presentBits", &ValuePreviewMgr::presentBits);
    builder.Field("ready", &ValuePreviewMgr::ready);
}

void RegisterValuePreviewClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // Show reads its row from this table.
    RegisterPreviewRowTableClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ValuePreviewMgr, System::Object>(game, "", "ValuePreviewMgr");
}

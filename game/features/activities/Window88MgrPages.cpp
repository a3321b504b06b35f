// Window88Mgr's operations for the pages of window 88 laid out from the page layout table.
#include "game/data/DataMgr.h"
#include "game/data/records/PageLayoutRecord.h"
#include "game/features/activities/Window88Mgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"

// Replaces the whole tab list, keeping the order and any duplicates of the kinds given. A null
// array leaves the list empty, since the loop tests for null before it reads the length.
void Window88Mgr::SetTabs(System::ArrayOf<uint8_t>* kinds)
{
    tabs->Clear();
    for (int32_t i = 0; kinds != nullptr && i < kinds->GetLength(); ++i)
        tabs->Add(kinds->At(i));
}

// A missing layout (id 0) or availability 0 closes the page. Availability 2 leaves the answer to
// the s_HideFlag callback, and an unset callback counts as not hidden. Any other value, such as 1,
// opens it.
bool Window88Mgr::IsPageAvailable(uint8_t page)
{
    const PageLayoutRecord record = DataMgr::get_Instance()->GetPageLayout(page);
    if (record.id == 0 || record.availability == 0)
        return false;
    if (record.availability == 2)
        return s_HideFlag == nullptr || !s_HideFlag();
    return true;
}

void Window88Mgr::SetListALinesStatic(int32_t firstLine, int32_t lineCount)
{
    // The new range goes in before the refresh, and each hook is skipped on its own when unset.
    if (s_View.setListCount != nullptr)
        s_View.setListCount(0, firstLine, lineCount);
    if (s_View.refreshList != nullptr)
        s_View.refreshList(0);
}

void Window88Mgr::SetListBLinesStatic(int32_t firstLine, int32_t lineCount)
{
    if (s_View.setListCount != nullptr)
        s_View.setListCount(1, firstLine, lineCount);
    if (s_View.refreshList != nullptr)
        s_View.refreshList(1);
}

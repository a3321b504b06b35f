// The pages of the bag window's kinds 1 to 4, made through the window's page factory; the
// factory is installed with the pages' classes.
#include "game/features/bag/views/BagEquipPage.h"
#include "game/features/bag/views/BagPickPages.h"
#include "game/features/bag/views/BagWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"

namespace
{
// Null for a kind without a page makes BagWindow::OnShow return before it changes the layout or
// enters a page. Kind 0 has no case because BagWindow makes BagMainPage itself. OnShow keeps what
// it gets, so a window asks once for each kind it can make.
IBagPage* MakeBagPage(BagWindow* window, int32_t kind)
{
    switch (kind)
    {
    case 1:
        return Runtime::New<BagEquipPage>(window);
    case 2:
        return Runtime::New<BagWindow80PickPage>(window);
    case 3:
        return Runtime::New<BagWindow91PickPage>(window);
    case 4:
        return Runtime::New<BagWindow133PickPage>(window);
    default:
        return nullptr;
    }
}
} // namespace

void RegisterBagPageClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BagEquipPage, System::Object>(game, "", "BagEquipPage");
    Runtime::RegisterClass<BagWindow91PickPage, System::Object>(game, "", "BagWindow91PickPage");
    Runtime::RegisterClass<BagWindow133PickPage, System::Object>(game, "", "BagWindow133PickPage");
    Runtime::RegisterClass<BagWindow80PickPage, System::Object>(game, "", "BagWindow80PickPage");
    // Installed last, after the classes the factory instantiates are registered. Until then OnShow
    // gets no page for kinds 1 to 4.
    BagWindow::SetPageFactory(&MakeBagPage);
}

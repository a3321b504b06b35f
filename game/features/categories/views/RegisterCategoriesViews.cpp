#include "game/features/categories/views/CategoryListWindow.h"

// The category list's window.
void RegisterCategoriesViews()
{
    RegisterCategoryListClasses();
}

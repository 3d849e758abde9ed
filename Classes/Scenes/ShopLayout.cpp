#include "Scenes/ShopLayout.h"

bool ShopLayout::init() { return initWithTitle("page_title_shop"); }

void ShopLayout::lazyInit() { setLazyInitFinshed(true); }

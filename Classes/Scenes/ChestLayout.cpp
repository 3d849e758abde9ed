#include "Scenes/ChestLayout.h"

bool ChestLayout::init() { return initWithTitle("page_title_chests"); }

void ChestLayout::lazyInit() { setLazyInitFinshed(true); }

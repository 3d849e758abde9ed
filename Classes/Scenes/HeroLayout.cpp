#include "Scenes/HeroLayout.h"

bool HeroLayout::init() { return initWithTitle("page_title_heroes"); }

void HeroLayout::lazyInit() { setLazyInitFinshed(true); }

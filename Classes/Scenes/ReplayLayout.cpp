#include "Scenes/ReplayLayout.h"

bool ReplayLayout::init() { return initWithTitle("page_title_replays"); }

void ReplayLayout::lazyInit() { setLazyInitFinshed(true); }

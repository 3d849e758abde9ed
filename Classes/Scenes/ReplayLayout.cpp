#include "Scenes/ReplayLayout.h"

bool ReplayLayout::init() {
    if (!initWithTitle("page_title_replays")) return false;
    setName("ReplayLayout");
    return true;
}

void ReplayLayout::lazyInit() { setLazyInitFinshed(true); }

#include "Scenes/CampaignLayout.h"

bool CampaignLayout::init() { return initWithTitle("page_title_campaign"); }

void CampaignLayout::lazyInit() { setLazyInitFinshed(true); }

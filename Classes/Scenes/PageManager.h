#pragma once
namespace eng {
class Ref;
}

// The pages of the main menu any screen can jump to; 6 is the crusade event screen, shown as a
// pop-up over the current page.
enum PageType {
    PAGE_TYPE_CAMPAIGN = 0,
    PAGE_TYPE_HERO = 1,
    PAGE_TYPE_CHEST = 2,
    PAGE_TYPE_SHOP = 3,
    PAGE_TYPE_OTHERS = 4,
    PAGE_TYPE_REPLAY = 5,
    PAGE_TYPE_CRUSADE_EVENT = 6,
};

class PageManager {
public:
    // With the main menu built and page 0..6: every stacked layer popped, then the page shown.
    static void switchToPage(PageType page, eng::Ref* object = nullptr);
};

#pragma once
#include "UI/KelLayout.h"

// The base of every panel built from a layout file inside a layer (the main menu's pages, list
// cells, sub-panels): a one-second refresh, notifications and lazy initialisation in steps.
class GameBaseLayout : public KelLayout {
public:
    ENG_CREATE_FUNC(GameBaseLayout)
    bool init() override { return KelLayout::init(); }

    // One step of building the content; pages set the finished flag when done.
    virtual void lazyInit() {}
    virtual void refresh1s() {}
    virtual void onNotify(int code, eng::Ref* object) {}
    virtual void refreshUI() {}
    virtual void showNextGuideCommand() {}

    bool getLazyInitFinshed() const { return _lazyInitFinished; }
    void setLazyInitFinshed(bool finished) { _lazyInitFinished = finished; }
    int getCurInitIndex() const { return _curInitIndex; }
    void setCurInitIndex(int index) { _curInitIndex = index; }

protected:
    bool _lazyInitFinished = false;
    int _curInitIndex = 0;
};

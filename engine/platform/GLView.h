#pragma once
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Painter.h"

namespace eng {

class Touch;

// Fixed width: the full design width fills the frame and the design height follows the frame's
// aspect ratio, so the visible rectangle always starts at (0, 0).
enum class ResolutionPolicy { FixedWidth };

// The frame (the window or the phone's surface, in pixels) and how design space maps onto it. Frame
// pixels have their origin at the top-left with y down; design points at the bottom-left with y up.
class GLView : public Ref {
public:
    // The shared view the hosts size and the director draws into.
    static GLView* getInstance();
    static void destroyInstance();
    static GLView* create();

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }

    // Under FixedWidth the height given is only the starting point: it follows the frame's aspect
    // ratio (a 4:3 frame shows 960 points of a 1280 x 720 design, a 21:9 one about 549).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Rect getVisibleRect() const { return {getVisibleOrigin(), getVisibleSize()}; }
    // Frame pixels per design point.
    float getScaleX() const { return _scale; }
    float getScaleY() const { return _scale; }
    Viewport getViewport() const;

    Vec2 convertFrameToDesign(float pixelX, float pixelY) const;

    // Raw touches from the host, in frame pixels; they reach the director's touch dispatcher in
    // design coordinates. An id that is already down is cancelled and starts over; an unknown id in
    // moves and ends is ignored.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);

    ~GLView() override;

private:
    GLView() = default;
    void updateDesignSize();
    void finishTouches(bool cancelled, int count, const int ids[], const float xs[], const float ys[]);

    Size _frameSize{1280.0f, 720.0f};
    Size _requestedDesignSize{1280.0f, 720.0f};
    Size _designSize{1280.0f, 720.0f};
    ResolutionPolicy _policy = ResolutionPolicy::FixedWidth;
    float _scale = 1.0f;
    std::map<int, Touch*> _touches;  // retained, by id
};

}  // namespace eng

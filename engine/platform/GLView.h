#pragma once
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Painter.h"

namespace eng {

class Touch;

// How the design size maps onto the frame; under both the visible rectangle starts at (0, 0).
// - FixedWidth: the full design width fills the frame and the height follows the frame's aspect
//   ratio (a wide frame shows less than the design height).
// - Expand: the whole design rectangle is always visible and as large as the frame allows; the
//   visible area grows beyond it along the frame's longer side (a 4:3 frame shows 1280 x 960 points
//   of a 1280 x 720 design, a 20:9 one 1600 x 720).
enum class ResolutionPolicy { FixedWidth, Expand };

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

    // The size given is where the policy starts: the visible size follows the frame (see above).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The visible size under the policy (the size asked for is getRequestedDesignSize()).
    const Size& getDesignResolutionSize() const { return _designSize; }
    const Size& getRequestedDesignSize() const { return _requestedDesignSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Rect getVisibleRect() const { return {getVisibleOrigin(), getVisibleSize()}; }
    // What a notch or rounded corners take from the frame's edges, in frame pixels (negative values
    // count as 0). Touchables and text keep out of them.
    void setSafeAreaInsets(float left, float top, float right, float bottom);
    // The visible rectangle less the insets, in design points.
    Rect getSafeAreaRect() const;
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
    float _insets[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // left, top, right, bottom; frame pixels
    std::map<int, Touch*> _touches;  // retained, by id
};

}  // namespace eng

#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ShellFixture.h"

namespace eng {
class SdlPainter;
}

namespace tour {

struct Shape {
    int width, height;
    bool drawn;     // drawn offscreen, so contrast is audited and screenshots can be taken
    int insets[4];  // a notch or rounded corners: left, top, right, bottom in pixels
};

std::string shapeName(const Shape& shape);
// gtest names the shape in its messages by this rather than by its bytes.
void PrintTo(const Shape& shape, std::ostream* out);

// One stop of a tour: how to get there, and back.
struct Stop {
    const char* screen;
    std::vector<std::string> open;
    std::vector<std::string> close;
};

// The main scene in a frame of the shape, played through the script console; each finding of the
// audit prints as one line: shape, screen, finding.
class TourTest : public shelltest::ShellTest, public ::testing::WithParamInterface<Shape> {
protected:
    TourTest();
    ~TourTest() override;
    void SetUp() override;
    void TearDown() override;

    // A player past every introduction who has won the first ten chapters, so the crusade is on.
    static void veteranPlayer();
    // Lines until one fails; its reason, or empty.
    std::string play(const std::vector<std::string>& lines);
    void audit(const std::string& screen);
    void note(const std::string& screen, const std::string& finding);
    void visit(const Stop& stop);
    // The running battle brought to its end screen, lost or won; the reason when it cannot be.
    std::string endBattle(bool playerLoses);
    // The frame as it stands now kept as bin/screenshots/NAME; false without a drawn frame.
    bool shoot(const std::string& name);
    eng::SdlPainter* painter() const { return _painter.get(); }

    std::string findings;

private:
    std::unique_ptr<eng::SdlPainter> _painter;
};

}  // namespace tour

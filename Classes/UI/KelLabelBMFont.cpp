#include "UI/KelLabelBMFont.h"

#include <cstdlib>

#include "Utils/NumberText.h"
#include "Utils/Utils.h"

namespace {
const char* const kRollingKey = "KelLabelBMFont.rolling";
}  // namespace

eng::Ref* KelLabelBMFont::createInstance() { return create(); }

eng::ui::Widget* KelLabelBMFont::createCloneInstance() { return create(); }

bool KelLabelBMFont::init() { return eng::ui::TextBMFont::init(); }

void KelLabelBMFont::setTextWithNum(long long value) {
    _shownNum = value;
    setText(_numCompact ? NumberText::compact(value) : NumberText::full(value));
}

// Reads leading digits only: "1,234" gives 1, and text that starts with no number gives 0.
int KelLabelBMFont::getIntValue() const { return std::atoi(getStringValue().c_str()); }

void KelLabelBMFont::setAnchorPoint(const eng::Vec2& anchor) {
    eng::ui::TextBMFont::setAnchorPoint(anchor);
    setTextAlignment(anchor.x == 0.5f ? 1 : anchor.x < 0.5f ? 0 : 2);
}

void KelLabelBMFont::startNumRolling(long long from, long long to, float duration, const char* format) {
    stopNumRolling();
    _numFrom = from;
    _numTo = to;
    _rollDuration = duration;
    _rollElapsed = 0;
    _rollFormat = format ? format : "";
    _rolling = true;
    showNum(from);
    schedule([this](float dt) { rollStep(dt); }, 0.0f, kRollingKey);
}

void KelLabelBMFont::stopNumRolling() {
    _rolling = false;
    if (isScheduled(kRollingKey)) unschedule(kRollingKey);
}

void KelLabelBMFont::rollStep(float dt) {
    _rollElapsed += dt;
    if (_rollElapsed >= _rollDuration) {
        showNum(_numTo);
        stopNumRolling();
        return;
    }
    showNum(_numFrom + static_cast<long long>(static_cast<double>(_numTo - _numFrom) * _rollElapsed / _rollDuration));
}

void KelLabelBMFont::showNum(long long value) {
    _shownNum = value;
    setText(NumberText::fill(_rollFormat.empty() ? "%d" : _rollFormat, value, _numCompact));
}

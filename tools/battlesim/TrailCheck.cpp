#include "TrailCheck.h"

#include "StateDump.h"
#include "Battle/BattleManager.h"

void TrailCheck::afterTick(BattleManager* manager) {
    if (diverged()) return;
    const DigestTrail* replayed = manager->getDigestTrail();
    if (!replayed) return;
    for (; _checked < replayed->secondCount() && _checked < _recorded.secondCount(); ++_checked) {
        const DigestTrail::Entry now = replayed->entry(_checked);
        const DigestTrail::Entry then = _recorded.entry(_checked);
        if (now == then) continue;
        _divergedAt = _checked + 1;
        _parts = DigestTrail::differingParts(now, then);
        _dump = StateDump::of(manager);
        return;
    }
}

void TrailCheck::report(FILE* err) const {
    if (!diverged()) return;
    std::fprintf(err, "battlesim: diverges at second %d (tick %d): %s differ\n", _divergedAt, _divergedAt * 10,
                 _parts.c_str());
    std::fprintf(err, "battlesim: the replayed state at that tick:\n%s", _dump.c_str());
}

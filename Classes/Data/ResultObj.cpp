/*
 * Releases both parameter objects, balancing the retain done by their setters.
 */
#include "Data/ResultObj.h"

ResultObj::~ResultObj() {
    eng::releaseAndNull(_objParam1);
    eng::releaseAndNull(_objParam2);
}

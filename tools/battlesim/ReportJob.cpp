/*
 * Builds the name by which jobs with different seeds share one row.
 */
#include "ReportJob.h"

#include "Utils/Utils.h"

std::string ReportJob::rowName() const {
    if (kind == Kind::Chapter) return Utils::formatString("chapter %d", chapter);
    return Utils::formatString("crusade %d-%d", tier, index);
}

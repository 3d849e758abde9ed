#pragma once

namespace eng {

// One line on stderr for a media file that could not be used (image, font, sound, armature).
// The caller carries on with an empty node or a silent effect.
void mediaLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng

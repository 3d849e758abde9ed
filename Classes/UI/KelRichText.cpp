/*
 * Keeps clones a KelRichText, which KelLayout's copying casts to.
 */
#include "UI/KelRichText.h"

eng::ui::Widget* KelRichText::createCloneInstance() { return create(); }

/*
 * Makes fields and their clones through create(), as KelTextField.
 */
#include "UI/KelTextField.h"

eng::Ref* KelTextField::createInstance() { return create(); }

eng::ui::Widget* KelTextField::createCloneInstance() { return create(); }

/*
 * Keeps one process-wide VM pointer, null until set, without owning it.
 */
#include "engine/platform/JniSupport.h"

namespace eng {
namespace {
JavaVM* storedVm = nullptr;
}

void JniSupport::setJavaVM(JavaVM* vm) { storedVm = vm; }

JavaVM* JniSupport::getJavaVM() { return storedVm; }

}  // namespace eng

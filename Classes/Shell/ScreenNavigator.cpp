/*
 * Keeps one unowned navigator pointer, which must outlive its use here.
 */
#include "Shell/ScreenNavigator.h"

namespace {

ScreenNavigator* current = nullptr;

} // namespace

ScreenNavigator* ScreenNavigator::get() {
    return current;
}

void ScreenNavigator::set(ScreenNavigator* navigator) {
    current = navigator;
}

/*
 * Chooses show, hide or leave for a control group under the options flag.
 */
#include "ui/OptionsVisibility.h"

Visibility VisibilityOf(ControlGroup group, bool optionsShown) {
    if (group == ControlGroup::kOptionsOnly) return optionsShown ? Visibility::kShow : Visibility::kHide;
    return optionsShown ? Visibility::kHide : Visibility::kLeave;
}

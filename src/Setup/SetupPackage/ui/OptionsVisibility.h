// Which controls the options page shows and hides. The rule runs after every draw request
// of a button, so the page's controls follow the optionsShown flag.
#pragma once

enum class ControlGroup {
    kStartOnly,    // licence label, licence box, custom-install button
    kOptionsOnly,  // hide-options and change-directory buttons, the four option boxes and
                   // their labels, the directory box and the free-space line
};

enum class Visibility { kLeave, kShow, kHide };

// The start-only group is hidden on the options page and left alone otherwise (the
// hide-options command brings it back).
Visibility VisibilityOf(ControlGroup group, bool optionsShown);

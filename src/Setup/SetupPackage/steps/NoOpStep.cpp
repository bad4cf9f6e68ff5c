// Steps 2 and 3: nothing to do. Step 3 stands for "set as default browser", which the
// installer does not register.
#include "engine/DUduzoLogic.h"

int DUduzoLogic::NoOpStep() {
    return TRUE;
}

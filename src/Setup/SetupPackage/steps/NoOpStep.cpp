// Steps 2 and 3: nothing to do. Step 3 stands for "set as default browser", which the
// installer does not register: from Windows 8 on, a program can't make itself the default
// browser; only the person can, in the system's settings. The steps keep their ids so
// that step numbers in logs and reports mean the same in every version.
#include "engine/DUduzoLogic.h"

int DUduzoLogic::NoOpStep() {
    return TRUE;
}

// Step 7: start the installed browser.
#include "engine/DUduzoLogic.h"
#include "product/ProductFacts.h"
#include "steps/ShellOpen.h"

int DUduzoLogic::LaunchBrowser() {
    return ShellOpen((installDir + kMainExecutable).c_str()) ? TRUE : FALSE;
}

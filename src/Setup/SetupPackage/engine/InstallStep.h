// Step records and the fixed table the window copies them from. Everything about a step is
// its row in InstallStepTable: adding or reordering a step is one edit there.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

class DUduzoLogic;

// A step handler: a member of the job, nonzero for success.
using StepHandler = int (DUduzoLogic::*)();

// What the job's list holds and the worker runs.
struct InstallStep {
    uint32_t id;
    StepHandler handler;
};

// Whether an install runs the step: always, never, or as one of the option boxes says.
enum class StepChoice { kAlways, kNever, kDefaultBrowserBox, kDesktopShortcutBox, kTaskbarPinBox };

// One row of the table: the record the job's list copies, and the facts the log and the
// window need about the step.
struct InstallStepRow : InstallStep {
    const wchar_t* logName;  // what the step does, in the install log
    StepChoice choice;
    // Its success shows the finished page: the product is installed and registered, and the
    // remaining steps (shortcuts, launch) may finish after the window has closed itself.
    bool showsFinishedPage;
};

// Posted by the worker after each step: wParam = step id, lParam = 0 or -1.
constexpr UINT WM_SETUP_STEP = 1545;
constexpr LPARAM kStepSucceeded = 0;
constexpr LPARAM kStepFailed = -1;

constexpr size_t kMaxInstallSteps = 100;
constexpr size_t kInstallStepCount = 9;

// Row i is the step with id i (checked when the table is compiled).
extern const InstallStepRow InstallStepTable[kInstallStepCount];

// The row of a step id; null for ids outside the table.
const InstallStepRow* FindInstallStep(uint32_t stepId);

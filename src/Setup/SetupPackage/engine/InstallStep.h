// Step records and the fixed table the window copies them from.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

class DUduzoLogic;

// A step handler: a member of the job, nonzero for success.
using StepHandler = int (DUduzoLogic::*)();

struct InstallStep {
    uint32_t id;
    StepHandler handler;
};

// Posted by the worker after each step: wParam = step id, lParam = 0 or -1.
constexpr UINT WM_SETUP_STEP = 1545;
constexpr LPARAM kStepSucceeded = 0;
constexpr LPARAM kStepFailed = -1;

constexpr size_t kMaxInstallSteps = 100;
constexpr size_t kInstallStepCount = 9;

// Row i is the step with id i.
extern const InstallStep InstallStepTable[kInstallStepCount];

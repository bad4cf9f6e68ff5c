// The job and its worker: the reports a real window receives, their order, and the run's end.
#include <windows.h>
#include <objbase.h>
#include <process.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/DUduzoLogic.h"
#include "win/ComPtr.h"
#include "win/Gdi.h"

namespace {

// The calling thread's COM apartment; APTTYPE_CURRENT when the thread has none.
APTTYPE CurrentApartment() {
    APTTYPE type = APTTYPE_CURRENT;
    win::ComPtr<IComThreadingInfo> threading;
    if (SUCCEEDED(CoGetObjectContext(IID_IComThreadingInfo, reinterpret_cast<void**>(threading.put()))))
        threading.get()->GetCurrentApartmentType(&type);
    return type;
}

// One posted WM_SETUP_STEP: wParam is the step id and lParam the reported result. operator== and
// operator<< let gtest compare and print vectors of these.
struct Report {
    WPARAM id;
    LPARAM result;
    bool operator==(const Report& other) const { return id == other.id && result == other.result; }
};

std::ostream& operator<<(std::ostream& out, const Report& report) {
    return out << "(" << report.id << ", " << report.result << ")";
}

// A job whose handlers follow a script: the i-th call returns outcomes[i]. It records the
// order of the calls and the COM apartment each one ran in.
class ScriptedJob : public DUduzoLogic {
public:
    // calls.size() counts the calls made so far, so the n-th call returns outcomes[n] and records
    // currentIds[n]. The ids come from the script order, not from the runner, and at() throws if
    // more handlers run than were appended.
    int Scripted() {
        apartments.push_back(CurrentApartment());
        const int outcome = outcomes.at(calls.size());
        calls.push_back(currentIds.at(calls.size()));
        return outcome;
    }

    void Append(uint32_t id, int outcome) {
        // Scripted is stored as a DUduzoLogic member pointer; calling it works only because the
        // runner calls it on this ScriptedJob. If AddStep fails, the ASSERT returns before the id
        // and outcome are recorded.
        ASSERT_TRUE(AddStep({id, static_cast<StepHandler>(&ScriptedJob::Scripted)}));
        currentIds.push_back(id);
        outcomes.push_back(outcome);
    }

    std::vector<uint32_t> currentIds;
    std::vector<int> outcomes;
    std::vector<uint32_t> calls;
    std::vector<APTTYPE> apartments;
};

// A real top-level window that collects WM_SETUP_STEP reports posted to it.
class ReportWindow {
public:
    // RegisterClassW is called again by every later case and its result is ignored; the class
    // registered first is still used. The window pointer is stored after creation, and Proc reads
    // it only for WM_SETUP_STEP, which arrives later.
    ReportWindow() {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &ReportWindow::Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VyrStepReportTest";
        RegisterClassW(&windowClass);
        window_.reset(CreateWindowExW(0, windowClass.lpszClassName, L"reports", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                      nullptr, windowClass.hInstance, nullptr));
        SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    HWND get() const { return window_.get(); }

    // Pumps messages until `thread` has ended, then drains what is left in the queue.
    void PumpUntilEnded(HANDLE thread) {
        for (;;) {
            // WAIT_OBJECT_0 means the thread has ended and WAIT_OBJECT_0 + 1 means input is
            // queued. Only the second keeps the loop going, so an end, a 10 s timeout or a failure
            // all stop it.
            const DWORD wait = MsgWaitForMultipleObjects(1, &thread, FALSE, 10000, QS_ALLINPUT);
            Drain();
            if (wait != WAIT_OBJECT_0 + 1) break;
        }
        // Collects reports the worker posted just before it exited.
        Drain();
    }

    std::vector<Report> reports;

private:
    void Drain() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_SETUP_STEP) {
            auto* self = reinterpret_cast<ReportWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            self->reports.push_back({wParam, lParam});
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    win::UniqueWindow window_;
};

struct RunCase {
    const char* name;
    std::vector<std::pair<uint32_t, int>> steps;  // id, handler outcome
    std::vector<Report> expectedReports;
    std::vector<uint32_t> expectedCalls;
};

// A nonzero handler outcome is reported as 0. A zero outcome is reported as -1 and no later step
// runs: in "step 5 fails" the reports end at (5, -1) and the calls at 5. Ids need not be
// contiguous.
const RunCase kRunCases[] = {
    {"all seven steps succeed",
     {{0, 1}, {1, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},
     {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}},
     {0, 1, 3, 4, 5, 6, 7}},
    {"options unchecked", {{0, 1}, {1, 1}, {4, 1}, {7, 1}}, {{0, 0}, {1, 0}, {4, 0}, {7, 0}}, {0, 1, 4, 7}},
    {"step 5 fails in the middle",
     {{0, 1}, {1, 1}, {3, 1}, {4, 1}, {5, 0}, {6, 1}, {7, 1}},
     {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {5, -1}},
     {0, 1, 3, 4, 5}},
    {"step 0 fails first", {{0, 0}, {1, 1}, {7, 1}}, {{0, -1}}, {0}},
    {"any nonzero result is success", {{0, 2}, {1, -5}}, {{0, 0}, {1, 0}}, {0, 1}},
    {"empty list", {}, {}, {}},
};

TEST(StepRunner, ReportsEachStepInOrderAndStopsAtTheFirstFailure) {
    for (const RunCase& c : kRunCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window and job. The reports are posted to a window owned by this
        // thread, so this thread pumps them while the worker runs.
        ReportWindow window;
        ScriptedJob job;
        job.notifyWindow = window.get();
        for (const auto& [id, outcome] : c.steps) job.Append(id, outcome);

        job.workerThread.reset(reinterpret_cast<HANDLE>(
            _beginthreadex(nullptr, 0, &DUduzoLogic::InstallThreadProc, &job, 0, nullptr)));
        ASSERT_TRUE(job.workerThread);
        window.PumpUntilEnded(job.workerThread.get());

        // Starts at 1 so that a failed GetExitCodeThread cannot pass as a zero exit code.
        DWORD exitCode = 1;
        GetExitCodeThread(job.workerThread.get(), &exitCode);
        EXPECT_EQ(0u, exitCode);
        EXPECT_EQ(c.expectedReports, window.reports);
        EXPECT_EQ(c.expectedCalls, job.calls);
        EXPECT_EQ(0u, job.stepCount) << "the worker sets the count back to 0 after every run";
        // Every handler must have run in the multithreaded apartment.
        for (APTTYPE apartment : job.apartments) EXPECT_EQ(APTTYPE_MTA, apartment);
    }
}

TEST(StepRunner, NullJobEndsWithInvalidParameter) {
    EXPECT_EQ(static_cast<unsigned>(ERROR_INVALID_PARAMETER), DUduzoLogic::InstallThreadProc(nullptr));
}

TEST(StepRunner, TableRowIdsMatchTheirPositions) {
    // Row i carries id i and a handler, so an id can index the table directly.
    for (size_t i = 0; i < kInstallStepCount; ++i) {
        EXPECT_EQ(i, InstallStepTable[i].id) << "row " << i;
        EXPECT_NE(nullptr, InstallStepTable[i].handler) << "row " << i;
    }
    EXPECT_TRUE(InstallStepTable[0].handler == &DUduzoLogic::ExtractPackage);
}

TEST(InstallJob, StepListRefusesRecordsBeyondItsCapacity) {
    DUduzoLogic job;
    // Fills the list to capacity; the next AddStep is refused, and the count and last id stay as
    // they were.
    for (uint32_t i = 0; i < kMaxInstallSteps; ++i) ASSERT_TRUE(job.AddStep({i, InstallStepTable[0].handler})) << i;
    EXPECT_FALSE(job.AddStep({777, InstallStepTable[1].handler}));
    EXPECT_EQ(kMaxInstallSteps, job.stepCount);
    EXPECT_EQ(kMaxInstallSteps - 1, job.steps[kMaxInstallSteps - 1].id);
}

TEST(InstallJob, InstallDirAlwaysEndsWithASeparator) {
    struct Case {
        const wchar_t* text;
        const wchar_t* stored;
    };
    // A separator is appended only when the text does not already end in one. A trailing '/'
    // counts as one, and empty text becomes "\\".
    const Case cases[] = {
        {L"C:\\Vyr\\VyrBrowserC", L"C:\\Vyr\\VyrBrowserC\\"},
        {L"C:\\Vyr\\VyrBrowserC\\", L"C:\\Vyr\\VyrBrowserC\\"},
        {L"C:/Vyr/VyrBrowserC/", L"C:/Vyr/VyrBrowserC/"},
        {L"", L"\\"},
    };
    for (const Case& c : cases) {
        DUduzoLogic job;
        job.SetInstallDir(c.text);
        EXPECT_EQ(std::wstring(c.stored), job.installDir) << "typed: " << testing::PrintToString(std::wstring(c.text));
    }
    DUduzoLogic job;
    job.SetInstallDir(L"D:\\x");
    job.SetInstallDir(nullptr);
    EXPECT_EQ(L"D:\\x\\", job.installDir) << "a null text changes nothing";
}

// GetInstance returns the same job until DestroyInstance. The job starts with no steps, no
// directory, no thread and no window, and after destruction a new one is made.
TEST(InstallJob, IsOnePerProcessUntilDestroyed) {
    DUduzoLogic* first = DUduzoLogic::GetInstance();
    EXPECT_EQ(first, DUduzoLogic::GetInstance());
    EXPECT_EQ(0u, first->stepCount);
    EXPECT_TRUE(first->installDir.empty());
    EXPECT_FALSE(first->workerThread);
    EXPECT_EQ(nullptr, first->notifyWindow);
    DUduzoLogic::DestroyInstance();
    DUduzoLogic* second = DUduzoLogic::GetInstance();
    ASSERT_NE(nullptr, second);
    DUduzoLogic::DestroyInstance();
}

TEST(InstallJob, DestructionRemovesTheLeftOverInstallPacket) {
    testing_support::TempDir dir;
    const std::wstring leftover = dir.path() + L"VyrBrowserCInstallPacket.lzma";
    const std::wstring other = dir.path() + L"SetupPacket.7z";
    ASSERT_TRUE(testing_support::WriteWholeFile(leftover, "old"));
    ASSERT_TRUE(testing_support::WriteWholeFile(other, "kept"));
    {
        DUduzoLogic job;
        job.SetInstallDir(dir.path().c_str());
    }
    EXPECT_FALSE(testing_support::PathExists(leftover));
    EXPECT_TRUE(testing_support::PathExists(other));
}

}  // namespace

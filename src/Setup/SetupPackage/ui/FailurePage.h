// The failure page: which of its two variants shows, the per-user mark that remembers an
// earlier failed install, and the feedback link's place.
#pragma once

#include <windows.h>

struct InstallerWindow;

// True when the stored mark says an earlier install of this user failed: the read
// succeeded, the value is a REG_DWORD and it is not 0.
bool MarkShowsEarlierFailure(bool readSucceeded, DWORD type, DWORD value);

// The feedback link covers (240, 340) to (240 + width, 340 + height), both ends included.
bool IsOnFeedbackLink(POINT clientPoint, SIZE linkSize);

// Chooses the variant (failedAgain after an earlier failure, else failedFirst) and writes
// the mark for the first failure.
void ShowInstallFailure(InstallerWindow& window);

// Removes the mark; called when an install reaches the finished page.
void ClearInstallFailureMark();

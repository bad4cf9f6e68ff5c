// The words and formats of the install log, as plain functions.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "engine/PackageCheck.h"

// What a step does, by its id ("step 9" for ids outside the table).
std::wstring InstallStepName(uint32_t stepId);

// A package check's outcome in words, with the values: "checked, ...", "not checked, ..."
// or "DAMAGED, check value expected ..., found ...".
std::wstring PackageCheckText(const PackageCheckResult& check);

// "2026-12-12 20:40:01.123 [T0a1c] text\r\n" encoded as UTF-8.
std::string FormatLogLine(const SYSTEMTIME& time, DWORD threadId, const std::wstring& text);

// "1.0.14.0" from the VS_FIXEDFILEINFO inside a version resource block; empty when the block
// holds none.
std::wstring FixedFileVersion(const void* versionBlock, size_t size);

// A log past this size is moved aside (replacing the previous one) when a run starts, so the
// two files together stay near twice this size.
constexpr uint64_t kInstallLogCapBytes = 256 * 1024;

// Whether the log, at this size, is moved aside before a run appends to it.
bool InstallLogNeedsRotation(uint64_t sizeBytes);

// printf-style formatting into a wide string.
std::wstring FormatText(const wchar_t* format, ...);

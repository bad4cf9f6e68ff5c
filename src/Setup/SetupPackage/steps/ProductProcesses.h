// The product's programs that the running-browser shutdown looks for. Plain code.
#pragma once

#include <cstddef>

constexpr size_t kProductImageCount = 3;
extern const wchar_t* const kProductImageNames[kProductImageCount];

// True when `fileName` is one of the image names, ASCII letters compared without case.
bool IsProductImageName(const wchar_t* fileName);

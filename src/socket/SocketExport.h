// Marks the messaging library's public classes for export from the program that carries
// them (the installer exports them under their decorated names). Native builds of the
// plain parts (fuzzers, sanitizer tests) need no marking.
#pragma once

#ifdef _WIN32
#define VYR_SOCKET_API __declspec(dllexport)
#else
#define VYR_SOCKET_API
#endif

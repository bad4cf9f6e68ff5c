// The package resource: checked against the check value the build recorded beside it, and
// written out as a file in the install folder.
#pragma once

#include <cstdint>

#include "engine/PackageCheck.h"

class DUduzoLogic;

// Checks resource "FILE" 143 of this program against the record in resource "CHECK" 143.
// False, with ERROR_CRC, when the package is damaged or its record is missing or broken (then
// `result` says Damaged, and for a broken record expects 0); false with the system's error
// when the package can't be loaded. `record` receives the record on success.
bool CheckCarriedPackage(CheckRecord* record, PackageCheckResult* result);

// Writes resource "FILE" 143 of this program byte for byte to the install directory +
// "SetupPacket.7z", replacing any file of that name. True only when every byte was written.
bool WritePackageFile(const DUduzoLogic& job);

// The disk space installing the carried package takes at its peak: the package file written
// out beside the files it decodes to (its header's unpacked size). 0 when it can't be loaded.
uint64_t CarriedPackageNeeds();

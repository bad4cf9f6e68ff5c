// The package resource written out as a file in the install folder.
#pragma once

class DUduzoLogic;

// Writes resource "FILE" 143 of this program byte for byte to the install directory +
// "SetupPacket.7z", replacing any file of that name. True only when every byte was written.
bool WritePackageFile(const DUduzoLogic& job);

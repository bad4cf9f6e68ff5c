#!/usr/bin/env python3
"""The installer exports the messaging library: every member of both classes and the
message buffer's virtual table, under GCC's decorated names.

Usage: export_table_test.py OBJDUMP PROGRAM
"""
import re
import subprocess
import sys

EXPECTED = [
    # MsgPacket: constructors, destructors (the deleting one fills the virtual table), assignment
    "_ZN9MsgPacketC1Ev", "_ZN9MsgPacketC2Ev", "_ZN9MsgPacketC1ERKS_", "_ZN9MsgPacketC2ERKS_",
    "_ZN9MsgPacketD0Ev", "_ZN9MsgPacketD1Ev", "_ZN9MsgPacketD2Ev", "_ZN9MsgPacketaSERKS_",
    "_ZTV9MsgPacket",
    # MsgPacket writes
    "_ZN9MsgPacket9writeByteEh", "_ZN9MsgPacket12writeBooleanEb", "_ZN9MsgPacket10writeShortEs",
    "_ZN9MsgPacket8writeIntEi", "_ZN9MsgPacket9writeUintEj", "_ZN9MsgPacket10writeInt64Ex",
    "_ZN9MsgPacket10writeBytesEPKhj", "_ZN9MsgPacket10writeBytesERKS_",
    "_ZN9MsgPacket11writeStringEPKc", "_ZN9MsgPacket11writeStringEPKct",
    "_ZN9MsgPacket11writeStringERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE",
    # MsgPacket reads
    "_ZN9MsgPacket9readUbyteEv", "_ZN9MsgPacket8readByteEv", "_ZN9MsgPacket11readBooleanEv",
    "_ZN9MsgPacket9readShortEv", "_ZN9MsgPacket10readUshortEv", "_ZN9MsgPacket7readIntEv",
    "_ZN9MsgPacket8readUintEv", "_ZN9MsgPacket9readInt64Ev", "_ZN9MsgPacket10readStringB5cxx11Ev",
    "_ZN9MsgPacket8readCharEPiPc", "_ZN9MsgPacket9readBytesERS_jj",
    # CSocketMain
    "_ZN11CSocketMainC1Ev", "_ZN11CSocketMainC2Ev", "_ZN11CSocketMainC1ERKS_", "_ZN11CSocketMainC2ERKS_",
    "_ZN11CSocketMainD1Ev", "_ZN11CSocketMainD2Ev", "_ZN11CSocketMainaSERKS_",
    "_ZN11CSocketMain4InitEPKwj", "_ZN11CSocketMain5StartEv", "_ZN11CSocketMain4StopEv",
    "_ZN11CSocketMain7SendMsgEiPKc", "_ZN11CSocketMain7RecvMsgEPjPtPc",
    "_ZN11CSocketMain13RunSendThreadEv", "_ZN11CSocketMain13RunRecvThreadEv",
]


def exported_names(objdump, program):
    listing = subprocess.run([objdump, "-p", program], check=True, capture_output=True, text=True).stdout
    table = listing.split("[Ordinal/Name Pointer] Table", 1)
    if len(table) < 2:
        return set()
    return set(re.findall(r"^\s*\[\s*\d+\]\s+(\S+)\s*$", table[1], re.MULTILINE))


def main():
    objdump, program = sys.argv[1], sys.argv[2]
    names = exported_names(objdump, program)
    missing = [name for name in EXPECTED if name not in names]
    for name in missing:
        print(f"not exported: {name}")
    if missing:
        print(f"{len(missing)} of {len(EXPECTED)} expected names missing; the program exports {len(names)}:")
        for name in sorted(names):
            print(f"  {name}")
        return 1
    print(f"all {len(EXPECTED)} names exported by {program}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

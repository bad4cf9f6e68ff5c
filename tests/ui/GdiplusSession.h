// Starts GDI+ through the window object for a whole test program and ends it afterwards.
#pragma once

#include <gtest/gtest.h>

#include "ui/InstallerWindow.h"

class GdiplusSession : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_NE(GetInstallerWindow(), nullptr); }
    void TearDown() override { DeleteInstallerWindow(); }
};

#pragma once
// A fresh application object for each test, made by the program's own early
// start-up, and removed again afterwards.
#include <gtest/gtest.h>

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

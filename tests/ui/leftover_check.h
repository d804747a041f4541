#pragma once

#include <gtest/gtest.h>

// Fails the test that leaves the application in a state the next test would inherit: a
// modal window still open, a window still shown, or the application told to quit, after
// which every exec() returns at once. Reported against the test that left it, not against
// whichever test runs next into it; what it finds is then put right for the next test.
class LeftoverCheck : public testing::EmptyTestEventListener {
  public:
    void OnTestEnd(const testing::TestInfo& test) override;
};

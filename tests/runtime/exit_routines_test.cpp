/*
 * Tests the exit routine list through a shared string that each routine appends its letter to, so
 * the string shows which routines ran and in what order.
 */
#include "runtime/exit_routines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ran;

void RoutineA() {
    ran += "A";
}
void RoutineB() {
    ran += "B";
}
void RoutineC() {
    ran += "C";
}

class ExitRoutinesTest : public testing::Test {
  protected:
    void SetUp() override {
        // Empties the list before each test, so routines registered by an earlier test do not run
        // here.
        DiscardExitRoutines();
        ran.clear();
    }
};

TEST_F(ExitRoutinesTest, RunOnceEachInTheOrderOfRegistration) {
    RegisterExitRoutine(RoutineB);
    RegisterExitRoutine(RoutineA);
    RegisterExitRoutine(RoutineB);  // already in the list: stays at its first place, once
    RegisterExitRoutine(RoutineC);
    RunExitRoutines();
    EXPECT_EQ(ran, "BAC");

    // The list is empty afterwards.
    RunExitRoutines();
    EXPECT_EQ(ran, "BAC");
    RegisterExitRoutine(RoutineA);
    RunExitRoutines();
    // A routine that has already run can be registered and run again.
    EXPECT_EQ(ran, "BACA");
}

TEST_F(ExitRoutinesTest, DiscardingEmptiesTheListWithoutRunningIt) {
    RegisterExitRoutine(RoutineA);
    RegisterExitRoutine(RoutineB);
    DiscardExitRoutines();
    EXPECT_EQ(ran, "");
    RunExitRoutines();
    EXPECT_EQ(ran, "");
}

}  // namespace

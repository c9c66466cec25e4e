#pragma once

// The routines that run once the program ends normally. Used from the user-interface thread.

using ExitRoutine = void (*)();

// Adds `routine` at the end of the list, unless it is already in the list.
void RegisterExitRoutine(ExitRoutine routine);

// Runs every routine of the list once, in the order of registration, and leaves the list
// empty. A routine registered while they run waits for the next call.
void RunExitRoutines();

// Empties the list without running anything: for an end that is not normal.
void DiscardExitRoutines();

#pragma once

// Runs `routine` on a new thread that nobody waits for or joins: the routine gets no argument,
// and the thread's handle is closed as soon as the thread exists. Returns without waiting for
// the routine to start. False when no thread could be made (or no routine was given).
[[nodiscard]] bool StartThread(void (*routine)());

// Pauses the calling thread; a negative count pauses not at all.
void SleepMs(int milliseconds);

// For tests of code that pauses: with a hook set, SleepMs hands the count to it instead of
// pausing. nullptr restores real pauses.
void SetSleepHookForTesting(void (*hook)(int milliseconds));

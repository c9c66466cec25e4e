#include "runtime/exit_routines.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<ExitRoutine>& Routines() {
    static std::vector<ExitRoutine> routines;
    return routines;
}

}  // namespace

void RegisterExitRoutine(ExitRoutine routine) {
    std::vector<ExitRoutine>& routines = Routines();
    if (routine != nullptr && std::find(routines.begin(), routines.end(), routine) == routines.end()) {
        routines.push_back(routine);
    }
}

void RunExitRoutines() {
    // Taken off the list before the first runs, so that a routine which ends up calling this
    // again cannot run anything twice.
    std::vector<ExitRoutine> routines = std::exchange(Routines(), {});
    for (ExitRoutine routine : routines) {
        routine();
    }
}

void DiscardExitRoutines() {
    Routines().clear();
}

/*
 * Binds the window definitions' handler names to the program's functions; the button handlers drop
 * the two int arguments they are given.
 */
#include "app/event_handlers.h"

#include "app/actions.h"
#include "app/main_window.h"

namespace {

const NamedEventHandler handlers[] = {
    {"OnApplyClicked", [](int, int) { OnApplyClicked(); }},
    {"OnRestoreClicked", [](int, int) { OnRestoreClicked(); }},
    {"OnSiteLinkClicked", OnSiteLinkClicked},
};

}  // namespace

std::span<const NamedEventHandler> ProgramEventHandlers() {
    return handlers;
}

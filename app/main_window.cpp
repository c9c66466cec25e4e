#include "app/main_window.h"

#include "runtime/web_address.h"

// Set when the program is built; the window definitions end the link label's text with it.
const std::string siteAddress = DRIVEICONS_SITE_ADDRESS;

void OnSiteLinkClicked(int /*argument1*/, int /*argument2*/) {
    OpenWebAddress(siteAddress);
}

#pragma once

#include <string>

// Asks the shell to open `address` with the program registered for it (for a web address, the
// default browser). The window titled exactly "Microsoft Internet Explorer", when there is one,
// owns whatever the shell shows. The outcome is not reported.
void OpenWebAddress(const std::string& address);

// The C++ run-time's default handler for an uncaught exception prints the exception's type to
// the console, and to do so links its symbol demangler into the program: some 45 KB of an
// executable that has no console to print to. This one ends the program as that one does,
// without the message.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() {
    std::abort();
}

}  // namespace __gnu_cxx

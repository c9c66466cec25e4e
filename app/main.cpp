#include <windows.h>

#include "tools/registry_key_tool.h"

// Start-up: for now the program only brings its tools up and down again; the window follows.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    auto registryKeyTool = std::make_unique<RegistryKeyTool>();
    registryKeyTool->Destroy();
    return 0;
}

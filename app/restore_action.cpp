#include "app/actions.h"

void OnRestoreClicked() {}

#include "app/actions.h"

void OnApplyClicked() {}

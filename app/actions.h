#pragma once

// The handlers of the window's two buttons.
void OnApplyClicked();
void OnRestoreClicked();

#pragma once

// Handles the calling thread's pending window messages, one after another, until none is left
// or the next one is WM_QUIT, which stays pending for the message loop that owns it. Returns
// at once when nothing is pending; it never waits for a message.
void ProcessEvents();

#pragma once

// Where the tests end the program as a kill would, to see what a kill at that moment leaves:
// the program ends there at once, with no clean-up, when the environment variable
// QNSYNC_KILL_AT names the point. Otherwise nothing happens.
void killPoint(const char* name);

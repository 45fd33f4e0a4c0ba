#pragma once

// Runs the whole game; the process exit status.
int vexorb_main();

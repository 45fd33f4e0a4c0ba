/*
 * Hands control to vexorb_main, whose return value becomes the exit status of the process.
 */
#include "shell/app.h"

int main() { return vexorb_main(); }

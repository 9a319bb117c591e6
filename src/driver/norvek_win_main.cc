/*
 * Passes the command line to realMain under kFlavourWin, returning its exit code.
 */
#include "driver/flavour.h"
#include "driver/run.h"

int main(int argc, char** argv) { return norvek::realMain(norvek::kFlavourWin, argc, argv); }

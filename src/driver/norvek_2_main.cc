/*
 * Starts the shared realMain as kFlavourNorvek2; its result becomes the exit code.
 */
#include "driver/run.h"
#include "support/flavour.h"

int main(int argc, char** argv) { return norvek::realMain(norvek::kFlavourNorvek2, argc, argv); }

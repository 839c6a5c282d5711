// quorva-tts: one request per process. Everything is in the driver library; the C++
// allocations come from the run's arena.
#include "driver/run.h"
#include "driver/run_arena_operators.h"

int main(int argc, char** argv) { return tts_main(argc, argv); }

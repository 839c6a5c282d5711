// quorva-tts: one request per process. Everything is in the driver library.
#include "driver/run.h"

int main(int argc, char** argv) { return tts_main(argc, argv); }

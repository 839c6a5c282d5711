// quorva-web: the CGI program of the web front end, one request per process. Everything is in
// the web library; the C++ allocations come from the run's arena, as quorva-tts's do.
#include "driver/run_arena_operators.h"
#include "web/cgi.h"

int main(int argc, char** argv) { return web::web_cgi_main(argc, argv); }

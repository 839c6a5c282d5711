// quorva-web: the CGI program of the web front end. Everything is in the web library.
#include "web/cgi.h"

int main(int argc, char** argv) { return web::web_cgi_main(argc, argv); }

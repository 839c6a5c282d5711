// quorva-web: the CGI program of the web front end. Everything is in the web library.
#include "web/cgi.h"

int main() { return web::web_cgi_main(); }

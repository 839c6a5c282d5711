// Temporary stand-ins; replaced as the subsystem is built.
#include "driver/housekeeping.h"
#include "driver/result_page.h"
bool tts_write_result_page(const std::string&, const std::string&, const std::string&, bool) { return false; }
size_t tts_url_slashes(std::string* t) { return t->size(); }
void tts_shutdown() {}
int tts_purge_old_files(const std::string&, int32_t, const char*) { return 0; }

// Temporary stand-ins; replaced as the subsystem is built.
#include "engine/request.h"
// Every translation gives an empty list: translate only clears its output, and the constructor
// keeps the message as given, without normalising it.
Request::Request(const std::string& m, int32_t id, int32_t mode_, const std::string& lsn)
    : mode(mode_), message(m), language_id(id), language_system_name(lsn) {}
void Request::translate(PromptList* out) { out->clear(); }
PromptList tts_translate(const std::string& m, int32_t id, int32_t mode, const std::string& lsn) {
  Request r(m, id, mode, lsn);
  PromptList l;
  r.translate(&l);
  return l;
}

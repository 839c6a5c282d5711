// The CGI process of quorva-web: the request read from the environment and standard input,
// the services a real request uses (runs, the run slot, the sounds budget), the response
// written on standard output, and the sounds listing owed once the answer is sent.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>
#include <string_view>

#include "driver/housekeeping.h"
#include "driver/run.h"
#include "platform/text.h"
#include "web/budget.h"
#include "web/cgi.h"
#include "web/page_name.h"
#include "web/texts.h"
#include "web/tts_runner.h"
#include "web/web_config.h"
#include "web/web_limits.h"

namespace web {
namespace {

std::string hex_nonce() {
  uint64_t r = 0;
  if (!random_u64(&r)) return "";
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(r));
  return buf;
}

// The request's run slot, held until the CGI process ends and by its run, which inherits it:
// a run outlives its CGI by no more than the moment it takes to die with it, and holds the
// slot until then.
RunSlot& request_slot() {
  static RunSlot slot;
  return slot;
}

// The listing of the sounds a reservation left owed, made once the answer is sent.
struct OwedListing {
  std::string state_dir;
  std::string dir;
  int64_t since = 0;
};
OwedListing& owed_listing() {
  static OwedListing owed;
  return owed;
}

}  // namespace

CgiServices real_services() {
  CgiServices s;
  s.run = [](const std::string& program, const TtsArguments& args) {
    return run_tts(program, args, WEB_RUN_TIMEOUT_SECONDS, request_slot().fd());
  };
  s.page_name = [](std::string_view extension) {
    uint64_t r = 0;
    if (!random_u64(&r)) return std::string();
    return make_page_name(std::time(nullptr), static_cast<long>(getpid()), r, extension);
  };
  s.take_run_slot = [](const WebConfig& cfg, std::string* err) {
    RunSlot& slot = request_slot();
    return slot.held() || slot.acquire(cfg.state_dir, cfg.budget.max_runs, err);
  };
  s.reserve_sound = [](const WebConfig& cfg, const std::string& dir,
                       const std::optional<std::string>& hold, uint64_t bytes, int* retry_after,
                       std::string* err) {
    const WebBudget& b = cfg.budget;
    SoundsLimits lim;
    lim.max_files = b.max_sound_files;
    lim.max_mb = b.max_sound_mb;
    lim.interval = b.usage_interval;
    tts_hold_minutes(hold, &lim.hold_minutes);
    lim.busy_retry_after = b.retry_after;
    SoundsRoom room;
    const bool ok = sounds_reserve(cfg.state_dir, dir, lim, request_slot().index(),
                                   static_cast<int64_t>(bytes), std::time(nullptr), &room, err);
    if (!room.note.empty()) std::fprintf(stderr, "quorva-web: %s\n", room.note.c_str());
    if (room.relist_since != 0) owed_listing() = {cfg.state_dir, dir, room.relist_since};
    *retry_after = room.retry_after;
    return ok && room.room;
  };
  s.sound_written = [](const WebConfig& cfg, const std::string& dir,
                      const std::string& page_name) {
    struct stat st{};
    const bool wrote = !page_name.empty() &&
                       lstat((dir + tts_sound_name(page_name)).c_str(), &st) == 0 &&
                       S_ISREG(st.st_mode);
    std::string err;
    if (!sounds_commit(cfg.state_dir, dir, request_slot().index(), wrote ? 1 : 0,
                       wrote ? st.st_size : 0, &err)) {
      log_state_dir_fault(cfg, err);
    }
  };
  s.nonce = hex_nonce;
  return s;
}

namespace {

// Writes the head and then the body, as far as the descriptor takes them.
void write_response(int fd, std::string_view head, std::string_view body) {
  iovec parts[] = {{const_cast<char*>(head.data()), head.size()},
                   {const_cast<char*>(body.data()), body.size()}};
  constexpr size_t COUNT = std::size(parts);
  size_t first = 0;  // the first part not written whole
  while (first < COUNT) {
    const ssize_t n = writev(fd, parts + first, static_cast<int>(COUNT - first));
    if (n <= 0) return;
    size_t done = static_cast<size_t>(n);
    while (first < COUNT && done >= parts[first].iov_len) done -= parts[first++].iov_len;
    if (first < COUNT) {
      parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + done;
      parts[first].iov_len -= done;
    }
  }
}

}  // namespace

int web_cgi_main(int argc, char** argv) {
  // --server-answer STATUS LANG json|text SECONDS: what the web server itself answers with
  // its refusals, written once when the site is set up.
  if (argc == 6 && std::string_view(argv[1]) == "--server-answer") {
    const std::string_view format = argv[4];
    const int seconds = text_to_int(argv[5]);
    const std::string out = server_answer(text_to_int(argv[2]), choose_lang(argv[3], ""),
                                          format == "json", seconds);
    if ((format != "json" && format != "text") || seconds < 1 || out.empty()) return 2;
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 1;
  }
  // Pages and sounds of the runs are readable by the web server whatever umask we were given.
  umask(022);
  // Standard output is the HTTP response: the system's console lines (the configuration and
  // the pack being read, housekeeping) go to /dev/null while the request is handled.
  std::fflush(stdout);
  const int response_fd = dup(STDOUT_FILENO);
  const int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (response_fd < 0 || devnull < 0 || dup2(devnull, STDOUT_FILENO) < 0) return 1;
  close(devnull);

  auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  CgiRequest req;
  req.method = env("REQUEST_METHOD");
  req.query = env("QUERY_STRING");
  req.content_type = env("CONTENT_TYPE");
  req.accept = env("HTTP_ACCEPT");
  req.accept_language = env("HTTP_ACCEPT_LANGUAGE");
  req.site_url = site_url(env("REQUEST_SCHEME"), env("HTTP_HOST"), env("SERVER_NAME"),
                          env("SERVER_PORT"), env("SCRIPT_NAME"));
  if (req.method == "POST") {
    const std::string length_text = env("CONTENT_LENGTH");
    // No length is no body; anything but digits alone, within the bound, is too long.
    int64_t given = 0;
    size_t length = 0;
    if (!length_text.empty()) {
      const bool digits = text_is_digit(static_cast<unsigned char>(length_text[0]));
      length = digits && text_parse_int(length_text, int64_t{0}, int64_t{WEB_BODY_MAX}, &given)
                   ? static_cast<size_t>(given)
                   : WEB_BODY_MAX + 1;
    }
    if (length > WEB_BODY_MAX) {
      req.body_too_long = true;
    } else {
      req.body.resize(length);
      size_t got = 0;
      while (got < length) {
        size_t n = std::fread(req.body.data() + got, 1, length - got, stdin);
        if (n == 0) break;
        got += n;
      }
      req.body.resize(got);
    }
  }
  WebConfig cfg;
  std::string missing;
  bool configured = web_config_from_env(&cfg, &missing);
  std::string err;
  if (configured && !cfg.web_config.empty() && !web_config_read_file(cfg.web_config, &cfg, &err)) {
    std::fprintf(stderr, "quorva-web: %s\n", err.c_str());
    configured = false;
    missing = "QUORVA_WEB_CONFIG (its file has an error; see the server's error log)";
  }
  CgiResponse resp = handle_request(req, configured ? &cfg : nullptr, missing, real_services());
  // The body is written from where it was made, after the head.
  write_response(response_fd, response_head(resp),
                 req.method == "HEAD" ? std::string_view() : std::string_view(resp.body));
  close(response_fd);
  const OwedListing& owed = owed_listing();
  if (owed.since != 0) {
    // The answer is complete once the web server has seen the end of both output streams; the
    // run slot goes too, so that the listing keeps no visitor waiting.
    request_slot().release();
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) {
      dup2(quiet, STDERR_FILENO);
      close(quiet);
    }
    std::string ignored;
    sounds_relist(owed.state_dir, owed.dir, owed.since, &ignored);
  }
  return 0;
}

}  // namespace web

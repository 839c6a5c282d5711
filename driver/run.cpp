// The entry of the process: echo and check the arguments, read the configuration, build the
// run's paths, then start-up, generation, the result page and housekeeping, once, in order.
#include "driver/run.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "audio/prompt_loader.h"
#include "audio/sound_store.h"
#include "audio/wav_writer.h"
#include "config/cfg.h"
#include "config/log.h"
#include "config/messages.h"
#include "config/run_context.h"
#include "config/status.h"
#include "config/status_channel.h"
#include "driver/housekeeping.h"
#include "driver/result_page.h"
#include "driver/run_limits.h"
#include "engine/language_registry.h"
#include "engine/request.h"
#include "langpack/language_reader.h"
#include "langpack/rule_focus.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "platform/text.h"

// "sound" + the page name from its seventh character on + ".wav". A page name shorter than six
// characters is taken whole, so that short page names still give distinct sounds.
std::string tts_sound_name(const std::string& page_name) {
  std::string tail = page_name.size() >= RUN_SOUND_NAME_SKIP ? page_name.substr(RUN_SOUND_NAME_SKIP)
                                                              : page_name;
  return "sound" + tail + ".wav";
}

namespace {

using Value = std::optional<std::string>;

bool has_separator(const std::string& text) {
  for (char c : text) {
    if (plat_is_sep(c)) return true;
  }
  return false;
}

int finish(int status) {
  plat_console_flush();
  return status;
}

// An early end: the error line, then exit status 0.
int stop(Log& log, const char* message) {
  log_status(log, make_status(message, TTS_LL_ERR));
  return finish(0);
}

// The URL prefix leads the sound's link in the page: only a web address (or nothing, for a
// link relative to the page) may stand there, never a script or data scheme. The page turns
// the prefix's backslashes into slashes, so the scheme is judged as the page will write it
// (http:\\host is http://host). The scheme's letters may be in either case, as the wildcard
// matcher compares them.
bool is_web_prefix(const std::string& prefix) {
  std::string as_written = prefix;
  tts_url_slashes(&as_written);
  return as_written.empty() || plat_wildcard_match("http://*", as_written.c_str()) ||
         plat_wildcard_match("https://*", as_written.c_str());
}

// The arguments a run keeps beyond the settings.
struct Arguments {
  int32_t language_id = 0;
  std::string message;
  int32_t mode = 0;
  std::string lsn;
  std::string page_name;
  std::string page_type;
};

// The configuration keys a run reads, looked up in this order.
struct Keys {
  Value id, code, lpdat, wwwroot, lpsounds, rules, contents, log_dir, res_dir, log_level, hold,
      hold_log;
};

void echo_arguments(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) {
    char head[32];
    int n = std::snprintf(head, sizeof head, MSG_ARGUMENT, i);
    plat_console_write(head, static_cast<size_t>(n));
    std::string line = std::string(argv[i]) + "\n";
    plat_console_write(line.data(), line.size());
  }
}

// A caller that asked for the run's statuses as values gets them on its descriptor; a value
// that names none is said on standard error and the run goes on without it.
void open_status_channel(Log& log) {
  if (const char* fd = std::getenv(STATUS_FD_VARIABLE)) {
    std::string why;
    if (!status_channel_open(log, fd, &why)) {
      std::fprintf(stderr, "quorva-tts: %s ignored: %s\n", STATUS_FD_VARIABLE, why.c_str());
    }
  }
}

// Takes the eight arguments; false when one is too long or of the wrong form. The fault is
// said only after the configuration's own checks, so the run still reads its settings first.
bool take_arguments(char** argv, RunSettings& s, Arguments* a) {
  bool valid = true;
  const std::string arg_config_dir = argv[1];
  if (arg_config_dir.size() <= RUN_CONFIG_DIR_MAX) s.config_dir = arg_config_dir;
  else valid = false;
  a->language_id = text_to_int(argv[2]);
  a->message = argv[3];
  if (a->message.size() > RUN_MESSAGE_MAX) valid = false;
  a->mode = text_to_int(argv[4]);
  a->lsn = argv[5];
  if (a->lsn.size() > RUN_LSN_MAX) valid = false;
  a->page_name = argv[6];
  // A page name is a file name inside the page directory: a separator would let the caller
  // put the page and the sound anywhere.
  const std::string& page = a->page_name;
  if (page.size() > RUN_PAGE_NAME_MAX || has_separator(page) || page == ".." || page == "." ||
      page.empty()) {
    valid = false;
  }
  a->page_type = argv[7];
  if (a->page_type.size() > RUN_PAGE_TYPE_MAX) valid = false;
  const std::string url_prefix = argv[8];
  if (url_prefix.size() <= RUN_URL_PREFIX_MAX && is_web_prefix(url_prefix)) s.url_prefix = url_prefix;
  else valid = false;
  return valid;
}

// Braced, so the keys are looked up in their order and each value is made in its place.
Keys read_keys(RunContext& run) {
  return Keys{tts_get_cfg_param(run, "id"),       tts_get_cfg_param(run, "code"),
              tts_get_cfg_param(run, "lpdat"),    tts_get_cfg_param(run, "wwwroot"),
              tts_get_cfg_param(run, "lpsounds"), tts_get_cfg_param(run, "rules"),
              tts_get_cfg_param(run, "contents"), tts_get_cfg_param(run, "log_dir"),
              tts_get_cfg_param(run, "res_dir"),  tts_get_cfg_param(run, "log_level"),
              tts_get_cfg_param(run, "hold"),     tts_get_cfg_param(run, "hold_log")};
}

// The settings that have a default: the web root, the images' URL, the log level, the holds
// and the purge interval. Each missing or wrong key is said and its default taken; false when
// the web root is too long.
bool take_settings(RunContext& run, const Keys& k) {
  RunSettings& s = run.settings;
  bool valid = true;
  if (!k.wwwroot) {
    tts_log(run.log, TTS_LL_ERR, MSG_NO_WWWROOT);
    s.wwwroot = RUN_DEFAULT_WWWROOT;
  } else {
    s.wwwroot = *k.wwwroot;
    if (s.wwwroot.size() > RUN_WWWROOT_MAX) valid = false;
  }
  if (const Value images = tts_get_cfg_param(run, "images_url")) s.images_url = *images;
  if (!k.log_level) {
    tts_log(run.log, TTS_LL_ERR, MSG_NO_LOG_LEVEL);
    run.log.level = TTS_LL_INFO;
  } else {
    run.log.level = text_to_int(*k.log_level);
  }
  int32_t hold_log_days = k.hold_log ? text_to_int(*k.hold_log) : 0;
  if (hold_log_days <= 0) {
    tts_log(run.log, TTS_LL_WARN, MSG_WRONG_HOLD_LOG);
    hold_log_days = 5;
  }
  // Days beyond what minutes can hold in 32 bits keep logs as long as can be said.
  constexpr int32_t kMinutesPerDay = 1440;
  s.hold_log = hold_log_days > INT32_MAX / kMinutesPerDay ? INT32_MAX
                                                          : hold_log_days * kMinutesPerDay;
  if (!tts_hold_minutes(k.hold, &s.hold)) {
    tts_log(run.log, TTS_LL_WARN, MSG_WRONG_HOLD);
  }
  // Seconds at least between two purges of one directory; absent or 0: every run purges.
  if (const Value interval = tts_get_cfg_param(run, "purge_interval")) {
    s.purge_interval = std::max<int32_t>(0, text_to_int(*interval));
  }
  return valid;
}

// The three directories: without them the run has nowhere to write. *missing is set when one
// is absent (each is said); false when one is too long.
bool take_directories(RunContext& run, const Keys& k, bool* missing) {
  RunSettings& s = run.settings;
  bool valid = true;
  const struct {
    const char* key;
    const Value& value;
    std::string* field;
  } dirs[] = {{"log_dir", k.log_dir, &s.log_dir},
              {"res_dir", k.res_dir, &s.res_dir},
              {"lpsounds", k.lpsounds, &s.lpsounds}};
  for (const auto& d : dirs) {
    if (!d.value) {
      tts_log(run.log, TTS_LL_ERR, MSG_NO_DESCRIPTION, d.key);
      *missing = true;
    } else if (d.value->size() < RUN_PATH_LIMIT) {
      *d.field = *d.value;
    } else {
      valid = false;
    }
  }
  return valid;
}

// The sound's and the page's paths; false when one would be too long.
bool take_output_paths(const RunSettings& s, const std::string& page_name,
                       std::string* sound_path, std::string* page_path) {
  bool valid = true;
  const std::string sound_name = tts_sound_name(page_name);
  if (sound_name.size() + s.lpsounds.size() + 1 < RUN_PATH_LIMIT) {
    *sound_path = plat_path_join(s.lpsounds, sound_name);
  } else {
    valid = false;
  }
  if (page_name.size() + s.res_dir.size() + 1 < RUN_PATH_LIMIT) {
    *page_path = plat_path_join(s.res_dir, page_name);
  } else {
    valid = false;
  }
  return valid;
}

}  // namespace

int tts_main(int argc, char** argv) {
  plat_init_process();
  echo_arguments(argc, argv);
  // The run's state lives here, on the stack of the one request; nothing of it outlives the call.
  RunContext run;
  open_status_channel(run.log);
  if (argc != RUN_ARG_COUNT) {
    tts_log(run.log, TTS_LL_ERR, MSG_WRONG_ARGUMENT_COUNT, argc);
    return finish(0);
  }
  Arguments a;
  bool valid = take_arguments(argv, run.settings, &a);
  const Keys k = read_keys(run);
  if (!k.id) return stop(run.log, MSG_NO_ID);
  if (text_to_int(*k.id) != a.language_id) {
    tts_log(run.log, TTS_LL_ERR, MSG_ID_MISMATCH, a.language_id);
    return finish(0);
  }
  valid = take_settings(run, k) && valid;
  bool keys_missing = false;
  valid = take_directories(run, k, &keys_missing) && valid;
  if (keys_missing) return finish(0);

  RunSettings& s = run.settings;
  std::string sound_path;
  std::string page_path;
  valid = take_output_paths(s, a.page_name, &sound_path, &page_path) && valid;
  if (k.lpdat && k.lpdat->size() > RUN_LPDAT_MAX) valid = false;

  if (!valid) return stop(run.log, MSG_WRONG_ARGUMENTS);
  if (!k.lpdat) return stop(run.log, MSG_NO_LPDAT);
  s.lpdat = *k.lpdat;
  plat_add_separator(&s.lpdat);

  if (!k.code) return stop(run.log, MSG_NO_CODE);
  if (!k.rules) return stop(run.log, MSG_NO_RULES);

  const std::string prompt_dir = tts_prompt_dir(s.lpdat, *k.code, *k.id);
  if (prompt_dir.size() >= RUN_PATH_LIMIT) return stop(run.log, MSG_WRONG_ARGUMENTS);

  // The run reads only the rules its message can select (the others are judged and logged).
  const RuleFocus focus(a.message);
  LanguageTable languages;
  if (!tts_init(run, languages, a.mode, &focus)) {
    tts_log(run.log, TTS_LL_ERR, MSG_CANNOT_INITIALIZE);
    tts_shutdown(run, languages, ShutdownPurge::kDetached);
    return finish(0);
  }
  SoundStore sound;
  const bool generated = tts_generate(run, languages, &sound, a.language_id, a.message, a.mode,
                                      a.lsn, prompt_dir, sound_path);
  Statuses page_statuses;
  const bool page_written =
      tts_write_result_page(run, sound_path, page_path, a.page_type, generated, &page_statuses);
  log_statuses(run.log, page_statuses);
  // A purge due with purge_interval is left to a process of its own: the caller gets the exit
  // status without waiting for the directory's listing.
  tts_shutdown(run, languages, ShutdownPurge::kDetached);
  // Status 1 tells the caller that a page is there to read.
  return finish(page_written ? 1 : 0);
}

bool tts_init(RunContext& run, LanguageTable& languages, int32_t mode, const RuleFocus* focus) {
  RunSettings& s = run.settings;
  plat_add_separator(&s.log_dir);
  plat_add_separator(&s.res_dir);
  plat_add_separator(&s.lpsounds);
  tts_open_log(run.log, s.log_dir);

  const Value rules = tts_get_cfg_param(run, "rules");
  const Value contents = tts_get_cfg_param(run, "contents");
  const Value id = tts_get_cfg_param(run, "id");
  const Value version = tts_get_cfg_param(run, "version");
  const Value code = tts_get_cfg_param(run, "code");
  if (!rules || !contents || !id || !version || !code) return false;
  tts_log(run.log, TTS_LL_INFO, MSG_TTS_ID, id->c_str());
  tts_log(run.log, TTS_LL_INFO, MSG_TTS_VERSION, version->c_str());
  tts_log(run.log, TTS_LL_INFO, MSG_TTS_CODE, code->c_str());
  tts_log(run.log, TTS_LL_INFO, MSG_TTS_RULES, rules->c_str());
  tts_log(run.log, TTS_LL_INFO, MSG_TTS_CONTENTS, contents->c_str());
  s.code = *code;
  // A pack that records an extended vocabulary of its language says so.
  if (const Value vocabulary = tts_get_cfg_param(run, VOCABULARY_CONFIG_KEY)) {
    s.vocabulary = *vocabulary;
    tts_log(run.log, TTS_LL_INFO, MSG_TTS_VOCABULARY, s.vocabulary.c_str());
    int32_t known;
    if (!tts_find_language(s.code).vocabulary_from_name(s.vocabulary, &known)) {
      tts_log(run.log, TTS_LL_WARN, MSG_UNKNOWN_VOCABULARY, s.vocabulary.c_str());
    }
  }

  const std::string rules_path = s.config_dir + *rules;
  const std::string contents_path = s.config_dir + *contents;
  if (rules_path.size() >= RUN_PATH_LIMIT || contents_path.size() >= RUN_PATH_LIMIT) {
    tts_log(run.log, TTS_LL_ERR, MSG_LANGUAGE_PATH_TOO_LONG);
    return false;
  }
  // Nothing else logs while the pack loads: the reader's messages are logged once it is done.
  Statuses statuses;
  const bool loaded = tts_load_language(run.log, languages, rules_path, contents_path,
                                        text_to_int(*id), mode, PackFileForm::STORED, nullptr,
                                        focus, &statuses);
  log_statuses(run.log, statuses);
  return loaded;
}

bool tts_generate(RunContext& run, const LanguageTable& languages, SoundStore* sound,
                  int32_t language_id, const std::string& message, int32_t mode,
                  const std::string& language_system_name, const std::string& prompt_dir,
                  const std::string& sound_path) {
  tts_log(run.log, TTS_LL_INFO, MSG_REQUEST, language_id, message.c_str(), mode,
          language_system_name.c_str());
  // Nothing else logs while the message is translated, its prompts load and the sound is
  // written: the failures of each step are logged once it is done, in the order they happened.
  Statuses statuses;
  PromptList list;
  {
    Request request(run.log, languages, message, language_id, mode, language_system_name,
                    &statuses);
    request.language = &tts_find_language(run.settings.code);
    request.language->vocabulary_from_name(run.settings.vocabulary, &request.vocabulary);
    request.translate(&list);
  }
  log_statuses(run.log, statuses);
  if (list.empty()) return false;
  statuses.clear();
  for (const std::string& prompt : list) {
    tts_load_prompt(*sound, run.log, prompt, prompt_dir, &statuses);
  }
  const bool written = tts_write_wav(sound->buffer, run.log, sound_path, &statuses);
  log_statuses(run.log, statuses);
  return written;
}

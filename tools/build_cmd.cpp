// quorva-langpack build [--recordings DIR] [--force] [--jobs N] SRC OUT: makes a ready pack directory
// from pack sources (layout in pack_layout.h). Every prompt the verbalisers and the rules can
// emit gets one recording, from the voice talent's file in DIR when there is one, otherwise
// spoken by the synthetic voice from its transcript. A manifest remembers what each recording
// was made from, so a rebuild redoes only what changed.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/dat_name.h"
#include "audio/prompt_loader.h"
#include "langpack/scramble.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "tools/cmd_line.h"
#include "tools/commands.h"
#include "tools/pack_layout.h"
#include "tools/pack_sources.h"
#include "tools/pack_util.h"
#include "tools/pack_vocabulary.h"
#include "tools/pack_workers.h"
#include "tools/recording.h"
#include "tools/synth.h"

namespace {

// Bump when the conditioning of prompts changes, so that every recording is made again.
constexpr const char* BUILD_PIPELINE_VERSION = "quorva-pack-build 2";

// More worker processes than this gain nothing and only risk the process limit.
constexpr int32_t BUILD_JOBS_LIMIT = 256;

constexpr const char* USAGE =
    "usage: quorva-langpack build [--recordings DIR] [--force] [--jobs N] SRC OUT\n"
    "\n"
    "Builds the pack directory OUT from the sources in SRC (rules.txt, contents.txt,\n"
    "transcripts.txt, pack.cfg):\n"
    "  OUT/rules, OUT/contents   the stored rules and contents files\n"
    "  OUT/CODE_ID_bin/          one recording per prompt (.dat, named as the loader\n"
    "                            looks for it)\n"
    "  OUT/pack.cfg              the configuration keys of the pack; point lpdat at OUT\n"
    "  OUT/manifest.txt          what each recording was made from\n"
    "\n"
    "  --recordings DIR  a prompt whose recording DIR holds (NAME.wav, .flac, .aiff,\n"
    "                    .aif, .ogg, .au; any rate and channel count) is taken from it\n"
    "                    instead of the synthetic voice\n"
    "  --force           make every recording again\n"
    "  --jobs N          make N recordings at a time (default: one per processor)\n"
    "  --help, -h        print this help\n"
    "\n"
    "Only prompts whose source changed are made again.\n";

struct Options {
  std::string src;
  std::string out;
  std::string recordings;
  bool force = false;
  int32_t jobs = pack_default_parallelism();
};

// False when the command is to end at once with *status (help, or bad usage).
bool parse_options(int argc, char** argv, Options* o, int* status) {
  const CmdSpec spec{"build",
                     USAGE,
                     {cmd_text("recordings", &o->recordings), cmd_flag("force", 0, &o->force),
                      cmd_number("jobs", 1, BUILD_JOBS_LIMIT, &o->jobs)},
                     2,
                     2};
  std::vector<std::string> dirs;
  if (!cmd_parse(argc, argv, spec, &dirs, status)) return false;
  o->src = dirs[0];
  o->out = dirs[1];
  if (!o->recordings.empty() && !plat_is_directory(o->recordings)) {
    std::fprintf(stderr, "quorva-langpack build: no recordings directory %s\n",
                 o->recordings.c_str());
    *status = 1;
    return false;
  }
  return true;
}

// The file a prompt is stored in: its .dat name, or NAME.raw when the name is too long.
std::string stored_file_name(const std::string& name) {
  if (name.size() >= DAT_NAME_LIMIT) return name + ".raw";
  return *tts_dat_name(name) + ".dat";
}

bool is_plain_file_name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

struct ManifestEntry {
  std::string hash;
  std::string file;
};

std::map<std::string, ManifestEntry> read_manifest(const std::string& path) {
  std::map<std::string, ManifestEntry> m;
  std::string text;
  if (!pack_read_file(path, &text)) return m;
  for (const std::string& line : pack_lines(text)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t t1 = line.find('\t');
    const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos) continue;
    m[line.substr(0, t1)] = {line.substr(t1 + 1, t2 - t1 - 1), line.substr(t2 + 1)};
  }
  return m;
}

// One line on a terminal, rewritten in place; nothing otherwise.
class Progress {
 public:
  Progress() : tty_(isatty(2) != 0) {}
  void show(size_t done, size_t total, const std::string& what) {
    if (!tty_) return;
    std::fprintf(stderr, "\r\033[K[%zu/%zu] %s", done, total, what.c_str());
    std::fflush(stderr);
  }
  void finish(const std::string& summary) {
    if (!tty_) return;
    std::fprintf(stderr, "\r\033[K%s\n", summary.c_str());
  }

 private:
  bool tty_;
};

// The stored form of a plain pack file; false when a line would not read back as written.
bool scramble_checked(const std::string& plain, const char* what, std::string* stored) {
  *stored = tts_scramble_text(plain);
  if (tts_unscramble_text(*stored) == plain) return true;
  std::fprintf(stderr, "quorva-langpack build: %s holds bytes that the stored form cannot keep\n",
               what);
  return false;
}

std::string file_hash(const std::string& path) {
  std::string bytes;
  if (!pack_read_file(path, &bytes)) return "";
  Fnv64 h;
  h.add(bytes);
  return h.hex() + ":" + std::to_string(bytes.size());
}

struct Job {
  std::string name;
  std::string file;
  std::string hash;
  std::string recording;  // the talent's file, or empty
  Transcript transcript;
};

}  // namespace

int cmd_build(int argc, char** argv) {
  Options opt;
  if (int status = 0; !parse_options(argc, argv, &opt, &status)) return status;
  PackSources src;
  std::string error;
  if (!pack_load_sources(opt.src, &src, &error)) {
    std::fprintf(stderr, "quorva-langpack build: %s\n", error.c_str());
    return 1;
  }
  const PackSettings& ps = src.settings;

  // Every prompt with its source, before anything is written.
  std::vector<std::string> names = pack_required_prompts(src.rules, ps.vocabulary);
  {
    std::set<std::string> seen(names.begin(), names.end());
    for (const std::string& n : src.transcript_order) {
      if (seen.insert(n).second) names.push_back(n);
    }
  }
  std::vector<Job> jobs;
  std::vector<std::string> unsourced;
  bool need_voice = false;
  for (const std::string& name : names) {
    if (!is_plain_file_name(name)) {
      std::fprintf(stderr, "quorva-langpack build: '%s' cannot be a file name\n", name.c_str());
      return 1;
    }
    Job job;
    job.name = name;
    job.file = stored_file_name(name);
    Fnv64 h;
    h.add_field(BUILD_PIPELINE_VERSION);
    if (!opt.recordings.empty()) {
      if (auto path = tts_find_recording(opt.recordings, name)) job.recording = *path;
    }
    Transcript from_contents;
    const Transcript* t = pack_transcript_of(src, name, &from_contents);
    if (ps.join_silence_ms > 0 && (!job.recording.empty() || (t && t->silence_ms < 0))) {
      h.add_field("join");
      h.add_field(std::to_string(ps.join_silence_ms));
    }
    if (!job.recording.empty()) {
      h.add_field("recording");
      h.add_field(file_hash(job.recording));
    } else if (t) {
      job.transcript = *t;
      if (t->silence_ms >= 0) {
        h.add_field("silence");
        h.add_field(std::to_string(t->silence_ms));
      } else {
        need_voice = true;
        h.add_field("voice");
        h.add_field(ps.voice.voice);
        h.add_field(std::to_string(ps.voice.rate) + "/" + std::to_string(ps.voice.pitch) + "/" +
                    std::to_string(ps.voice.range));
        h.add_field(t->text);
      }
    } else {
      unsourced.push_back(name);
      continue;
    }
    job.hash = h.hex();
    jobs.push_back(job);
  }
  // The pack also serves file systems that ignore letter case: no two files may differ only
  // in case there.
  {
    std::map<std::string, std::string> folded;
    for (const Job& job : jobs) {
      std::string key = job.file;
      for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      auto [it, fresh] = folded.emplace(key, job.name);
      if (!fresh) {
        std::fprintf(stderr,
                     "quorva-langpack build: prompts '%s' and '%s' differ only in letter case\n",
                     it->second.c_str(), job.name.c_str());
        return 1;
      }
    }
  }
  if (!unsourced.empty()) {
    std::fprintf(stderr, "quorva-langpack build: %zu prompts have no transcript and no recording:\n",
                 unsourced.size());
    for (const std::string& n : unsourced) std::fprintf(stderr, "  %s\n", n.c_str());
    return 1;
  }

  std::string rules_stored, contents_stored;
  if (!scramble_checked(src.rules_text, PACK_SRC_RULES, &rules_stored) ||
      !scramble_checked(src.contents_text, PACK_SRC_CONTENTS, &contents_stored)) {
    return 1;
  }

  std::string voice_version;
  if (need_voice) {
    // One probe first, so that a missing synthesiser or voice is one message, not one a prompt.
    WorkerResult probe;
    pack_run_workers(
        1, 1,
        [&](size_t) {
          WorkerResult r;
          r.ok = tts_synth_open(ps.voice, &r.bytes);
          return r;
        },
        [&](size_t, const WorkerResult& r) { probe = r; });
    if (!probe.ok) {
      std::fprintf(stderr, "quorva-langpack build: %s\n", probe.bytes.c_str());
      return 1;
    }
    voice_version = tts_synth_version();
  }

  const std::string prompt_dir = plat_path_join(opt.out, pack_prompt_dir_name(ps.code, ps.id));
  std::error_code ec;
  std::filesystem::create_directories(prompt_dir, ec);
  if (!std::filesystem::is_directory(prompt_dir, ec)) {
    std::fprintf(stderr, "quorva-langpack build: cannot make %s\n", prompt_dir.c_str());
    return 1;
  }
  const std::string manifest_path = plat_path_join(opt.out, PACK_MANIFEST);
  const std::map<std::string, ManifestEntry> old = read_manifest(manifest_path);

  // What must be made; the rest is kept as the last build left it.
  std::vector<size_t> todo;
  std::vector<bool> built(jobs.size(), false);
  size_t silent = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    Job& job = jobs[i];
    // The synthesiser's own version counts for synthesised prompts only.
    if (job.recording.empty() && job.transcript.silence_ms < 0) {
      Fnv64 h;
      h.add_field(job.hash);
      h.add_field(voice_version);
      job.hash = h.hex();
    }
    auto it = old.find(job.name);
    if (!opt.force && it != old.end() && it->second.hash == job.hash &&
        it->second.file == job.file && std::filesystem::is_regular_file(plat_path_join(prompt_dir, job.file), ec)) {
      built[i] = true;
    } else if (job.recording.empty() && job.transcript.silence_ms >= 0) {
      // Silence needs no worker.
      const std::vector<uint8_t> bytes = tts_silence_prompt(job.transcript.silence_ms);
      built[i] = pack_write_file(plat_path_join(prompt_dir, job.file), std::string(bytes.begin(), bytes.end()));
      if (!built[i]) {
        std::fprintf(stderr, "quorva-langpack build: cannot write into %s\n", prompt_dir.c_str());
        return 1;
      }
      ++silent;
    } else {
      todo.push_back(i);
    }
  }

  // Each prompt is made in a worker of its own (see synth.h); the parent writes the files.
  Progress progress;
  size_t made = 0, imported = 0, done = 0;
  bool failed = false;
  auto work = [&](size_t k) -> WorkerResult {
    const Job& job = jobs[todo[k]];
    WorkerResult r;
    std::string why;
    std::optional<std::vector<uint8_t>> bytes;
    if (!job.recording.empty()) {
      if (auto clip = tts_read_recording(job.recording, &why)) bytes = tts_condition_prompt(*clip, ps.join_silence_ms, &why);
    } else if (auto clip = tts_synth_speak(ps.voice, job.transcript.text, &why)) {
      bytes = tts_condition_prompt(*clip, ps.join_silence_ms, &why);
    }
    r.ok = bytes.has_value();
    r.bytes = bytes ? std::string(bytes->begin(), bytes->end()) : why;
    return r;
  };
  auto finished = [&](size_t k, const WorkerResult& r) {
    const size_t i = todo[k];
    const Job& job = jobs[i];
    progress.show(++done, todo.size(), job.name);
    const std::string path = plat_path_join(prompt_dir, job.file);
    if (!r.ok) {
      progress.finish("");
      std::fprintf(stderr, "quorva-langpack build: prompt '%s': %s\n", job.name.c_str(),
                   r.bytes.c_str());
      failed = true;
    } else if (!pack_write_file(path, r.bytes)) {
      progress.finish("");
      std::fprintf(stderr, "quorva-langpack build: cannot write %s\n", path.c_str());
      failed = true;
    } else {
      built[i] = true;
      ++made;
      imported += !job.recording.empty();
    }
  };
  if (!pack_run_workers(todo.size(), opt.jobs, work, finished)) {
    std::fprintf(stderr, "quorva-langpack build: cannot start worker processes\n");
    failed = true;
  }
  std::string manifest = "# quorva-langpack build manifest: prompt, source hash, file\n";
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (built[i]) manifest += jobs[i].name + "\t" + jobs[i].hash + "\t" + jobs[i].file + "\n";
  }

  // Recordings of prompts that left the pack.
  std::set<std::string> current;
  for (const Job& job : jobs) current.insert(job.file);
  for (const auto& [name, entry] : old) {
    if (!current.count(entry.file) && is_plain_file_name(entry.file)) {
      std::filesystem::remove(plat_path_join(prompt_dir, entry.file), ec);
    }
  }

  const std::string config = "id=" + std::to_string(ps.id) + "\ncode=" + ps.code +
                             "\nversion=" + ps.version + "\nrules=" + PACK_RULES +
                             "\ncontents=" + PACK_CONTENTS + "\n" +
                             pack_vocabulary_config_line(ps.vocabulary);
  if (!pack_write_file(manifest_path, manifest) ||
      !pack_write_file(plat_path_join(opt.out, PACK_RULES), rules_stored) ||
      !pack_write_file(plat_path_join(opt.out, PACK_CONTENTS), contents_stored) ||
      !pack_write_file(plat_path_join(opt.out, PACK_CONFIG), config)) {
    std::fprintf(stderr, "quorva-langpack build: cannot write into %s\n", opt.out.c_str());
    return 1;
  }
  progress.finish(std::to_string(jobs.size()) + " prompts: " + std::to_string(made + silent) +
                  " made (" + std::to_string(imported) + " from recordings), " +
                  std::to_string(jobs.size() - todo.size() - silent) + " unchanged");
  return failed ? 1 : 0;
}

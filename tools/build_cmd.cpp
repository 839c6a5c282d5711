// quorva-langpack build [--recordings DIR] [--force] [--jobs N] SRC OUT: makes a ready pack directory
// from pack sources (layout in pack_layout.h). Every prompt the verbalisers and the rules can
// emit gets one recording, from the voice talent's files in DIR when there are some (named by
// the pack's recordings.txt, or NAME.wav ...), otherwise spoken by the synthetic voice from its
// transcript. A manifest remembers what each recording was made from, so a rebuild redoes only
// what changed. cmd_build reads down the steps: options, planning (with hashing), scrambling,
// probing the synthesiser, the manifest, the workers, clean-up, writing the pack files.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/dat_name.h"
#include "audio/prompt_loader.h"
#include "langpack/scramble.h"
#include "pack_build/pack_layout.h"
#include "pack_build/pack_lead_in.h"
#include "pack_build/pack_manifest.h"
#include "pack_build/pack_sources.h"
#include "pack_build/pack_util.h"
#include "pack_build/pack_vocabulary.h"
#include "pack_build/pack_workers.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "sound_prep/recording.h"
#include "sound_prep/synth.h"
#include "tools/cmd_line.h"
#include "tools/commands.h"

namespace {

// Bump when the conditioning of prompts changes, so that every recording is made again.
constexpr const char* BUILD_PIPELINE_VERSION = "quorva-pack-build 3";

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
    "  --recordings DIR  a prompt whose recording DIR holds (the files SRC/recordings.txt\n"
    "                    maps it to, or NAME.wav, .flac, .aiff, .aif, .ogg, .au; any rate\n"
    "                    and channel count) is taken from it instead of the synthetic voice\n"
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

void report(const std::string& message) {
  std::fprintf(stderr, "quorva-langpack build: %s\n", message.c_str());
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
  std::vector<std::string> recordings;  // the talent's files, spoken in turn; or none
  Transcript transcript;
  const char* source = MANIFEST_SOURCE_VOICE;
};

struct Plan {
  std::vector<Job> jobs;
  bool need_voice = false;
};

// ---- Planning: every prompt with its source, before anything is written.

// The talent's files of a prompt: those the recording map names (each must exist), or the
// recording found by its name; none without a recordings directory.
bool find_recordings(const PackSources& src, const std::string& dir, const std::string& name,
                     std::vector<std::string>* files) {
  if (dir.empty()) return true;
  auto mapped = src.recording_map.find(name);
  if (mapped == src.recording_map.end()) {
    if (auto path = tts_find_recording(dir, name)) files->push_back(*path);
    return true;
  }
  for (const std::string& f : mapped->second) {
    const std::string path = plat_path_join(dir, f);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      report("prompt '" + name + "': no recording " + path +
             (ec ? " (" + ec.message() + ")" : std::string()));
      return false;
    }
    files->push_back(path);
  }
  return true;
}

// ---- Hashing: what a prompt's bytes depend on (the synthesiser's version is added once it
// is known, for synthesised prompts only).
std::string job_hash(const Job& job, const PackSettings& ps) {
  Fnv64 h;
  h.add_field(BUILD_PIPELINE_VERSION);
  if (ps.join_silence_ms > 0 && job.source != MANIFEST_SOURCE_SILENCE) {
    h.add_field("join");
    h.add_field(std::to_string(ps.join_silence_ms));
  }
  if (!job.recordings.empty()) {
    h.add_field("recording");
    for (const std::string& f : job.recordings) h.add_field(file_hash(f));
  } else if (job.source == MANIFEST_SOURCE_SILENCE) {
    h.add_field("silence");
    h.add_field(std::to_string(job.transcript.silence_ms));
  } else {
    h.add_field("voice");
    h.add_field(ps.voice.voice);
    h.add_field(std::to_string(ps.voice.rate) + "/" + std::to_string(ps.voice.pitch) + "/" +
                std::to_string(ps.voice.range));
    h.add_field(job.transcript.text);
    if (!ps.voice.carrier.empty()) {
      h.add_field("carrier");
      h.add_field(ps.voice.carrier);
    }
  }
  return h.hex();
}

// The pack also serves file systems that ignore letter case: no two files may differ only in
// case there.
bool files_differ_without_case(const std::vector<Job>& jobs) {
  std::map<std::string, std::string> folded;
  for (const Job& job : jobs) {
    std::string key = job.file;
    for (char& c : key) c = text_lower(c);
    auto [it, fresh] = folded.emplace(key, job.name);
    if (!fresh) {
      report("prompts '" + it->second + "' and '" + job.name + "' differ only in letter case");
      return false;
    }
  }
  return true;
}

bool plan_jobs(const PackSources& src, const Options& opt, Plan* plan) {
  const PackSettings& ps = src.settings;
  if (!src.recording_map.empty() && opt.recordings.empty()) {
    report(std::string(PACK_SRC_RECORDINGS) + " maps " + std::to_string(src.recording_map.size()) +
           " prompts to recordings: give --recordings DIR");
    return false;
  }
  std::vector<std::string> unsourced;
  for (const std::string& name : pack_source_prompts(src)) {
    if (!is_plain_file_name(name)) {
      report("'" + name + "' cannot be a file name");
      return false;
    }
    Job job;
    job.name = name;
    job.file = stored_file_name(name);
    if (!find_recordings(src, opt.recordings, name, &job.recordings)) return false;
    Transcript from_contents;
    const Transcript* t = pack_transcript_of(src, name, &from_contents);
    if (!job.recordings.empty()) {
      job.source = MANIFEST_SOURCE_RECORDING;
    } else if (t) {
      job.transcript = *t;
      job.source = t->silence_ms >= 0 ? MANIFEST_SOURCE_SILENCE : MANIFEST_SOURCE_VOICE;
      plan->need_voice |= t->silence_ms < 0;
    } else {
      unsourced.push_back(name);
      continue;
    }
    job.hash = job_hash(job, ps);
    plan->jobs.push_back(std::move(job));
  }
  if (!files_differ_without_case(plan->jobs)) return false;
  if (!unsourced.empty()) {
    report(std::to_string(unsourced.size()) + " prompts have no transcript and no recording:");
    for (const std::string& n : unsourced) std::fprintf(stderr, "  %s\n", n.c_str());
    return false;
  }
  return true;
}

// ---- Scrambling: the stored form of a plain pack file; false when a line would not read back
// as written.
bool scramble_checked(const std::string& plain, const char* what, std::string* stored) {
  *stored = tts_scramble_text(plain);
  if (tts_unscramble_text(*stored) == plain) return true;
  report(std::string(what) + " holds bytes that the stored form cannot keep");
  return false;
}

// ---- Probing the synthesiser: once, in a worker, so that a missing synthesiser or voice is
// one message, not one a prompt. Its version then joins the hash of every synthesised prompt.
bool probe_voice(const VoiceSettings& voice, Plan* plan) {
  if (!plan->need_voice) return true;
  WorkerResult probe;
  pack_run_workers(
      1, 1,
      [&](size_t) {
        WorkerResult r;
        r.ok = tts_synth_open(voice, &r.bytes);
        return r;
      },
      [&](size_t, const WorkerResult& r) { probe = r; });
  if (!probe.ok) {
    report(probe.bytes);
    return false;
  }
  const std::string version = tts_synth_version();
  for (Job& job : plan->jobs) {
    if (job.source != MANIFEST_SOURCE_VOICE) continue;
    Fnv64 h;
    h.add_field(job.hash);
    h.add_field(version);
    job.hash = h.hex();
  }
  return true;
}

// ---- The manifest: what the last build made and can be kept.
struct Work {
  std::vector<size_t> todo;  // jobs for the workers
  std::vector<bool> built;   // per job: its file is in place
  size_t silent = 0;         // silent prompts written here
};

// Keeps what the manifest says is unchanged, writes the silent prompts (they need no worker)
// and leaves the rest to the workers.
bool select_work(const Plan& plan, const std::map<std::string, ManifestEntry>& old,
                 const std::string& prompt_dir, bool force, Work* w) {
  w->built.assign(plan.jobs.size(), false);
  for (size_t i = 0; i < plan.jobs.size(); ++i) {
    const Job& job = plan.jobs[i];
    const std::string path = plat_path_join(prompt_dir, job.file);
    auto it = old.find(job.name);
    std::error_code ec;
    if (!force && it != old.end() && it->second.hash == job.hash && it->second.file == job.file &&
        std::filesystem::is_regular_file(path, ec)) {
      w->built[i] = true;
    } else if (job.source == MANIFEST_SOURCE_SILENCE) {
      const std::vector<uint8_t> bytes = tts_silence_prompt(job.transcript.silence_ms);
      if (!pack_write_file(path, std::string(bytes.begin(), bytes.end()))) {
        report("cannot write into " + prompt_dir);
        return false;
      }
      w->built[i] = true;
      ++w->silent;
    } else {
      w->todo.push_back(i);
    }
  }
  return true;
}

std::string manifest_of(const Plan& plan, const Work& w) {
  std::string manifest = pack_manifest_header();
  for (size_t i = 0; i < plan.jobs.size(); ++i) {
    const Job& job = plan.jobs[i];
    if (w.built[i]) manifest += pack_manifest_line(job.name, {job.hash, job.file, job.source});
  }
  return manifest;
}

// ---- Workers: each prompt is made in a worker of its own (see synth.h); the parent writes
// the files.

// In a worker: the stored bytes of one prompt, or the reason it cannot be made.
WorkerResult make_prompt(const Job& job, const PackSettings& ps) {
  WorkerResult r;
  std::string why;
  std::optional<AudioClip> clip;
  if (!job.recordings.empty()) {
    std::vector<AudioClip> parts;
    for (const std::string& f : job.recordings) {
      auto part = tts_read_recording(f, &why);
      if (!part) break;
      parts.push_back(std::move(*part));
    }
    if (parts.size() == job.recordings.size()) {
      clip = parts.size() == 1 ? std::move(parts[0]) : tts_join_clips(parts, &why);
    }
  } else {
    clip = tts_synth_speak(ps.voice, job.transcript.text, &why);
  }
  std::optional<std::vector<uint8_t>> bytes;
  if (clip) bytes = tts_condition_prompt(*clip, ps.join_silence_ms, &why);
  r.ok = bytes.has_value();
  r.bytes = bytes ? std::string(bytes->begin(), bytes->end()) : why;
  return r;
}

struct Made {
  size_t made = 0;
  size_t imported = 0;
  bool failed = false;
};

Made run_workers(const Plan& plan, const PackSettings& ps, const std::string& prompt_dir,
                 int32_t jobs, Work* w, Progress* progress) {
  Made m;
  size_t done = 0;
  auto work = [&](size_t k) { return make_prompt(plan.jobs[w->todo[k]], ps); };
  auto finished = [&](size_t k, const WorkerResult& r) {
    const size_t i = w->todo[k];
    const Job& job = plan.jobs[i];
    progress->show(++done, w->todo.size(), job.name);
    const std::string path = plat_path_join(prompt_dir, job.file);
    if (!r.ok) {
      progress->finish("");
      report("prompt '" + job.name + "': " + r.bytes);
      m.failed = true;
    } else if (!pack_write_file(path, r.bytes)) {
      progress->finish("");
      report("cannot write " + path);
      m.failed = true;
    } else {
      w->built[i] = true;
      ++m.made;
      m.imported += !job.recordings.empty();
    }
  };
  if (!pack_run_workers(w->todo.size(), jobs, work, finished)) {
    report("cannot start worker processes");
    m.failed = true;
  }
  return m;
}

// ---- Clean-up: the recordings of prompts that left the pack.
void remove_left_prompts(const std::map<std::string, ManifestEntry>& old, const Plan& plan,
                         const std::string& prompt_dir) {
  std::set<std::string> current;
  for (const Job& job : plan.jobs) current.insert(job.file);
  for (const auto& [name, entry] : old) {
    if (!current.count(entry.file) && is_plain_file_name(entry.file)) {
      std::error_code ec;
      std::filesystem::remove(plat_path_join(prompt_dir, entry.file), ec);
    }
  }
}

// ---- Writing the pack files: the manifest, the stored rules and contents, the configuration.
bool write_pack_files(const std::string& out, const PackSettings& ps, const std::string& manifest,
                      const std::string& rules_stored, const std::string& contents_stored) {
  const std::string config = "id=" + std::to_string(ps.id) + "\ncode=" + ps.code +
                             "\nversion=" + ps.version + "\nrules=" + PACK_RULES +
                             "\ncontents=" + PACK_CONTENTS + "\n" +
                             pack_vocabulary_config_line(ps.vocabulary) +
                             pack_coverage_config_line(ps.coverage) +
                             pack_unsaid_config_line(ps.unsaid);
  if (!pack_write_file(plat_path_join(out, PACK_MANIFEST), manifest) ||
      !pack_write_file(plat_path_join(out, PACK_RULES), rules_stored) ||
      !pack_write_file(plat_path_join(out, PACK_CONTENTS), contents_stored) ||
      !pack_write_file(plat_path_join(out, PACK_CONFIG), config)) {
    report("cannot write into " + out);
    return false;
  }
  return true;
}

}  // namespace

int cmd_build(int argc, char** argv) {
  Options opt;
  if (int status = 0; !parse_options(argc, argv, &opt, &status)) return status;
  PackSources src;
  std::string error;
  if (!pack_load_sources(opt.src, &src, &error) || !pack_apply_lead_in(&src, &error)) {
    report(error);
    return 1;
  }
  const PackSettings& ps = src.settings;
  Plan plan;
  std::string rules_stored, contents_stored;
  if (!plan_jobs(src, opt, &plan) ||
      !scramble_checked(src.rules_text, PACK_SRC_RULES, &rules_stored) ||
      !scramble_checked(src.contents_text, PACK_SRC_CONTENTS, &contents_stored) ||
      !probe_voice(ps.voice, &plan)) {
    return 1;
  }

  const std::string prompt_dir = plat_path_join(opt.out, pack_prompt_dir_name(ps.code, ps.id));
  std::error_code ec;
  std::filesystem::create_directories(prompt_dir, ec);
  if (!std::filesystem::is_directory(prompt_dir, ec)) {
    report("cannot make " + prompt_dir + (ec ? " (" + ec.message() + ")" : std::string()));
    return 1;
  }
  std::string manifest_text;
  pack_read_file(plat_path_join(opt.out, PACK_MANIFEST), &manifest_text);
  const std::map<std::string, ManifestEntry> old = pack_read_manifest(manifest_text);
  Work work;
  if (!select_work(plan, old, prompt_dir, opt.force, &work)) return 1;

  Progress progress;
  const Made made = run_workers(plan, ps, prompt_dir, opt.jobs, &work, &progress);
  remove_left_prompts(old, plan, prompt_dir);
  if (!write_pack_files(opt.out, ps, manifest_of(plan, work), rules_stored, contents_stored)) {
    return 1;
  }
  const size_t total = plan.jobs.size();
  progress.finish(std::to_string(total) + " prompts: " + std::to_string(made.made + work.silent) +
                  " made (" + std::to_string(made.imported) + " from recordings), " +
                  std::to_string(total - work.todo.size() - work.silent) + " unchanged");
  return made.failed ? 1 : 0;
}

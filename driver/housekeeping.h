// The end of every run that reached tts_init: close the log and the configuration, delete
// sounds, pages and logs older than their ages, release the language pack.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config/run_context.h"
#include "config/status.h"
#include "langpack/language_table.h"
#include "platform/platform.h"

// How tts_shutdown runs a purge that is due while purge_interval is set.
enum class ShutdownPurge {
  kInline,    // before it returns
  kDetached,  // in a detached process (plat_detach), so the run's exit does not wait for it
};

void tts_shutdown(RunContext& run, LanguageTable& languages,
                  ShutdownPurge purge = ShutdownPurge::kInline);

// How a purge lists a directory: the platform's listings, unless a test hands in others.
struct PurgeListing {
  bool (*list)(const std::string& dir, const char* pattern, PlatDirFn fn, void* ctx,
               std::string* err) = plat_list_dir;
  bool (*list_locked)(const PlatDirLock& lock, const std::string& dir, const char* pattern,
                      PlatDirFn fn, void* ctx, std::string* err) = plat_list_locked_dir;
};

// Deletes the entries of dir (ending with a separator) matching pattern whose last write is
// more than minutes*60 seconds old by the log's clock (its messages go to that log); returns
// the number of entries it tried to delete. Holds the directory's exclusive lock meanwhile; a
// directory another run is purging is left to it (0). A purge skipped for a lock held elsewhere
// or for a listing that failed goes to *statuses, or to the log when statuses is null.
int tts_purge_old_files(Log& log, const std::string& dir, int32_t minutes, const char* pattern,
                        Statuses* statuses = nullptr,
                        const PurgeListing& listing = PurgeListing());

// The minutes sounds and pages are kept, from the configuration's hold text: false (and
// HOLD_DEFAULT_MINUTES) when it is missing or not above 0. Every purger of the sounds takes it
// from here, so that they all keep the same files.
bool tts_hold_minutes(const std::optional<std::string>& hold, int32_t* minutes);

// A failure as a value: which fixed text of config/messages.h says what failed, the level it is
// logged at, the file or name it names and the system's reason. The pack reader, the engine, the
// loader, the writers and the purge hand these to a caller that collects them; the run logs each
// once, in the text's own words, and the explain library and the web read them without parsing
// a log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/log.h"

struct Status {
  const char* message = nullptr;  // the messages.h text of what failed
  int level = TTS_LL_ERR;
  // The values the text's conversions take, in order: a fixed step word first when the text
  // has one ("create", "write"), then the file or name it names, then a second name ("for
  // rule [%s]"). Such a text takes "%s" conversions only, two at most; any other is filled in.
  const char* step = nullptr;
  std::string file;
  std::string second;
  std::string reason;             // the system's reason, said on a "Reason: " line when set
  const char* console = nullptr;  // a console-only text said first, filled with the file
  // The message already filled in, for a text whose values are not names (a counted piece of a
  // line, a number): said as it stands when filled is set.
  bool filled = false;
  std::string text;
};

using Statuses = std::vector<Status>;

// A status of a text that names one file or name (or none).
Status make_status(const char* message, int level, std::string file = std::string(),
                   std::string reason = std::string());

// Hands a failure to the caller that collects them, or logs it to log when out is null (a caller
// that takes no statuses still hears of every failure).
void status_report(Log& log, Statuses* out, Status status);
// The same for a text that names one file or name (or none), made in place.
void status_report(Log& log, Statuses* out, const char* message, int level,
                   std::string_view file = {}, std::string_view reason = {});

// Logs a status as its text reads: the console text when there is one, the message line at
// its level, then "Reason: " and the reason when there is one.
void log_status(Log& log, const Status& status);
void log_statuses(Log& log, const Statuses& statuses);

// The message a status's log line carries, without date, time and level word: its text filled
// in, line ends inside it made spaces and those ending it dropped, as the log writes it.
std::string status_text(const Status& status);

// The status channel: a machine-readable copy of every line a run logs, for a caller that
// started the run and wants its failures as values rather than as console text. The run turns
// it on when QUORVA_STATUS_FD names a descriptor it may write (see plat_inherited_write_fd);
// without it nothing of this runs and the run's output is unchanged.
//
// One line per logged line, fields separated by tabs, ending in a line feed:
//   NAME  LEVEL  FILE  SECOND  REASON  TEXT
// NAME is the text's stable name (message_name; empty for a format of no name), LEVEL the log's
// level word ("ERR", "WARN", "INFO", "VERB"), FILE and SECOND the names the text names, REASON
// the system's reason, TEXT the message as the log line carries it. A status's reason line is
// its REASON, not a line of its own. In the fields "\" is "\\", a tab "\t", a line feed "\n",
// a carriage return "\r".
#pragma once

#include <string>
#include <string_view>

#include "config/log.h"
#include "config/status.h"

// The environment variable that names the descriptor.
inline constexpr char STATUS_FD_VARIABLE[] = "QUORVA_STATUS_FD";

// Turns the channel on for the log when value (the variable's, or null) names a descriptor the
// run may write; false with why otherwise, the log unchanged.
bool status_channel_open(Log& log, const char* value, std::string* why);

// Called by the log for a line that passed its threshold while the channel is on: writes its
// machine line (the status being logged, when there is one, gives the name and fields). A
// failed write turns the channel off; the run goes on.
void status_channel_line(Log& log, int level, const char* format, std::string_view text);

// The machine line of a logged line.
std::string status_machine_line(int level, const char* format, const Status* status,
                                std::string_view text);
// The statuses of a channel's text, in order: each with its text, level, names and reason, its
// message the text of its name (null for a name of no text), filled with the text as logged.
// Lines that are not machine lines (a cut last line) are passed over.
Statuses status_channel_read(std::string_view text);

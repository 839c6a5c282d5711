# Writes the installed sample tts_quorva.cfg: the keys of a built pack's pack.cfg (rules and
# contents made into paths from the configuration directory, which is where quorva-tts reads
# them from), lpdat pointing at the installed pack, and the site's directories.
# Usage: cmake -DPACK_CFG=... -DOUT=... -DCONFIG_DIR=... -DPACK_DIR=... -DSITE_DIR=...
#              -DLOG_DIR=... -P sample_config.cmake
foreach(var PACK_CFG OUT CONFIG_DIR PACK_DIR SITE_DIR LOG_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "sample_config.cmake: ${var} is not set")
  endif()
endforeach()

file(STRINGS ${PACK_CFG} pack_lines)
file(RELATIVE_PATH pack_from_config ${CONFIG_DIR} ${PACK_DIR})
# The configuration has no comment syntax: a line without "=" is skipped, so the notes below
# hold none.
set(text "Quorva TTS configuration for the installed es-mx pack, see tts_quorva.cfg(5)\n")
string(APPEND text "Language pack keys, as quorva-langpack build wrote them\n")
foreach(line IN LISTS pack_lines)
  if(line MATCHES "^(rules|contents)=(.*)$")
    string(APPEND text "${CMAKE_MATCH_1}=${pack_from_config}/${CMAKE_MATCH_2}\n")
  elseif(line MATCHES "=")
    string(APPEND text "${line}\n")
  endif()
endforeach()
string(APPEND text "lpdat=${PACK_DIR}\n")
string(APPEND text "Site directories, writable by the quorva user only\n")
string(APPEND text "wwwroot=${SITE_DIR}\n")
string(APPEND text "lpsounds=${SITE_DIR}/sounds\n")
string(APPEND text "res_dir=${SITE_DIR}/pages\n")
string(APPEND text "log_dir=${LOG_DIR}\n")
string(APPEND text "Log threshold 0 to 3, sound and page age in minutes, log age in days\n")
string(APPEND text "log_level=2\n")
string(APPEND text "hold=60\n")
string(APPEND text "hold_log=14\n")
file(WRITE ${OUT} "${text}")

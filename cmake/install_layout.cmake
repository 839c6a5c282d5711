# Runs when installing (install(SCRIPT) of cmake/install.cmake): the installed paths are known
# only then, from the prefix being installed to. Writes the configuration of the installed
# pack and site, the web front end's budget, the examples that name the installed programs,
# and makes the empty site and log directories. DESTDIR goes before every destination
# (file(INSTALL) puts it there itself), so with DESTDIR=D nothing lands outside D.
#
# Set by the build's install_layout.cmake: QUORVA_SOURCE_DIR, QUORVA_LAYOUT_WORK (a directory
# of the build for the written files), QUORVA_BUILT_PACK (the built pack, empty when the build
# made none), QUORVA_SITE_DIR and QUORVA_LOG_DIR (empty: the defaults of layout_dirs.cmake),
# QUORVA_BINDIR, QUORVA_SHARE_DEST and QUORVA_DOC_DEST (below the prefix).

include("${QUORVA_SOURCE_DIR}/cmake/layout_dirs.cmake")
quorva_layout_dirs("${CMAKE_INSTALL_PREFIX}" "${QUORVA_SITE_DIR}" "${QUORVA_LOG_DIR}")
set(prefix "${QUORVA_LAYOUT_PREFIX}")
set(QUORVA_CONFIG_INSTALL_DIR "${QUORVA_LAYOUT_CONFIG_DIR}")
set(QUORVA_BIN_INSTALL_DIR "${prefix}/${QUORVA_BINDIR}")
set(QUORVA_SHARE_INSTALL_DIR "${prefix}/${QUORVA_SHARE_DEST}")
set(QUORVA_SITE_DIR "${QUORVA_LAYOUT_SITE_DIR}")
set(QUORVA_LOG_DIR "${QUORVA_LAYOUT_LOG_DIR}")
set(QUORVA_PACK_INSTALL_DIR "${QUORVA_SHARE_INSTALL_DIR}/packs/es-mx")
set(QUORVA_WEB_CONFIG_INSTALL "${QUORVA_CONFIG_INSTALL_DIR}/quorva-web.cfg")

set(work "${QUORVA_LAYOUT_WORK}")
file(MAKE_DIRECTORY "${work}/etc" "${work}/examples" "${work}/answers")

# The examples name the installed programs, configuration and directories; the nginx site
# carries the per-client limits of web/quorva-web.cfg, as the demo site does.
file(STRINGS "${QUORVA_SOURCE_DIR}/web/quorva-web.cfg" budget_lines REGEX "^[a-z_]+=")
foreach(line IN LISTS budget_lines)
  if(line MATCHES "^([a-z_]+)=([0-9]+)$")
    string(TOUPPER "QUORVA_WEB_${CMAKE_MATCH_1}" var)
    set(${var} "${CMAKE_MATCH_2}")
  endif()
endforeach()
foreach(var QUORVA_WEB_RATE QUORVA_WEB_BURST QUORVA_WEB_CONN_PER_CLIENT QUORVA_WEB_RETRY_AFTER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "web/quorva-web.cfg has no ${var}")
  endif()
endforeach()
# The request-size limits and timeouts of every site (web/site.sh writes the same), without the
# file's note (up to its first empty line), indented for the example's server block.
file(READ "${QUORVA_SOURCE_DIR}/packaging/examples/nginx-limits.conf" limits)
string(FIND "${limits}" "\n\n" note_end)
if(note_end LESS 0)
  message(FATAL_ERROR "packaging/examples/nginx-limits.conf has no empty line after its note")
endif()
math(EXPR note_end "${note_end} + 2")
string(SUBSTRING "${limits}" ${note_end} -1 limits)
string(REGEX REPLACE "\n+$" "" limits "${limits}")
string(REPLACE "\n" "\n    " limits "${limits}")
set(QUORVA_NGINX_LIMITS "    ${limits}")
set(examples nginx-quorva.conf README.fcgiwrap quorva-fcgiwrap.service quorva-fcgiwrap.socket)
set(example_files "")
foreach(example IN LISTS examples)
  file(READ "${QUORVA_SOURCE_DIR}/packaging/examples/${example}.in" text)
  string(CONFIGURE "${text}" text @ONLY)
  file(WRITE "${work}/examples/${example}" "${text}")
  list(APPEND example_files "${work}/examples/${example}")
endforeach()
file(INSTALL DESTINATION "${prefix}/${QUORVA_DOC_DEST}/examples" TYPE FILE
     FILES ${example_files})

# The answers the example nginx site gives with its own refusals (429 over a client's limits,
# 413 a body too long, 403 another method), written by quorva-web from its own texts (Spanish
# and English, JSON and text), and the description of the JSON interface the site serves.
set(answer_files "")
foreach(status 429 413 403)
  foreach(lang es en)
    foreach(ext json txt)
      set(format json)
      if(ext MATCHES "^txt$")
        set(format text)
      endif()
      set(answer "${work}/answers/${status}.${lang}.${ext}")
      execute_process(
        COMMAND "${QUORVA_WEB_PROGRAM}" --server-answer ${status} ${lang} ${format}
                ${QUORVA_WEB_RETRY_AFTER}
        OUTPUT_FILE "${answer}" RESULT_VARIABLE status_code)
      if(NOT status_code EQUAL 0)
        message(FATAL_ERROR "quorva-web could not write the web server's answer ${status}")
      endif()
      list(APPEND answer_files "${answer}")
    endforeach()
  endforeach()
endforeach()
file(INSTALL DESTINATION "${QUORVA_SHARE_INSTALL_DIR}/answers" TYPE FILE FILES ${answer_files})
file(INSTALL DESTINATION "${QUORVA_SHARE_INSTALL_DIR}" TYPE FILE
     FILES "${QUORVA_SOURCE_DIR}/web/openapi.yaml")

# The web front end's budget: web/quorva-web.cfg, the demo site's, with the installed pack's
# transcripts so that every prompt of an answer shows its Spanish text.
file(READ "${QUORVA_SOURCE_DIR}/web/quorva-web.cfg" budget)
string(REGEX REPLACE "\n# transcripts=[^\n]*" "\ntranscripts=${QUORVA_PACK_INSTALL_DIR}/transcripts.txt"
       budget "${budget}")
string(REPLACE "web/site.sh writes the next five into the nginx configuration"
       "the example nginx site carries the next five" budget "${budget}")
file(WRITE "${work}/etc/quorva-web.cfg" "${budget}")
set(config_files "${work}/etc/quorva-web.cfg")

if(QUORVA_BUILT_PACK)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DPACK_CFG=${QUORVA_BUILT_PACK}/pack.cfg
            -DOUT=${work}/etc/tts_quorva.cfg -DCONFIG_DIR=${QUORVA_CONFIG_INSTALL_DIR}
            -DPACK_DIR=${QUORVA_PACK_INSTALL_DIR} -DSITE_DIR=${QUORVA_SITE_DIR}
            -DLOG_DIR=${QUORVA_LOG_DIR} -P "${QUORVA_SOURCE_DIR}/cmake/sample_config.cmake"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not write the sample configuration")
  endif()
  list(APPEND config_files "${work}/etc/tts_quorva.cfg")
endif()
file(INSTALL DESTINATION "${QUORVA_CONFIG_INSTALL_DIR}" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES ${config_files})

# The site's and the log's directories, empty: the package gives them to the quorva user.
foreach(dir "${QUORVA_SITE_DIR}/sounds" "${QUORVA_SITE_DIR}/pages" "${QUORVA_LOG_DIR}")
  message(STATUS "Installing: $ENV{DESTDIR}${dir}")
  file(MAKE_DIRECTORY "$ENV{DESTDIR}${dir}")
endforeach()

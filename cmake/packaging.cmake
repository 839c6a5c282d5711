# The Debian packages: `cpack -G DEB` packs the two components of cmake/install.cmake, always
# below /usr (and /etc, /var), whatever prefix the build was configured with:
#   quorva        the server: quorva-tts, quorva-web, the default pack, the configuration, the
#                 example site, the man pages; statically linked, with no synthesis or audio
#                 library. The maintainer scripts give the site and log directories to the
#                 quorva system user; the configuration files are conffiles.
#   quorva-tools  quorva-langpack, the pack authors' tool, and the libraries it links.
# The maintainer field is set when configuring: -DQUORVA_MAINTAINER_ADDRESS=ADDRESS, or
# DEBEMAIL in the environment; cpack refuses to pack without one. tests/package_test.sh builds,
# checks, installs and purges both.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorva)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorva TTS developers")
# The Debian layout, whatever CMAKE_INSTALL_PREFIX was: install rules run with the prefix
# /usr and DESTDIR set to CPack's staging directory (cmake/layout_dirs.cmake derives /etc and
# /var from that prefix).
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL server tools)
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME quorva)
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME quorva-tools)
set(CPACK_DEBIAN_PACKAGE_SOURCE quorva)
set(CPACK_DEBIAN_SERVER_PACKAGE_SOURCE quorva)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SOURCE quorva)
# The first line of each is the package's summary (CPack indents the rest under it).
set(CPACK_DEBIAN_SERVER_DESCRIPTION
    "structured announcements in Mexican Spanish from pre-recorded prompts
quorva-tts speaks a short structured message (a mailbox summary, an amount,
a date, a time, digits, text to spell) by joining the recordings of a
language pack into one 8 kHz mu-law WAV file, and writes an HTML or VoiceXML
page pointing to it. It runs once per request, started by a voice portal or
by the included web front end quorva-web (a CGI program for nginx and
fcgiwrap). The package includes a default es-mx pack made with a synthetic
voice, its configuration and an example nginx site.")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION
    "language pack tools for Quorva TTS
quorva-langpack builds Quorva TTS language packs from their sources (rules,
contents, transcripts), speaking each prompt with a synthetic voice or
converting the recordings of a voice talent, and checks, explains and
converts packs with the same reader the system uses.")

set(QUORVA_MAINTAINER_ADDRESS "$ENV{DEBEMAIL}" CACHE STRING
    "E-mail address of the Debian packages' maintainer field")
# The changelog's trailer names the maintainers, with their address when there is one.
set(QUORVA_PACKAGE_MAINTAINER "Quorva TTS maintainers")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "")
if(QUORVA_MAINTAINER_ADDRESS)
  string(APPEND QUORVA_PACKAGE_MAINTAINER " <${QUORVA_MAINTAINER_ADDRESS}>")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVA_PACKAGE_MAINTAINER}")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "nginx, fcgiwrap, quorva-tools")
set(CPACK_DEBIAN_TOOLS_PACKAGE_SUGGESTS "quorva")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

# The changelog of each package and lintian's overrides (quorva's two statically linked
# programs, on purpose).
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in
               ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
find_program(QUORVA_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND sh -c "\"$0\" -9nc \"$1\" >\"$1.gz\"" ${QUORVA_GZIP} ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(quorva_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${QUORVA_DOC_DEST}
        COMPONENT server)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${QUORVA_TOOLS_DOC_DEST}
        COMPONENT tools)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quorva COMPONENT server)

# The maintainer scripts name the site and log directories of the packaged configuration, the
# conffiles its configuration files: those of an install below the packaging prefix.
include(${CMAKE_SOURCE_DIR}/cmake/layout_dirs.cmake)
function(quorva_maintainer_scripts)
  quorva_layout_dirs("${CPACK_PACKAGING_INSTALL_PREFIX}" "${QUORVA_SITE_DIR}" "${QUORVA_LOG_DIR}")
  set(QUORVA_SITE_DIR ${QUORVA_LAYOUT_SITE_DIR})
  set(QUORVA_LOG_DIR ${QUORVA_LAYOUT_LOG_DIR})
  foreach(script postinst postrm)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/${script}.in
                   ${CMAKE_BINARY_DIR}/packaging/${script} @ONLY)
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/packaging/conffiles
       "${QUORVA_LAYOUT_CONFIG_DIR}/tts_quorva.cfg\n${QUORVA_LAYOUT_CONFIG_DIR}/quorva-web.cfg\n")
endfunction()
quorva_maintainer_scripts()
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${CMAKE_BINARY_DIR}/packaging/postinst
    ${CMAKE_BINARY_DIR}/packaging/postrm
    ${CMAKE_BINARY_DIR}/packaging/conffiles)

# Depends: dpkg-shlibdeps over each package's programs, run when cpack packs (CPack's own
# shlibdeps would list every installed file, and the pack's recording names break its list).
# quorva's programs are static, so it needs only adduser for its maintainer scripts.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/cpack_project.cmake)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/packaging/cpack_project.cmake CONTENT "
if(CPACK_GENERATOR STREQUAL \"DEB\")
  if(NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
    message(FATAL_ERROR \"no maintainer address: configure with -DQUORVA_MAINTAINER_ADDRESS=ADDRESS \"
                        \"(or DEBEMAIL in the environment)\")
  endif()
  include(${CMAKE_SOURCE_DIR}/cmake/shlibdeps.cmake)
  quorva_shlibdeps(server_deps ${CMAKE_BINARY_DIR}/packaging/shlibdeps-server
                   $<TARGET_FILE:quorva-tts> $<TARGET_FILE:quorva-web>)
  set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS \"adduser\")
  if(server_deps)
    string(PREPEND CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS \"\${server_deps}, \")
  endif()
  quorva_shlibdeps(tools_deps ${CMAKE_BINARY_DIR}/packaging/shlibdeps-tools
                   $<TARGET_FILE:quorva-langpack>)
  set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS \"\${tools_deps}\")
endif()
")

include(CPack)

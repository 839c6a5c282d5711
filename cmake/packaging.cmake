# The Debian package: `cpack -G DEB` in a build configured with -DCMAKE_INSTALL_PREFIX=/usr
# packs what `cmake --install` installs, with the maintainer scripts of packaging/debian/
# (the quorva system user owning the site and log directories) and the configuration marked
# as a conffile. tests/package_test.sh builds, checks, installs and purges it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorva)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorva TTS developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "structured announcements in Mexican Spanish from pre-recorded prompts")
# The extended description (CPack indents it under the summary).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "quorva-tts speaks a short structured message (a mailbox summary, an amount,
a date, a time, digits, text to spell) by joining the recordings of a
language pack into one 8 kHz mu-law WAV file, and writes an HTML or VoiceXML
page pointing to it. It runs once per request, started by a voice portal or
by the included web front end quorva-web (a CGI program for nginx and
fcgiwrap). The package includes a default es-mx pack made with a synthetic
voice and quorva-langpack, the tool that builds and checks packs.")
set(QUORVA_PACKAGE_MAINTAINER "Quorva TTS developers <maintainers@quorva.example>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "nginx, fcgiwrap")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

# The changelog and lintian's overrides (the two statically linked programs, on purpose).
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in
               ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
find_program(QUORVA_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND sh -c "\"$0\" -9nc \"$1\" >\"$1.gz\"" ${QUORVA_GZIP} ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(quorva_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${QUORVA_DOC_INSTALL_DIR})
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quorva)
endif()

file(WRITE ${CMAKE_BINARY_DIR}/packaging/conffiles "${QUORVA_CONFIG_INSTALL_DIR}/tts_quorva.cfg\n")
# The maintainer scripts name the site and log directories of this configuration.
foreach(script postinst postrm)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/${script}.in
                 ${CMAKE_BINARY_DIR}/packaging/${script} @ONLY)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_BINARY_DIR}/packaging/postinst
    ${CMAKE_BINARY_DIR}/packaging/postrm
    ${CMAKE_BINARY_DIR}/packaging/conffiles)

# Depends: dpkg-shlibdeps over the three programs only, run when cpack packs (CPack's own
# shlibdeps would list every installed file, and the pack's recording names break its list).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/cpack_project.cmake)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/packaging/cpack_project.cmake CONTENT "
if(CPACK_GENERATOR STREQUAL \"DEB\")
  include(${CMAKE_SOURCE_DIR}/cmake/shlibdeps.cmake)
  quorva_shlibdeps(deps ${CMAKE_BINARY_DIR}/packaging/shlibdeps
                   $<TARGET_FILE:quorva-tts> $<TARGET_FILE:quorva-langpack> $<TARGET_FILE:quorva-web>)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS \"\${deps}, adduser\")
endif()
")

include(CPack)

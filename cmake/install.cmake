# What `cmake --install` lays out below the prefix P, in two components (the two Debian
# packages of cmake/packaging.cmake):
#   server (quorva)
#     P/bin/                       quorva-tts, quorva-web
#     P/share/quorva/packs/es-mx/  the built default pack, with its transcripts
#     P/share/quorva/images/       the two images of the HTML result pages
#     P/share/quorva/openapi.yaml  the web front end's JSON interface; answers/, nginx's refusals
#     ETC/quorva/                  tts_quorva.cfg for the installed pack and site, and
#                                  quorva-web.cfg, the web front end's budget
#     VAR/lib/quorva/{sounds,pages}, VAR/log/quorva   empty, for the installed configuration
#     P/share/man/                 quorva-tts(1), quorva-web(8), tts_quorva.cfg(5), quorva-pack(5)
#     P/share/doc/quorva/          README, SECURITY, docs/, examples/ (nginx site, fcgiwrap notes)
#   tools (quorva-tools)
#     P/bin/quorva-langpack, P/share/man/man1/quorva-langpack.1.gz, P/share/doc/quorva-tools/
# ETC and VAR are /etc and /var when P is /usr, P/etc and P/var otherwise: nothing is written
# outside P (and DESTDIR, which comes before every path). The paths inside the configurations
# and the examples are those of the prefix given when installing (cmake --install --prefix, or
# /usr when CPack packs), never those of the configure step. -DQUORVA_SITE_DIR= and
# -DQUORVA_LOG_DIR= (absolute) move the site and log directories.
include(GNUInstallDirs)

set(QUORVA_SITE_DIR "" CACHE PATH
    "Document root of the installed site, holding sounds/ and pages/ (default VAR/lib/quorva)")
set(QUORVA_LOG_DIR "" CACHE PATH
    "Log directory of the installed configuration (default VAR/log/quorva)")
# Sanitizer builds are for tests: they skip the pack build (a few seconds of synthesis).
if(QUORVA_SANITIZE)
  set(quorva_install_data_default OFF)
else()
  set(quorva_install_data_default ON)
endif()
option(QUORVA_INSTALL_DATA
       "Build the default pack, the sample configuration and the page images with the programs"
       ${quorva_install_data_default})

set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME server)
# Below the prefix, whatever it is at install time.
set(QUORVA_SHARE_DEST "${CMAKE_INSTALL_DATADIR}/quorva")
set(QUORVA_DOC_DEST "${CMAKE_INSTALL_DATADIR}/doc/quorva")
set(QUORVA_TOOLS_DOC_DEST "${CMAKE_INSTALL_DATADIR}/doc/quorva-tools")

install(TARGETS quorva-tts quorva-web RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT server)
install(TARGETS quorva-langpack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)

add_test(NAME sample_config
         COMMAND ${CMAKE_SOURCE_DIR}/cmake/sample_config_test.sh ${CMAKE_COMMAND})

include(cmake/man.cmake)

install(FILES README.md SECURITY.md DESTINATION ${QUORVA_DOC_DEST} COMPONENT server)
install(DIRECTORY docs/ DESTINATION ${QUORVA_DOC_DEST}/docs COMPONENT server
        FILES_MATCHING PATTERN "*.md")
install(FILES packaging/debian/copyright DESTINATION ${QUORVA_DOC_DEST} COMPONENT server)
install(FILES packaging/debian/copyright DESTINATION ${QUORVA_TOOLS_DOC_DEST} COMPONENT tools)

# The files that name installed paths (the configurations, the examples) are written when
# installing, by cmake/install_layout.cmake, from what this build made.
set(layout_script ${CMAKE_BINARY_DIR}/install_layout.cmake)
set(layout_pack_dir "")
set(layout_images "")
if(QUORVA_INSTALL_DATA)
  # The default pack, built by quorva-langpack into the same place scripts/demo uses; the
  # build itself redoes only the recordings whose sources changed.
  set(pack_src ${CMAKE_SOURCE_DIR}/packs/es-mx)
  set(pack_out ${CMAKE_BINARY_DIR}/packs/es-mx)
  set(pack_stamp ${CMAKE_BINARY_DIR}/packs/es-mx.stamp)
  file(GLOB pack_sources CONFIGURE_DEPENDS ${pack_src}/*)
  add_custom_command(
    OUTPUT ${pack_stamp}
    COMMAND quorva-langpack build ${pack_src} ${pack_out}
    COMMAND ${CMAKE_COMMAND} -E touch ${pack_stamp}
    DEPENDS quorva-langpack ${pack_sources}
    COMMENT "Building the default es-mx pack"
    VERBATIM)

  # The page images need ImageMagick's convert (a program of that name may be something else).
  find_program(QUORVA_CONVERT convert DOC "ImageMagick's convert, for the page images")
  set(convert_version "")
  if(QUORVA_CONVERT)
    execute_process(COMMAND ${QUORVA_CONVERT} -version OUTPUT_VARIABLE convert_version
                    ERROR_QUIET)
  endif()
  set(install_data_outputs ${pack_stamp})
  if(convert_version MATCHES "ImageMagick")
    set(images ${CMAKE_BINARY_DIR}/images/background.jpg ${CMAKE_BINARY_DIR}/images/playButton.jpg)
    add_custom_command(
      OUTPUT ${images}
      COMMAND ${CMAKE_SOURCE_DIR}/web/make_images.sh ${CMAKE_BINARY_DIR}/images
      DEPENDS ${CMAKE_SOURCE_DIR}/web/make_images.sh
      COMMENT "Making the page images"
      VERBATIM)
    list(APPEND install_data_outputs ${images})
    install(FILES ${images} DESTINATION ${QUORVA_SHARE_DEST}/images COMPONENT server)
  else()
    message(STATUS "ImageMagick's convert not found: the page images are not installed")
  endif()
  add_custom_target(quorva_install_data ALL DEPENDS ${install_data_outputs})

  # The pack's recording names hold characters such as [ & ; that a list of files would
  # split: the directory is installed whole. Its transcripts give the web front end the
  # Spanish text of every prompt.
  install(DIRECTORY ${pack_out}/ DESTINATION ${QUORVA_SHARE_DEST}/packs/es-mx COMPONENT server)
  install(FILES ${pack_src}/transcripts.txt DESTINATION ${QUORVA_SHARE_DEST}/packs/es-mx
          COMPONENT server)
  set(layout_pack_dir ${pack_out})
endif()

file(GENERATE OUTPUT ${layout_script} CONTENT "
set(QUORVA_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
set(QUORVA_WEB_PROGRAM \"$<TARGET_FILE:quorva-web>\")
set(QUORVA_LAYOUT_WORK \"${CMAKE_BINARY_DIR}/install-layout\")
set(QUORVA_BUILT_PACK \"${layout_pack_dir}\")
set(QUORVA_SITE_DIR \"${QUORVA_SITE_DIR}\")
set(QUORVA_LOG_DIR \"${QUORVA_LOG_DIR}\")
set(QUORVA_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
set(QUORVA_SHARE_DEST \"${QUORVA_SHARE_DEST}\")
set(QUORVA_DOC_DEST \"${QUORVA_DOC_DEST}\")
include(\"${CMAKE_SOURCE_DIR}/cmake/install_layout.cmake\")
")
install(SCRIPT ${layout_script} COMPONENT server)

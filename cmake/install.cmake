# What `cmake --install` lays out, as a Debian tool expects it:
#   bin/                         quorva-tts, quorva-langpack, quorva-web
#   share/quorva/packs/es-mx/    the built default pack
#   share/quorva/images/         the two images of the HTML result pages
#   etc/quorva/tts_quorva.cfg    a configuration for the installed pack and the state directories
#                                (/etc/quorva with the prefix /usr)
#   share/man/                   quorva-tts(1), quorva-langpack(1), quorva-web(8),
#                                tts_quorva.cfg(5), quorva-pack(5)
#   share/doc/quorva/            README, SECURITY, docs/, examples/ (nginx site, fcgiwrap notes)
#   /var/lib/quorva/{sounds,pages}, /var/log/quorva   empty, for the installed configuration
# The paths inside the configuration and the examples are fixed when configuring
# (-DCMAKE_INSTALL_PREFIX=/usr gives /etc/quorva and /usr/share/quorva).
include(GNUInstallDirs)

set(QUORVA_SITE_DIR "/var/lib/quorva" CACHE PATH
    "Document root of the installed site, holding sounds/ and pages/")
set(QUORVA_LOG_DIR "/var/log/quorva" CACHE PATH "Log directory of the installed configuration")
# Sanitizer builds are for tests: they skip the pack build (a few seconds of synthesis).
if(QUORVA_SANITIZE)
  set(quorva_install_data_default OFF)
else()
  set(quorva_install_data_default ON)
endif()
option(QUORVA_INSTALL_DATA
       "Build the default pack, the sample configuration and the page images with the programs"
       ${quorva_install_data_default})

set(QUORVA_CONFIG_INSTALL_DIR "${CMAKE_INSTALL_FULL_SYSCONFDIR}/quorva")
# The shared data: installed below the prefix, named in full in the configuration and examples.
set(quorva_share_dest "${CMAKE_INSTALL_DATADIR}/quorva")
set(QUORVA_SHARE_INSTALL_DIR "${CMAKE_INSTALL_FULL_DATADIR}/quorva")
set(QUORVA_DOC_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/doc/quorva")

install(TARGETS quorva-tts quorva-langpack quorva-web RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

add_test(NAME sample_config
         COMMAND ${CMAKE_SOURCE_DIR}/cmake/sample_config_test.sh ${CMAKE_COMMAND})

include(cmake/man.cmake)

# The examples name the installed programs and directories.
set(QUORVA_BIN_INSTALL_DIR "${CMAKE_INSTALL_FULL_BINDIR}")
foreach(example nginx-quorva.conf README.fcgiwrap quorva-fcgiwrap.service quorva-fcgiwrap.socket)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/examples/${example}.in
                 ${CMAKE_BINARY_DIR}/examples/${example} @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/examples/${example}
          DESTINATION ${QUORVA_DOC_INSTALL_DIR}/examples)
endforeach()
install(FILES README.md SECURITY.md packaging/debian/copyright
        DESTINATION ${QUORVA_DOC_INSTALL_DIR})
install(DIRECTORY docs/ DESTINATION ${QUORVA_DOC_INSTALL_DIR}/docs FILES_MATCHING PATTERN "*.md")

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

  # The sample configuration: the built pack's keys, its files as paths from the configuration
  # directory, and the state directories.
  set(sample_cfg ${CMAKE_BINARY_DIR}/etc/tts_quorva.cfg)
  add_custom_command(
    OUTPUT ${sample_cfg}
    COMMAND ${CMAKE_COMMAND} -DPACK_CFG=${pack_out}/pack.cfg -DOUT=${sample_cfg}
            -DCONFIG_DIR=${QUORVA_CONFIG_INSTALL_DIR}
            -DPACK_DIR=${QUORVA_SHARE_INSTALL_DIR}/packs/es-mx
            -DSITE_DIR=${QUORVA_SITE_DIR} -DLOG_DIR=${QUORVA_LOG_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/sample_config.cmake
    DEPENDS ${pack_stamp} ${CMAKE_SOURCE_DIR}/cmake/sample_config.cmake
    COMMENT "Writing the sample configuration"
    VERBATIM)

  # The page images need ImageMagick's convert (a program of that name may be something else).
  find_program(QUORVA_CONVERT convert DOC "ImageMagick's convert, for the page images")
  set(convert_version "")
  if(QUORVA_CONVERT)
    execute_process(COMMAND ${QUORVA_CONVERT} -version OUTPUT_VARIABLE convert_version
                    ERROR_QUIET)
  endif()
  set(install_data_outputs ${pack_stamp} ${sample_cfg})
  if(convert_version MATCHES "ImageMagick")
    set(images ${CMAKE_BINARY_DIR}/images/background.jpg ${CMAKE_BINARY_DIR}/images/playButton.jpg)
    add_custom_command(
      OUTPUT ${images}
      COMMAND ${CMAKE_SOURCE_DIR}/web/make_images.sh ${CMAKE_BINARY_DIR}/images
      DEPENDS ${CMAKE_SOURCE_DIR}/web/make_images.sh
      COMMENT "Making the page images"
      VERBATIM)
    list(APPEND install_data_outputs ${images})
    install(FILES ${images} DESTINATION ${quorva_share_dest}/images)
  else()
    message(STATUS "ImageMagick's convert not found: the page images are not installed")
  endif()
  add_custom_target(quorva_install_data ALL DEPENDS ${install_data_outputs})

  # The pack's recording names hold characters such as [ & ; that a list of files would
  # split: the directory is installed whole.
  install(DIRECTORY ${pack_out}/ DESTINATION ${quorva_share_dest}/packs/es-mx)
  install(FILES ${sample_cfg} DESTINATION ${QUORVA_CONFIG_INSTALL_DIR})
  install(DIRECTORY DESTINATION ${QUORVA_SITE_DIR}/sounds)
  install(DIRECTORY DESTINATION ${QUORVA_SITE_DIR}/pages)
  install(DIRECTORY DESTINATION ${QUORVA_LOG_DIR})
endif()

# The man pages: man/NAME.SECTION.scd built to roff with scdoc (build/man/NAME.SECTION), and
# gzipped for installing. The test man_pages_render formats each with warnings as errors.
option(QUORVA_MAN "Build and install the man pages (needs scdoc)" ON)
if(NOT QUORVA_MAN)
  return()
endif()
find_program(QUORVA_SCDOC scdoc)
find_program(QUORVA_GZIP gzip)
if(NOT QUORVA_SCDOC OR NOT QUORVA_GZIP)
  message(FATAL_ERROR "scdoc and gzip build the man pages: install them (Debian: scdoc), "
                      "or configure with -DQUORVA_MAN=OFF")
endif()

file(GLOB man_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.scd)
set(man_outputs "")
set(man_pages "")
foreach(src ${man_sources})
  get_filename_component(page ${src} NAME_WLE)  # quorva-tts.1
  string(REGEX REPLACE "^.*\\.([0-9])$" "\\1" section ${page})
  set(roff ${CMAKE_BINARY_DIR}/man/${page})
  add_custom_command(
    OUTPUT ${roff} ${roff}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "\"$0\" <\"$1\" >\"$2\" && \"$3\" -9nc \"$2\" >\"$2.gz\""
            ${QUORVA_SCDOC} ${src} ${roff} ${QUORVA_GZIP}
    DEPENDS ${src}
    COMMENT "Building the man page ${page}"
    VERBATIM)
  list(APPEND man_outputs ${roff} ${roff}.gz)
  list(APPEND man_pages ${roff})
  # The pack tool's page goes with the tool (the quorva-tools package).
  if(page STREQUAL "quorva-langpack.1")
    set(component tools)
  else()
    set(component server)
  endif()
  install(FILES ${roff}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
          COMPONENT ${component})
endforeach()
add_custom_target(quorva_man ALL DEPENDS ${man_outputs})

add_test(NAME man_pages_render
         COMMAND ${CMAKE_SOURCE_DIR}/man/check_render.sh ${man_pages})

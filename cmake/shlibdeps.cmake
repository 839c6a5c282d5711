# quorva_shlibdeps(OUT_VAR WORK_DIR PROGRAM...): the Depends list dpkg-shlibdeps computes for
# the shared libraries the programs load. dpkg-shlibdeps wants a debian/control in its working
# directory; an empty one does. Statically linked programs add nothing.
function(quorva_shlibdeps out_var work_dir)
  file(MAKE_DIRECTORY ${work_dir}/debian)
  file(WRITE ${work_dir}/debian/control "")
  set(args "")
  foreach(program ${ARGN})
    list(APPEND args "-e${program}")
  endforeach()
  execute_process(COMMAND dpkg-shlibdeps -O ${args}
                  WORKING_DIRECTORY ${work_dir}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT out MATCHES "shlibs:Depends=([^\n]*)")
    message(FATAL_ERROR "dpkg-shlibdeps failed (${status}): ${err}")
  endif()
  set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
